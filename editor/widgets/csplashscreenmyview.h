// The about view: the about picture with the version text in white over it. A left click
// anywhere on it closes it: the splash that opened it goes back to 0, the view leaves the
// frame's modal slot and releases itself.
#pragma once

#include "platform/gui/gen4/csplashscreen.h"

class CSplashScreenMyView : public CControl {
 public:
  // size: the splash's display area (frame coordinates); textPosition: the top-left corner of
  // the version text, relative to that area.
  CSplashScreenMyView(const CRect& size, CSplashScreen* splash, CBitmap* background,
                      const CPoint& textPosition);
  ~CSplashScreenMyView() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

  static constexpr const char* kVersionText = "v.1.6.0";

  CLASS_METHODS(CSplashScreenMyView, CControl)

 protected:
  CSplashScreen* splash;  // not owned
  CPoint textPosition;
};
