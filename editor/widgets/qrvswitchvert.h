// The vertical multi-position switch (the LFO wave): one press sets k / n for band k of the n
// positions, inside an edit bracket, reporting only when the value changed; no drag. Drawn by
// the step of the value, as the horizontal switch.
#pragma once

#include "platform/gui/gen4/cswitch.h"

class QRVSwitchVert : public CVerticalSwitch {
 public:
  QRVSwitchVert(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
  ~QRVSwitchVert() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

 protected:
  long numPositions;
};
