// The 32-bit preset store as the effect carries it: program calls, a preset selection as the
// host sees it, the computed assignment parameters, and the default controller map in the
// "param000".."param047" preferences keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effect/params.h"
#include "effect/qrv.h"
#include "host/eventlist.h"
#include "host/testhost.h"
#include "platform/prefs/preferences.h"
#include "presets/defaultsstore.h"
#include "presets/factorypresets.h"
#include "tests/common/temphome.h"

namespace {

using qrv::host::HostEvent;
using qrv::host::TestHost;

constexpr int kFactoryControllers[qrv::kNumSoundParams] = {
    20, 22, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31,  41,  44,  45,  46,
    47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59,  60,  61,  62,  63,
    75, 76, 77, 78, 79, 85, 86, 87, 88, 89, 90, 102, 103, 104, 105, 106};

std::string key(int param) {
  char text[16];
  std::snprintf(text, sizeof text, "param%03d", param);
  return text;
}

float assignment(long cc) { return (static_cast<float>(cc) + 0.5f) / 129.f; }

// Records what the store tells its editor.
class BarRecorder : public AEffEditor, public PresetBarHooks {
 public:
  void endLearn() override { ++learnEnds; }
  void endCancel() override { ++cancelEnds; }
  void presetNameChg(long preset, const char* name) override {
    renamed = preset;
    shown = name;
  }
  int learnEnds = 0, cancelEnds = 0;
  long renamed = -1;
  std::string shown;
};

class Store32 : public ::testing::Test {
 protected:
  void SetUp() override { host.setNoTimeInfo(); }
  void TearDown() override {
    if (effect) host.detach(effect->getAeffect());
  }
  QRV& make() {
    effect = qrv::host::createAttached<QRV>(host);
    return *effect;
  }
  qrv::prefs::Preferences preferences() {
    return qrv::prefs::Preferences(qrv::kPreferencesIdentifier);
  }
  void store(const std::string& k, std::optional<std::int64_t> number,
             std::optional<std::string> text = std::nullopt) {
    qrv::prefs::Preferences p(qrv::kPreferencesIdentifier);
    if (number) p.setInteger(k, *number);
    if (text) p.setString(k, *text);
    ASSERT_TRUE(p.synchronize());
  }
  std::string presetName(QRV& e, int n) {
    char text[64] = {};
    if (!e.getProgramNameIndexed(0, n, text)) return "<none>";
    return text;
  }

