// The invisible drag strip of the delay times, the LFO rate and the tempo. A drag is linear and
// measured from the press: upward motion counts fully, motion to the right half; Shift at the
// press gives a four times finer scale. It draws nothing.
#pragma once

#include "platform/gui/gen4/ccontrol.h"

class CInvisibleSlider : public CControl {
 public:
  CInvisibleSlider(const CRect& size, CControlListener* listener, long tag);
  ~CInvisibleSlider() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CControl::onWheel;
  // Its own rule: 0.005 per wheel step, 0.0003 with Shift; the wheel increment is not used.
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

  CLASS_METHODS(CInvisibleSlider, CControl)

 protected:
  // The drag under way: value per pixel, and the reference the value is computed from.
  float pixelStep = 0.f;
  float startValue = 0.f;
  CButtonState startButtons = 0;
  CPoint startPoint;
};
