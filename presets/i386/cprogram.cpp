/*
 * Keeps one preset's name and values within bounds: the whole name buffer is zeroed before each
 * copy, so a shorter name leaves nothing of the longer one before it, and indexes are checked
 * before the value array is touched.
 */
#include "presets/i386/cprogram.h"

#include <cstring>

// clang-format off
const float qrv::programDefaults[kNumSoundParams] = {
    0.5f, 0.5f, 0.5f, 0.f,   0.f,   0.f, 1.f,  0.f,  0.f, 0.f, 0.5f, 0.5f,
    1.f,  0.5f, 0.f,  1.f,   0.f,   0.5f, 0.5f, 0.f, 0.f, 0.f, 0.f,  0.f,
    0.f,  0.f,  0.f,  0.f,   0.f,   0.f, 0.67f, 0.67f, 0.f, 0.f, 0.f, 0.4f,
    0.4f, 0.f,  0.f,  0.f,   0.5f,  0.f, 0.f,  0.f,  0.f, 1.f, 0.f,  0.5f};
// clang-format on

CProgram::CProgram() {
  setName("init");
  for (int i = 0; i < qrv::kNumSoundParams; ++i) values[i] = qrv::programDefaults[i];
}

void CProgram::setName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (!text) return;
  // The count stops at 24, one short of the buffer, so the last byte stays zero and ends the name.
  std::size_t n = 0;
  while (n < qrv::kPresetNameLen && text[n] != 0) ++n;
  std::memcpy(name, text, n);
}

void CProgram::getName(char* text) { std::memcpy(text, name, sizeof name); }

void CProgram::setParam(long index, float value) {
  if (index < 0 || index >= qrv::kNumSoundParams) return;
  // NaN would pass both comparisons and break the 0..1 promise every reader relies on.
  if (!(value >= 0.f)) value = 0.f;
  if (value > 1.f) value = 1.f;
  values[index] = value;
}

float CProgram::getParam(long index) {
  if (index < 0 || index >= qrv::kNumSoundParams) return -1.f;
  return values[index];
}
