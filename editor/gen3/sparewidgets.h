// Widgets the 32-bit build carries for others to use; its editor creates none of them.
#pragma once

#include "editor/gen3/knobs.h"

// A switch without a picture: a left press turns a value of exactly 0 into 1 and anything else
// into 0, telling no one.
class CViewContainerSwitch : public CControl {
 public:
  CViewContainerSwitch(const CRect& size, CControlListener* listener, long tag);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};

// A film-strip knob whose frames stand in columns of one bitmap, `columnWidth` apart, each
// column as high as the bitmap; its drag is CAnimKnob2's without an edit receiver.
class CAnimKnob3 : public CAnimKnob {
 public:
  CAnimKnob3(const CRect& size, CControlListener* listener, long tag, long numFrames,
             int columnWidth, CCoord frameHeight, CBitmap* background, const CPoint& offset);
  // The bitmap offset of the frame the value shows.
  CPoint frameOrigin() const;
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 private:
  int columnWidth;
  int columnHeight;
};

// A fixed text in black, left-aligned, in the very small font; longer texts are cut to the
// buffer.
class CLabel2 : public CParamDisplay {
 public:
  static constexpr std::size_t kLabelSize = 128;
  CLabel2(const CRect& size, const char* text);
  void setLabel(const char* text);
  const char* getLabel() const { return labelText; }
  void draw(CDrawContext* context) override;

 private:
  char labelText[kLabelSize] = {};
};

// A level meter: the value's place on a 30 dB scale picks a frame of its film strip.
class CMovieMeter : public CControl {
 public:
  CMovieMeter(const CRect& size, CControlListener* listener, long tag, int numFrames,
              int frameHeight, CBitmap* background);
  // 0 below 1/32, 1 above 1, log10(x) / log10(32) + 1 between.
  virtual float convertValue(float x);
  long frameIndex();
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* /*context*/, CPoint& /*where*/, long /*buttons*/ = -1) override {}

 private:
  int numFrames;
  int frameHeight;
};

// The nearest multiple of 1/n for a non-negative value: k / n, k = n * value + 0.5 cut.
void quantize(float* value, int n);
