// Control routing: every change of a panel control becomes an automated parameter change of the
// effect (or a tempo change), with the linked partner's change in a bracket of its own inside
// the control's bracket; the square-law strips, refused edits, the link button's copies and the
// six steppers.
#include <cmath>

#include "editor/panel/panelcontroller.h"
#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "util/stepped.h"

namespace qrv::panel {

using namespace qrv::editor;

namespace {

int partnerOf(int index) { return paramInfo(index).partner; }

bool isLeft(int index) { return index == kDlyLMode || index == kDlyLRange || index == kDlyLTime; }

// Per side: the mode, range and time parameters.
int modeOf(int index) { return isLeft(index) ? kDlyLMode : kDlyRMode; }
int rangeOf(int index) { return isLeft(index) ? kDlyLRange : kDlyRRange; }
int timeOf(int index) { return isLeft(index) ? kDlyLTime : kDlyRTime; }

// The next step of n, up for a plain press, down with a modifier, wrapping round.
float steppedValue(float current, int n, float step) {
  long j = float2long(current, n) + (step == 1.f ? 1 : -1);
  if (j > n - 1) j = 0;
  if (j < 0) j = n - 1;
  return long2float(j, n);
}

}  // namespace

void PanelController::ownEdit(int index, float value) {
  if (style.captureOwnEdits) {
    edits.capture(index, value);
    return;
  }
  edits.beginEdit(index);
  edits.automate(index, value);
  edits.endEdit(index);
}

void PanelController::show(long tag, float value) {
  post(tag, value);
  set(tag, value);
}

void PanelController::valueChanged(long tag, float v, float step) {
  if (tag < 0 || tag > kLastEditorTag) return;
  const int index = static_cast<int>(tag);

  switch (tag) {
    case kModLfoRate: {
      if (noteMode(kModLfoMode)) {
        show(tag, strip::shown(param(kModLfoRate)));
        break;
      }
      edits.automate(index, strip::value(v));
      break;
    }
    case kDlyLMode:
    case kDlyRMode:
      routeModeSwitch(index, v);
      break;
    case kDlyLRange:
    case kDlyRRange:
      routeRangeSwitch(index, v);
      break;
    case kDlyLTime:
    case kDlyRTime:
      routeTimeStrip(index, v);
      break;
    case kMainBypass:
      edits.automate(index, v);
      show(kTagBypassLamp, 1.f - v);
      controls.dirty(kTagBypassLamp);
      break;
    case kTagTempo:
      effect.setTempo(strip::value(v));
      break;
    case kTagLink:
      routeLink(v);
      break;
    case kTagStepDlyLNum:
    case kTagStepDlyLDen:
    case kTagStepDlyRNum:
    case kTagStepDlyRDen:
    case kTagStepLfoNum:
    case kTagStepLfoDen:
      if (style.stepOnlyWhenPressed && v == 0.f) return;
      routeStepper(tag, step);
      break;
    default: {
      // The readout, lamp, meters and about area report nothing; 26 to 29, 33, 34 and 48
      // have no control.
      if (index >= kNumSoundParams) return;
      edits.automate(index, v);
      // The feedback, pan and inversion controls: the partner follows.
      if (linked() && partnerOf(index) >= 0) ownEdit(partnerOf(index), partnerValue(index, v));
      break;
    }
  }
  if (style.markReportingControl && (index < kNumSoundParams || tag >= kTagStepDlyLNum))
    controls.dirty(tag);
}

// The effect picks range and time anew when a channel returns to time mode, without the
// mirror: the range switch and time strip are refreshed from it here.
void PanelController::routeModeSwitch(int own, float v) {
  edits.automate(own, v);
  show(rangeOf(own), param(rangeOf(own)));
  show(timeOf(own), strip::shown(param(timeOf(own))));
  if (!linked()) return;
  const int other = partnerOf(own);
  ownEdit(other, v);
  show(rangeOf(other), param(rangeOf(other)));
  show(timeOf(other), strip::shown(param(timeOf(other))));
}

void PanelController::routeRangeSwitch(int own, float v) {
  if (noteMode(modeOf(own))) {
    show(own, param(own));
    return;
  }
  edits.automate(own, v);
  show(timeOf(own), strip::shown(param(timeOf(own))));
  if (!linked()) return;
  const int other = partnerOf(own);
  ownEdit(other, v);
  show(timeOf(other), strip::shown(param(timeOf(other))));
}

void PanelController::routeTimeStrip(int own, float s) {
  if (noteMode(modeOf(own))) {
    show(own, strip::shown(param(own)));
    return;
  }
  // Thousandths of the range, in single precision.
  const float v = std::floor(strip::value(s) * 1000.f) / 1000.f;
  edits.automate(own, v);
  if (!linked()) return;
  const int other = partnerOf(own);
  ownEdit(other, v);
  show(other, s);
}

void PanelController::routeLink(float value) {
  const bool on = style.linkOnAnyNonZero ? value != 0.f : paramContToLong(value, 2) == 1;
  isLinked.store(on, std::memory_order_release);
  if (!on) return;
  // Mode before range before time: the effect takes a time only in time mode and picks range
  // and time anew whenever a mode is set to time.
  static constexpr int kCopiedLeft[] = {kDlyLFb,    kDlyLFbPan, kDlyLFbInv, kDlyLDlyInv, kDlyLMode,
                                        kDlyLRange, kDlyLNum,   kDlyLDen,   kDlyLTime};
  for (int left : kCopiedLeft) ownEdit(partnerOf(left), partnerValue(left, param(left)));
}

void PanelController::routeStepper(long tag, float step) {
  if (tag == kTagStepLfoNum || tag == kTagStepLfoDen) {
    if (noteMode(kModLfoMode)) {
      const int target = tag == kTagStepLfoNum ? kModLfoNum : kModLfoDen;
      const int n = stepsOf(target);
      ownEdit(target, steppedValue(param(target), n, step));
      return;
    }
    // The rate in hertz of a value v is 16^v - 1; a thousandth of a hertz per press.
    const float hz = std::pow(16.f, param(kModLfoRate)) - 1.f;
    float v;
    if (tag == kTagStepLfoNum) {
      float r = hz - 0.001f;
      if (r < 0.01f) r = 0.01f;
      v = std::log(1.f + r) * invLn16;
    } else {
      const float r = hz + 0.001f;
      v = r > 15.f ? std::log(16.f) * invLn16 : std::log(1.f + r) * invLn16;
    }
    ownEdit(kModLfoRate, v);
    return;
  }

  const bool left = tag == kTagStepDlyLNum || tag == kTagStepDlyLDen;
  const bool up = tag == kTagStepDlyLDen || tag == kTagStepDlyRDen;
  const int mode = left ? kDlyLMode : kDlyRMode;
  int target;
  float v;
  if (noteMode(mode)) {
    target = up ? (left ? kDlyLDen : kDlyRDen) : (left ? kDlyLNum : kDlyRNum);
    v = steppedValue(param(target), stepsOf(target), step);
  } else {
    target = left ? kDlyLTime : kDlyRTime;
    const float p = param(target);
    v = up ? std::fmin(1.f, p + step / 1000.f) : std::fmax(0.f, p - step / 1000.f);
  }
  ownEdit(target, v);
  if (linked()) ownEdit(partnerOf(target), v);
}

void PanelController::beginEdit(long tag) {
  if (style.bracketsKeepEditTag) editing = tag;
}

void PanelController::endEdit(long tag) {
  if (style.bracketsKeepEditTag && tag == editing) editing = -1;
}

}  // namespace qrv::panel
