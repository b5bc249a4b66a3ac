// The preset bank as the file images, the stored defaults and the host chunk see it: 61
// presets, each a 24-byte name and the 48 values of the sound parameters, and which one is
// current. Each store provides one over its own records: the 64-bit store over its
// presetstruct array (values kept as given), the 32-bit store over its CProgram objects
// (values held to 0..1 as they are set). The readers and writers of the images go through
// this view only, so both stores serve the same byte layouts.
#pragma once

#include <cstddef>
#include <cstring>

namespace qrv {

constexpr int kNumSoundParams = 48;
constexpr int kNumParams = 96;  // 48 sound parameters, then one MIDI assignment each
constexpr int kNumPresets = 61;
constexpr int kPresetNameLen = 24;

// A name field: 24 bytes by the 24-character rule (a shorter name NUL-padded, one of 24
// characters without terminator).
using PresetNameBytes = char[kPresetNameLen];

class BankView {
 public:
  virtual ~BankView() = default;

  // The current preset, 0 to 60.
  virtual long currentPreset() const = 0;
  // Preset numbers outside 0..60 and parameter numbers outside 0..47 read as empty or 0 and
  // write nothing. Values may be read and written from several threads at once: each access
  // is one atomic word.
  virtual void getName(int preset, PresetNameBytes& bytes) const = 0;
  // Stores a name field; a store whose names are terminated texts takes the bytes up to the
  // first NUL.
  virtual void setName(int preset, const PresetNameBytes& bytes) = 0;
  virtual float getValue(int preset, int param) const = 0;
  // A store may hold the value to its own range (the 32-bit store clamps to 0..1).
  virtual void setValue(int preset, int param, float value) = 0;
};

// The 216-byte record of one preset in the images and the chunk: the name field, then the 48
// values as 32-bit floats in this machine's byte order.
constexpr std::size_t kRecordNameAt = 0;
constexpr std::size_t kRecordValuesAt = kPresetNameLen;
constexpr std::size_t kRecordSize = kRecordValuesAt + 4 * kNumSoundParams;
static_assert(kRecordSize == 216);

// A float of a record or image as it lies there, in this machine's byte order.
inline float recordFloat(const unsigned char* at) {
  float f;
  std::memcpy(&f, at, 4);
  return f;
}

// Writes preset p's record at `at` (216 bytes).
void writeRecord(const BankView& bank, int preset, unsigned char* at);
// A terminated copy of preset p's name (room kPresetNameLen + 1).
void readName(const BankView& bank, int preset, char* text);
// Stores the record at `at` into preset p: the name bytes as they are, each value as
// `value(bytes)` makes it from its four bytes.
template <typename ValueReader>
void readRecord(BankView& bank, int preset, const unsigned char* at, ValueReader value) {
  PresetNameBytes name;
  std::memcpy(name, at + kRecordNameAt, sizeof name);
  bank.setName(preset, name);
  for (int i = 0; i < kNumSoundParams; ++i)
    bank.setValue(preset, i, value(at + kRecordValuesAt + 4 * static_cast<std::size_t>(i)));
}

}  // namespace qrv
