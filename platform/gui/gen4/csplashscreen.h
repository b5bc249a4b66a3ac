// A click area that shows a view over the frame as its modal view: by default its bitmap
// drawn into the display area; a left click on that view closes it again (unSplash).
#pragma once

#include "platform/gui/gen4/ccontrol.h"

class CSplashScreen : public CControl, public CControlListener {
 public:
  // toDisplay: where the shown view lies, in frame coordinates; offset: the bitmap's offset.
  CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                const CRect& toDisplay, const CPoint& offset = CPoint(0, 0));
  CSplashScreen(const CSplashScreen& other);
  ~CSplashScreen() override;

  // The area draws nothing of its own.
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  bool removed(CView* parent) override;

  // Back to the minimum; closes the view this splash screen showed.
  virtual void unSplash();
  // Reports from the shown view.
  void valueChanged(CControl* control) override;
  using CControl::valueChanged;

  const CRect& getDisplayArea() const { return toDisplay; }
  const CPoint& getOffset() const { return offset; }

  CLASS_METHODS(CSplashScreen, CControl)

 protected:
  CRect toDisplay;
  CPoint offset;
  CView* modalView = nullptr;  // the view shown, with a reference of its own
};
