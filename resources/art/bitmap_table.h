// Every bitmap of the panel and of the preset panel: resource id, size of one frame, number of
// frames stacked top to bottom, and the painter that draws it. The generator draws exactly these,
// and the tests hold the embedded set to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qrv::art {

enum class Painter : std::uint8_t {
  Background,    // panel picture 128
  About,         // about picture 129
  Knob,          // 101 pointer positions
  Switch,        // horizontal selector, one frame per position
  WaveSwitch,    // vertical selector with the five wave icons
  LegendButton,  // on/off push button with a printed legend and an LED
  LinkButton,    // on/off button with a chain icon
  PowerButton,   // section on/off, round with an LED
  Lamp,          // jewel lamp, off / lit
  Stepper,       // momentary arrow button, up / pressed
  LcdLead,       // blank, 0..9, minus, plus
  LcdDigit,      // blank, 0..9
  LcdPoint,      // off / on
  LcdMark,       // off / on
  Meter,         // LED ladder, 21 levels
  FileButton,    // preset panel: normal / hover / pressed
  PlateButton,   // preset panel: normal / hover / pressed
  Rocker,        // preset panel: idle, hover left, hover right, pressed left, pressed right
  ModeToggle,    // preset panel: off, off hovered, on
  IconToggle,    // 32-bit preset bar: off, off hovered, on, with a drawn sign instead of a legend
};

// Choices of one painter.
enum Variant : int {
  kBlackCap = 0,
  kMetalCap = 1,
  kArrowLeft = 0,
  kArrowRight = 1,
  kLoad = 0,
  kSave = 1,
  kAmber = 0,
  kRed = 1,
  kPanel64 = 0,  // background and about picture of the 64-bit panel
  kPanel32 = 1,  // and of the 32-bit one, with its preset bar
};

struct Bitmap {
  int id;
  int width;
  int frameHeight;
  int frames;
  Painter painter;
  int variant;
  std::string_view legend;  // text drawn into the bitmap, if any
  std::string_view what;

  constexpr int height() const { return frameHeight * frames; }
};

