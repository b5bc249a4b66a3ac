/*
 * Turns a press into a single report of 1 and a release into a silent return to 0. Value and step
 * are both set before valueChanged, so a listener can read the step of this very press through
 * getStep.
 */
#include "editor/widgets/qrvkickbutton.h"

QRVKickButton::QRVKickButton(const CRect& size, CControlListener* listener, long tag,
                             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, heightOfOneImage, background, offset) {
  value = 0.f;
}

QRVKickButton::~QRVKickButton() = default;

CMouseEventResult QRVKickButton::onMouseDown(CPoint& /*where*/, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  value = 1.f;
  step = 1.f;
  if (buttons & kShift) step = 10.f;
  // Tested last, so with both keys held 100 overwrites 10.
  if (buttons & kControl) step = 100.f;
  beginEdit();
  invalid();
  if (listener) valueChanged();
  endEdit();
  // Moves still come, for the picture.
  return kMouseEventHandled;
}

CMouseEventResult QRVKickButton::onMouseUp(CPoint& /*where*/, const CButtonState& /*buttons*/) {
  value = 0.f;
  invalid();
  return kMouseEventHandled;
}
