// A two-state button: each press toggles between the minimum and the maximum and reports;
// the upper half of its bitmap shows off, the lower half on.
#pragma once

#include "platform/gui/gen4/ccontrol.h"

class COnOffButton : public CControl {
 public:
  // Whether the picture is redrawn before or after the listener hears of a press; either way
  // the drawing happens at the next idle.
  enum { kPreListenerUpdate = 1 << 0, kPostListenerUpdate = 1 << 1 };

  COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
               long style = kPreListenerUpdate);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

  long getStyle() const { return style; }
  void setStyle(long newStyle) { style = newStyle; }

  CLASS_METHODS(COnOffButton, CControl)

 protected:
  long style;
};
