// Colours of the toolkit: 8-bit red, green, blue and alpha (255 opaque).
#pragma once

#include <cstdint>

// An 8-bit RGBA colour value, usable in constant expressions, with a maker function and named
// constants. A colour made without arguments is opaque black, and equality compares all four
// channels.
struct CColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;

  constexpr CColor() = default;
  constexpr CColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                   std::uint8_t alpha = 255)
      : red(red), green(green), blue(blue), alpha(alpha) {}
  bool operator==(const CColor&) const = default;
};

constexpr CColor MakeCColor(std::uint8_t red = 0, std::uint8_t green = 0, std::uint8_t blue = 0,
                            std::uint8_t alpha = 255) {
  return {red, green, blue, alpha};
}

// White with alpha 0, so it is not equal to MakeCColor(0, 0, 0, 0), although with cairo's default
// operator both leave the surface unchanged.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
inline constexpr CColor kYellowCColor{255, 255, 0, 255};
inline constexpr CColor kCyanCColor{0, 255, 255, 255};
inline constexpr CColor kMagentaCColor{255, 0, 255, 255};
