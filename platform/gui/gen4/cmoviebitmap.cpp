/*
 * Shows the image of a film strip that matches the control's normalised value, with the image
 * count either given or worked out from the bitmap's height.
 */
#include "platform/gui/gen4/cmoviebitmap.h"

#include "platform/gui/gen4/filmstrip.h"

// A bitmap 300 high on a display 50 high gives 6 images; without a bitmap or height the count is
// 0.
CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, const CPoint& offset)
    : CMovieBitmap(size, listener, tag,
                   background && size.getHeight() > 0
                       ? static_cast<long>(background->getHeight() / size.getHeight())
                       : 0,
                   size.getHeight(), background, offset) {}

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset) {
  setNumSubPixmaps(subPixmaps);
  setHeightOfOneImage(heightOfOneImage);
}

void CMovieBitmap::draw(CDrawContext* context) {
  // With 6 images, a value of 0.5 picks image 5 * 0.5 + 0.5 = 3, counted from 0.
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(getValueNormalized(), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}
