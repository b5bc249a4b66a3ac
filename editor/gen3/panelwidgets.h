// The 32-bit panel's stepper, two-state button and switches on the polling model.
#pragma once

#include "platform/gui/gen3/vstgui.h"

// A stepper: 1 while the held pointer is over it, 0 off it, each change reported, 0 again after
// the release, all in one edit bracket; so it steps once per entry. Step 1, 10 with Shift, 100
// with Command.
class QRVKickButton : public CKickButton {
 public:
  QRVKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset);
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  float getStep() const { return step; }

 private:
  void report(CDrawContext* context, float v);
  float step = 1.f;
};

// A toggle between 0 and 0.5 (0.5 or more shows the lower, on half of the bitmap).
class QRVOnOffButton : public COnOffButton {
 public:
  QRVOnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};

// Switches that follow the pointer while the button word stays as at the press: band k of n
// positions gives k / n (across the bitmap's width, or down one image's height); exactly left
// with Command sets the default value. Frames follow the parameter model's steps.
class QRVSwitchBase : public CSwitchBase {
 public:
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 protected:
  QRVSwitchBase(bool vertical, const CRect& size, CControlListener* listener, long tag,
                long subPixmaps, CCoord heightOfOneImage, long positions, CBitmap* background,
                const CPoint& offset);
  long pressButtons = 0;  // the press's modifiers, kept as the toolkit keeps them
};

template <bool Vertical>
class QRVOrientedSwitch : public QRVSwitchBase {
 public:
  template <class... Args>
  explicit QRVOrientedSwitch(Args&&... args)
      : QRVSwitchBase(Vertical, std::forward<Args>(args)...) {}
};
using QRVSwitch = QRVOrientedSwitch<false>;
using QRVSwitchVert = QRVOrientedSwitch<true>;
