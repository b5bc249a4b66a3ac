/*
 * Checks the numbers an effect hands out for showing a tag: a digit value, a decimal point code, a
 * sign flag, a display mode and a note fraction. A table pairs a tag and the settings to apply
 * with the cells expected afterwards. For a row the loop builds a fresh effect, may send a tempo
 * and an earlier query, and then asks for the tag into the same cells. Sharing the cells matters,
 * because some tags leave part of them unwritten and those leftovers belong to the expected
 * result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/texts/texts_fixture.h"

namespace {

using namespace qrv;
using textstest::makeEffect;
using textstest::Settings;
using textstest::step;

// No row expects -7, so a number cell that was not written stands out. displayMode starts at 0,
// and the rows rely on it: a note tag gives point code 1 when it finds mode 0 there, but 0 when a
// balance has left mode 2.
struct Cells {
  long lcdValue = -7, pointCode = -7;
  bool isSigned = false;
  long displayMode = 0, noteNum = -7, noteDen = -7;
};

void query(QRV& e, long tag, Cells& c) {
  e.getDisplayValue(&c.lcdValue, &c.pointCode, tag, &c.isSigned, &c.displayMode, &c.noteNum,
                    &c.noteDen);
}

// For plain numbers pointCode counts the digits before the decimal point, with 0 for no point:
// 1204 with 2 is 12.04, -6021 with 1 is -6.021. A balance packs two percentages, the first times
// 100 plus the second, so a mix of 0.25 gives 75 * 100 + 25 = 7525 in mode 2. Its ends have modes
// of their own: 1.f gives 100 in mode 1, 0.f gives 1000 in mode 3.
struct ReadoutCase {
  long tag;
  Settings settings;
  long lcdValue, pointCode;
  // Empty: the cell keeps the value it had before any query.
  std::optional<bool> isSigned;
  // A row with an earlier query has to spell out what that query leaves behind, because an empty
  // field is compared with the value from before both queries.
  std::optional<long> displayMode, noteNum, noteDen;
  std::optional<long> before = {};  // a tag queried first, into the same cells
  std::optional<float> tempo = {};  // setTempo before the queries
};

TEST(Readout, EncodesEveryKindOfTag) {
  const auto none = std::nullopt;
  // clang-format off
  const ReadoutCase cases[] = {
      // Balances.
      {kMainMix, {{kMainMix, 0.5f}}, 5050, 0, false, 2, none, none},
      {kMainMix, {{kMainMix, 0.25f}}, 7525, 0, false, 2, none, none},
      {kMainMix, {{kMainMix, 1.f}}, 100, 0, false, 1, none, none},
      {kMainMix, {{kMainMix, 0.f}}, 1000, 0, false, 3, none, none},
      {kDlyLFbPan, {{kDlyLFbPan, 0.99f}}, 199, 0, false, 2, none, none},
      {kDlyRFbPan, {{kDlyRFbPan, 0.995f}}, 100, 0, false, 1, none, none},
      {kModSource, {{kModSource, 0.005f}}, 1000, 0, false, 3, none, none},
      // Decibels and their floor of 10^-4.9.
      {kMainIn, {{kMainIn, 0.5f}}, 0, 1, true, 0, none, none},
      {kMainIn, {{kMainIn, 1.f}}, 1204, 2, true, 0, none, none},
      {kMainIn, {{kMainIn, 0.f}}, -1000, 3, true, 0, none, none},
      {kMainOut, {{kMainIn, 0.5f}, {kMainOut, 1.f}}, 1204, 2, true, 0, none, none},
      {kDlyLFb, {{kDlyLFb, 0.5f}}, -6021, 1, true, 0, none, none},
      {kDlyRFb, {{kDlyRFb, 1.3e-5f}}, -9772, 2, true, 0, none, none},
      {kDlyRFb, {{kDlyRFb, 1.25e-5f}}, -1000, 3, true, 0, none, none},
      {kDrvGain, {{kDrvGain, 1.f}}, 2408, 2, true, 0, none, none},
      // Plain numbers, one per decade rule.
      {kModLfoRate, {{kModLfoMode, step(0, 2)}, {kModLfoRate, 1.f}}, 1500, 2, false, 0, none, none},
      {kModLfoOffset, {{kModLfoOffset, 0.f}}, -9000, 2, true, 0, none, none},
      {kModLfoOffset, {{kModLfoOffset, 1.f}}, 9000, 2, true, 0, none, none},
      {kFltMod, {{kFltMod, 0.f}}, -1000, 3, true, 0, none, none},
      {kFltCutoff, {{kFltCutoff, 1.f}}, 1600, 2, false, 0, none, none},
      {kFltRes, {{kFltRes, 0.5f}}, 5000, 1, false, 0, none, none},
      {kFltRes, {{kFltRes, 0.99996f}}, 10000, 1, false, 0, none, none},
      {kVcoManual, {{kVcoManual, 1.f}}, 2000, 1, false, 0, none, none},
      {kVcoMod, {{kVcoMod, 1.f}}, 1000, 3, true, 0, none, none},
      {kModEnvSpeed, {{kModEnvSpeed, 1.f}}, 1000, 0, false, 0, none, none},
      {kDlyLTime, {{kDlyLMode, step(0, 2)}, {kDlyLRange, step(1, 3)}, {kDlyLTime, 1.f}}, 1000, 0,
       false, 0, none, none},
      {kDlyRTime, {{kDlyRMode, step(0, 2)}, {kDlyRRange, step(1, 3)}, {kDlyRTime, 0.25f}}, 2500, 3,
       false, 0, none, none},
      {kRvbDamp, {{kRvbDamp, 0.5f}}, 5000, 2, false, 0, none, none},
      {kRvbAmt, {{kRvbAmt, 1.f}}, 1000, 3, false, 0, none, none},
      {kModSens, {{kModSens, 1.f}}, 1000, 2, false, 0, none, none},
      {49, {}, 1200, 3, false, 0, none, none},
      {49, {}, 4000, 3, false, 0, none, none, none, 1.f},
      // Note values, and what an earlier balance or number left in the cells.
      {kDlyLNum, {{kDlyLNum, 1.f}, {kDlyLDen, 1.f}}, 0, 1, none, none, 9, 96},
      {kDlyLNum, {{kMainMix, 0.5f}, {kDlyLNum, 1.f}, {kDlyLDen, 1.f}}, 0, 0, false, 2, 9, 96,
       kMainMix},
      {kDlyLNum, {{kMainIn, 0.5f}, {kDlyLNum, 1.f}, {kDlyLDen, 1.f}}, 0, 1, true, 0, 9, 96,
       kMainIn},
      {kDlyLDen, {{kDlyLNum, 0.f}, {kDlyLDen, step(3, 13)}}, 0, 1, none, none, 1, 4},
      {kDlyRDen, {{kDlyRNum, step(1, 5)}, {kDlyRDen, step(6, 13)}}, 0, 1, none, none, 3, 12},
      {kModLfoNum, {{kModLfoNum, step(2, 5)}, {kModLfoDen, step(5, 13)}}, 0, 1, none, none, 3, 8},
      {kModLfoDen, {{kModLfoNum, 1.f}, {kModLfoDen, 0.f}}, 0, 1, none, none, 8, 1},
      // Tags without a number of their own.
      {kDlyLFbInv, {{kDlyLFbInv, 1.f}}, 0, 1, none, none, none, none},
      {48, {{kModSource, 0.f}}, 0, 0, false, 3, none, none, kModSource},
      {50, {}, 0, 1, none, none, none, none},
      {-1, {}, 0, 1, none, none, none, none},
      {1000, {}, 0, 1, none, none, none, none},
  };
  // clang-format on
  for (const ReadoutCase& c : cases) {
    // Twice, so that a cell a tag must write is told apart from one it leaves alone.
    for (bool signedBefore : {false, true}) {
      // A bool has no spare value like -7 to mark it as unwritten, so both starting values are
      // tried.
      Cells prefill;
      prefill.isSigned = signedBefore;
      auto e = makeEffect(c.settings);
      if (c.tempo) e->setTempo(*c.tempo);
      // A copy, because the checks below still need the starting values for the fields a row
      // leaves empty.
      Cells cells = prefill;
      if (c.before) query(*e, *c.before, cells);
      query(*e, c.tag, cells);
      SCOPED_TRACE(testing::Message() << "tag " << c.tag << ", isSigned before " << signedBefore);
      EXPECT_EQ(cells.lcdValue, c.lcdValue);
      EXPECT_EQ(cells.pointCode, c.pointCode);
      EXPECT_EQ(cells.isSigned, c.isSigned.value_or(prefill.isSigned));
      EXPECT_EQ(cells.displayMode, c.displayMode.value_or(prefill.displayMode));
      EXPECT_EQ(cells.noteNum, c.noteNum.value_or(prefill.noteNum));
      EXPECT_EQ(cells.noteDen, c.noteDen.value_or(prefill.noteDen));
    }
  }
}

}  // namespace
