// One preset as it sits in memory, in the host chunk and in files: 24 name bytes and the 48
// normalised values of the sound parameters, 216 bytes with no padding.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>

namespace qrv {

constexpr int kNumSoundParams = 48;
constexpr int kNumParams = 96;  // 48 sound parameters, then one MIDI assignment each
constexpr int kNumPresets = 61;
constexpr int kPresetNameLen = 24;

struct presetstruct {
  char name[kPresetNameLen];
  float value[kNumSoundParams];
};
static_assert(sizeof(presetstruct) == 216);
static_assert(offsetof(presetstruct, value) == 24);

// Values are written by automation, MIDI and the editor on their own threads; these keep each
// access a defined single-word atomic without changing the record's byte layout.
inline float loadValue(const float& v) {
  return std::atomic_ref<float>(const_cast<float&>(v)).load(std::memory_order_relaxed);
}
inline void storeValue(float& v, float x) {
  std::atomic_ref<float>(v).store(x, std::memory_order_relaxed);
}

// The 24-character rule: a name of 24 or more characters is cut to 24 and stored without a
// terminator; a shorter one is NUL-padded.
inline void storePresetName(presetstruct& p, const char* text) {
  std::memset(p.name, 0, sizeof p.name);
  std::size_t n = 0;
  while (n < sizeof p.name && text[n] != 0) ++n;
  std::memcpy(p.name, text, n);
}

// Copies the name into out (room for 25 bytes) and terminates it.
inline void readPresetName(const presetstruct& p, char* out) {
  std::memcpy(out, p.name, sizeof p.name);
  out[sizeof p.name] = 0;
}

}  // namespace qrv
