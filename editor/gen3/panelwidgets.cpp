/*
 * The panel's step buttons, toggles and position switches, each handling a whole press inside its
 * mouse method. They change the value, report it through valueChanged between beginEdit and
 * endEdit, and run the idle work so the panel keeps drawing. The step button and the switch poll
 * until the buttons change; the toggle flips once at the press.
 */
#include "editor/gen3/panelwidgets.h"

#include <algorithm>
#include <cmath>

#include "util/stepped.h"

QRVKickButton::QRVKickButton(const CRect& size, CControlListener* listener, long tag,
                             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, heightOfOneImage, background, offset) {}

void QRVKickButton::report(CDrawContext* context, float v) {
  value = v;
  valueChanged(context);
}

void QRVKickButton::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  buttons = buttonsOf(context, buttons);
  if (!mouseEnabled || !context || !(buttons & kLButton)) return;
  // Set before the first report, because the editor reads it through getStep while handling that
  // report. Command wins over Shift.
  step = (buttons & kControl) ? 100.f : (buttons & kShift) ? 10.f : 1.f;
  if (!(context->getMouseButtons() & kLButton)) {
    // Up already: one step, no gesture.
    report(context, 1.f);
    report(context, 0.f);
    return;
  }
  beginEdit();
  // Neither 0 nor 1, so the first poll always reports; later ones do so only when the pointer
  // enters or leaves.
  float reported = -1.f;
  while (context->getMouseButtons() & kLButton) {
    CPoint p;
    context->getMouseLocation(p);
    const float v = size.pointInside(p) ? 1.f : 0.f;
    if (v != reported) {
      report(context, v);
      reported = v;
    }
    doIdleStuff();
  }
  report(context, 0.f);
  endEdit();
}

QRVOnOffButton::QRVOnOffButton(const CRect& size, CControlListener* listener, long tag,
                               CBitmap* background)
    : COnOffButton(size, listener, tag, background, 0) {}

void QRVOnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    const CCoord y = value >= 0.5f ? std::floor(pBackground->getHeight() * 0.5) : 0;
    pBackground->draw(context, size, CPoint(0, y));
  }
  setDirty(false);
}

void QRVOnOffButton::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton)) return;
  beginEdit();
  valueChanged(context);
  // On is stored as 0.5, which is just enough for the tests here and in draw.
  value = value >= 0.5f ? 0.f : 0.5f;
  doIdleStuff();
  valueChanged(context);
  endEdit();
}

QRVSwitchBase::QRVSwitchBase(bool vertical, const CRect& size, CControlListener* listener, long tag,
                             long subPixmaps, CCoord heightOfOneImage, long positions,
                             CBitmap* background, const CPoint& offset)
    : CSwitchBase(vertical, size, listener, tag, subPixmaps, heightOfOneImage, positions,
                  background, offset) {}

void QRVSwitchBase::draw(CDrawContext* context) {
  if (pBackground) {
    const long n = vertical ? maxPositions : subPixmaps;
    const long k = qrv::float2long(value, n);
    pBackground->draw(context, size, CPoint(0, static_cast<CCoord>(k) * heightOfOneImage));
  }
  setDirty(false);
}

void QRVSwitchBase::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  buttons = buttonsOf(context, buttons);
  if (!mouseEnabled || !context || !(buttons & kLButton) || maxPositions < 1) return;
  if (buttons == (kLButton | kControl)) {
    value = defaultValue;
    if (isDirty()) valueChanged(context);
    return;
  }
  pressButtons = buttons;
  const auto n = static_cast<double>(maxPositions);
  const double extent =
      vertical ? heightOfOneImage : (pBackground ? pBackground->getWidth() : size.getWidth());
  beginEdit();
  valueChanged(context);
  // A change anywhere in the button word ends the drag, so pressing or releasing Shift does too.
  while (context->getMouseButtons() == buttons) {
    CPoint p;
    context->getMouseLocation(p);
    const double along = vertical ? p.y - size.top : p.x - size.left;
    // With three positions over a width of 30, a pointer 14 in gives floor(1.4) = 1 and the value
    // 1/3. Positions outside are held to the ends, so the highest value is 2/3, not 1.
    const double k = std::clamp(std::floor(along / extent * n), 0.0, n - 1);
    value = static_cast<float>(k / n);
    if (isDirty()) valueChanged(context);
    doIdleStuff();
  }
  endEdit();
}
