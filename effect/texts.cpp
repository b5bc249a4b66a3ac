// Host-visible texts of the 96 parameters, their step properties and the effect's strings.
// Numbers go through std::to_chars or the base's text functions, never through the process
// locale, so a host running with a comma decimal separator still reads "250.000000".
#include <charconv>
#include <cmath>
#include <string_view>

#include "effect/paramtexts.h"
#include "effect/qrv.h"
#include "platform/vst/dispatchtext.h"

using namespace qrv;
using qrv::vst::copyBounded;

namespace {

constexpr std::string_view kEffectName = "QRV 27";
// A made-up maker under the reserved .example domain, which no real site can hold.
constexpr std::string_view kVendor = "www.qrv-devices.example";
constexpr std::string_view kProduct = "QRV 27 - Tempo-Synced Stereo Delay";
static_assert(kEffectName.size() < vst::textLimit(effGetEffectName));
static_assert(kVendor.size() < vst::textLimit(effGetVendorString));
static_assert(kProduct.size() < vst::textLimit(effGetProductString));

// Builds a text of at most kParamTextBytes - 1 characters; what does not fit is dropped.
class TextBuilder {
 public:
  TextBuilder& operator<<(std::string_view s) {
    for (char c : s)
      if (length + 1 < sizeof buffer) buffer[length++] = c;
    buffer[length] = 0;
    return *this;
  }
  TextBuilder& operator<<(long n) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
  }
  void copyTo(char* text) const { copyBounded(text, buffer, kParamTextBytes); }

 private:
  char buffer[kParamTextBytes] = {};
  std::size_t length = 0;
};

long roundedMagnitude(double x) { return cutToLong(std::floor(std::fabs(x) + 0.5)); }

}  // namespace

void QRV::getParameterName(VstInt32 index, char* text) {
  if (index >= 0 && index < kNumSoundParams) {
    copyBounded(text, kParamTable[index].name, kParamTextBytes);
  } else if (index >= kNumSoundParams && index < kNumParams) {
    TextBuilder name;
    name << kMidiNamePrefix << kParamTable[index - kNumSoundParams].name;
    name.copyTo(text);
  }
}

void QRV::getParameterLabel(VstInt32 index, char* label) {
  const bool sound = index >= 0 && index < kNumSoundParams;
  copyBounded(label, sound ? kParamTable[index].label : "", kParamTextBytes);
}

