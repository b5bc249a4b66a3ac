/*
 * Draws a knob and changes its value by mouse drag, wheel and arrow keys. onMouseDown picks the
 * drag mode and records the starting point, value and scale, then onMouseMoved computes the value
 * from them until onMouseUp ends the edit. Wheel and key steps have no such span, so each change
 * is wrapped in its own beginEdit and endEdit. CAnimKnob keeps all this input handling and
 * replaces only the drawing.
 */
#include "platform/gui/gen4/cknob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gui/gen4/cframe.h"
#include "platform/gui/gen4/filmstrip.h"
#include "platform/gui/knobgeometry.h"

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
             CBitmap* handle, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), pHandle(handle) {
  // The knob holds its own reference to the handle bitmap, which the destructor gives back.
  if (pHandle) pHandle->remember();
  wheelInc = 0.1f;
}

// Both knobs share the handle bitmap, so the copy takes its own reference. The fields of a drag
// under way are not copied and start at their defaults.
CKnob::CKnob(const CKnob& other)
    : CControl(other),
      offset(other.offset),
      pHandle(other.pHandle),
      zoomFactor(other.zoomFactor),
      startAngle(other.startAngle),
      rangeAngle(other.rangeAngle),
      colorHandle(other.colorHandle) {
  if (pHandle) pHandle->remember();
}

CKnob::~CKnob() {
  if (pHandle) pHandle->forget();
}

void CKnob::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size, offset);
  // The handle: a line from the centre to where the value points.
  const float a =
      (startAngle - getValueNormalized() * rangeAngle) * std::numbers::pi_v<float> / 180;
  const CPoint c = size.getCenter();
  const CCoord r = std::min(size.getWidth(), size.getHeight()) / 2 - 2;
  if (pHandle) {
    const CPoint tip(c.x + std::cos(a) * r * 0.6, c.y - std::sin(a) * r * 0.6);
    const CRect h(tip.x - pHandle->getWidth() / 2, tip.y - pHandle->getHeight() / 2,
                  tip.x + pHandle->getWidth() / 2, tip.y + pHandle->getHeight() / 2);
    pHandle->draw(context, h);
  } else if (r > 0) {
    context->setFrameColor(colorHandle);
    context->setLineWidth(2);
    context->drawLine(c, CPoint(c.x + std::cos(a) * r, c.y - std::sin(a) * r));
  }
  setDirty(false);
}

float CKnob::valueFromPoint(const CPoint& where) const {
  return qrv::gui::knobValueAt(size.getCenter(), where, startAngle, rangeAngle);
}

