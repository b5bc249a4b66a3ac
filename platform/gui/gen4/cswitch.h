// Multi-position switches: the band under the mouse (of as many bands as positions) gives
// the value k / (positions - 1); the picture is image (images - 1) * value + 0.5 of the strip.
#pragma once

#include "platform/gui/gen4/ccontrol.h"

// Picks its value from the x position of a left press or drag. The value is kept normalized, so
// the number of positions and the number of strip images can differ: 3 positions give 0, 0.5 and
// 1, which with 5 images show images 0, 2 and 4.
class CHorizontalSwitch : public CControl, public IMultiBitmapControl {
 public:
  CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                    CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                    const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

  CLASS_METHODS(CHorizontalSwitch, CControl)

 protected:
  CPoint offset;
  // Number of bands across the width, separate from subPixmaps; anything below 1 acts as a single
  // position with the value 0.
  long iMaxPositions;
};

// The same switch with its bands stacked over the height, measured from the top edge.
class CVerticalSwitch : public CControl, public IMultiBitmapControl {
 public:
  CVerticalSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                  CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                  const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

  CLASS_METHODS(CVerticalSwitch, CControl)

 protected:
  CPoint offset;
  long iMaxPositions;
};
