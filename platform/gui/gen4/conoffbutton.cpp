/*
 * A left press flips the value across the midpoint of its range and reports it inside one edit
 * bracket; drawing picks the bitmap half with the same midpoint test.
 */
#include "platform/gui/gen4/conoffbutton.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, long style)
    : CControl(size, listener, tag, background), style(style) {}

void COnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    const bool on = value >= (vmin + vmax) / 2;
    pBackground->draw(context, size, CPoint(0, on ? size.getHeight() : 0));
  }
  setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  // With a range of 0 to 1, 0.7 counts as on and becomes 0.
  value = value >= (vmin + vmax) / 2 ? vmin : vmax;
  invalid();
  beginEdit();
  valueChanged();
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