// Value change per pixel. For a range of 0 to 1 this is 1/200 = 0.005, and with Shift at the
// default zoom factor 1/300, or about 0.0033.
float CKnob::dragStep(const CButtonState& buttons) const {
  const CCoord pixels = kLinearRange * ((buttons & kShift) ? zoomFactor : 1.f);
  return static_cast<float>((vmax - vmin) / pixels);
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton) || !bMouseEnabled) return kMouseEventNotHandled;
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  // The edit is already open, so a reset to the default falls inside the gesture. It is closed
  // here because the returned result asks for no release event.
  if (checkDefaultValue(buttons)) {
    endEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  const long mode = pParentFrame ? pParentFrame->getKnobMode() : -1;
  dragMode = mode == kLinearMode || mode == kRelativCircularMode ? mode : long{kCircularMode};
  // Alt turns linear into circular, and either circular mode into linear.
  if (buttons & kAlt) dragMode = dragMode == kLinearMode ? kCircularMode : kLinearMode;
  firstPoint = where;
  dragButtons = buttons;
  entryValue = value;
  step = dragStep(buttons);
  lastAngleValue = valueFromPoint(where);
  // Applies the press itself as a first move. In circular mode the value jumps to the pressed
  // angle; in the other two modes nothing has moved yet, so it stays.
  return onMouseMoved(where, buttons);
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventHandled;
  if (dragMode == kLinearMode) {
    // Up and right both count as positive: 30 pixels up and 10 to the right make 40, a fifth of
    // the range without Shift.
    const float moved = static_cast<float>((firstPoint.y - where.y) + (where.x - firstPoint.x));
    // The double-click flag comes with the press but not with the moves, so it is masked out;
    // otherwise the first move would look like a modifier change.
    if ((buttons & ~kDoubleClick) != (dragButtons & ~kDoubleClick)) {
      // A modifier changed: carry on from the current value at the new scale.
      const float newStep = dragStep(buttons);
      // Shifts the starting value so that the knob does not jump. With a range of 0 to 1 and 60
      // pixels moved, the value is 0.3 above entry; pressing Shift adds 60 * (0.005 - 0.00333) =
      // 0.1 to the entry value, and 60 * 0.00333 = 0.2 makes up the rest.
      entryValue += moved * (step - newStep);
      step = newStep;
      dragButtons = buttons;
    }
    value = entryValue + moved * step;
  } else if (dragMode == kRelativCircularMode) {
    const float v = valueFromPoint(where);
    // Adds only the change in angle since the last event, so pressing away from the handle does
    // not move the knob. With a range of 0 to 10, going from 0.40 to 0.45 adds 0.5.
    value = value + (v - lastAngleValue) * (vmax - vmin);
    lastAngleValue = v;
  } else {
    value = vmin + valueFromPoint(where) * (vmax - vmin);
  }
  bounceValue();
  if (isDirty()) {
    valueChanged();
    invalid();
  }
  return kMouseEventHandled;
}

// The moves have already reported their values, so the release only closes the edit.
CMouseEventResult CKnob::onMouseUp(CPoint&, const CButtonState&) {
  endEdit();
  return kMouseEventHandled;
}

bool CKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons) {
  if (!bMouseEnabled) return false;
  const float inc = wheelInc * ((buttons & kShift) ? 0.1f : 1.f);
  // The step is in normalised units: with wheelInc at 0.1 a distance of 2 adds 0.2, or 0.02 with
  // Shift. The wheel counts as handled even when the value does not change.
  setValueNormalized(getValueNormalized() + distance * inc);
  if (isDirty()) {
    invalid();
    beginEdit();
    valueChanged();
    endEdit();
  }
  return true;
}

long CKnob::onKeyDown(VstKeyCode& keyCode) {
  float direction = 0;
  if (keyCode.virt == VKEY_UP || keyCode.virt == VKEY_RIGHT) direction = 1;
  if (keyCode.virt == VKEY_DOWN || keyCode.virt == VKEY_LEFT) direction = -1;
  // Lets CFrame::onKeyDown offer a key the knob does not use to the modal view.
  if (direction == 0) return -1;
  const float inc = wheelInc * ((keyCode.modifier & MODIFIER_SHIFT) ? 0.1f : 1.f);
  setValueNormalized(getValueNormalized() + direction * inc);
  if (isDirty()) {
    invalid();
    beginEdit();
    valueChanged();
    endEdit();
  }
  return 1;
}

// A bitmap 1280 high on a knob 40 high gives 32 images; a remainder is cut off. No bitmap or a
// zero height gives 0, which also avoids dividing by zero.
CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                     const CPoint& offset)
    : CAnimKnob(size, listener, tag,
                background && size.getHeight() > 0
                    ? static_cast<long>(background->getHeight() / size.getHeight())
                    : 0,
                size.getHeight(), background, offset) {}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset) {
  setNumSubPixmaps(subPixmaps);
  setHeightOfOneImage(heightOfOneImage);
}

void CAnimKnob::draw(CDrawContext* context) {
  long frame = qrv::gui::stripFrameFor(getValueNormalized(), subPixmaps);
  // Reverses the strip: with 32 images, 0 becomes 31 and 31 becomes 0. Without images the index is
  // left alone, as it would turn negative.
  if (inverseBitmap && subPixmaps > 0) frame = subPixmaps - 1 - frame;
  qrv::gui::drawStripFrame(context, pBackground, size, offset, frame, heightOfOneImage);
  setDirty(false);
}
