// What the effect asks of its editor. Calls come from any thread (user interface, host
// automation, MIDI delivery, and for setTempo the audio thread); the editor only stores values
// there and draws them at its next idle. Every call is skipped while the effect has no editor.
#pragma once

class QRVEditorHooks {
 public:
  virtual ~QRVEditorHooks() = default;
  virtual void setParameter(int index, float value) = 0;  // moves the matching control
  virtual void setTempo(float tempoNorm) = 0;             // moves the tempo strip
  virtual void unLink() = 0;
  virtual void doLink() = 0;
};
