/*
 * A control that paints nothing itself shows its bitmap in a modal view on a left click and takes
 * it down when that view is clicked. The view is built on the first click and kept until the
 * control is destroyed, with a second reference for the frame while it is shown. The value moves
 * to vmax on showing and back to vmin on closing.
 */
#include "platform/gui/gen4/csplashscreen.h"

#include "platform/gui/gen4/cframe.h"

namespace {

// The default view: the bitmap in the display area; a left click closes it.
class SplashScreenView : public CControl {
 public:
  SplashScreenView(CSplashScreen* splash, const CRect& area, CBitmap* bitmap, const CPoint& offset)
      : CControl(area, splash, 0, bitmap), splash(splash), offset(offset) {}

  void draw(CDrawContext* context) override {
    if (pBackground) pBackground->draw(context, size, offset);
    setDirty(false);
  }

  CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    if (splash) splash->unSplash();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }

  // Cuts the link back, so a view that outlives its splash control only swallows clicks.
  void detach() { splash = nullptr; }

  CLASS_METHODS(SplashScreenView, CControl)

 private:
  CSplashScreen* splash;
  CPoint offset;
};

}  // namespace

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, long tag,
                             CBitmap* background, const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), toDisplay(toDisplay), offset(offset) {}

CSplashScreen::CSplashScreen(const CSplashScreen& other)
    : CControl(other), CControlListener(other), toDisplay(other.toDisplay), offset(other.offset) {}

CSplashScreen::~CSplashScreen() {
  // The cast gives null for no view or for another kind of view, which then is only released.
  if (auto* v = dynamic_cast<SplashScreenView*>(modalView)) v->detach();
  if (modalView) modalView->forget();
}

void CSplashScreen::draw(CDrawContext*) { setDirty(false); }

CMouseEventResult CSplashScreen::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (value == vmin) {
    if (!modalView) modalView = new SplashScreenView(this, toDisplay, pBackground, offset);
    // The frame owns the view while it is shown; keep a reference for the next time.
    modalView->remember();
    if (pParentFrame && pParentFrame->setModalView(modalView)) {
      value = vmax;
      valueChanged();
    } else {
      // The frame took no view, so its reference is returned and the value stays at vmin.
      modalView->forget();
    }
  } else {
    value = vmin;
  }
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::unSplash() {
  value = vmin;
  setDirty(true);
  // Guards the release: a call while the view isn't showing drops no reference and reports
  // nothing.
  if (modalView && pParentFrame && pParentFrame->getModalView() == modalView) {
    pParentFrame->setModalView(nullptr);
    modalView->forget();  // the frame's reference comes back with the removal
    valueChanged();
  }
}

// The splash control is its view's listener, and reports from the view need no action.
void CSplashScreen::valueChanged(CControl*) {}

bool CSplashScreen::removed(CView* parent) {
  // Takes a showing view down while the frame can still be reached; unlike unSplash, it reports
  // nothing.
  if (modalView && pParentFrame && pParentFrame->getModalView() == modalView) {
    pParentFrame->setModalView(nullptr);
    modalView->forget();
  }
  return CControl::removed(parent);
}
