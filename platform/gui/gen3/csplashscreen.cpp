/*
 * Shows a picture as the frame's modal view when the control is pressed, and removes it on a left
 * press on the picture. The control's value is the state: maximum while shown, minimum otherwise.
 * The view holds a plain pointer to its control and hands the closing back to unSplash.
 */
#include "platform/gui/gen3/cframe.h"
#include "platform/gui/gen3/ctext.h"

namespace {

// The picture a splash screen shows, with the splash's bitmap and offset; a left press on it
// takes it away.
class SplashView : public CView {
 public:
  explicit SplashView(CSplashScreen* splash) : CView(splash->getDisplayArea()), splash(splash) {
    setBackground(splash->getBackground());
  }
  void draw(CDrawContext* context) override {
    if (pBackground) pBackground->draw(context, size, splash->getOffset());
    setDirty(false);
  }
  void mouse(CDrawContext* context, CPoint& /*where*/, long buttons) override {
    if (buttons == -1 && context) buttons = context->getMouseButtons();
    // This makes the frame forget the view during its own mouse call; the guard in CFrame::mouse
    // keeps it alive until the return.
    if (buttons & kLButton) splash->unSplash(context);
  }

 private:
  CSplashScreen* splash;
};

}  // namespace

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, long tag,
                             CBitmap* background, const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), toDisplay(toDisplay) {
  setOffset(offset);
}

CView* CSplashScreen::createSplashView() { return new SplashView(this); }

void CSplashScreen::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  buttons = buttonsOf(context, buttons);
  if (!mouseEnabled || !(buttons & kLButton)) return;
  if (modifierClickTaken(context, buttons)) return;
  // A press while the value is off its minimum just resets it, without telling the listener.
  if (value != vmin) {
    value = vmin;
    return;
  }
  value = vmax;
  if (pParentFrame && !pParentFrame->setModalView(createSplashView())) return;
  valueChanged(context);
}

void CSplashScreen::unSplash(CDrawContext* context) {
  // Closing the view and calling the listener may release the control, so it is held to the end.
  CBaseObjectGuard guard(this);
  value = vmin;
  if (pParentFrame && pParentFrame->getModalView()) pParentFrame->setModalView(nullptr);
  valueChanged(context);
}
