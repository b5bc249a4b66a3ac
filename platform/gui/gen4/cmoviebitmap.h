// A display of one image of a film strip: image (images - 1) * value + 0.5. It takes no input.
#pragma once

#include "platform/gui/gen4/ccontrol.h"

class CMovieBitmap : public CControl, public IMultiBitmapControl {
 public:
  // As many images as the bitmap is higher than the display.
  CMovieBitmap(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
               const CPoint& offset = CPoint(0, 0));
  CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
               CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;

  CLASS_METHODS(CMovieBitmap, CControl)

 protected:
  CPoint offset;
};
