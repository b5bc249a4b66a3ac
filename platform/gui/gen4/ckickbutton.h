// A momentary button: down while pressed (the second image of its bitmap), reporting the
// maximum when released over it and then the minimum.
#pragma once

#include "platform/gui/gen4/ccontrol.h"

class CKickButton : public CControl, public IMultiBitmapControl {
 public:
  // One image as high as the button.
  CKickButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
  CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
              CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

  CLASS_METHODS(CKickButton, CControl)

 protected:
  CPoint offset;
};
