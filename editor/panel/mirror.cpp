// The parameter mirror, the tempo strip and the link state, as the effect reports them from
// any thread; and the cells through which those reports reach the controls at idle.
#include "editor/panel/panelcontroller.h"
#include "effect/paramtable.h"
#include "effect/qrv.h"

namespace qrv::panel {

using namespace qrv::editor;

// Any thread: three atomic stores. The value goes before the mark (release), so whoever sees
// the mark sees this value or a later one.
void PanelController::post(long tag, float value) {
  pendingValue[tag].store(value, std::memory_order_relaxed);
  pendingSet[tag].store(true, std::memory_order_release);
  anyPending.store(true, std::memory_order_release);
}

// User-interface thread. A mark set while this runs is seen now or at the next call: the
// summary flag is set again after every mark.
void PanelController::applyPending() {
  if (!anyPending.exchange(false, std::memory_order_acq_rel)) return;
  for (long tag = 0; tag < kNumEditorTags; ++tag) {
    if (!pendingSet[tag].exchange(false, std::memory_order_acq_rel)) continue;
    const float v = pendingValue[tag].load(std::memory_order_relaxed);
    set(tag, v);
  }
}

void PanelController::discardPending() {
  anyPending.store(false, std::memory_order_release);
  for (auto& mark : pendingSet) mark.exchange(false, std::memory_order_acq_rel);
}

// While the panel is closed the cells fill to no effect: open discards them and reads the
// effect's values itself.
void PanelController::setParameter(int index, float value) {
  if (index < 0 || index >= kNumSoundParams) return;  // 48 to 95: the preset panel's
  const ParamInfo& info = paramInfo(index);
  switch (info.mirror) {
    case Mirror::kValue:
      post(index, info.strip == StripLaw::kSquareLaw ? strip::shown(value) : value);
      break;
    case Mirror::kEffectValue:
      post(index, param(index));
      break;
    case Mirror::kBypass:
      post(index, value);
      post(kTagBypassLamp, 1.f - value);
      break;
    case Mirror::kNoControl:
      break;  // the readout shows them
  }
}

void PanelController::setTempo(float tempoNorm) { post(kTagTempo, strip::shown(tempoNorm)); }

void PanelController::unLink() {
  isLinked.store(false, std::memory_order_release);
  post(kTagLink, 0.f);
}

void PanelController::doLink() {
  isLinked.store(true, std::memory_order_release);
  post(kTagLink, 1.f);
}

}  // namespace qrv::panel
