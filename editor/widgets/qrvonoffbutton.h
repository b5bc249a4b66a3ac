// The two-state button of stepped parameters: a press toggles between the step centres 0.25 and
// 0.75, so it agrees with the values the parameter model stores; the picture shows the step of
// any value (0.5 and more: the lower, on half).
#pragma once

#include "platform/gui/gen4/conoffbutton.h"

class QRVOnOffButton : public COnOffButton {
 public:
  QRVOnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background);
  ~QRVOnOffButton() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
