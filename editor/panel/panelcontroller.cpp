// The controller's own state: construction, opening, and the values the panel opens with.
#include "editor/panel/panelcontroller.h"

#include <cmath>

#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "util/stepped.h"

namespace qrv::panel {

using namespace qrv::editor;

PanelController::PanelController(QRV& effect, ControlPort& controls, EditPort& edits,
                                 RoutingStyle style)
    : effect(effect),
      controls(controls),
      edits(edits),
      style(style),
      meterFloor(std::pow(10.f, -1.2f)),
      invLn16(1.f / std::log(16.f)),
      lcdValue(new long),
      pointCode(new long),
      displayMode(new long),
      noteNum(new long),
      noteDen(new long),
      isSigned(new bool),
      headroomL(new float),
      headroomR(new float) {
  // The readout's first query writes the cells; until then they only need defined contents.
  *lcdValue = *pointCode = *displayMode = *noteNum = *noteDen = 0;
  *isSigned = false;
  *headroomL = *headroomR = 0.f;
}

void PanelController::startTicks(std::uint32_t now) {
  lastMeterTicks = now;
  lastBlinkTicks = now;
}

bool PanelController::opened() {
  // Nothing left from before the opening may override the values the panel opens with.
  discardPending();
  blinkOn = true;
  if (style.relinkOnOpen) isLinked.store(effect.isLinked(), std::memory_order_release);
  return linked();
}

float PanelController::initialValue(long tag) const {
  if (tag == kTagTempo) return strip::shown(effect.getTempo());
  if (tag == kTagLink) return linked() ? 1.f : 0.f;
  if (tag < 0 || tag >= kNumSoundParams) return 0.f;
  const float v = param(static_cast<int>(tag));
  return paramInfo(static_cast<int>(tag)).strip == StripLaw::kSquareLaw ? strip::shown(v) : v;
}

float PanelController::param(int index) const { return effect.getParameter(index); }

bool PanelController::noteMode(int modeParam) const {
  return float2long(param(modeParam), stepsOf(modeParam)) == 1;
}

}  // namespace qrv::panel