  qrv::test::TempHome home{"qrv-store32"};
  TestHost host;
  std::unique_ptr<QRV> effect;
};

TEST_F(Store32, PresentsOneProgramOfNinetySixParametersAndNoChunk) {
  QRV& e = make();
  EXPECT_EQ(e.getAeffect()->numParams, 96);
  EXPECT_EQ(e.getAeffect()->numPrograms, 1);
  EXPECT_FALSE(e.getAeffect()->flags & effFlagsProgramChunks);
  void* data = nullptr;
  EXPECT_EQ(e.dispatcher(effGetChunk, 0, 0, &data, 0.f), 0);
  EXPECT_EQ(e.dispatcher(effCopyProgram, 0, 0, nullptr, 0.f), 0);
  EXPECT_FALSE(e.copyProgram(3));
  EXPECT_EQ(e.getProgram(), 0);
  e.setProgram(7);
  EXPECT_EQ(e.getProgram(), 0);
}

TEST_F(Store32, NamesThePresetsWithPresetZeroAsInit) {
  QRV& e = make();
  EXPECT_EQ(presetName(e, 0), "*Init");
  for (int n = 1; n < qrv::kNumPresets; ++n)
    EXPECT_EQ(presetName(e, n), std::string(qrv::factoryPresetName(n)).substr(0, 24)) << n;
  EXPECT_EQ(presetName(e, 61), "<none>");
  EXPECT_EQ(presetName(e, -1), "<none>");
  char text[32] = {};
  EXPECT_TRUE(e.getProgramNameIndexed(5, 0, text));  // the category is not looked at
  EXPECT_STREQ(text, "*Init");
}

TEST_F(Store32, FactoryValuesFillThePresets) {
  QRV& e = make();
  for (int n = 0; n < qrv::kNumPresets; ++n)
    for (int i = 0; i < qrv::kNumSoundParams; ++i)
      ASSERT_EQ(e.programs[n].getParam(i), qrv::factoryPresetRow(n)[static_cast<std::size_t>(i)])
          << n << " " << i;
}

// Construction tells the host nothing; a selection reports every value as a whole edit
// gesture (the value the effect reports, then the value handed in), then one display update.
TEST_F(Store32, PresetSelectionReportsEachValueAsAnEditGesture) {
  QRV& e = make();
  EXPECT_TRUE(host.events().empty());
  host.clearEvents();
  e.setPresetNo(3);
  std::vector<HostEvent> expected;
  for (int i = 0; i < qrv::kNumSoundParams; ++i) {
    const float v = qrv::factoryPresetRow(3)[static_cast<std::size_t>(i)];
    expected.push_back(HostEvent::beginEdit(i));
    expected.push_back(HostEvent::automate(i, e.getParameter(i)));
    expected.push_back(HostEvent::automate(i, v));
    expected.push_back(HostEvent::endEdit(i));
  }
  expected.push_back(HostEvent::updateDisplay());
  EXPECT_EQ(host.events(), expected);
  EXPECT_EQ(e.getPresetNo(), 3);
  // Both delays are in note mode there: the effect keeps its time values, so it reports
  // another value for them than the preset holds.
  EXPECT_NE(e.getParameter(qrv::kDlyLTime), qrv::factoryPresetRow(3)[qrv::kDlyLTime]);
}

// Applying a preset neither rewrites it nor serves a forget in progress.
TEST_F(Store32, SelectionLeavesThePresetAndForgetAlone) {
  QRV& e = make();
  e.beginCancel();
  e.setPresetNo(7);
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    EXPECT_EQ(e.programs[7].getParam(i), qrv::factoryPresetRow(7)[static_cast<std::size_t>(i)]);
  for (int i = 0; i < qrv::kNumSoundParams; ++i) EXPECT_EQ(e.getMidiCC(i), kFactoryControllers[i]);
  e.setParameter(2, 0.5f);  // the next hand-made change is forgotten
  EXPECT_EQ(e.getMidiCC(2), qrv::kNoController);
}

TEST_F(Store32, SoundValuesAreHeldToZeroToOneInThePreset) {
  QRV& e = make();
  e.setParameter(qrv::kMainIn, 1.5f);
  e.setParameter(qrv::kMainOut, -2.f);
  EXPECT_EQ(e.programs[0].getParam(qrv::kMainIn), 1.f);
  EXPECT_EQ(e.programs[0].getParam(qrv::kMainOut), 0.f);
}

// Parameters 48 to 95 are read from the map: 1.0 for none, (c + 0.5) / 129 for controller c.
TEST_F(Store32, AssignmentParametersAreComputedFromTheMap) {
  QRV& e = make();
  EXPECT_FLOAT_EQ(e.getParameter(53), assignment(25));
  e.setParameter(53, 0.9961f);  // step 128: none
  EXPECT_EQ(e.getMidiCC(5), qrv::kNoController);
  EXPECT_EQ(e.getParameter(53), 1.f);
  e.attachMidi(5, 20);
  EXPECT_FLOAT_EQ(e.getParameter(53), 20.5f / 129.f);
  EXPECT_EQ(e.getParameter(48), 1.f);  // Main In gave controller 20 up
  e.setParameter(53, 0.f);
  EXPECT_EQ(e.getMidiCC(5), 0);
  EXPECT_FLOAT_EQ(e.getParameter(53), assignment(0));
  EXPECT_EQ(e.getParameter(96), 0.f);
  EXPECT_EQ(e.getParameter(200), 0.f);
}

TEST_F(Store32, ControlChangesDriveAndLearnThroughTheMap) {
  QRV& e = make();
  qrv::host::EventList cc20({{0, 0xB3, 20, 127}});
  e.processEvents(cc20.get());
  EXPECT_EQ(e.getParameter(qrv::kMainIn), 1.f);
  auto* bar = new BarRecorder;
  e.setEditor(bar);
  e.beginLearn();
  e.setParameter(15, 0.2f);
  qrv::host::EventList cc7({{0, 0xB0, 7, 0}});
  e.processEvents(cc7.get());
  EXPECT_EQ(e.getMidiCC(15), 7);
  EXPECT_EQ(e.getParameter(15), 0.f);
  EXPECT_EQ(bar->learnEnds, 1);
}

TEST_F(Store32, RenamesCutToTwentyFourCharacters) {
  QRV& e = make();
  auto* bar = new BarRecorder;
  e.setEditor(bar);
  e.setPresetNo(4);
  char name[] = "a host name of thirty-one chars";
  e.dispatcher(effSetProgramName, 0, 0, name, 0.f);
  EXPECT_EQ(presetName(e, 4), "a host name of thirty-on");
  EXPECT_EQ(bar->renamed, 4);
  EXPECT_EQ(bar->shown, "a host name of thirty-on");
  host.clearEvents();
  e.setPresetName("the bar's own rename, also long");
  EXPECT_EQ(presetName(e, 4), "the bar's own rename, al");
  EXPECT_EQ(host.events(), std::vector<HostEvent>{HostEvent::updateDisplay()});
  char current[32] = {};
  e.getProgramName(current);
  EXPECT_STREQ(current, "the bar's own rename, al");
}

// A first start finds no keys: the factory map stays and all 48 keys are written.
TEST_F(Store32, FirstStartWritesAllFortyEightKeys) {
  make();
  auto p = preferences();
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    EXPECT_EQ(p.copyInteger(key(i)), kFactoryControllers[i]) << key(i);
  EXPECT_FALSE(p.copyInteger("param048"));
}

struct KeyCase {
  const char* what;
  std::optional<std::int64_t> number;
  std::optional<std::string> text;
  long controller;  // of parameter 9 afterwards
};

class StoredKey : public Store32, public ::testing::WithParamInterface<KeyCase> {};

// Every key present: each is read; anything but 0..127 as an integer leaves no controller.
TEST_P(StoredKey, DecidesTheControllerOfItsParameter) {
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    if (i != 9) store(key(i), kFactoryControllers[i]);
  store(key(9), GetParam().number, GetParam().text);
  const std::int64_t before = preferences().copyInteger(key(9)).value_or(-7);
  QRV& e = make();
  EXPECT_EQ(e.getMidiCC(9), GetParam().controller);
  EXPECT_EQ(e.getParameter(48 + 9),
            GetParam().controller == qrv::kNoController ? 1.f : assignment(GetParam().controller));
  // Complete: nothing was written back.
  EXPECT_EQ(preferences().copyInteger(key(9)).value_or(-7), before);
  // Controller 29, parameter 9's factory one, drives nothing unless it was given back.
  qrv::host::EventList cc29({{0, 0xB0, 29, 127}});
  const float was = e.getParameter(9);
  e.processEvents(cc29.get());
  EXPECT_EQ(e.getParameter(9), GetParam().controller == 29 ? 1.f : was);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoredKey,
    ::testing::Values(KeyCase{"factory", 29, std::nullopt, 29}, KeyCase{"zero", 0, std::nullopt, 0},
                      KeyCase{"top", 127, std::nullopt, 127},
                      KeyCase{"none", 999, std::nullopt, qrv::kNoController},
                      KeyCase{"200", 200, std::nullopt, qrv::kNoController},
                      KeyCase{"128", 128, std::nullopt, qrv::kNoController},
                      KeyCase{"negative", -1, std::nullopt, qrv::kNoController},
                      KeyCase{"huge", std::int64_t{1} << 40, std::nullopt, qrv::kNoController},
                      KeyCase{"string", std::nullopt, std::string("20"), qrv::kNoController}),
    [](const ::testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.what); });

