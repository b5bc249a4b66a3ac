// What the 32-bit file readers write into when fuzzed: a bank that holds values as the 32-bit
// store does and a controller map, with the invariants every reader must keep whatever it
// reads: values within 0..1, names of at most 24 characters, controllers inside their table.
#pragma once

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "presets/i386/presetfiles.h"

namespace qrv::fuzz {

class HeldBank final : public BankView {
 public:
  long currentPreset() const override { return 0; }
  void getName(int p, PresetNameBytes& bytes) const override {
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, names[static_cast<std::size_t>(p)].data(),
                names[static_cast<std::size_t>(p)].size());
  }
  void setName(int p, const PresetNameBytes& bytes) override {
    names[static_cast<std::size_t>(p)] = std::string(bytes, strnlen(bytes, sizeof bytes));
  }
  float getValue(int p, int i) const override {
    return values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
  }
  void setValue(int p, int i, float v) override {
    values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = !(v >= 0.f) ? 0.f
                                                                       : v > 1.f   ? 1.f
                                                                                   : v;
  }
  void check() const {
    for (const std::string& n : names)
      if (n.size() > kPresetNameLen) std::abort();
    for (const auto& row : values)
      for (float v : row)
        if (!(v >= 0.f && v <= 1.f)) std::abort();
  }

  std::array<std::string, kNumPresets> names;
  std::array<std::array<float, kNumSoundParams>, kNumPresets> values{};
};

class HeldMap final : public files32::ControllerMap {
 public:
  HeldMap() { cc.fill(999); }
  long getMidiCC(int param) override { return cc.at(static_cast<std::size_t>(param)); }
  void attachMidi(int param, int c) override {
    if (c < 0 || c > 127) std::abort();
    cc.at(static_cast<std::size_t>(param)) = c;
  }
  void detachMidiParam(int param) override { cc.at(static_cast<std::size_t>(param)) = 999; }
  long getPresetNo() override { return 0; }
  void setPresetNo(long n) override {
    if (n < 0 || n >= kNumPresets) std::abort();
  }
  void check() const {
    for (long c : cc)
      if (c != 999 && (c < 0 || c > 127)) std::abort();
  }
  std::array<long, kNumSoundParams> cc{};
};

}  // namespace qrv::fuzz
