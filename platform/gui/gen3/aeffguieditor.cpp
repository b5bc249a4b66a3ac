#include "platform/gui/gen3/aeffguieditor.h"

#include "platform/gui/editorbinding.h"
#include "platform/gui/runloop.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : EditorBinding(effect) {}

AEffGUIEditor::~AEffGUIEditor() {
  if (frame) {
    frame->forgetEditor();
    frame->forget();
  }
  frame = nullptr;
}

bool AEffGUIEditor::open(void* ptr) {
  AEffEditor::open(ptr);
  return true;
}

void AEffGUIEditor::close() {
  if (frame) frame->forget();
  frame = nullptr;
  AEffEditor::close();
}

void AEffGUIEditor::idle() {
  if (!inIdleStuff) {
    // The host's idle while a control tracks the mouse only draws: the control's own loop
    // reads the events, one turn at a time; and a host idle from inside an idle does nothing.
    if (frame && frame->isTracking()) {
      frame->idle();
      return;
    }
    if (inIdle) return;
  }
  const bool outer = inIdle;
  inIdle = true;
  if (frame) frame->pumpEvents();
  qrv::gui::RunLoop::current().fireDueTimers();
  if (frame) frame->idle();
  inIdle = outer;
}

void AEffGUIEditor::doIdleStuff() {
  // About a hundred turns a second while the mouse is held and nothing happens.
  if (frame && frame->isTracking()) frame->platformFrame().waitForInput(10);
  const bool outer = inIdleStuff;
  inIdleStuff = true;
  idle();
  inIdleStuff = outer;
  if (effect) effect->masterIdle();
}

bool AEffGUIEditor::onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) {
  VstKeyCode key = qrv::gui::keyCodeOf(character, virtualKey, modifiers);
  return frame && frame->onKeyDown(key) != -1;
}

void AEffGUIEditor::draw(ERect* area) {
  if (!frame) return;
  frame->invalidRect(area ? CRect(area->left, area->top, area->right, area->bottom)
                          : frame->getViewSize());
  frame->idle();
}

VstInt32 AEffGUIEditor::mouse(VstInt32 x, VstInt32 y) {
  if (!frame || frame->isTracking()) return 0;
  CBaseObjectGuard guard(frame);
  CDrawContext* context = frame->createDrawContext();
  CPoint where(x, y);
  frame->mouse(context, where, -1);
  context->forget();
  return 1;
}

VstInt32 AEffGUIEditor::key(VstInt32 keyCode) { return onKeyDown(keyCode, 0, 0) ? 1 : 0; }

void AEffGUIEditor::beginEdit(long index) { qrv::gui::hostBeginEdit(effect, index); }

void AEffGUIEditor::endEdit(long index) { qrv::gui::hostEndEdit(effect, index); }
