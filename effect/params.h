// The 48 sound parameters by index.
#pragma once

namespace qrv {

// Numbers the parameters so that a plain int can index kParamTable, whose rows are positional: a
// value moved here needs its row moved too. Delay partners are named by these values, row 3 naming
// 4 and row 4 naming 3; partnersAgree checks such pairs at compile time, but two swapped unpaired
// rows would pass it. The tempo units are separate bits, so one argument can carry several, as
// kTempoAll does with 1 + 2 + 4 = 7.
enum Param : int {
  kMainIn = 0,
  kMainOut = 1,
  kMainMix = 2,
  kDlyLFb = 3,
  kDlyRFb = 4,
  kDlyLFbPan = 5,
  kDlyRFbPan = 6,
  kDlyLFbInv = 7,
  kDlyRFbInv = 8,
  kModLfoWave = 9,
  kModLfoRate = 10,
  kModLfoOffset = 11,
  kModSource = 12,
  kFltMod = 13,
  kFltType = 14,
  kFltCutoff = 15,
  kFltRes = 16,
  kVcoManual = 17,
  kVcoMod = 18,
  kDlyLDlyInv = 19,
  kDlyRDlyInv = 20,
  kDrvGain = 21,
  kModEnvSpeed = 22,
  kFltMode = 23,
  kDlyLMode = 24,
  kDlyRMode = 25,
  kDlyLNum = 26,
  kDlyRNum = 27,
  kDlyLDen = 28,
  kDlyRDen = 29,
  kDlyLRange = 30,
  kDlyRRange = 31,
  kModLfoMode = 32,
  kModLfoNum = 33,
  kModLfoDen = 34,
  kDlyLTime = 35,
  kDlyRTime = 36,
  kRvbMode = 37,
  kRvbType = 38,
  kRvbDamp = 39,
  kRvbAmt = 40,
  kMainBypass = 41,
  kFltOn = 42,
  kDrvOn = 43,
  kModOn = 44,
  kVcoOn = 45,
  kRvbOn = 46,
  kModSens = 47,
};

// Bits of tempoChanged.
enum TempoUnit : int { kTempoLeft = 1, kTempoRight = 2, kTempoLfo = 4, kTempoAll = 7 };

}  // namespace qrv
