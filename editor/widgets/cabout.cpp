#include "editor/widgets/cabout.h"

#include "editor/widgets/csplashscreenmyview.h"
#include "platform/gui/gen4/cframe.h"

CAbout::CAbout(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
               const CRect& toDisplay, const CPoint& offset, const CPoint& textPosition)
    : CSplashScreen(size, listener, tag, background, toDisplay, offset),
      textPosition(textPosition) {}

CAbout::~CAbout() = default;

CMouseEventResult CAbout::onMouseDown(CPoint& /*where*/, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (value != 0.f) {
    value = 0.f;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  value = 1.f;
  auto* view = new CSplashScreenMyView(toDisplay, this, getBackground(), textPosition);
  // The frame takes over the view's reference; without a frame (or a slot already taken) it
  // goes again at once.
  if (!pParentFrame || !pParentFrame->setModalView(view)) view->forget();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
