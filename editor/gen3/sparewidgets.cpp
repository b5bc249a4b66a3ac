/*
 * Implements a pictureless switch, a knob, a label and a level meter, plus a rounding helper. The
 * widgets share no state; the knob and the meter each turn their value into a frame offset within
 * a bitmap when drawn. The knob leaves its dragging to the shared knob code.
 */
#include "editor/gen3/sparewidgets.h"

#include <cmath>
#include <cstring>

CViewContainerSwitch::CViewContainerSwitch(const CRect& size, CControlListener* listener, long tag)
    : CControl(size, listener, tag) {}

void CViewContainerSwitch::draw(CDrawContext* /*context*/) { setDirty(false); }

void CViewContainerSwitch::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton)) return;
  value = value == 0.f ? 1.f : 0.f;
}

CAnimKnob3::CAnimKnob3(const CRect& size, CControlListener* listener, long tag, long numFrames,
                       int columnWidth, CCoord frameHeight, CBitmap* background,
                       const CPoint& offset)
    : CAnimKnob(size, listener, tag, numFrames, frameHeight, background, offset),
      columnWidth(columnWidth),
      columnHeight(background ? static_cast<int>(background->getHeight()) : 0) {}

// The frame's offset down one long strip is folded into columns. With 31 frames 40 high, a bitmap
// 400 high and columns 50 wide, value 0.5 gives frame 15 and offset 600, so x is 50 and y is 200.
// The bitmap's height must be a multiple of the frame height, or a frame would straddle two
// columns.
CPoint CAnimKnob3::frameOrigin() const {
  const auto h = static_cast<long>(heightOfOneImage);
  long k = 0;
  if (value > 0.f && h > 0) {
    const auto scaled =
        static_cast<long>(value * static_cast<float>(subPixmaps - 1) * static_cast<float>(h));
    k = scaled / h;
  }
  const long p = k * h;
  if (columnHeight <= 0) return CPoint(0, static_cast<CCoord>(p));
  return CPoint(static_cast<CCoord>(p / columnHeight * columnWidth),
                static_cast<CCoord>(p % columnHeight));
}

void CAnimKnob3::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size, frameOrigin());
  setDirty(false);
}

void CAnimKnob3::mouse(CDrawContext* context, CPoint& where, long buttons) {
  if (!qrv::gen3::knobDragWanted(*this, context, buttons)) return;
  qrv::gen3::DragStyle style;
  style.bracketFirst = false;
  qrv::gen3::runKnobDrag(*this, context, where, buttons, style, qrv::gen3::knobAngleValue);
}

CLabel2::CLabel2(const CRect& size, const char* text) : CParamDisplay(size, nullptr, 0) {
  setLabel(text);
}

void CLabel2::setLabel(const char* text) {
  if (text) {
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    // A null text keeps the old label.
    std::strncpy(labelText, text, kLabelSize - 1);
    labelText[kLabelSize - 1] = '\0';
  }
  setDirty(true);
}

void CLabel2::draw(CDrawContext* context) {
  context->setFont(kNormalFontVerySmall);
  context->setFontColor(kBlackCColor);
  context->drawString(labelText, size, kLeftText);
  setDirty(false);
}

CMovieMeter::CMovieMeter(const CRect& size, CControlListener* listener, long tag, int numFrames,
                         int frameHeight, CBitmap* background)
    : CControl(size, listener, tag, background), numFrames(numFrames), frameHeight(frameHeight) {}

float CMovieMeter::convertValue(float x) {
  if (x < 0.03125f) return 0.f;
  if (x > 1.f) return 1.f;
  // For x = 0.5 this gives 0.8, about 6 dB below the top of the scale.
  return std::log10(x) * 0.6643856f + 1.f;
}

long CMovieMeter::frameIndex() {
  // Rounds to the nearest frame: with 11 frames, 0.8 gives 8.5, cut to 8.
  return static_cast<long>(static_cast<float>(numFrames - 1) * convertValue(value) + 0.5f);
}

void CMovieMeter::draw(CDrawContext* context) {
  if (pBackground) {
    pBackground->draw(context, size, CPoint(0, static_cast<CCoord>(frameIndex() * frameHeight)));
  }
  setDirty(false);
}

void quantize(float* value, int n) {
  // With n = 4, 0.6 gives 2.9, cut to 2, and so 0.5. n must not be 0, as it is the divisor.
  const auto k = static_cast<int>(static_cast<float>(n) * *value + 0.5f);
  *value = static_cast<float>(k) / static_cast<float>(n);
}
