// What the editor bindings of both toolkit generations do alike: the key record of a host's
// key request, the edit brackets passed to the host, the tick clock, and the frame's focus.
#pragma once

#include <cstdint>

#include "platform/gui/gen4/vstkeycode.h"
#include "platform/gui/platformframe.h"
#include "platform/vst/audioeffect.h"

namespace qrv::gui {

// The part of an editor binding both generations share: it registers with the effect, answers
// the editor rectangle, keeps the process-wide knob mode (circular until a host or an editor
// sets it) and reads the tick clock.
class EditorBinding : public AEffEditor {
 public:
  explicit EditorBinding(AudioEffect* effect);
  // Hook for parameter changes from the effect.
  virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
  bool getRect(ERect** r) override;
  bool setKnobMode(VstInt32 mode) override;
  static long currentKnobMode() { return knobMode; }
  // Milliseconds of a monotonic clock, as an unsigned 32-bit count.
  virtual std::uint32_t getTicks();

 protected:
  ERect rect{};

 private:
  static long knobMode;
};

VstKeyCode keyCodeOf(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers);
// The host's begin and end of an edit gesture, for an effect that speaks VST 2.
void hostBeginEdit(AudioEffect* effect, long index);
void hostEndEdit(AudioEffect* effect, long index);
// Moves a frame's keyboard focus to `view` (nullptr: none): the old view loses it first, and
// the new one takes it and the window's keyboard unless losing it moved the focus again.
template <class View>
void moveFocus(View*& focus, View* view, PlatformFrame& platform) {
  if (view == focus) return;
  View* old = focus;
  focus = view;
  if (old) {
    CBaseObjectGuard guard(old);
    old->looseFocus();
  }
  if (view && focus == view) {
    view->takeFocus();
    platform.focusKeys();
  }
}

}  // namespace qrv::gui
