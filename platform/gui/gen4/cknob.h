// Knobs. The drag follows the editor's knob mode: linear (up or right raises the value, 200
// pixels for the whole range, the zoom factor times as many with Shift) or circular (the
// angle of the mouse around the centre); Alt swaps the two. Ctrl with the left button sets
// the default value. The wheel adds its increment per step (a tenth with Shift).
#pragma once

#include "platform/gui/color.h"
#include "platform/gui/gen4/ccontrol.h"

class CKnob : public CControl {
 public:
  CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
        CBitmap* handle, const CPoint& offset = CPoint(0, 0));
  CKnob(const CKnob& other);
  ~CKnob() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  using CControl::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;

  virtual void setZoomFactor(float factor) { zoomFactor = factor; }
  float getZoomFactor() const { return zoomFactor; }
  // Angles in degrees; the start is where the minimum points, counter-clockwise from 3 o'clock.
  virtual void setStartAngle(float degrees) { startAngle = degrees; }
  float getStartAngle() const { return startAngle; }
  virtual void setRangeAngle(float degrees) { rangeAngle = degrees; }
  float getRangeAngle() const { return rangeAngle; }
  virtual void setColorHandle(const CColor& color) { colorHandle = color; }
  CColor getColorHandle() const { return colorHandle; }
  // The normalised value that points at `where` (the knob's parent coordinates).
  virtual float valueFromPoint(const CPoint& where) const;

  static constexpr CCoord kLinearRange = 200;

  CLASS_METHODS(CKnob, CControl)

 protected:
  float dragStep(const CButtonState& buttons) const;

  CPoint offset;
  CBitmap* pHandle;
  float zoomFactor = 1.5f;
  float startAngle = 225.f;
  float rangeAngle = 270.f;
  CColor colorHandle = kWhiteCColor;

  // The drag under way.
  long dragMode = kLinearMode;
  CPoint firstPoint;
  CButtonState dragButtons = 0;
  float entryValue = 0;
  float step = 0;
  float lastAngleValue = 0;
};

// A knob drawn as one image of a film strip (image (images - 1) * value + 0.5).
class CAnimKnob : public CKnob, public IMultiBitmapControl {
 public:
  // As many images as the bitmap is higher than the knob.
  CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
            const CPoint& offset = CPoint(0, 0));
  CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
            CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  void setInverseBitmap(bool state) { inverseBitmap = state; }
  bool getInverseBitmap() const { return inverseBitmap; }

  CLASS_METHODS(CAnimKnob, CKnob)

 protected:
  bool inverseBitmap = false;
};
