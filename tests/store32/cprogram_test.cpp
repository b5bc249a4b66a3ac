// One preset object of the 32-bit store: its starting values, its name rule and its clamp.
#include "presets/i386/cprogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(CProgram, StartsAsInitWithTheDefaultTable) {
  CProgram program;
  char name[25];
  program.getName(name);
  EXPECT_STREQ(name, "init");
  // These are literal values, so an unintended edit of programDefaults fails here. The loop below
  // compares with that same table and would follow such an edit.
  struct Spot {
    int index;
    float value;
  };
  for (Spot s : {Spot{0, 0.5f}, Spot{3, 0.f}, Spot{6, 1.f}, Spot{12, 1.f}, Spot{15, 1.f},
                 Spot{30, 0.67f}, Spot{31, 0.67f}, Spot{35, 0.4f}, Spot{36, 0.4f}, Spot{40, 0.5f},
                 Spot{45, 1.f}, Spot{46, 0.f}, Spot{47, 0.5f}})
    EXPECT_EQ(program.getParam(s.index), s.value) << s.index;
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    EXPECT_EQ(program.getParam(i), qrv::programDefaults[i]) << i;
}

struct NameCase {
  std::string given, kept;
};

class CProgramName : public ::testing::TestWithParam<NameCase> {};

// At most 24 characters, always terminated, nothing of a longer earlier name left behind.
TEST_P(CProgramName, KeepsAtMost24CharactersTerminated) {
  CProgram program;
  // Fills the whole field first. If the second setName copied just its own characters, the rest of
  // this name would show up behind a shorter one.
  program.setName("a name that is long enough to fill the field");
  program.setName(GetParam().given.c_str());
  char out[26];
  std::memset(out, 'x', sizeof out);
  program.getName(out);
  EXPECT_EQ(std::string(out), GetParam().kept);
  EXPECT_EQ(out[25], 'x');  // 25 bytes written, no more
  // The tail must be zero and not merely unused: for "Dub" that covers out[3] to out[24].
  for (std::size_t i = GetParam().kept.size(); i < 25; ++i) EXPECT_EQ(out[i], 0) << i;
}

// The third name has exactly 24 characters and stays whole. The last one is cut after its 24th,
// inside the word "preset".
INSTANTIATE_TEST_SUITE_P(
    Names, CProgramName,
    ::testing::Values(NameCase{"", ""}, NameCase{"Dub", "Dub"},
                      NameCase{"exactly twenty-four char", "exactly twenty-four char"},
                      NameCase{"thirty characters of preset n", "thirty characters of pre"}));

struct ValueCase {
  float given, kept;
};

class CProgramValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CProgramValue, IsHeldToZeroToOne) {
  CProgram program;
  program.setParam(7, GetParam().given);
  EXPECT_EQ(program.getParam(7), GetParam().kept);
}

// NaN compares false with both bounds, so a clamp that tests just for below 0 and above 1 would
// let it through. The last row demands 0 for it.
constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(Values, CProgramValue,
                         ::testing::Values(ValueCase{-0.5f, 0.f}, ValueCase{0.f, 0.f},
                                           ValueCase{0.3f, 0.3f}, ValueCase{1.f, 1.f},
                                           ValueCase{1.5f, 1.f}, ValueCase{kInf, 1.f},
                                           ValueCase{-kInf, 0.f}, ValueCase{std::nanf(""), 0.f}));

// A reading of -1 cannot be mistaken for a stored value, since those are held to 0..1. Index 48 is
// the first one past the values.
TEST(CProgram, IndexesOutsideTheValuesReadMinusOneAndWriteNothing) {
  CProgram program;
  for (long index : {-1L, 48L, 96L, -1000L}) {
    program.setParam(index, 0.25f);
    EXPECT_EQ(program.getParam(index), -1.f) << index;
  }
  // Shows that no rejected write landed on a real value, for instance -1 on the first or 48 on the
  // last.
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    EXPECT_EQ(program.getParam(i), qrv::programDefaults[i]) << i;
}

}  // namespace
