// One preset of the 32-bit store as an object: a terminated name of at most 24 characters and
// the 48 values of the sound parameters, each held to 0..1 as it is stored.
#pragma once

#include "presets/bankview.h"
#include "util/relaxed.h"

namespace qrv {
// The values every CProgram starts with, parameters 0 to 47.
extern const float programDefaults[kNumSoundParams];
}  // namespace qrv

class CProgram {
 public:
  CProgram();  // named "init", with programDefaults
  virtual ~CProgram() = default;

  // Clears the name and keeps at most 24 characters of text.
  virtual void setName(const char* text);
  // Copies the name and its terminator into text (room for 25 bytes).
  virtual void getName(char* text);
  // Indexes outside 0..47 are ignored; values are held to 0..1, and NaN stored as 0.
  virtual void setParam(long index, float value);
  // The stored value; -1 outside 0..47.
  virtual float getParam(long index);

 private:
  char name[qrv::kPresetNameLen + 1] = {};
  // Automation, MIDI and the editor write values on their own threads.
  qrv::Relaxed<float> values[qrv::kNumSoundParams];
};
