// The record codec over the bank view: the same 216 bytes from a store that keeps values as
// given and from one that holds them to 0..1 with terminated names.
#include "presets/bankview.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "effect/qrv.h"

namespace {

using qrv::kNumPresets;
using qrv::kNumSoundParams;
using qrv::kRecordSize;

// A store shaped like the 32-bit one: terminated names, values clamped when set.
class ClampingBank final : public qrv::BankView {
 public:
  long currentPreset() const override { return current; }
  void getName(int p, qrv::PresetNameBytes& bytes) const override {
    std::memset(bytes, 0, sizeof bytes);
    // Here bytes is a reference to an array, so sizeof gives the size of the whole array. A name
    // that fills it is copied without a terminator.
    std::strncpy(bytes, names[static_cast<std::size_t>(p)].c_str(), sizeof bytes);
  }
  void setName(int p, const qrv::PresetNameBytes& bytes) override {
    // strnlen stops at the end of the array, so a name without a terminator is not read past its
    // last byte.
    names[static_cast<std::size_t>(p)] = std::string(bytes, strnlen(bytes, sizeof bytes));
  }
  float getValue(int p, int i) const override {
    return values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
  }
  void setValue(int p, int i, float v) override {
    // 1.25 is kept as 1 and -0.5 as 0; this is the difference from the effect's own store that the
    // second test relies on.
    values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = v < 0.f   ? 0.f
                                                                       : v > 1.f ? 1.f
                                                                                 : v;
  }
  long current = 0;
  std::array<std::string, kNumPresets> names;
  std::array<std::array<float, kNumSoundParams>, kNumPresets> values{};
};

// Builds a record by hand: up to 24 name bytes padded with zeros, then 48 floats. The last one
// starts at 24 + 4 * 47 = 212 and ends at 216.
std::array<unsigned char, kRecordSize> record(const std::string& name, float base) {
  std::array<unsigned char, kRecordSize> r{};
  std::memcpy(r.data(), name.data(), std::min<std::size_t>(name.size(), 24));
  for (int i = 0; i < kNumSoundParams; ++i) {
    // Steps of 1/256 are exact in a float, so the tests can compare with equality.
    const float v = base + static_cast<float>(i) / 256.f;
    std::memcpy(r.data() + 24 + 4 * i, &v, 4);
  }
  return r;
}

// Passed to readRecord to turn four bytes into a value. It must not limit anything, or the two
// stores would no longer differ for values above 1.
float asIs(const unsigned char* at) { return qrv::recordFloat(at); }

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

class BankViewTest : public ::testing::Test {
 protected:
  QRV effect{&hostCallback};
};

TEST_F(BankViewTest, BothStoresGiveBackTheRecordTheyWereGiven) {
  ClampingBank clamping;
  // The second name fills all 24 bytes and leaves no room for a terminator.
  for (const std::string& name : {std::string("Short"), std::string("Exactly twenty-four char")}) {
    const auto in = record(name, 0.25f);
    // The cast gives both list elements the same pointer type, which the braced list needs.
    for (qrv::BankView* bank : {&effect.bank(), static_cast<qrv::BankView*>(&clamping)}) {
      qrv::readRecord(*bank, 17, in.data(), asIs);
      std::array<unsigned char, kRecordSize> out{};
      qrv::writeRecord(*bank, 17, out.data());
      // Compares the zero padding after a short name too. The values run from 0.25 to about 0.43,
      // so clamping alters none.
      EXPECT_EQ(out, in) << name;
      char text[25];
      qrv::readName(*bank, 17, text);
      EXPECT_EQ(std::string(text), name.substr(0, 24));
    }
  }
}

TEST_F(BankViewTest, TheStoresDifferOnlyInWhatTheyKeepOfAValue) {
  ClampingBank clamping;
  const auto in = record("Wide", 1.25f);  // every value above 1
  qrv::readRecord(effect.bank(), 3, in.data(), asIs);
  qrv::readRecord(clamping, 3, in.data(), asIs);
  for (int i = 0; i < kNumSoundParams; ++i) {
    EXPECT_EQ(effect.bank().getValue(3, i), 1.25f + static_cast<float>(i) / 256.f);
    EXPECT_EQ(clamping.getValue(3, i), 1.f);
  }
}

TEST_F(BankViewTest, OutsideTheBankNothingIsReadOrWritten) {
  qrv::BankView& bank = effect.bank();
  // One step beyond each end of the preset and parameter ranges.
  for (const auto& [p, i] : {std::pair{-1, 0}, {61, 0}, {0, -1}, {0, 48}}) {
    bank.setValue(p, i, 0.75f);
    EXPECT_EQ(bank.getValue(p, i), 0.f) << p << " " << i;
  }
  qrv::PresetNameBytes name;
  // Filled with a visible character so that the zeros checked below must have been written by
  // getName.
  std::memset(name, 'x', sizeof name);
  bank.setName(61, name);
  bank.getName(-1, name);
  for (char c : name) EXPECT_EQ(c, 0);
  effect.setPresetNo(9);
  EXPECT_EQ(bank.currentPreset(), 9);
}

}  // namespace
