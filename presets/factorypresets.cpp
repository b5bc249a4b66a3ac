// The factory bank: the 61 presets every instance starts with, one readable table.
#include "presets/factorypresets.h"

#include "presets/presetsystemeffect.h"

using namespace qrv;

namespace {

// clang-format off
constexpr const char* kNames[kNumPresets] = {
    "Default", "1 4 Feedback", "1 4 Feedback LP", "1 4 Feedback->C", "1 4 Single",
    "1 4 Single LP", "1 4-1 8 Feedback->R", "1 6-1 12 Feedback", "1 4-1 8 X-talk", "1 8 Feedback",
    "1 8 Feedback BP", "1 8 Single", "3 16 Feedback ", "3 16 Feedback HP", "3 16 Single",
    "3 16-1 8 X-talk", "1 8-1 12 Feedback", "1 12 Feedback", "1 4 Bounce", "1 8 Bounce",
    "Synesthesia", "Doubler Rough", "Doubler Stereo", "Doubler Verb", "Mental Illness",
    "Flanger Light", "Spitsbergen", "Splasher", "Takeawalk", "Satori",
    "Gasherbrum Four", "Nadir", "Hollow", "Sarawak", "South Pole",
    "Deja Vu", "Panner", "Shimoni Caves", "Hissteria", "Nanobot",
    "Dub Hit", "Claustrophoby", "Warm Slapback", "Wow Tape", "Loose And Lazy",
    "Dropper", "Transmitter", "Inertia", "Dylatation", "Rain Forest",
    "Helium", "Angry Birds", "Drum Filter", "Drunken Tape", "Haunted Playground",
    "Overload", "Psyched", "Pink Is Dotty", "Varnish Carousel", "Into The Sunset",
    "Piano Case",
};

// Columns follow the parameter order:
//  In     Out    Mix    FbL    FbR    PanL   PanR   InvL   InvR   Wave   Rate   Offs
//  Src    FltMd  FType  Cut    Res    VcoMn  VcoMd  DInvL  DInvR  Drive  EnvSp  FMode
//  ModeL  ModeR  NumL   NumR   DenL   DenR   RngL   RngR   LfoMd  LfoNm  LfoDn  TimeL
//  TimeR  RvMod  RvTyp  Damp   RvAmt  Byp    FltOn  DrvOn  ModOn  VcoOn  RvbOn  Sens
constexpr FactoryRow kDefaultRow = {
    0.5,   0.5,   0.5,   0,     0,     0,     1,     0.25,  0.25,  0.1,   0.5,   0.5,
    1,     0.5,   0.166667, 1,  0,     0.5,   0.5,   0.25,  0.25,  0,     0,     0.166667,
    0.25,  0.25,  0.1,   0.1,   0,     0,     0.833334, 0.833334, 0.25, 0.1, 0,   0.4,
    0.4,   0,     0,     0,     0.5,   0,     0,     0,     0,     1,     0,     0.5};

constexpr FactoryRow kQuarterFeedbackRow = {
    0.50625, 0.5, 0.31625, 0.24, 0.24,  0,     1,     0.25,  0.25,  0.1,   0.5,   0.5,
    1,     0.5,   0.166667, 1,  0,     0.5,   0.5,   0.25,  0.25,  0.5,   0,     0.166667,
    0.75,  0.75,  0.1,   0.1,   0.269231, 0.269231, 0.5, 0.5, 0.25,  0.1,   0,     0.5,
    0.5,   0,     0,     0.1,   0.5,   0,     0,     0,     0,     0,     0,     0.5};

constexpr FactoryRow kPianoCaseRow = {
    0.5,   0.5,   1,     0.796267, 0.796267, 0, 1,     0.25,  0.25,  0.3,   0.701839, 0.037499,
    0.968405, 0.948014, 0.833334, 0.23001, 0.333333, 0.744583, 1, 0.25, 0.25, 0.120264, 0.644444, 0.166667,
    0.25,  0.25,  0.1,   0.1,   0.961538, 0.961538, 0.166667, 0.166667, 0.75, 0.3, 0.653846, 0.2,
    0.2,   0.5,   0.5,   0.34217, 0.166667, 0,   0.5,   0.5,   0.5,   0.5,   0.5,   0.120264};
// clang-format on

// Rows 2 to 59 are designed with the rest of the factory bank; until then they hold the
// default row.
constexpr FactoryBank makeBank() {
  FactoryBank bank{};
  for (auto& row : bank) row = kDefaultRow;
  bank[0] = kDefaultRow;
  bank[1] = kQuarterFeedbackRow;
  bank[60] = kPianoCaseRow;
  return bank;
}

constexpr FactoryBank kBank = makeBank();

}  // namespace

const char* qrv::factoryPresetName(int preset) { return kNames[preset]; }
const FactoryRow& qrv::factoryPresetRow(int preset) { return kBank[static_cast<std::size_t>(preset)]; }

void CPresetSystemEffect::initPresets() {
  if (!presets) return;
  for (int p = 0; p < kNumPresets; ++p) {
    storePresetName(presets[p], kNames[p]);
    const FactoryRow& row = kBank[static_cast<std::size_t>(p)];
    for (int i = 0; i < kNumSoundParams; ++i)
      presets[p].value[i] = row[static_cast<std::size_t>(i)];
  }
}