// A stored controller taken by another parameter leaves that one's factory controller with it
// no more: no controller drives two parameters.
TEST_F(Store32, AStoredControllerIsTakenFromItsFactoryHolder) {
  store(key(5), 20);  // Main In's factory controller
  QRV& e = make();
  EXPECT_EQ(e.getMidiCC(5), 20);
  EXPECT_EQ(e.getMidiCC(0), qrv::kNoController);
  EXPECT_EQ(e.getMidiParam(20), 5);
}

// Keys missing from an incomplete set are written back; the ones present are kept.
TEST_F(Store32, AnIncompleteSetIsWrittenBackWhole) {
  store(key(3), 90);
  store(key(4), std::nullopt, "not a number");
  make();
  auto p = preferences();
  EXPECT_EQ(p.copyInteger(key(3)), 90);
  EXPECT_EQ(p.copyInteger(key(4)), 999);
  for (int i = 5; i < qrv::kNumSoundParams; ++i) {
    if (kFactoryControllers[i] == 90) {
      EXPECT_EQ(p.copyInteger(key(i)), 999) << key(i);  // gave 90 to parameter 3
    } else {
      EXPECT_EQ(p.copyInteger(key(i)), kFactoryControllers[i]) << key(i);
    }
  }
}

TEST_F(Store32, SavedDefaultsFollowTheMap) {
  QRV& e = make();
  e.detachMidiParam(11);
  e.attachMidi(12, 3);
  e.saveMidiDefaults();
  auto p = preferences();
  EXPECT_EQ(p.copyInteger(key(11)), 999);
  EXPECT_EQ(p.copyInteger(key(12)), 3);
  host.detach(e.getAeffect());
  effect.reset();
  QRV& again = make();
  EXPECT_EQ(again.getMidiCC(11), qrv::kNoController);
  EXPECT_EQ(again.getMidiCC(12), 3);
}

// The bank view the image readers and writers use: names up to 24 characters, values held.
TEST_F(Store32, BankViewServesTheProgramObjects) {
  QRV& e = make();
  qrv::BankView& bank = e.bank();
  EXPECT_EQ(bank.currentPreset(), 0);
  qrv::PresetNameBytes field = {'F', 'u', 'l', 'l', ' ', 'f', 'i', 'e', 'l', 'd', ' ', 'o',
                                'f', ' ', '2', '4', ' ', 'b', 'y', 't', 'e', 's', '!', '!'};
  bank.setName(9, field);
  EXPECT_EQ(presetName(e, 9), "Full field of 24 bytes!!");
  qrv::PresetNameBytes back;
  bank.getName(9, back);
  EXPECT_EQ(std::string(back, 24), "Full field of 24 bytes!!");
  bank.getName(0, back);
  EXPECT_EQ(std::string(back, 24), std::string("*Init") + std::string(19, '\0'));
  bank.setValue(9, 4, 3.f);
  EXPECT_EQ(bank.getValue(9, 4), 1.f);
  EXPECT_EQ(bank.getValue(61, 4), 0.f);
  EXPECT_EQ(bank.getValue(9, 48), 0.f);
  e.setPresetNo(9);
  EXPECT_EQ(bank.currentPreset(), 9);
}

}  // namespace
