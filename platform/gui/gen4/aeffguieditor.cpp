#include "platform/gui/gen4/aeffguieditor.h"

#include "platform/gui/editorbinding.h"
#include "platform/gui/runloop.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : EditorBinding(effect) {}

AEffGUIEditor::~AEffGUIEditor() {
  // Closed by the host's close request normally; a frame still open goes without reaching
  // the (partly destroyed) editor.
  if (frame) {
    frame->forgetEditor();
    frame->close();
  }
  frame = nullptr;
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
  idleBeforeEvents();
  if (frame) frame->pumpEvents();
  qrv::gui::RunLoop::current().fireDueTimers();
  idleBeforeDraw();
  if (frame) frame->idle();
  inIdleStuff = false;
}

void AEffGUIEditor::doIdleStuff() { idle(); }

bool AEffGUIEditor::onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  if (!frame) return false;
  VstKeyCode key = qrv::gui::keyCodeOf(character, virtualKey, modifiers);
  return frame->onKeyDown(key) != -1;
}

bool AEffGUIEditor::onKeyUp(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  if (!frame) return false;
  VstKeyCode key = qrv::gui::keyCodeOf(character, virtualKey, modifiers);
  return frame->onKeyUp(key) != -1;
}

void AEffGUIEditor::beginEdit(long index) { qrv::gui::hostBeginEdit(effect, index); }

void AEffGUIEditor::endEdit(long index) { qrv::gui::hostEndEdit(effect, index); }