// Where the editor fixes only a position, the size was chosen to fit the neighbouring controls
// exactly (resources/README.md lists those choices).
inline constexpr std::array kBitmaps{
    Bitmap{128, 875, 171, 1, Painter::Background, kPanel64, "", "panel background"},
    Bitmap{129, 875, 171, 1, Painter::About, kPanel64, "", "about picture"},
    Bitmap{130, 36, 36, 101, Painter::Knob, kBlackCap, "", "knobs: left delay feedback, pan"},
    Bitmap{131, 36, 36, 101, Painter::Knob, kBlackCap, "", "knobs: right delay feedback, pan"},
    Bitmap{132, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: filter resonance"},
    Bitmap{133, 37, 37, 101, Painter::Knob, kMetalCap, "", "knob: filter cutoff"},
    Bitmap{134, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: filter modulation"},
    Bitmap{135, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: LFO offset"},
    Bitmap{136, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: modulation source"},
    Bitmap{137, 36, 36, 101, Painter::Knob, kBlackCap, "", "knobs: mod sens, env speed"},
    Bitmap{138, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: drive gain"},
    Bitmap{139, 36, 36, 101, Painter::Knob, kMetalCap, "", "knobs: main in, mix, out"},
    Bitmap{140, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: VCO manual"},
    Bitmap{141, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: VCO modulation"},
    Bitmap{142, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: reverb damping"},
    Bitmap{143, 36, 36, 101, Painter::Knob, kBlackCap, "", "knob: reverb amount"},
    Bitmap{144, 42, 22, 2, Painter::LegendButton, kRed, "BYPASS", "main bypass button"},
    Bitmap{145, 26, 13, 2, Painter::LegendButton, kAmber, "\u00D8 DLY",
           "left delay inversion button"},
    Bitmap{146, 26, 13, 2, Painter::LegendButton, kAmber, "\u00D8 DLY",
           "right delay inversion button"},
    Bitmap{147, 26, 13, 2, Painter::LegendButton, kAmber, "\u00D8 FB",
           "left feedback inversion button"},
    Bitmap{148, 26, 13, 2, Painter::LegendButton, kAmber, "\u00D8 FB",
           "right feedback inversion button"},
    Bitmap{149, 18, 14, 2, Painter::LinkButton, 0, "", "left/right link button"},
    Bitmap{150, 30, 13, 2, Painter::Switch, 0, "", "delay mode switch (time, note)"},
    Bitmap{151, 30, 12, 2, Painter::Switch, 0, "", "LFO mode switch (rate, note)"},
    Bitmap{152, 36, 12, 2, Painter::Switch, 0, "", "reverb mode and type switches"},
    Bitmap{153, 27, 13, 3, Painter::Switch, 0, "", "delay range switch"},
    Bitmap{154, 39, 11, 3, Painter::Switch, 0, "", "filter mode and type switches"},
    Bitmap{155, 12, 12, 2, Painter::PowerButton, 0, "", "VCO on button"},
    Bitmap{157, 12, 12, 2, Painter::PowerButton, 0, "", "drive on button"},
    Bitmap{158, 12, 12, 2, Painter::PowerButton, 0, "", "filter on button"},
    Bitmap{159, 12, 12, 2, Painter::Lamp, 0, "", "active lamp"},
    Bitmap{160, 12, 12, 2, Painter::PowerButton, 0, "", "modulation on button"},
    Bitmap{161, 12, 12, 2, Painter::PowerButton, 0, "", "reverb on button"},
    Bitmap{163, 3, 2, 2, Painter::LcdPoint, 0, "", "readout decimal point"},
    Bitmap{164, 13, 16, 11, Painter::LcdDigit, 0, "", "readout digit"},
    Bitmap{165, 13, 16, 13, Painter::LcdLead, 0, "", "readout leading digit or sign"},
    Bitmap{166, 3, 8, 2, Painter::LcdMark, 0, "", "readout separator mark"},
    Bitmap{167, 22, 20, 2, Painter::Stepper, kArrowRight, "", "left delay: den / time up"},
    Bitmap{168, 22, 20, 2, Painter::Stepper, kArrowLeft, "", "left delay: num / time down"},
    Bitmap{169, 22, 20, 2, Painter::Stepper, kArrowRight, "", "right delay: den / time up"},
    Bitmap{170, 22, 20, 2, Painter::Stepper, kArrowLeft, "", "right delay: num / time down"},
    Bitmap{171, 22, 20, 2, Painter::Stepper, kArrowRight, "", "LFO: den / rate up"},
    Bitmap{172, 22, 20, 2, Painter::Stepper, kArrowLeft, "", "LFO: num / rate down"},
    Bitmap{173, 14, 45, 21, Painter::Meter, 0, "", "level meter"},
    Bitmap{174, 20, 56, 5, Painter::WaveSwitch, 0, "", "LFO wave switch"},
    Bitmap{990, 17, 15, 3, Painter::FileButton, kLoad, "", "load / recall button"},
    Bitmap{991, 17, 15, 3, Painter::FileButton, kSave, "", "save / store button"},
    Bitmap{992, 32, 13, 3, Painter::PlateButton, 0, "BANK", "default bank button"},
    Bitmap{993, 44, 13, 3, Painter::PlateButton, 0, "PRESET", "default preset button"},
    Bitmap{994, 28, 13, 3, Painter::PlateButton, 0, "MIDI", "default MIDI button"},
    Bitmap{995, 30, 13, 5, Painter::Rocker, 0, "", "previous / next rocker"},
    Bitmap{998, 24, 16, 3, Painter::ModeToggle, kAmber, "LEARN", "MIDI learn toggle"},
    Bitmap{999, 24, 16, 3, Painter::ModeToggle, kRed, "CLEAR", "MIDI forget toggle"},
};

// Index of the bitmap with that id in a table, -1 when absent. An index rather than a pointer
// keeps it a constant expression under GCC's null-pointer sanitizer.
template <std::size_t N>
constexpr int indexOf(const std::array<Bitmap, N>& table, int id) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

constexpr int bitmapIndex(int id) { return indexOf(kBitmaps, id); }

inline const Bitmap* findBitmap(int id) {
  const int i = bitmapIndex(id);
  return i < 0 ? nullptr : &kBitmaps[static_cast<std::size_t>(i)];
}

inline constexpr int kPanelWidth = 875;
inline constexpr int kPanelHeight = 171;

}  // namespace qrv::art
