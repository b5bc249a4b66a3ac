/*
 * Computes a drag's value from the press point on every move, not from the previous move, so
 * rounding and clamping do not add up. The press opens the edit bracket, stores the reference and
 * runs the move handler once; the release closes the bracket.
 */
#include "editor/widgets/cinvisibleslider.h"

CInvisibleSlider::CInvisibleSlider(const CRect& size, CControlListener* listener, long tag)
    : CControl(size, listener, tag, nullptr) {}

CInvisibleSlider::~CInvisibleSlider() = default;

void CInvisibleSlider::draw(CDrawContext* /*context*/) { setDirty(false); }

CMouseEventResult CInvisibleSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  beginEdit();
  startValue = value;
  startButtons = buttons;
  startPoint = where;
  pixelStep = (vmax - vmin) / ((buttons & kShift) ? 4000.f : 1000.f);
  // The press reports the unchanged value.
  return onMouseMoved(where, buttons);
}

CMouseEventResult CInvisibleSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // With y growing downward, 20 pixels up and 10 to the right give 25; at 0.001 per pixel that
  // adds 0.025.
  const CCoord motion = (startPoint.y - where.y) + (where.x - startPoint.x) * 0.5;
  if (buttons != startButtons) {
    // Rebase so that the value goes on from where it is at the new scale.
    const float newStep = (vmax - vmin) / ((buttons & kShift) ? 5000.f : 1000.f);
    // For a motion of 100, going from 0.001 to 0.0002 per pixel moves the reference by 0.08, and
    // 0.08 + 0.02 is the former 0.1.
    startValue = static_cast<float>(startValue + (pixelStep - newStep) * motion);
    pixelStep = newStep;
    startButtons = buttons;
  }
  value = static_cast<float>(startValue + motion * pixelStep);
  bounceValue();
  invalid();
  if (listener) valueChanged();
  return kMouseEventHandled;
}

CMouseEventResult CInvisibleSlider::onMouseUp(CPoint& /*where*/, const CButtonState& /*buttons*/) {
  endEdit();
  return kMouseEventHandled;
}

bool CInvisibleSlider::onWheel(const CPoint& /*where*/, const float& distance,
                               const CButtonState& buttons) {
  // The amounts are absolute, not scaled by vmax - vmin as in a drag.
  value = value + distance * ((buttons & kShift) ? 0.0003f : 0.005f);
  bounceValue();
  if (listener) {
    beginEdit();
    valueChanged();
    endEdit();
  }
  return true;
}
