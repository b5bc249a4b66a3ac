/*
 * Leaves presses to the toolkit's horizontal switch and replaces only its drawing, which works the
 * image out from the value each time and keeps no state of its own.
 */
#include "editor/widgets/qrvswitch.h"

#include "util/stepped.h"

QRVSwitch::QRVSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                     const CPoint& offset)
    : CHorizontalSwitch(size, listener, tag, subPixmaps, heightOfOneImage, iMaxPositions,
                        background, offset) {}

QRVSwitch::~QRVSwitch() = default;

void QRVSwitch::draw(CDrawContext* context) {
  if (pBackground) {
    const long k = qrv::float2long(value, getNumSubPixmaps());
    // The images are stacked downwards: with images 20 high, step 2 starts at 40.
    pBackground->draw(context, size, CPoint(0, static_cast<CCoord>(k) * getHeightOfOneImage()),
                      1.f);
  }
  setDirty(false);
}

CMouseEventResult QRVSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  return CHorizontalSwitch::onMouseDown(where, buttons);
}
