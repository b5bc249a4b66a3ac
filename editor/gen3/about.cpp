/*
 * Builds the about area as a splash screen whose picture rectangle comes from the bitmap, or is
 * empty for null.
 */
#include "editor/gen3/about.h"

namespace {

CRect pictureArea(const CBitmap* picture) {
  return picture ? CRect(0, 0, picture->getWidth(), picture->getHeight()) : CRect(0, 0, 0, 0);
}

}  // namespace

CAbout::CAbout(const CRect& size, CControlListener* listener, long tag, CBitmap* picture,
               const CPoint& offset)
    : CSplashScreen(size, listener, tag, picture, pictureArea(picture), offset) {}