void QRV::getParameterDisplay(VstInt32 index, char* text) {
  if (index < 0 || index >= kNumSoundParams) return;
  const ParamInfo& info = kParamTable[index];
  const float v = values[index];

  // The quantity a continuous text shows, or the step a stepped one reads: always the working
  // value processing uses, not v, where the two can differ.
  float x = v;
  long step = 0;
  switch (index) {
    case kMainIn:
      x = inGain;
      break;
    case kMainOut:
      x = outGain;
      break;
    case kDlyLFbInv:
    case kDlyRFbInv:
      step = dly[index - kDlyLFbInv].fbInv;
      break;
    case kModLfoWave:
      step = lfoWave;
      break;
    case kModLfoRate:
      x = lfoRate;
      break;
    case kModLfoOffset:
      x = lfoOffset;
      break;
    case kFltMod:
      x = fltModDepth;
      break;
    case kFltType:
      step = fltType;
      break;
    case kFltCutoff:
      x = cutoff;
      break;
    case kFltRes:
      x = 10.f * v;  // v as stored, without the resonance floor
      break;
    case kVcoManual:
      x = std::pow(2.f, vcoManual.load());
      break;
    case kVcoMod:
      x = vcoModDepth;
      break;
    case kDlyLDlyInv:
    case kDlyRDlyInv:
      step = dly[index - kDlyLDlyInv].dlyInv;
      break;
    case kDrvGain:
      x = driveGain;
      break;
    case kModEnvSpeed:
      x = envSpeedMs + 0.5f;
      break;
    case kFltMode:
      step = fltMode;
      break;
    case kDlyLMode:
    case kDlyRMode:
      step = dly[index - kDlyLMode].mode;
      break;
    case kDlyLNum:
    case kDlyRNum:
      x = delayNumerators[clampIndex(dly[index - kDlyLNum].num, 5)];
      break;
    case kDlyLDen:
    case kDlyRDen:
      x = noteDenominators[clampIndex(dly[index - kDlyLDen].den, 13)];
      break;
    case kDlyLRange:
    case kDlyRRange:
      x = dly[index - kDlyLRange].rangeMs + 0.5f;
      break;
    case kModLfoMode:
      step = lfoMode;
      break;
    case kModLfoNum:
      x = lfoNumerators[clampIndex(lfoNum, 5)];
      break;
    case kModLfoDen:
      x = noteDenominators[clampIndex(lfoDen, 13)];
      break;
    case kDlyLTime:
    case kDlyRTime:
      x = dly[index - kDlyLTime].timeMs;
      break;
    case kRvbMode:
      step = rvbMode;
      break;
    case kRvbType:
      step = rvbType;
      break;
    case kRvbDamp:
    case kRvbAmt:
      x = 100.f * v;
      break;
    case kMainBypass:
      step = bypass;
      break;
    case kFltOn:
      step = fltOn;
      break;
    case kDrvOn:
      step = drvOn;
      break;
    case kModOn:
      step = modOn;
      break;
    case kVcoOn:
      step = vcoOn;
      break;
    case kRvbOn:
      step = rvbOn;
      break;
    default:
      break;  // mix, feedback, pan, source and sensitivity show v itself
  }

  // A value below 0 reads as a negative step, which no list holds.
  if (info.steps > 0 && textStep(v, info.steps) < 0) step = textStep(v, info.steps);

  TextBuilder out;
  switch (info.kind) {
    case TextKind::kDb:
      dB2string(x, text, kValueTextLimit);
      return;
    case TextKind::kFloat:
      float2string(x, text, kValueTextLimit);
      return;
    case TextKind::kInt:
      int2string(static_cast<VstInt32>(cutToLong(x)), text, kValueTextLimit);
      return;
    case TextKind::kMilliseconds: {
      // "%f"; a value too long for the interface's limit falls back to fewer decimals.
      char digits[kValueTextLimit];
      const auto result = std::to_chars(digits, digits + sizeof digits - 1, static_cast<double>(x),
                                        std::chars_format::fixed, 6);
      if (result.ec != std::errc{}) {
        float2string(x, text, kValueTextLimit);
        return;
      }
      *result.ptr = 0;
      copyBounded(text, digits, kParamTextBytes);
      return;
    }
    case TextKind::kBalance: {
      const long w = balanceShare(v);
      out << info.choices[0] << ":" << 100 - w << "<>" << w << ":" << info.choices[1];
      break;
    }
    case TextKind::kOffset: {
      const long n = cutToLong(std::floor(std::fabs(x) / kHalfPiD * 90.0 + 0.5));
      if (n == 0)
        out << "L:0<>0:R";
      else if (x >= 0)
        out << "L:-" << n << "<>" << n << "+:R";
      else
        out << "L:+" << n << "<>" << n << "-:R";
      break;
    }
    case TextKind::kSignedPercent: {
      const long n = roundedMagnitude(100.0 * static_cast<double>(x));
      if (x < 0 && n != 0) out << "-";
      out << n;
      break;
    }
    case TextKind::kChoice:
      if (step >= 0 && step < info.steps)
        out << info.choices[step];
      else if (info.fallback)
        out << info.fallback;
      else
        return;
      break;
    case TextKind::kSwitch:
      out << info.choices[step != 0 ? 1 : 0];
      break;
  }
  out.copyTo(text);
}

bool QRV::getParameterProperties(VstInt32 index, VstParameterProperties* p) {
  if (index < 0 || index >= kNumSoundParams) return false;
  const ParamProperties& q = kParamTable[index].properties;
  if (q.flags < 0) return false;
  // Only the fields of the parameter's group are written; the rest stay the host's.
  p->flags = q.flags;
  if (q.flags & kVstParameterUsesFloatStep) {
    p->stepFloat = q.stepFloat;
    p->smallStepFloat = q.smallStepFloat;
    p->largeStepFloat = q.largeStepFloat;
    return true;
  }
  p->minInteger = q.minInteger;
  p->maxInteger = q.maxInteger;
  p->stepInteger = q.stepInteger;
  if (q.writesLargeStepInteger) p->largeStepInteger = q.largeStepInteger;
  return true;
}

bool QRV::getEffectName(char* name) {
  copyBounded(name, kEffectName.data(), vst::textLimit(effGetEffectName));
  return true;
}

bool QRV::getVendorString(char* text) {
  copyBounded(text, kVendor.data(), vst::textLimit(effGetVendorString));
  return true;
}

bool QRV::getProductString(char* text) {
  copyBounded(text, kProduct.data(), vst::textLimit(effGetProductString));
  return true;
}
