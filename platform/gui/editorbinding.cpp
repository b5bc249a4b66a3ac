/*
 * Links an editor to its effect and adapts host key requests and edit brackets for both toolkit
 * generations.
 */
#include "platform/gui/editorbinding.h"

#include "platform/gui/clock.h"

namespace qrv::gui {

long EditorBinding::knobMode = 0;  // circular

EditorBinding::EditorBinding(AudioEffect* effect) : AEffEditor(effect) {
  if (effect) effect->setEditor(this);
}

bool EditorBinding::getRect(ERect** r) {
  *r = &rect;
  return true;
}

bool EditorBinding::setKnobMode(VstInt32 mode) {
  knobMode = mode;
  return true;
}

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days; measure spans by
// unsigned subtraction.
std::uint32_t EditorBinding::getTicks() { return static_cast<std::uint32_t>(nowMs()); }

VstKeyCode keyCodeOf(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  VstKeyCode key;
  key.character = character;
  key.virt = static_cast<unsigned char>(virtualKey);
  key.modifier = static_cast<unsigned char>(modifiers);
  return key;
}

void hostBeginEdit(AudioEffect* effect, long index) {
  // The cast gives null for no effect or one that is not an AudioEffectX, and then nothing is
  // sent.
  if (auto* x = dynamic_cast<AudioEffectX*>(effect)) x->beginEdit(static_cast<VstInt32>(index));
}

void hostEndEdit(AudioEffect* effect, long index) {
  if (auto* x = dynamic_cast<AudioEffectX*>(effect)) x->endEdit(static_cast<VstInt32>(index));
}

}  // namespace qrv::gui
