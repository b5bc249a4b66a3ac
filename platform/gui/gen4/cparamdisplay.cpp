/*
 * A control's value becomes text through one of two conversion callbacks or a default, and is
 * drawn over a bitmap or a filled and edged rectangle. draw runs drawBack, then valueToString and
 * drawText, with the style bits deciding which steps happen. The display holds its own reference
 * to its font, taken in both constructors and released in the destructor.
 */
#include "platform/gui/gen4/cparamdisplay.h"

#include <cstdio>

#include "platform/gui/valuedisplaytext.h"

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, const long style)
    : CControl(size, nullptr, 0, background), fontID(kNormalFont), style(style) {
  fontID->remember();
}

// The font gains a reference for the copy, while userData is copied as a bare pointer: both
// displays hand the same data to their callback.
CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other),
      fontID(other.fontID),
      fontColor(other.fontColor),
      backColor(other.backColor),
      frameColor(other.frameColor),
      shadowColor(other.shadowColor),
      horiTxtAlign(other.horiTxtAlign),
      style(other.style),
      bTextTransparencyEnabled(other.bTextTransparencyEnabled),
      bAntialias(other.bAntialias),
      stringConvert(other.stringConvert),
      stringConvertWithData(other.stringConvertWithData),
      userData(other.userData) {
  if (fontID) fontID->remember();
}

CParamDisplay::~CParamDisplay() {
  if (fontID) fontID->forget();
}

void CParamDisplay::setFont(CFontRef font) {
  // The new font is remembered before the old one is released, so setting the same font again
  // can't free it in between.
  if (font) font->remember();
  if (fontID) fontID->forget();
  fontID = font;
  setDirty(true);
}

void CParamDisplay::setStringConvert(StringConvert convert) {
  stringConvert = convert;
  // One callback form is in force at a time; setting either clears the other.
  stringConvertWithData = nullptr;
  setDirty(true);
}

void CParamDisplay::setStringConvert(StringConvertWithData convert, void* data) {
  stringConvertWithData = convert;
  userData = data;
  stringConvert = nullptr;
  setDirty(true);
}

void CParamDisplay::valueToString(float v, char* text) const {
  qrv::gui::valueDisplayText(v, text, kTextSize, stringConvert, stringConvertWithData, userData);
}

void CParamDisplay::draw(CDrawContext* context) {
  if (style & kNoDrawStyle) {
    if (pBackground) pBackground->draw(context, size, backOffset);
    setDirty(false);
    return;
  }
  drawBack(context);
  if (!(style & kNoTextStyle)) {
    char text[kTextSize];
    valueToString(value, text);
    drawText(context, text, size);
  }
  setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context) {
  if (pBackground) {
    pBackground->draw(context, size, backOffset);
    return;
  }
  // Either transparency flag drops the fill, the 3D edges and the frame, but not a background
  // bitmap, which is drawn above.
  if (bTransparencyEnabled || bTextTransparencyEnabled) return;
  context->setFillColor(backColor);
  context->drawRect(size, kDrawFilled);
  // The 3D edges replace the plain frame; if both bits are set, k3DIn decides the colours.
  if (style & (k3DIn | k3DOut)) {
    // Light and dark edges: raised (out) or sunken (in).
    const CColor light = (style & k3DIn) ? kBlackCColor : kWhiteCColor;
    const CColor dark = (style & k3DIn) ? kWhiteCColor : kBlackCColor;
    context->setLineWidth(1);
    context->setFrameColor(light);
    context->drawLine(CPoint(size.left, size.bottom - 1), CPoint(size.left, size.top));
    context->drawLine(CPoint(size.left, size.top), CPoint(size.right - 1, size.top));
    context->setFrameColor(dark);
    context->drawLine(CPoint(size.right - 1, size.top), CPoint(size.right - 1, size.bottom - 1));
    context->drawLine(CPoint(size.right - 1, size.bottom - 1), CPoint(size.left, size.bottom - 1));
  } else if (!(style & kNoFrame)) {
    context->setLineWidth(1);
    context->setFrameColor(frameColor);
    context->drawRect(size, kDrawStroked);
  }
}

void CParamDisplay::drawText(CDrawContext* context, const char* text, const CRect& rect) {
  if (!text || !*text) return;
  context->setFont(fontID);
  // The shadow goes down first, one unit right and below, so the text covers it.
  if (style & kShadowText) {
    CRect shadow = rect;
    shadow.offset(1, 1);
    context->setFontColor(shadowColor);
    context->drawString(text, shadow, horiTxtAlign, bAntialias);
  }
  context->setFontColor(fontColor);
  context->drawString(text, rect, horiTxtAlign, bAntialias);
}
