// The stepper button: reports 1 once at the press, inside an edit bracket of its own, and
// keeps the step of that press (1, 10 with Shift, 100 with Ctrl, which wins over Shift).
// Moves only change the picture; the release reports nothing.
#pragma once

#include "platform/gui/gen4/ckickbutton.h"

class QRVKickButton : public CKickButton {
 public:
  QRVKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));
  ~QRVKickButton() override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

  float getStep() const { return step; }

 protected:
  float step = 1.f;
};
