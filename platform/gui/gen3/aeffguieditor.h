// The 3.x editor binding: an AEffEditor that holds the frame, answers the editor rectangle,
// passes edit brackets to the host, and keeps everything going while a control holds the
// interface thread: doIdleStuff pumps the frame's events, fires due timers, draws what changed
// and gives the host its idle. A host idle arriving meanwhile does not start anything new.
#pragma once

#include <cstdint>

#include "platform/gui/gen3/cframe.h"
#include "platform/vst/audioeffect.h"

class AEffGUIEditor : public AEffEditor {
 public:
  // Registers the editor with the effect.
  explicit AEffGUIEditor(AudioEffect* effect);
  ~AEffGUIEditor() override;

  virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}

  bool getRect(ERect** rect) override;
  bool open(void* ptr) override;
  // Deletes a frame left open, and forgets the host's window.
  void close() override;
  bool isOpen() override { return frame != nullptr; }
  // The host's editor idle: events, timers, drawing. Ignored while it already runs.
  void idle() override;
  // The same from inside a control's mouse loop, then the host's own idle.
  virtual void doIdleStuff();
  bool onKeyDown(VstInt32 character, VstInt32 virtualKey, VstInt32 modifiers) override;
  bool setKnobMode(VstInt32 mode) override;
  // The knob mode is process-wide (circular until a host or an editor sets it).
  static long getKnobMode() { return knobMode; }

  virtual void beginEdit(long index);
  virtual void endEdit(long index);
  CFrame* getFrame() const { return frame; }
  // Milliseconds of a monotonic clock.
  virtual std::uint32_t getTicks();

 protected:
  ERect rect{};
  CFrame* frame = nullptr;

 private:
  bool inIdle = false;
  bool inIdleStuff = false;
  static long knobMode;
};
