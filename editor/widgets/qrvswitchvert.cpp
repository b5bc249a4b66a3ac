/*
 * Turns the height of a press within the control into one of numPositions steps, and draws the
 * image of the step the value falls in. The base class holds the value and the image height;
 * numPositions keeps the count given at construction, which both methods use to divide the range.
 */
#include "editor/widgets/qrvswitchvert.h"

#include <cmath>

#include "util/stepped.h"

QRVSwitchVert::QRVSwitchVert(const CRect& size, CControlListener* listener, long tag,
                             long subPixmaps, CCoord heightOfOneImage, long iMaxPositions,
                             CBitmap* background, const CPoint& offset)
    : CVerticalSwitch(size, listener, tag, subPixmaps, heightOfOneImage, iMaxPositions, background,
                      offset),
      numPositions(iMaxPositions) {}

QRVSwitchVert::~QRVSwitchVert() = default;

void QRVSwitchVert::draw(CDrawContext* context) {
  if (pBackground) {
    const long k = qrv::float2long(value, numPositions);
    pBackground->draw(context, size, CPoint(0, static_cast<CCoord>(k) * getHeightOfOneImage()),
                      1.f);
  }
  setDirty(false);
}

CMouseEventResult QRVSwitchVert::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  beginEdit();
  const CCoord imageHeight = getHeightOfOneImage();
  // A missing bitmap gives no image height: the value stays rather than divide by it.
  if (imageHeight > 0 && numPositions > 0) {
    const auto n = static_cast<CCoord>(numPositions);
    // With image height 40 and 4 positions, a press 25 below the top gives 0.625 * 4 = 2.5,
    // floored to 2, so 0.5.
    setValue(static_cast<float>(std::floor((where.y - size.top) / imageHeight * n) / n));
  }
  if (isDirty() && listener) valueChanged();
  invalid();
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
