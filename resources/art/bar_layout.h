// The 32-bit editor's preset bar along the bottom edge of the panel: tag, kind, rectangle, bitmap
// and frames of each of its 14 controls, the colours of its two text fields, and the bitmaps of
// the 32-bit panel that replace the 64-bit panel's of the same id. The 32-bit editor builds the
// bar from barControls() of its own rectangle at every open; the art generator draws the bar's
// bitmaps to the sizes of kBarControls.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "resources/art/bitmap_table.h"

namespace qrv::art::bar {

// Whole pixels, as the 3.x toolkit's rectangles have: left, top, right, bottom.
struct IRect {
  int left, top, right, bottom;

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool operator==(const IRect&) const = default;
};

enum class Kind : unsigned char {
  TextEdit,      // preset name field; draws bitmap 128 under it
  OptionMenu,    // preset menu; draws nothing, the panel picture shows the drop-down mark
  Rocker,        // previous / next, horizontal
  SaveLoad,      // typed file button, `type` says which operation it calls
  ParamDisplay,  // controller readout; draws bitmap 128 under it
  OnOff,         // learn and cancel switches
  Kick,          // stores the controller map as the default
};

struct Control {
  int tag;
  Kind kind;
  IRect rect;
  int bitmap;       // 0: none; 128: the panel picture as background
  int frameHeight;  // of the bitmap's frames; 0 for the text controls
  int frames;       // 1 for the text controls
  int type;         // operation of a SaveLoad button, -1 for the others
  std::string_view role;
};

// Operations of the typed file buttons.
enum Type : int {
  kLoadBank = 0,
  kSaveBank = 1,
  kLoadPreset = 2,
  kSavePreset = 3,
  kLoadMidi = 4,
  kSaveMidi = 5,
  kDefaultBank = 6,
};

inline constexpr std::size_t kBarControlCount = 14;

// The bar for an editor rectangle with bottom b and right r, in the order the editor creates the
// controls. The left part is fixed in x; the MIDI part, the readout and the two switches keep their
// distance to the right edge.
constexpr std::array<Control, kBarControlCount> barControls(int b, int r) {
  constexpr Kind SL = Kind::SaveLoad;
  return {{
      {71, Kind::TextEdit, {127, b - 13, 238, b - 3}, 128, 0, 1, -1, "preset name"},
      {83, Kind::OptionMenu, {239, b - 13, 250, b - 3}, 0, 0, 1, -1, "preset menu"},
      {72, Kind::Rocker, {255, b - 13, 279, b - 2}, 997, 11, 5, -1, "previous / next preset"},
      {73, SL, {334, b - 15, 359, b - 1}, 993, 14, 3, kLoadBank, "load bank"},
      {74, SL, {360, b - 15, 384, b - 1}, 994, 14, 3, kSaveBank, "save bank"},
      {84, SL, {386, b - 15, 411, b - 1}, 989, 14, 3, kDefaultBank, "default bank"},
      {75, SL, {69, b - 15, 94, b - 1}, 998, 14, 3, kLoadPreset, "load preset"},
      {76, SL, {95, b - 15, 120, b - 1}, 999, 14, 3, kSavePreset, "save preset"},
      {77,
       Kind::ParamDisplay,
       {r - 148, b - 13, r - 62, b - 3},
       128,
       0,
       1,
       -1,
       "controller readout"},
      {78, Kind::OnOff, {r - 53, b - 15, r - 39, b - 1}, 996, 14, 3, -1, "learn"},
      {79, SL, {r - 226, b - 15, r - 201, b - 1}, 991, 14, 3, kLoadMidi, "load MIDI settings"},
      {80, SL, {r - 200, b - 15, r - 175, b - 1}, 992, 14, 3, kSaveMidi, "save MIDI settings"},
      {81,
       Kind::Kick,
       {r - 174, b - 15, r - 149, b - 1},
       995,
       14,
       3,
       -1,
       "store controller map as default"},
      {82, Kind::OnOff, {r - 36, b - 15, r - 22, b - 1}, 990, 14, 3, -1, "cancel (forget)"},
  }};
}

inline constexpr auto kBarControls = barControls(kPanelHeight, kPanelWidth);

// The rocker's halves for hover: split at left + (right - left) / 2, integer halving.
constexpr IRect leftHalf(const IRect& r) {
  return {r.left, r.top, r.left + (r.right - r.left) / 2, r.bottom};
}
constexpr IRect rightHalf(const IRect& r) {
  return {r.left + (r.right - r.left) / 2, r.top, r.right, r.bottom};
}

// Text of the name field and the readout, and their frames (red, green, blue, alpha).
inline constexpr unsigned char kFieldText[4] = {76, 76, 72, 255};
// Back colour of the name field; the panel picture under both fields has this colour too.
inline constexpr unsigned char kFieldBack[4] = {215, 214, 204, 255};

// Index into kBarControls of the control with that tag, -1 when absent.
constexpr int controlIndex(int tag) {
  for (std::size_t i = 0; i < kBarControls.size(); ++i) {
    if (kBarControls[i].tag == tag) return static_cast<int>(i);
  }
  return -1;
}

constexpr const Control& control(int tag) {
  return kBarControls[static_cast<std::size_t>(controlIndex(tag))];
}

namespace detail {

// A button's bitmap is as large as one control's rectangle, one frame per state.
constexpr Bitmap strip(int id, Painter painter, int variant, std::string_view legend,
                       std::string_view what) {
  for (const Control& c : kBarControls) {
    if (c.bitmap == id) {
      return {id, c.rect.width(), c.frameHeight, c.frames, painter, variant, legend, what};
    }
  }
  return {id, 0, 0, 0, painter, variant, legend, what};
}

}  // namespace detail

// The 32-bit panel's own bitmaps. Every other bitmap of the 32-bit panel is the 64-bit panel's
// (kBitmaps) of the same id.
inline constexpr std::array kBarBitmaps{
    Bitmap{128, kPanelWidth, kPanelHeight, 1, Painter::Background, kPanel32, "",
           "panel background with the preset bar"},
    Bitmap{129, kPanelWidth, kPanelHeight, 1, Painter::About, kPanel32, "",
           "about picture without a version plate"},
    detail::strip(989, Painter::PlateButton, 0, "DEF", "choose the default bank"),
    detail::strip(990, Painter::IconToggle, kRed, "", "cancel (forget) switch"),
    detail::strip(991, Painter::PlateButton, 0, "LOAD", "load MIDI settings"),
    detail::strip(992, Painter::PlateButton, 0, "SAVE", "save MIDI settings"),
    detail::strip(993, Painter::PlateButton, 0, "LOAD", "load bank"),
    detail::strip(994, Painter::PlateButton, 0, "SAVE", "save bank"),
    detail::strip(995, Painter::PlateButton, 0, "DEF", "store the controller map as default"),
    detail::strip(996, Painter::IconToggle, kAmber, "", "learn switch"),
    detail::strip(997, Painter::Rocker, 0, "", "previous / next rocker"),
    detail::strip(998, Painter::PlateButton, 0, "LOAD", "load preset"),
    detail::strip(999, Painter::PlateButton, 0, "SAVE", "save preset"),
};

constexpr int barBitmapIndex(int id) { return indexOf(kBarBitmaps, id); }

// The bitmap of that id in the 32-bit panel: the bar's own, else the 64-bit panel's.
inline const Bitmap* findBitmap32(int id) {
  const int i = barBitmapIndex(id);
  return i >= 0 ? &kBarBitmaps[static_cast<std::size_t>(i)] : findBitmap(id);
}

}  // namespace qrv::art::bar
