// The editor binding: an AEffEditor that holds the frame, answers the editor rectangle, passes
// the controls' edit brackets to the effect's host, and in its idle call pumps the window's
// events, fires due timers and lets the frame draw what changed, once per call. A derived editor
// creates the frame in open (with the host's window) and closes it in close.
#pragma once

#include <cstdint>

#include "platform/gui/editorbinding.h"
#include "platform/gui/gen4/cframe.h"
#include "platform/gui/gen4/vstguieditorinterface.h"
#include "platform/vst/audioeffect.h"

class AEffGUIEditor : public qrv::gui::EditorBinding, public VSTGUIEditorInterface {
 public:
  // Registers the editor with the effect.
  explicit AEffGUIEditor(AudioEffect* effect);
  ~AEffGUIEditor() override;

  // Keeps the host's window; a frame left open by an earlier open is closed first.
  bool open(void* ptr) override;
  // Closes the frame when one is left, and forgets the host's window.
  void close() override;
  bool isOpen() override { return frame != nullptr; }
  void idle() override;
  bool onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) override;
  bool onKeyUp(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) override;
  long getKnobMode() const override { return currentKnobMode(); }

  void beginEdit(long index) override;
  void endEdit(long index) override;
  void doIdleStuff() override;

 protected:
  // The two hooks of one idle call, so that a derived editor's work needs no second idle: before
  // the window's events are handled, and after them (and the due timers), before the frame
  // draws what changed. Each override calls its own base's hook.
  virtual void idleBeforeEvents() {}
  virtual void idleBeforeDraw() {}

  bool inIdleStuff = false;
};
