// Where the editor and the preset panel place their controls. The background's labels and
// scales are laid out around these rectangles, the contact sheet draws each bitmap into its
// rectangle, and the tests check the rectangles against the bitmap sizes.
#pragma once

#include <array>
#include <string_view>

#include "resources/art/bitmap_table.h"

namespace qrv::art {

struct Rect {
  double left, top, right, bottom;

  constexpr double width() const { return right - left; }
  constexpr double height() const { return bottom - top; }
  constexpr bool intersects(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  constexpr bool contains(const Rect& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
};

enum class Fit : unsigned char {
  Frame,  // the rectangle is exactly one frame of its bitmap
  Free,   // a drag area, text field or click area; the bitmap, if any, is only its backdrop
};

struct Control {
  int tag;
  int bitmap;  // 0: none
  Rect rect;
  Fit fit;
  std::string_view role;
};

// A control placed at (x, y) is as large as one frame of its bitmap.
constexpr Control at(int tag, double x, double y, int bitmap, std::string_view role) {
  const int i = bitmapIndex(bitmap);
  const double w = i < 0 ? 0 : kBitmaps[static_cast<std::size_t>(i)].width;
  const double h = i < 0 ? 0 : kBitmaps[static_cast<std::size_t>(i)].frameHeight;
  return {tag, bitmap, {x, y, x + w, y + h}, Fit::Frame, role};
}

constexpr Control area(int tag, Rect r, int bitmap, std::string_view role) {
  return {tag, bitmap, r, Fit::Free, role};
}

// The preset panel's buttons have fixed rectangles that their bitmaps must fill.
constexpr Control fixed(int tag, Rect r, int bitmap, std::string_view role) {
  return {tag, bitmap, r, Fit::Frame, role};
}

inline constexpr double kLfoStepperRight = 305 + 22;  // right edge of stepper 66

inline constexpr std::array kEditorControls{
    at(3, 162, 29, 130, "DlyL Fb"),
    at(5, 209, 29, 130, "DlyL FbPan"),
    at(4, 162, 93, 131, "DlyR Fb"),
    at(6, 209, 93, 131, "DlyR FbPan"),
    at(16, 486, 29, 132, "Flt Res"),
    at(15, 440, 28, 133, "Flt Cutoff"),
    at(13, 533, 29, 134, "Flt Mod"),
    at(11, 392, 93, 135, "Mod LfoOffset"),
    at(12, 439, 93, 136, "Mod Source"),
    at(47, 486, 93, 137, "Mod Sens"),
    at(22, 532, 93, 137, "Mod EnvSpeed"),
    at(21, 600, 29, 138, "Drv Gain"),
    at(0, 672, 29, 139, "Main In"),
    at(2, 719, 29, 139, "Main Mix"),
    at(1, 766, 29, 139, "Main Out"),
    at(17, 599, 93, 140, "Vco Manual"),
    at(18, 646, 93, 141, "Vco Mod"),
    at(39, 758, 93, 142, "Rvb Damp"),
    at(40, 805, 93, 143, "Rvb Amt"),
    at(41, 814, 44, 144, "Main Bypass"),
    at(50, 67, 70, 149, "link"),
    at(19, 258, 54, 145, "DlyL DlyInv"),
    at(20, 258, 118, 146, "DlyR DlyInv"),
    at(7, 258, 27, 147, "DlyL FbInv"),
    at(8, 258, 91, 148, "DlyR FbInv"),
    at(24, 87, 25, 150, "DlyL Mode"),
    at(25, 87, 89, 150, "DlyR Mode"),
    at(30, 122, 25, 153, "DlyL Range"),
    at(31, 122, 89, 153, "DlyR Range"),
    at(32, 321, 89, 151, "Mod LfoMode"),
    at(23, 397, 25, 154, "Flt Mode"),
    at(14, 397, 55, 154, "Flt Type"),
    at(37, 721, 89, 152, "Rvb Mode"),
    at(38, 721, 120, 152, "Rvb Type"),
    at(42, 382, 19, 158, "Flt On"),
    at(43, 585, 19, 157, "Drv On"),
    at(51, 657, 18, 159, "bypass lamp"),
    at(44, 290, 82, 160, "Mod On"),
    at(45, 584, 83, 155, "Vco On"),
    at(46, 697, 82, 161, "Rvb On"),
    at(52, 298, 26, 165, "readout lead"),
    at(53, 314, 26, 164, "readout digit 1"),
    at(54, 330, 26, 164, "readout digit 2"),
    at(55, 347, 26, 164, "readout digit 3"),
    at(56, 311, 40, 163, "readout point 1"),
    at(57, 327, 40, 163, "readout point 2"),
    at(58, 343, 40, 163, "readout point 3"),
    at(59, 311, 30, 166, "readout mark 1"),
    at(60, 327, 30, 166, "readout mark 2"),
    at(61, 344, 30, 166, "readout mark 3"),
    at(62, 91, 50, 168, "left delay num / down"),
    at(63, 127, 50, 167, "left delay den / up"),
    at(64, 91, 114, 170, "right delay num / down"),
    at(65, 128, 114, 169, "right delay den / up"),
    at(66, 305, 114, 172, "LFO num / down"),
    area(10, {kLfoStepperRight, 114, 341, 134}, 0, "Mod LfoRate strip"),
    at(67, 341, 114, 171, "LFO den / up"),
    at(9, 370, 81, 174, "Mod LfoWave"),
    area(35, {113, 48, 124, 70}, 0, "DlyL Time strip"),
    area(36, {113, 112, 124, 134}, 0, "DlyR Time strip"),
    area(49, {293, 21, 364, 46}, 0, "tempo strip"),
    at(68, 43, 23, 173, "left meter"),
    at(69, 43, 87, 173, "right meter"),
    area(70, {307, 51, 352, 75}, 129, "about area"),
};

inline constexpr std::array kPresetControls{
    area(71, {210, 156.5, 322, 169.5}, 128, "preset name field"),
    area(83, {322, 157, 335, 169}, 128, "preset menu"),
    fixed(72, {342, 156, 372, 169}, 995, "previous/next rocker"),
    fixed(73, {87, 156, 104, 171}, 990, "load bank"),
    fixed(74, {36, 156, 53, 171}, 991, "save bank"),
    fixed(84, {53, 156, 85, 169}, 992, "default bank"),
    fixed(75, {179, 156, 196, 171}, 990, "load preset"),
    fixed(76, {116, 156, 133, 171}, 991, "save preset"),
    fixed(85, {134, 156, 178, 169}, 993, "default preset"),
    fixed(88, {423, 156, 440, 171}, 990, "recall A"),
    fixed(86, {390, 156, 407, 171}, 991, "store A"),
    fixed(89, {488, 156, 505, 171}, 990, "recall B"),
    fixed(87, {454, 156, 471, 171}, 991, "store B"),
    area(77, {692, 157, 782, 169}, 128, "controller readout"),
    fixed(78, {790, 155, 814, 171}, 998, "learn"),
    fixed(79, {660, 156, 677, 171}, 990, "load MIDI settings"),
    fixed(80, {612, 156, 629, 171}, 991, "save MIDI settings"),
    fixed(81, {630, 156, 658, 169}, 994, "default MIDI settings"),
    fixed(82, {815, 155, 839, 171}, 999, "forget"),
};

// Mouse areas in which the readout shows the delay times and the LFO rate; left and top are
// inside, right and bottom outside (the LFO area holds the pixels 302 to 364 across).
inline constexpr Rect kLfoRateArea{302, 81, 365, 137};
inline constexpr Rect kLeftDelayArea{88, 19, 151, 75};
inline constexpr Rect kRightDelayArea{88, 82, 151, 138};

// Colours of the preset panel's text fields, fixed by the preset panel.
inline constexpr unsigned char kFieldText[3] = {36, 36, 32};

}  // namespace qrv::art
