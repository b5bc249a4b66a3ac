/*
 * Tracks a press and turns it into a short pulse for the listener. A press opens an edit gesture,
 * each move sets the value by whether the mouse is over the button, and the release reports the
 * result and closes the gesture. The value is set to exactly vmax or vmin while tracking, so
 * comparing it with vmax is reliable.
 */
#include "platform/gui/gen4/ckickbutton.h"

#include "platform/gui/gen4/filmstrip.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag,
                         CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, size.getHeight(), background, offset) {}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset) {
  setHeightOfOneImage(heightOfOneImage);
  setNumSubPixmaps(2);
}

void CKickButton::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset, value == vmax ? 1 : 0,
                           heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // Comes before beginEdit: this result asks for no release event, so an edit opened earlier would
  // never be closed by onMouseUp.
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  // Runs the tracking code at once, so the button shows as pressed without waiting for a move.
  return onMouseMoved(where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (buttons & kLButton) {
    value = size.pointInside(where) ? vmax : vmin;
    if (isDirty()) invalid();
  }
  return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&) {
  // The value left by the last move decides. Released over the button, the listener gets vmax and
  // then vmin; released outside, it gets only vmin.
  if (value == vmax) valueChanged();
  value = vmin;
  valueChanged();
  if (isDirty()) invalid();
  endEdit();
  return kMouseEventHandled;
}
