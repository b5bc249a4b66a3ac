// The about area: invisible; a left click shows the about view as the frame's modal view and
// sets the value to 1; a click while the value is 1 without a view only sets it back to 0.
// It reports nothing to its listener.
#pragma once

#include "platform/gui/gen4/csplashscreen.h"

class CAbout : public CSplashScreen {
 public:
  // toDisplay: the about view's rectangle (frame coordinates); textPosition: the version
  // text's top-left corner relative to it.
  CAbout(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
         const CRect& toDisplay, const CPoint& offset, const CPoint& textPosition);
  ~CAbout() override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

  const CPoint& getTextPosition() const { return textPosition; }

 protected:
  CPoint textPosition;
};
