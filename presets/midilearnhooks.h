// What the controller map asks of an editor: to show that learn or forget has ended. Both
// stores' editor interfaces include it; calls may run on the thread that delivers MIDI.
#pragma once

class CMidiLearnHooks {
 public:
  virtual ~CMidiLearnHooks() = default;
  virtual void endLearn() = 0;
  virtual void endCancel() = 0;
};
