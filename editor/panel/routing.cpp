// Control routing: every change of a panel control becomes an automated parameter change of the
// effect (or a tempo change), with the linked partner's change in a bracket of its own inside
// the control's bracket; the square-law strips, refused edits, the link button's copies and the
// six steppers.
#include <cmath>

#include "editor/editor.h"
#include "editor/widgets/qrvkickbutton.h"
#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "platform/gui/gen4/vstgui.h"
#include "util/stepped.h"

using namespace qrv;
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

void Editor::automate(int index, float value) { qrv()->setParameterAutomated(index, value); }

void Editor::automateInBracket(int index, float value) {
  beginEdit(index);
  automate(index, value);
  endEdit(index);
}

void Editor::show(long tag, float value) {
  post(tag, value);
  if (CControl* c = control(tag)) c->setValue(value);
}

void Editor::valueChanged(CControl* control) {
  CPresetSystemEditor::valueChanged(control);
  if (!control) return;
  const long tag = control->getTag();
  if (tag < 0 || tag > kLastEditorTag) return;
  const int index = static_cast<int>(tag);

  switch (tag) {
    case kModLfoRate: {
      if (noteMode(kModLfoMode)) {
        show(tag, strip::shown(param(kModLfoRate)));
        break;
      }
      automate(index, strip::value(control->getValue()));
      break;
    }
    case kDlyLMode:
    case kDlyRMode:
      routeModeSwitch(control, index);
      break;
    case kDlyLRange:
    case kDlyRRange:
      routeRangeSwitch(control, index);
      break;
    case kDlyLTime:
    case kDlyRTime:
      routeTimeStrip(control, index);
      break;
    case kMainBypass: {
      const float b = control->getValue();
      automate(index, b);
      show(kTagBypassLamp, 1.f - b);
      if (bypassLamp) bypassLamp->setDirty();
      break;
    }
    case kTagTempo:
      qrv()->setTempo(strip::value(control->getValue()));
      break;
    case kTagLink:
      routeLink(control->getValue());
      break;
    case kTagStepDlyLNum:
    case kTagStepDlyLDen:
    case kTagStepDlyRNum:
    case kTagStepDlyRDen:
    case kTagStepLfoNum:
    case kTagStepLfoDen: {
      const auto* kick = dynamic_cast<QRVKickButton*>(control);
      routeStepper(tag, kick ? kick->getStep() : 1.f);
      break;
    }
    default: {
      // The readout, lamp, meters and about area report nothing; 26 to 29, 33, 34 and 48
      // have no control.
      if (index >= kNumSoundParams) break;
      const float v = control->getValue();
      automate(index, v);
      // The feedback, pan and inversion controls: the partner follows in a bracket of its own.
      if (linkedState() && partnerOf(index) >= 0)
        automateInBracket(partnerOf(index), partnerValue(index, v));
      break;
    }
  }
}

// The effect picks range and time anew when a channel returns to time mode, without the
// mirror: the range switch and time strip are refreshed from it here.
void Editor::routeModeSwitch(CControl* control, int own) {
  const float v = control->getValue();
  automate(own, v);
  show(rangeOf(own), param(rangeOf(own)));
  show(timeOf(own), strip::shown(param(timeOf(own))));
  if (!linkedState()) return;
  const int other = partnerOf(own);
  automateInBracket(other, v);
  show(rangeOf(other), param(rangeOf(other)));
  show(timeOf(other), strip::shown(param(timeOf(other))));
}

void Editor::routeRangeSwitch(CControl* control, int own) {
  if (noteMode(modeOf(own))) {
    show(own, param(own));
    return;
  }
  const float v = control->getValue();
  automate(own, v);
  show(timeOf(own), strip::shown(param(timeOf(own))));
  if (!linkedState()) return;
  const int other = partnerOf(own);
  automateInBracket(other, v);
  show(timeOf(other), strip::shown(param(timeOf(other))));
}

void Editor::routeTimeStrip(CControl* control, int own) {
  if (noteMode(modeOf(own))) {
    show(own, strip::shown(param(own)));
    return;
  }
  // Thousandths of the range, in single precision.
  const float s = control->getValue();
  const float v = std::floor(strip::value(s) * 1000.f) / 1000.f;
  automate(own, v);
  if (!linkedState()) return;
  const int other = partnerOf(own);
  automateInBracket(other, v);
  show(other, s);
}

void Editor::routeLink(float value) {
  if (paramContToLong(value, 2) != 1) {
    linked.store(false, std::memory_order_release);
    return;
  }
  linked.store(true, std::memory_order_release);
  // Mode before range before time: the effect takes a time only in time mode and picks range
  // and time anew whenever a mode is set to time.
  static constexpr int kCopiedLeft[] = {kDlyLFb,    kDlyLFbPan, kDlyLFbInv, kDlyLDlyInv, kDlyLMode,
                                        kDlyLRange, kDlyLNum,   kDlyLDen,   kDlyLTime};
  for (int left : kCopiedLeft) automateInBracket(partnerOf(left), partnerValue(left, param(left)));
}

void Editor::routeStepper(long tag, float step) {
  if (tag == kTagStepLfoNum || tag == kTagStepLfoDen) {
    if (noteMode(kModLfoMode)) {
      const int target = tag == kTagStepLfoNum ? kModLfoNum : kModLfoDen;
      const int n = stepsOf(target);
      automateInBracket(target, steppedValue(param(target), n, step));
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
    automateInBracket(kModLfoRate, v);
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
  automateInBracket(target, v);
  if (linkedState()) automateInBracket(partnerOf(target), v);
}

void Editor::controlBeginEdit(CControl* control) {
  if (control) editTag = control->getTag();
}

void Editor::controlEndEdit(CControl* control) {
  if (control && control->getTag() == editTag) editTag = -1;
}
