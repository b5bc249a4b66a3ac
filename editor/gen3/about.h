// The 32-bit panel's about area: a click shows bitmap 129 over the panel as the frame's modal
// view and reports 1; a click on the picture takes it away and reports 0. A press with a
// modifier is offered to the listener first.
#pragma once

#include "platform/gui/gen3/vstgui.h"

class CAbout : public CSplashScreen {
 public:
  // The picture covers the frame from its top-left corner at the bitmap's own size.
  CAbout(const CRect& size, CControlListener* listener, long tag, CBitmap* picture,
         const CPoint& offset);
};
