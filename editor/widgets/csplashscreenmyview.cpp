/*
 * Paints a picture with one line of text and closes itself on a left click. The click resets the
 * splash first, then empties the frame's modal slot, and only then drops the reference that slot
 * had held.
 */
#include "editor/widgets/csplashscreenmyview.h"

#include "platform/gui/gen4/cframe.h"

CSplashScreenMyView::CSplashScreenMyView(const CRect& size, CSplashScreen* splash,
                                         CBitmap* background, const CPoint& textPosition)
    : CControl(size, nullptr, 0, background), splash(splash), textPosition(textPosition) {}

CSplashScreenMyView::~CSplashScreenMyView() = default;

void CSplashScreenMyView::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size, CPoint(0, 0), 1.f);
  context->setFontColor(kWhiteCColor);
  context->setFont(kNormalFont, 11, -1);
  const CCoord left = size.left + textPosition.x;
  const CCoord top = size.top + textPosition.y;
  // The text box is placed in frame coordinates: with size.left 50 and textPosition.x 20 it runs
  // from 70 to 170.
  context->drawString(kVersionText, CRect(left, top, left + 100, top + 15), kLeftText, true);
  setDirty(false);
}

CMouseEventResult CSplashScreenMyView::onMouseDown(CPoint& /*where*/, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // Taken before the removal clears it.
  CFrame* frame = getFrame();
  if (splash) splash->unSplash();
  // A view that is no longer in the slot skips this, so the reference is given up only once.
  if (frame && frame->getModalView() == this) {
    frame->setDirty(true);
    frame->setModalView(nullptr);
    // The frame's reference came back with the removal; the caller's guard ends this view.
    forget();
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
