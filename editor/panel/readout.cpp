// The idle call: the four-position value readout with its blink, the two level meters with
// their timed fall and the bypass lamp, between the toolkit's drawing and the preset panel's
// idle.
#include <cmath>
#include <cstdlib>

#include "editor/editor.h"
#include "effect/qrv.h"
#include "platform/gui/gen4/vstgui.h"
#include "resources/art/panel_layout.h"
#include "util/stepped.h"

using namespace qrv;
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

bool within(const CPoint& p, const art::Rect& area) {
  return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}

float leadDigit(long d) { return static_cast<float>(d + 1) / kLeadFrames; }
float digit(long d) { return static_cast<float>(d + 1) / kDigitFrames; }

void set(CControl* c, float v) {
  if (c) c->setValue(v);
}

}  // namespace

void Editor::idle() {
  if (inIdle) return;  // a host that idles again from inside one of our calls
  inIdle = true;
  applyPending();
  AEffGUIEditor::idle();
  // What the events just handled and other threads left, before the panel draws below.
  applyPending();
  if (frame) {
    const std::uint32_t now = getTicks();
    refreshReadout(now);
    refreshMeters(now);
    if (bypassLamp) bypassLamp->setValue(float2long(param(kMainBypass), 2) == 0 ? 1.f : 0.f);
    lastMeterTicks = now;
  }
  CPresetSystemEditor::idle();
  inIdle = false;
}

// While a control without a readout of its own is held (a horizontal switch, or a control of
// a tag above 49), nothing is queried and the readout keeps what it showed when the press
// began, rather than blanking or showing the cells' leftovers.
void Editor::refreshReadout(std::uint32_t now) {
  if (!queryReadout(now)) return;
  showReadout();
}

// Chooses what the readout shows and queries it; false when nothing is queried.
bool Editor::queryReadout(std::uint32_t now) {
  if (editTag != -1) {
    if (isKnobTag(editTag) || editTag == kTagTempo) {
      query(editTag);
      blinkOn = true;
    } else if (editTag == kModLfoRate) {
      queryLfo();
    } else if (editTag == kDlyLTime) {
      queryDelay(kLeft, now);
    } else if (editTag == kDlyRTime) {
      queryDelay(kRight, now);
    } else {
      return false;
    }
    return true;
  }

  CPoint where(0, 0);
  frame->getCurrentMouseLocation(where);
  if (within(where, art::kLfoRateArea)) {
    queryLfo();
  } else if (within(where, art::kLeftDelayArea)) {
    queryDelay(kLeft, now);
  } else if (within(where, art::kRightDelayArea)) {
    queryDelay(kRight, now);
  } else {
    long tag = kTagTempo;
    if (const auto* view = dynamic_cast<const CControl*>(frame->getViewAt(where))) {
      if (isKnobTag(view->getTag()) && control(view->getTag()) == view) tag = view->getTag();
    }
    query(tag);
    blinkOn = true;
  }
  return true;
}

void Editor::query(long tag) {
  clearReadout();
  *noteNum = 0;
  qrv()->getDisplayValue(lcdValue.get(), pointCode.get(), tag, isSigned.get(), displayMode.get(),
                         noteNum.get(), noteDen.get());
}

void Editor::queryLfo() {
  blinkOn = true;
  // The LFO's note value is held within its range and never blinks.
  query(noteMode(kModLfoMode) ? kModLfoNum : kModLfoRate);
}

void Editor::queryDelay(int side, std::uint32_t now) {
  const bool left = side == kLeft;
  if (!noteMode(left ? kDlyLMode : kDlyRMode)) {
    query(left ? kDlyLTime : kDlyRTime);
    blinkOn = true;
    return;
  }
  query(left ? kDlyLNum : kDlyRNum);
  if (!qrv()->exceeded(left ? kTempoLeft : kTempoRight)) {
    blinkOn = true;
  } else if (now - lastBlinkTicks > kBlinkMs) {
    blinkOn = !blinkOn;
    lastBlinkTicks = now;
  }
}

void Editor::clearReadout() {
  if (lcdPoint1 && lcdPoint2 && lcdPoint3) {
    lcdPoint1->setValue(0.f);
    lcdPoint2->setValue(0.f);
    lcdPoint3->setValue(0.f);
  }
  if (lcdMark1 && lcdMark2 && lcdMark3) {
    lcdMark1->setValue(0.f);
    lcdMark2->setValue(0.f);
    lcdMark3->setValue(0.f);
  }
  if (lcdLead && lcdDigit1 && lcdDigit2 && lcdDigit3) {
    lcdLead->setValue(0.f);
    lcdDigit1->setValue(0.f);
    lcdDigit2->setValue(0.f);
    lcdDigit3->setValue(0.f);
  }
}

void Editor::showReadout() {
  if (*noteNum != 0) {
    if (!blinkOn) return;  // the dark phase: blank from the clearing
    const long n = *noteNum;
    const long d = *noteDen;
    if (d > 9) {
      set(lcdDigit3, digit(d % 10));
      set(lcdDigit2, digit(d / 10));
    } else {
      set(lcdDigit3, digit(d));
      set(lcdDigit2, 0.f);
    }
    set(lcdMark2, 1.f);
    set(lcdDigit1, 0.f);
    set(lcdLead, leadDigit(n));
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
    set(lcdLead, v < 0 ? kMinusSign : kPlusSign);
    v = std::labs(v);
  } else {
    set(lcdLead, leadDigit(v / 1000));
  }
  const long rest = v % 1000;
  set(lcdDigit1, digit(rest / 100));
  set(lcdDigit2, digit(rest / 10 % 10));
  set(lcdDigit3, digit(rest % 10));

  if (lcdMark1 && lcdMark2 && lcdMark3) {
    lcdMark1->setValue(*displayMode == 1 ? 1.f : 0.f);
    lcdMark2->setValue(*displayMode == 2 ? 1.f : 0.f);
    lcdMark3->setValue(*displayMode == 3 ? 1.f : 0.f);
  }
  if (lcdPoint1 && lcdPoint2 && lcdPoint3) {
    lcdPoint1->setValue(p == 1 ? 1.f : 0.f);
    lcdPoint2->setValue(p == 2 ? 1.f : 0.f);
    lcdPoint3->setValue(p == 3 ? 1.f : 0.f);
  }
}

void Editor::refreshMeters(std::uint32_t now) {
  qrv()->getHeadroom(headroomL.get(), headroomR.get());
  // A clock that went backwards counts as a very long interval: the meter drops at once.
  const float fall = static_cast<float>(now - lastMeterTicks) / meterFallMs;
  const auto update = [&](CMovieBitmap* meter, float level) {
    if (!meter) return;
    float target = 0.f;
    if (level > meterFloor) {
      const double db = 20.0 * std::log10(static_cast<double>(level));
      target = db > 0.0 ? 1.f : 1.f + static_cast<float>(db) / 24.f;
    }
    float f = meter->getValue() - fall;
    if (f < 0.f) f = 0.f;
    meter->setValue(f > target ? f : target);
  };
  update(meterL, *headroomL);
  update(meterR, *headroomR);
}
