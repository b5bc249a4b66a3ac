// The 3.x editor binding: an AEffEditor that holds the frame, answers the editor rectangle,
// passes edit brackets to the host, and keeps everything going while a control holds the
// interface thread: doIdleStuff pumps the frame's events, fires due timers, draws what changed
// and gives the host its idle. A host idle arriving meanwhile does not start anything new.
#pragma once

#include <cstdint>

#include "platform/gui/editorbinding.h"
#include "platform/gui/gen3/cframe.h"
#include "platform/vst/audioeffect.h"

class AEffGUIEditor : public qrv::gui::EditorBinding {
 public:
  explicit AEffGUIEditor(AudioEffect* effect);
  // A frame still open goes without reaching the editor.
  ~AEffGUIEditor() override;

  bool open(void* ptr) override;
  void close() override;  // deletes the frame
  bool isOpen() override { return frame != nullptr; }
  // The host's editor idle: events, timers, drawing. Ignored while it already runs.
  void idle() override;
  // The same from inside a control's mouse loop, then the host's own idle.
  virtual void doIdleStuff();
  bool onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) override;
  // The older requests this generation's hosts may still send: draw the area again, a press at
  // (x, y) whose buttons the control reads itself, a key by its character.
  void draw(ERect* area) override;
  VstInt32 mouse(VstInt32 x, VstInt32 y) override;
  VstInt32 key(VstInt32 keyCode) override;
  static long getKnobMode() { return currentKnobMode(); }

  virtual void beginEdit(long index);
  virtual void endEdit(long index);
  CFrame* getFrame() const { return frame; }

 protected:
  CFrame* frame = nullptr;

 private:
  bool inIdle = false;
  bool inIdleStuff = false;
};
