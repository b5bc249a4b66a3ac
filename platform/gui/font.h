// Font descriptions: a toolkit font name, a size in pixels and a style; the toolkit's names are
// mapped to installed fonts when text is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/baseobject.h"
#include "platform/gui/geometry.h"

enum CTxtFace {
  kNormalFace = 0,
  kBoldFace = 1 << 1,
  kItalicFace = 1 << 2,
  kUnderlineFace = 1 << 3,
};

class CFontDesc : public CBaseObject {
 public:
  explicit CFontDesc(const char* name = "", CCoord size = 0, std::int32_t style = kNormalFace)
      : name(name ? name : ""), size(size), style(style) {}

  const char* getName() const { return name.c_str(); }
  CCoord getSize() const { return size; }
  std::int32_t getStyle() const { return style; }
  void setName(const char* newName) { name = newName ? newName : ""; }
  void setSize(CCoord newSize) { size = newSize; }
  void setStyle(std::int32_t newStyle) { style = newStyle; }

  bool isTypeOf(const char* n) const override {
    return std::strcmp(n, "CFontDesc") == 0 || CBaseObject::isTypeOf(n);
  }
  const char* getClassName() const override { return "CFontDesc"; }

 private:
  std::string name;
  CCoord size;
  std::int32_t style;
};

using CFontRef = CFontDesc*;

// The toolkit's fonts. They live for the whole process: remember/forget never delete them.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

namespace qrv::gui {
// The installed family that draws a toolkit font name (monospaced names get a monospaced face).
const char* installedFamily(const char* toolkitName);
}  // namespace qrv::gui
