// The idle call: the four-position value readout with its blink, the two level meters with
// their timed fall and the bypass lamp, between the toolkit's drawing and the preset panel's
// idle.
#include <cmath>
#include <cstdlib>

#include "editor/panel/panelcontroller.h"
#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "resources/art/panel_layout.h"
#include "util/stepped.h"

namespace qrv::panel {

using namespace qrv::editor;

namespace {

constexpr std::uint32_t kBlinkMs = 250;
constexpr int kLeadFrames = 12;   // 13 images: value k / 12 shows image k
constexpr int kDigitFrames = 10;  // 11 images
constexpr float kMinusSign = 11.f / 12.f;
constexpr float kPlusSign = 1.f;
constexpr long kMaxShown = 9999;

// The knobs, each showing its own parameter in the readout.
constexpr long kKnobTags[] = {kMainIn,      kMainOut,   kMainMix,      kDlyLFb,    kDlyRFb,
                              kDlyLFbPan,   kDlyRFbPan, kModLfoOffset, kModSource, kFltMod,
                              kFltCutoff,   kFltRes,    kVcoManual,    kVcoMod,    kDrvGain,
                              kModEnvSpeed, kRvbDamp,   kRvbAmt,       kModSens};

bool isKnobTag(long tag) {
  for (long k : kKnobTags)
    if (k == tag) return true;
  return false;
}

bool within(double x, double y, const art::Rect& area) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

float leadDigit(long d) { return static_cast<float>(d + 1) / kLeadFrames; }
float digit(long d) { return static_cast<float>(d + 1) / kDigitFrames; }

}  // namespace

void PanelController::idle(std::uint32_t now) {
  if (queryReadout(now)) showReadout();
  refreshMeters(now);
  set(kTagBypassLamp, float2long(param(kMainBypass), stepsOf(kMainBypass)) == 0 ? 1.f : 0.f);
  lastMeterTicks = now;
}

// While a control without a readout of its own is held (a horizontal switch, or a control of
// a tag above 49), nothing is queried and the readout keeps what it showed when the press
// began, rather than blanking or showing the cells' leftovers.
// Chooses what the readout shows and queries it; false when nothing is queried.
bool PanelController::queryReadout(std::uint32_t now) {
  if (editing != -1) {
    if (isKnobTag(editing) || editing == kTagTempo) {
      query(editing);
      blinkOn = true;
    } else if (editing == kModLfoRate) {
      queryLfo();
    } else if (editing == kDlyLTime) {
      queryDelay(kLeft, now);
    } else if (editing == kDlyRTime) {
      queryDelay(kRight, now);
    } else {
      return false;
    }
    return true;
  }

  // The point starts as (0, 0); whether the pointer is known is not looked at.
  double x = 0;
  double y = 0;
  controls.pointer(x, y);
  if (within(x, y, art::kLfoRateArea)) {
    queryLfo();
  } else if (within(x, y, art::kLeftDelayArea)) {
    queryDelay(kLeft, now);
  } else if (within(x, y, art::kRightDelayArea)) {
    queryDelay(kRight, now);
  } else {
    const long under = controls.controlAt(x, y);
    query(isKnobTag(under) ? under : long{kTagTempo});
    blinkOn = true;
  }
  return true;
}

void PanelController::query(long tag) {
  clearReadout();
  *noteNum = 0;
  effect.getDisplayValue(lcdValue.get(), pointCode.get(), tag, isSigned.get(), displayMode.get(),
                         noteNum.get(), noteDen.get());
}

void PanelController::queryLfo() {
  blinkOn = true;
  // The LFO's note value is held within its range and never blinks.
  query(noteMode(kModLfoMode) ? kModLfoNum : kModLfoRate);
}

void PanelController::queryDelay(int side, std::uint32_t now) {
  const bool left = side == kLeft;
  if (!noteMode(left ? kDlyLMode : kDlyRMode)) {
    query(left ? kDlyLTime : kDlyRTime);
    blinkOn = true;
    return;
  }
  query(left ? kDlyLNum : kDlyRNum);
  if (!effect.exceeded(left ? kTempoLeft : kTempoRight)) {
    blinkOn = true;
  } else if (now - lastBlinkTicks > kBlinkMs) {
    blinkOn = !blinkOn;
    lastBlinkTicks = now;
  }
}

bool PanelController::allExist(std::initializer_list<long> tags) const {
  for (long t : tags)
    if (!controls.exists(t)) return false;
  return true;
}

void PanelController::clearReadout() {
  for (const auto& group :
       {std::initializer_list<long>{kTagLcdPoint1, kTagLcdPoint2, kTagLcdPoint3},
        {kTagLcdMark1, kTagLcdMark2, kTagLcdMark3},
        {kTagLcdLead, kTagLcdDigit1, kTagLcdDigit2, kTagLcdDigit3}}) {
    if (!allExist(group)) continue;
    for (long t : group) set(t, 0.f);
  }
}

void PanelController::showReadout() {
  if (*noteNum != 0) {
    if (!blinkOn) return;  // the dark phase: blank from the clearing
    const long n = *noteNum;
    const long d = *noteDen;
    if (d > 9) {
      set(kTagLcdDigit3, digit(d % 10));
      set(kTagLcdDigit2, digit(d / 10));
    } else {
      set(kTagLcdDigit3, digit(d));
      set(kTagLcdDigit2, 0.f);
    }
    set(kTagLcdMark2, 1.f);
    set(kTagLcdDigit1, 0.f);
    set(kTagLcdLead, leadDigit(n));
    return;
  }

  // On copies: the cells stay as the query left them.
  long v = *lcdValue;
  long p = *pointCode;
  // A rounding carry past a decade boundary (9.9996 gives 10000 at point 1) has no four-digit
  // form: it is shown as the next decade, 10.00, with the point one place to the right.
  if (std::labs(v) >= 10000) {
    if (p == 1 || p == 2 || p == 3) {
      v /= 10;
      p = p == 3 ? 0 : p + 1;
    } else {
      v = v < 0 ? -kMaxShown : kMaxShown;
    }
  }
  if (*isSigned) {
    v /= 10;
    p = p + 1 == 4 ? 0 : p + 1;
    set(kTagLcdLead, v < 0 ? kMinusSign : kPlusSign);
    v = std::labs(v);
  } else {
    set(kTagLcdLead, leadDigit(v / 1000));
  }
  const long rest = v % 1000;
  set(kTagLcdDigit1, digit(rest / 100));
  set(kTagLcdDigit2, digit(rest / 10 % 10));
  set(kTagLcdDigit3, digit(rest % 10));

  if (allExist({kTagLcdMark1, kTagLcdMark2, kTagLcdMark3})) {
    set(kTagLcdMark1, *displayMode == 1 ? 1.f : 0.f);
    set(kTagLcdMark2, *displayMode == 2 ? 1.f : 0.f);
    set(kTagLcdMark3, *displayMode == 3 ? 1.f : 0.f);
  }
  if (allExist({kTagLcdPoint1, kTagLcdPoint2, kTagLcdPoint3})) {
    set(kTagLcdPoint1, p == 1 ? 1.f : 0.f);
    set(kTagLcdPoint2, p == 2 ? 1.f : 0.f);
    set(kTagLcdPoint3, p == 3 ? 1.f : 0.f);
  }
}

void PanelController::refreshMeters(std::uint32_t now) {
  effect.getHeadroom(headroomL.get(), headroomR.get());
  // A clock that went backwards counts as a very long interval: the meter drops at once.
  const float fall = static_cast<float>(now - lastMeterTicks) / meterFallMs;
  const auto update = [&](long meter, float level) {
    if (!controls.exists(meter)) return;
    float target = 0.f;
    if (level > meterFloor) {
      const double db = 20.0 * std::log10(static_cast<double>(level));
      target = db > 0.0 ? 1.f : 1.f + static_cast<float>(db) / 24.f;
    }
    float f = controls.value(meter) - fall;
    if (f < 0.f) f = 0.f;
    set(meter, f > target ? f : target);
  };
  update(kTagMeterL, *headroomL);
  update(kTagMeterR, *headroomR);
}

}  // namespace qrv::panel
