// What a frame needs from the editor that owns it.
#pragma once

class CFrame;

class VSTGUIEditorInterface {
 public:
  virtual ~VSTGUIEditorInterface() = default;

  virtual void doIdleStuff() {}
  virtual long getKnobMode() const { return -1; }
  // The begin and end of a control's edit gesture for a parameter index.
  virtual void beginEdit(long /*index*/) {}
  virtual void endEdit(long /*index*/) {}
  virtual CFrame* getFrame() const { return frame; }

 protected:
  VSTGUIEditorInterface() = default;

  CFrame* frame = nullptr;
};
