/*
 * Copies one preset's data out of a BankView, as a fixed-size record or as a terminated name.
 */
#include "presets/bankview.h"

namespace qrv {

void writeRecord(const BankView& bank, int preset, unsigned char* at) {
  PresetNameBytes name;
  bank.getName(preset, name);
  std::memcpy(at + kRecordNameAt, name, sizeof name);
  for (int i = 0; i < kNumSoundParams; ++i) {
    const float v = bank.getValue(preset, i);
    // Copied bytewise, so `at` needs no float alignment. Value 2 lands at offset 24 + 8 = 32.
    std::memcpy(at + kRecordValuesAt + 4 * static_cast<std::size_t>(i), &v, 4);
  }
}

void readName(const BankView& bank, int preset, char* text) {
  PresetNameBytes name;
  bank.getName(preset, name);
  std::memcpy(text, name, sizeof name);
  // A 24-character name carries no terminator of its own, so text needs 25 bytes.
  text[kPresetNameLen] = 0;
}

}  // namespace qrv
