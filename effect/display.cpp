// The editor's four-digit readout: the value behind a control tag as an integer, a decimal
// point position and a few flags. Reads working values only, without the lock.
#include <cmath>

#include "effect/paramtexts.h"
#include "effect/qrv.h"

using namespace qrv;

namespace {

constexpr long kTempoTag = 49;
constexpr double kDbFloorGain = 1.2589254117941673e-05;  // 10^-4.9, about -98 dB

// Gains under the floor, zero included, read as -100 rather than reaching the logarithm; 0.5 gives
// about -6.021.
double decibels(float gain) {
  const double g = gain;
  return g >= kDbFloorGain ? 20.0 * std::log10(g) : -100.0;
}

}  // namespace

// The switch picks the quantity s and its flags, and the code after it scales s to digits and a
// point code; the balance tags fill in everything themselves and return early. displayMode is read
// as well as written: the note and default cases keep the caller's value, so it must be set before
// the call.
void QRV::getDisplayValue(long* lcdValue, long* pointCode, long tag, bool* isSigned,
                          long* displayMode, long* noteNum, long* noteDen) {
  double s = 0;
  const auto plain = [&](bool sign, double quantity) {
    *displayMode = 0;
    *isSigned = sign;
    s = quantity;
  };
  // Leaves s at 0, so for a note length the number shown is 0 and the fraction travels in noteNum
  // and noteDen alone.
  const auto note = [&](float num, float den) {
    *noteNum = cutToLong(num);
    *noteDen = cutToLong(den);
  };

  switch (tag) {
    case kMainIn:
      plain(true, decibels(inGain));
      break;
    case kMainOut:
      plain(true, decibels(outGain));
      break;
    case kDlyLFb:
    case kDlyRFb:
      plain(true, decibels(values[tag]));
      break;
    case kMainMix:
    case kDlyLFbPan:
    case kDlyRFbPan:
    case kModSource: {
      // Both shares fit four digits only inside; the two ends get modes of their own.
      const long w = balanceShare(values[tag]);
      *isSigned = false;
      *pointCode = 0;
      // Inside, the two shares are packed as digit pairs: w = 30 gives 70 * 100 + 30 = 7030. At w
      // = 0 the same formula would give 10000, a fifth digit.
      if (w >= 100) {
        *displayMode = 1;
        *lcdValue = 100;
      } else if (w <= 0) {
        *displayMode = 3;
        *lcdValue = 1000;
      } else {
        *displayMode = 2;
        *lcdValue = (100 - w) * 100 + w;
      }
      return;
    }
    case kModLfoRate:
      plain(false, lfoRate);
      break;
    case kModLfoOffset:
      // Radians to degrees: an offset of half pi shows as 90.
      plain(true, 90.0 * static_cast<double>(lfoOffset) / kHalfPiD);
      break;
    case kFltMod:
      plain(true, 100.0 * static_cast<double>(fltModDepth));
      break;
    case kFltCutoff:
      plain(false, static_cast<double>(cutoff) / 1000.0);
      break;
    case kFltRes:
    case kModSens:
      plain(false, 10.0 * static_cast<double>(values[tag]));
      break;
    case kVcoManual:
      // The setting is an exponent of two, shown as the resulting rate factor: 0 reads 1, and 1
      // reads 2.
      plain(false, std::pow(2.0, static_cast<double>(vcoManual)));
      break;
    case kVcoMod:
      plain(true, 100.0 * static_cast<double>(vcoModDepth));
      break;
    case kDrvGain:
      plain(true, decibels(driveGain));
      break;
    case kModEnvSpeed:
      plain(false, envSpeedMs);
      break;
    case kDlyLNum:
    case kDlyRNum:
    case kDlyLDen:
    case kDlyRDen: {
      const DelayParams& d = dly[(tag == kDlyLNum || tag == kDlyLDen) ? kLeft : kRight];
      note(delayNumerators[clampIndex(d.num, 5)], noteDenominators[clampIndex(d.den, 13)]);
      break;
    }
    case kModLfoNum:
    case kModLfoDen:
      note(lfoNumerators[clampIndex(lfoNum, 5)], noteDenominators[clampIndex(lfoDen, 13)]);
      break;
    case kDlyLTime:
    case kDlyRTime:
      // The tag difference is the channel index, so the right time tag must directly follow the
      // left one.
      plain(false, dly[tag - kDlyLTime].timeMs);
      break;
    case kRvbDamp:
    case kRvbAmt:
      plain(false, 100.0 * static_cast<double>(getParameter(static_cast<VstInt32>(tag))));
      break;
    case kTempoTag:
      plain(false, bpm);
      break;
    default:
      break;  // no number of its own: encodes 0
  }

  // A balance mode left by an earlier call keeps the plain integer form.
  if (*displayMode != 0) {
    *lcdValue = cutToLong(s + 0.5);
    *pointCode = 0;
    return;
  }
  // Scaling works on the magnitude and the sign returns at the end, so both signs round alike. The
  // point code is the number of digits before the decimal point, 0 meaning no point: -6.021
  // becomes -6021 with code 1, and 42.5 becomes 4250 with code 2.
  const double x = std::fabs(s);
  long lcd;
  if (x < 10) {
    lcd = cutToLong(1000.0 * x + 0.5);
    *pointCode = 1;
  } else if (x < 100) {
    lcd = cutToLong(100.0 * x + 0.5);
    *pointCode = 2;
  } else if (x < 1000) {
    lcd = cutToLong(10.0 * x + 0.5);
    *pointCode = 3;
  } else {
    lcd = cutToLong(x + 0.5);
    *pointCode = 0;
  }
  *lcdValue = s < 0 ? -lcd : lcd;
}
