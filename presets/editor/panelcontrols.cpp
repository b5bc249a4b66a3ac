/*
 * Implements the drawing and mouse handling of the preset panel's buttons and rocker. The handlers
 * change a control's value, pressed or hover state and call invalid; draw later picks the frame
 * from that state, and drawFrame finds it in the strip. The listener is told through valueChanged
 * on the press, not on the release. Controls that must reset something on release keep the mouse
 * by returning kMouseEventHandled from the press, while the others finish their work in it.
 */
#include "presets/editor/panelcontrols.h"

namespace {

// Frames lie below each other: with 20-pixel frames, frame 2 starts at origin.y + 40.
void drawFrame(CDrawContext* context, CBitmap* bitmap, const CRect& rect, const CPoint& origin,
               long frame, CCoord frameHeight) {
  if (!bitmap) return;
  bitmap->draw(context, rect,
               CPoint(origin.x, origin.y + static_cast<CCoord>(frame) * frameHeight));
}

}  // namespace

// CPSKickButton

CPSKickButton::CPSKickButton(const CRect& size, CControlListener* listener, long tag,
                             long heightOfOneImage, CBitmap* background, CPoint& offset,
                             bool doubleClickOnly)
    : CKickButton(size, listener, tag, static_cast<CCoord>(heightOfOneImage), background, offset),
      doubleClickOnly(doubleClickOnly) {}

void CPSKickButton::draw(CDrawContext* context) {
  // Pressed wins over hover, since the pointer is usually still over a button that is held down.
  const long frame = pressed ? 2 : hover ? 1 : 0;
  drawFrame(context, pBackground, size, offset, frame, heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CPSKickButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  // The press is consumed, but pressed stays false and the listener hears nothing.
  if (!(buttons & kLButton)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (doubleClickOnly && !(buttons & kDoubleClick)) {
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  pressed = true;
  // The value must be set before valueChanged, because the listener reads it from the control
  // during that call.
  value = doubleClickOnly && (buttons & kControl) ? 0.5f : 1.f;
  valueChanged();
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseUp(CPoint&, const CButtonState&) {
  // The listener is not called here, so one press gives one report.
  value = 0.f;
  pressed = false;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

// CSaveLoadButton

CSaveLoadButton::CSaveLoadButton(CRect size, CControlListener* listener, long tag,
                                 long heightOfOneImage, CBitmap* background, CPoint& offset)
    : CKickButton(size, listener, tag, static_cast<CCoord>(heightOfOneImage), background, offset) {}

void CSaveLoadButton::draw(CDrawContext* context) {
  // onMouseDown leaves the value non-zero just while valueChanged runs, so a press shows frame 2
  // if the button is redrawn during that call, for instance behind a modal file dialog.
  const long frame = value != 0.f ? 2 : hover ? 1 : 0;
  drawFrame(context, pBackground, size, offset, frame, heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CSaveLoadButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & (kLButton | kRButton)) || !listener) return kMouseEventNotHandled;
  // Exactly the right button: no other button, no modifier, not a later click.
  value = buttons == kRButton ? 0.5f : 1.f;
  // The listener may run a modal dialog in here. The value is reset afterwards, and the control
  // must still exist at that point.
  valueChanged();
  value = 0.f;
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CSaveLoadButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CSaveLoadButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

// CPSOnOffButton

CPSOnOffButton::CPSOnOffButton(const CRect& size, CControlListener* listener, long tag,
                               CBitmap* background)
    : COnOffButton(size, listener, tag, background, 0) {}

void CPSOnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    // The height is cut to a whole number and divided by the three frames: 62 gives frames 20
    // apart.
    const auto frameHeight = static_cast<CCoord>(static_cast<long>(pBackground->getHeight()) / 3);
    const long frame = value == 1.f ? 2 : hover ? 1 : 0;
    drawFrame(context, pBackground, size, CPoint(0, 0), frame, frameHeight);
  }
  setDirty(false);
}

CMouseEventResult CPSOnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // 0 and 1 swap exactly, without rounding, so draw can compare the value with 1 by ==.
  value = 1.f - value;
  valueChanged();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CPSOnOffButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSOnOffButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

// CPSRockerSwitch

CPSRockerSwitch::CPSRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                                 long heightOfOneImage, CBitmap* background, CPoint& offset,
                                 int style)
    : CRockerSwitch(size, listener, tag, static_cast<CCoord>(heightOfOneImage), background, offset,
                    style) {}

int CPSRockerSwitch::halfAt(const CPoint& where) const {
  // The middle column belongs to the right half: with edges 10 and 30, x = 19 gives -1 and x = 20
  // gives 1.
  const CCoord mid = (size.left + size.right) / 2;
  return where.x < mid ? -1 : 1;
}

void CPSRockerSwitch::draw(CDrawContext* context) {
  long frame = 0;
  // A held half wins over hover. Any value other than exactly -1 or 1 falls through to the hover
  // pictures.
  if (value == -1.f) {
    frame = 3;
  } else if (value == 1.f) {
    frame = 4;
  } else if (hoveredHalf != 0) {
    frame = hoveredHalf < 0 ? 1 : 2;
  }
  drawFrame(context, pBackground, size, CPoint(0, 0), frame, heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CPSRockerSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // A press ends a wheel gesture first, so its timer cannot reset the held value.
  if (wheelEditing) endWheelEdit(true);
  value = static_cast<float>(halfAt(where));
  invalid();
  valueChanged();
  // The control keeps the mouse, as it needs the release to bring the value back to 0.
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseUp(CPoint&, const CButtonState&) {
  value = 0.f;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // While the button is held the pressed half stays, even if the pointer crosses the middle.
  // Otherwise a move counts as an entry, so that the hovered half follows the pointer.
  if (buttons & kLButton) return kMouseEventHandled;
  return onMouseEntered(where, buttons);
}

CMouseEventResult CPSRockerSwitch::onMouseEntered(CPoint& where, const CButtonState&) {
  hoveredHalf = halfAt(where);
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseExited(CPoint&, const CButtonState&) {
  hoveredHalf = 0;
  invalid();
  return kMouseEventHandled;
}
