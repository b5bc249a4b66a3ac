/*
 * Turns a mouse position into one of a fixed number of evenly spaced values, along x for one class
 * and along y for the other. A press opens the edit bracket and runs the move handler at once, so
 * a plain click already sets the value; each move with the left button held picks the band again,
 * and the release closes the bracket. Drawing maps the normalized value to a strip image,
 * independently of the number of positions.
 */
#include "platform/gui/gen4/cswitch.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gen4/filmstrip.h"

namespace {

// Value of band k under `along` (a distance from the switch's start) of `extent`.
float bandValue(CCoord along, CCoord extent, long positions) {
  // A count below 1 is treated as 1; a single position returns 0 below, which also keeps n - 1
  // from being a zero divisor.
  const long n = std::max(1L, positions);
  if (n == 1 || extent <= 0) return 0.f;
  // With extent 100 and 4 positions a band is 25 wide: along 60 gives band 2 and the value 2/3.
  // The clamp serves drags that leave the switch: -10 falls in band -1 and becomes 0, and 100
  // falls in band 4 and becomes 3.
  const long k = std::clamp(
      static_cast<long>(std::floor(along / (extent / static_cast<CCoord>(n)))), 0L, n - 1);
  return static_cast<float>(k) / static_cast<float>(n - 1);
}

}  // namespace

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag,
                                     long subPixmaps, CCoord heightOfOneImage, long iMaxPositions,
                                     CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), iMaxPositions(iMaxPositions) {
  setNumSubPixmaps(subPixmaps);
  setHeightOfOneImage(heightOfOneImage);
}

void CHorizontalSwitch::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(getValueNormalized(), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CHorizontalSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // This comes before beginEdit because the returned code ends the mouse handling here: no release
  // follows that would call endEdit.
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  return onMouseMoved(where, buttons);
}

CMouseEventResult CHorizontalSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (buttons & kLButton) {
    setValueNormalized(bandValue(where.x - size.left, size.getWidth(), iMaxPositions));
    // Moves that leave the control clean, such as those within one band, neither report nor
    // redraw.
    if (isDirty()) {
      valueChanged();
      invalid();
    }
  }
  // Handled is returned even without the left button, since a container drops the drag on any
  // other result and onMouseUp would then not close the edit.
  return kMouseEventHandled;
}

CMouseEventResult CHorizontalSwitch::onMouseUp(CPoint&, const CButtonState&) {
  endEdit();
  return kMouseEventHandled;
}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, long tag,
                                 long subPixmaps, CCoord heightOfOneImage, long iMaxPositions,
                                 CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), iMaxPositions(iMaxPositions) {
  setNumSubPixmaps(subPixmaps);
  setHeightOfOneImage(heightOfOneImage);
}

void CVerticalSwitch::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(getValueNormalized(), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}

CMouseEventResult CVerticalSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // A click taken here must not open an edit, as no onMouseUp will follow to close it.
  if (modifierClickTaken(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  return onMouseMoved(where, buttons);
}

CMouseEventResult CVerticalSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (buttons & kLButton) {
    // Bands count from the top, so the top band gives 0 and the bottom one 1.
    setValueNormalized(bandValue(where.y - size.top, size.getHeight(), iMaxPositions));
    if (isDirty()) {
      valueChanged();
      invalid();
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult CVerticalSwitch::onMouseUp(CPoint&, const CButtonState&) {
  endEdit();
  return kMouseEventHandled;
}
