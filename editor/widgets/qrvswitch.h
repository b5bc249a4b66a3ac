// The horizontal multi-position switch: the toolkit switch's press and drag (band k of n gives
// k / (n - 1)), drawn by the step of the value among its images, so that the step starts it
// produces and the step centres the parameter model stores show the same image.
#pragma once

#include "platform/gui/gen4/cswitch.h"

class QRVSwitch : public CHorizontalSwitch {
 public:
  QRVSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
            CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
            const CPoint& offset = CPoint(0, 0));
  ~QRVSwitch() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
