// The 3.x generation's bitmap controls. Those that follow the mouse poll it inside `mouse`
// until the left button is released, reporting each change of value as it happens.
#pragma once

#include <utility>

#include "platform/gui/gen3/ccontrol.h"

// Orientation styles of the rocker.
enum : long { kHorizontal = 1 << 0, kVertical = 1 << 1 };

// Images stacked in one bitmap, each `heightOfOneImage` high.
class CMultiImage {
 public:
  void setHeightOfOneImage(CCoord h) { heightOfOneImage = h; }
  CCoord getHeightOfOneImage() const { return heightOfOneImage; }
  void setNumSubPixmaps(long n) { subPixmaps = n; }
  long getNumSubPixmaps() const { return subPixmaps; }

 protected:
  CMultiImage(long subPixmaps, CCoord heightOfOneImage)
      : heightOfOneImage(heightOfOneImage), subPixmaps(subPixmaps) {}
  CCoord heightOfOneImage;
  long subPixmaps;
};

// A knob: linear drag (up or right raises, 200 pixels for the range, the zoom factor times as
// many with Shift) in the linear knob mode, else the angle around the centre; Option swaps the
// two. Command-click sets the default value.
class CKnob : public CControl {
 public:
  CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
        CBitmap* handle, const CPoint& offset);
  ~CKnob() override;

  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  using CControl::onWheel;
  bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;

  // The value the knob points at for `where`, relative to the knob's top-left corner.
  virtual float valueFromPoint(CPoint& where) const;
  void setZoomFactor(float f) { zoomFactor = f; }
  float getZoomFactor() const { return zoomFactor; }
  void setStartAngle(float degrees) { startAngle = degrees; }
  void setRangeAngle(float degrees) { rangeAngle = degrees; }

  QRV_TYPE_METHODS(CKnob, CControl)

 protected:
  CBitmap* pHandle;
  float zoomFactor = 1.5f;
  float startAngle = 225.f;
  float rangeAngle = 270.f;
};

// A knob drawn as one image of a film strip.
class CAnimKnob : public CKnob, public CMultiImage {
 public:
  CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
            CCoord heightOfOneImage, CBitmap* background, const CPoint& offset);
  void draw(CDrawContext* context) override;
};

// Pressed while the left button is down over it: the maximum inside, the minimum outside; the
// minimum again after the release.
class CKickButton : public CControl {
 public:
  CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
              CBitmap* background, const CPoint& offset);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 protected:
  CCoord heightOfOneImage;
};

// Toggles between the minimum and the maximum at each left press; the upper half of the
// bitmap is off, the lower half on.
class COnOffButton : public CControl {
 public:
  COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
               long style = 0);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 protected:
  long style;
};

// -1 while pressed on the left (or upper) half, +1 on the other, 0 outside and after the
// release; three images: pressed first half, idle, pressed second half.
class CRockerSwitch : public CControl {
 public:
  CRockerSwitch(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset, long style = kHorizontal);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 protected:
  CCoord heightOfOneImage;
  long style;
};

// A switch of `subPixmaps` positions in bands across (or down) the control; the band under
// the mouse gives k / (subPixmaps - 1) of the range while the left button is down.
class CSwitchBase : public CControl, public CMultiImage {
 public:
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 protected:
  CSwitchBase(bool vertical, const CRect& size, CControlListener* listener, long tag,
              long subPixmaps, CCoord heightOfOneImage, long maxPositions, CBitmap* background,
              const CPoint& offset);
  long maxPositions;
  bool vertical;
};

// A switch of one orientation; arguments as CSwitchBase's after `vertical`: size, listener,
// tag, sub-images, height of one image, positions, bitmap, offset.
template <bool Vertical>
class COrientedSwitch : public CSwitchBase {
 public:
  template <class... Args>
  explicit COrientedSwitch(Args&&... args) : CSwitchBase(Vertical, std::forward<Args>(args)...) {}
};
using CHorizontalSwitch = COrientedSwitch<false>;
using CVerticalSwitch = COrientedSwitch<true>;

// A film strip that shows the image of its value and takes no mouse.
class CMovieBitmap : public CControl, public CMultiImage {
 public:
  CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
               CCoord heightOfOneImage, CBitmap* background, const CPoint& offset);
  void draw(CDrawContext* context) override;
};
