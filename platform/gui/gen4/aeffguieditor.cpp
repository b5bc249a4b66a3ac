#include "platform/gui/gen4/aeffguieditor.h"

#include "platform/gui/clock.h"
#include "platform/gui/runloop.h"

long AEffGUIEditor::knobMode = kCircularMode;

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect) {
  if (effect) effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor() {
  // Closed by the host's close request normally; a frame still open goes without reaching
  // the (partly destroyed) editor.
  if (frame) {
    frame->forgetEditor();
    frame->close();
  }
  frame = nullptr;
}

bool AEffGUIEditor::getRect(ERect** r) {
  *r = &rect;
  return true;
}

bool AEffGUIEditor::open(void* ptr) {
  if (frame) {
    frame->close();
    frame = nullptr;
  }
  AEffEditor::open(ptr);
  return true;
}

void AEffGUIEditor::close() {
  if (frame) frame->close();
  frame = nullptr;
  AEffEditor::close();
}

void AEffGUIEditor::idle() {
  // A host may call idle again from inside a call made here.
  if (inIdleStuff) return;
  inIdleStuff = true;
  if (frame) frame->pumpEvents();
  qrv::gui::RunLoop::current().fireDueTimers();
  if (frame) frame->idle();
  inIdleStuff = false;
}

void AEffGUIEditor::doIdleStuff() { idle(); }

bool AEffGUIEditor::onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  if (!frame) return false;
  VstKeyCode key;
  key.character = character;
  key.virt = static_cast<unsigned char>(virtualKey);
  key.modifier = static_cast<unsigned char>(modifiers);
  return frame->onKeyDown(key) != -1;
}

bool AEffGUIEditor::onKeyUp(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  if (!frame) return false;
  VstKeyCode key;
  key.character = character;
  key.virt = static_cast<unsigned char>(virtualKey);
  key.modifier = static_cast<unsigned char>(modifiers);
  return frame->onKeyUp(key) != -1;
}

bool AEffGUIEditor::setKnobMode(VstInt32 mode) {
  knobMode = mode;
  return true;
}

void AEffGUIEditor::beginEdit(long index) {
  if (auto* x = dynamic_cast<AudioEffectX*>(effect)) x->beginEdit(static_cast<VstInt32>(index));
}

void AEffGUIEditor::endEdit(long index) {
  if (auto* x = dynamic_cast<AudioEffectX*>(effect)) x->endEdit(static_cast<VstInt32>(index));
}

std::uint32_t AEffGUIEditor::getTicks() { return static_cast<std::uint32_t>(qrv::gui::nowMs()); }
