/*
 * Holds the toolkit's shared fonts as static objects reached through constant pointers, and maps
 * toolkit font names to installed families by substring.
 */
#include "platform/gui/font.h"

#include <array>
#include <string_view>

namespace {

CFontDesc gSystemFont("Lucida Grande", 12);
CFontDesc gNormalFontVeryBig("Helvetica", 18);
CFontDesc gNormalFontBig("Helvetica", 14);
CFontDesc gNormalFont("Helvetica", 12);
CFontDesc gNormalFontSmall("Helvetica", 11);
CFontDesc gNormalFontSmaller("Helvetica", 10);
CFontDesc gNormalFontVerySmall("Helvetica", 9);
CFontDesc gSymbolFont("Symbol", 12);

}  // namespace

// The pointers are constant but the fonts are not: setSize() through one of them changes that font
// for all its users.
const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
const CFontRef kSymbolFont = &gSymbolFont;

namespace qrv::gui {

const char* installedFamily(const char* toolkitName) {
  // Null is searched as an empty name, matches nothing and gets the proportional family.
  const std::string_view n = toolkitName ? toolkitName : "";
  constexpr std::array<std::string_view, 4> mono = {"Mono", "Courier", "Monaco", "Menlo"};
  for (std::string_view m : mono) {
    // The match is case-sensitive and may lie anywhere in the name, so "Courier New" is drawn
    // monospaced.
    if (n.find(m) != std::string_view::npos) return "DejaVu Sans Mono";
  }
  return "DejaVu Sans";
}

}  // namespace qrv::gui
