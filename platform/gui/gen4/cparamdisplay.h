// A value shown as text: a conversion function turns the value into the text (else "%2.2f"),
// drawn in a font and colour, aligned, over a background bitmap or a back colour and frame.
#pragma once

#include "platform/gui/color.h"
#include "platform/gui/drawcontext.h"
#include "platform/gui/font.h"
#include "platform/gui/gen4/ccontrol.h"

// Display styles (bits).
enum {
  kShadowText = 1 << 2,
  k3DIn = 1 << 3,
  k3DOut = 1 << 4,
  kPopupStyle = 1 << 5,
  kCheckStyle = 1 << 6,
  kNoTextStyle = 1 << 11,
  kNoDrawStyle = 1 << 12,  // only the background bitmap is drawn
  kNoFrame = 1 << 13,
};

class CParamDisplay : public CControl {
 public:
  using StringConvert = void (*)(float value, char* text);
  using StringConvertWithData = void (*)(float value, char* text, void* userData);
  // Room for the text of a conversion, terminator included.
  static constexpr int kTextSize = 256;

  explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, const long style = 0);
  CParamDisplay(const CParamDisplay& other);
  ~CParamDisplay() override;

  void draw(CDrawContext* context) override;

  virtual void setFont(CFontRef font);
  CFontRef getFont() const { return fontID; }
  virtual void setFontColor(const CColor& color) {
    fontColor = color;
    setDirty(true);
  }
  CColor getFontColor() const { return fontColor; }
  virtual void setBackColor(const CColor& color) {
    backColor = color;
    setDirty(true);
  }
  CColor getBackColor() const { return backColor; }
  virtual void setFrameColor(const CColor& color) {
    frameColor = color;
    setDirty(true);
  }
  CColor getFrameColor() const { return frameColor; }
  virtual void setShadowColor(const CColor& color) {
    shadowColor = color;
    setDirty(true);
  }
  CColor getShadowColor() const { return shadowColor; }
  virtual void setHoriAlign(CHoriTxtAlign align) {
    horiTxtAlign = align;
    setDirty(true);
  }
  CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
  virtual void setStyle(long newStyle) {
    style = newStyle;
    setDirty(true);
  }
  long getStyle() const { return style; }
  // Transparent text: no back colour or frame behind it.
  virtual void setTextTransparency(bool state) { bTextTransparencyEnabled = state; }
  bool getTextTransparency() const { return bTextTransparencyEnabled; }
  virtual void setAntialias(bool state) { bAntialias = state; }
  bool getAntialias() const { return bAntialias; }

  virtual void setStringConvert(StringConvert convert);
  virtual void setStringConvert(StringConvertWithData convert, void* userData);

  CLASS_METHODS(CParamDisplay, CControl)

 protected:
  // The text the value stands for.
  void valueToString(float v, char* text) const;
  virtual void drawBack(CDrawContext* context);
  virtual void drawText(CDrawContext* context, const char* text, const CRect& rect);

  CFontRef fontID;
  CColor fontColor = kWhiteCColor;
  CColor backColor = kBlackCColor;
  CColor frameColor = kBlackCColor;
  CColor shadowColor = kRedCColor;
  CHoriTxtAlign horiTxtAlign = kCenterText;
  long style;
  bool bTextTransparencyEnabled = false;
  bool bAntialias = true;
  StringConvert stringConvert = nullptr;
  StringConvertWithData stringConvertWithData = nullptr;
  void* userData = nullptr;
};
