// One preset as the 64-bit store keeps it in memory, in the same 216-byte layout as its record
// in the host chunk and in files: 24 name bytes and the 48 normalised values, no padding.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>

#include "presets/bankview.h"
#include "util/relaxed.h"

namespace qrv {

struct presetstruct {
  char name[kPresetNameLen];
  float value[kNumSoundParams];
};
static_assert(sizeof(presetstruct) == kRecordSize);
static_assert(offsetof(presetstruct, value) == kRecordValuesAt);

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

// The bank view of the 64-bit store: its records, values kept exactly as given.
class PresetBank final : public BankView {
 public:
  PresetBank(presetstruct* records, const Relaxed<long>& current)
      : records(records), current(current) {}
  long currentPreset() const override { return current.load(); }
  void getName(int preset, PresetNameBytes& bytes) const override;
  void setName(int preset, const PresetNameBytes& bytes) override;
  float getValue(int preset, int param) const override;
  void setValue(int preset, int param, float value) override;

 private:
  presetstruct* records;
  const Relaxed<long>& current;
};

}  // namespace qrv
