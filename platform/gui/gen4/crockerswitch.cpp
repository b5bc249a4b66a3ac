/*
 * A three-position switch springs back to the middle of its range after a press or a wheel turn. A
 * press opens an edit, moves choose the side, and the release reports the middle and closes it.
 * The wheel has no release, so each step restarts a timer whose callback, endWheelEdit, does that
 * job. wheelEditing marks a bracket opened by the wheel, and a press closes it before opening its
 * own.
 */
#include "platform/gui/gen4/crockerswitch.h"

#include "platform/gui/gen4/cframe.h"
#include "platform/gui/gen4/filmstrip.h"

// Takes the control's full height as the height of one image.
CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                             CBitmap* background, const CPoint& offset, const long style)
    : CRockerSwitch(size, listener, tag, size.getHeight(), background, offset, style) {}

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset,
                             const long style)
    : CControl(size, listener, tag, background),
      offset(offset),
      style(style),
      wheelReset([this] { endWheelEdit(true); }, kWheelResetMs) {
  setHeightOfOneImage(heightOfOneImage);
  setNumSubPixmaps(3);
  vmin = -1.f;
  vmax = 1.f;
  value = 0.f;
}

// The copy builds its own timer, since the callback captures this and must act on the new switch;
// it starts with no wheel edit open.
CRockerSwitch::CRockerSwitch(const CRockerSwitch& other)
    : CControl(other),
      IMultiBitmapControl(other),
      offset(other.offset),
      style(other.style),
      wheelReset([this] { endWheelEdit(true); }, kWheelResetMs) {}

CRockerSwitch::~CRockerSwitch() = default;

void CRockerSwitch::draw(CDrawContext* context) {
  const long frame = value >= vmax ? 2 : value <= vmin ? 0 : 1;
  qrv::gui::drawStripFrame(context, pBackground, size, offset, frame, heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CRockerSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  // Ends a pending wheel edit now, or its timer would reset the value in the middle of the press.
  if (wheelEditing) endWheelEdit(true);
  beginEdit();
  // The press is handled as a move, so the side under the pointer is set and reported at once.
  return onMouseMoved(where, buttons);
}

CMouseEventResult CRockerSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (buttons & kLButton) {
    const float middle = (vmin + vmax) / 2;
    // Dragging outside returns to the middle but keeps the edit open; coming back picks a side
    // again.
    if (!size.pointInside(where)) {
      value = middle;
    } else if (style & kVertical) {
      value = where.y < size.getCenter().y ? vmax : vmin;
    } else {
      value = where.x < size.getCenter().x ? vmin : vmax;
    }
    if (isDirty()) {
      valueChanged();
      invalid();
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult CRockerSwitch::onMouseUp(CPoint&, const CButtonState&) {
  value = (vmin + vmax) / 2;
  valueChanged();
  if (isDirty()) invalid();
  endEdit();
  return kMouseEventHandled;
}

bool CRockerSwitch::onWheel(const CPoint&, const float& distance, const CButtonState&) {
  if (!bMouseEnabled) return false;
  value = distance > 0 ? vmin : vmax;
  if (isDirty()) {
    invalid();
    if (!wheelEditing) {
      wheelEditing = true;
      beginEdit();
    }
    valueChanged();
  }
  // Every step restarts the wait.
  if (wheelEditing) wheelReset.start();
  return true;
}

void CRockerSwitch::endWheelEdit(bool report) {
  // Stopped even when no edit is open, so the timer doesn't keep firing.
  wheelReset.stop();
  if (!wheelEditing) return;
  wheelEditing = false;
  value = (vmin + vmax) / 2;
  if (isDirty()) invalid();
  if (report) {
    valueChanged();
    endEdit();
  } else {
    // Only the host hears the end: the listener may be going away with the frame.
    if (editing > 0) --editing;
    if (pParentFrame) pParentFrame->endEdit(tag);
  }
}

bool CRockerSwitch::removed(CView* parent) {
  // An open wheel edit is closed while the frame can still pass the end to the host.
  endWheelEdit(false);
  return CControl::removed(parent);
}
