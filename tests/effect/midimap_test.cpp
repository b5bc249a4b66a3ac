#include <cmath>

#include "host/eventlist.h"
#include "tests/effect/engine_fixture.h"
#include "util/stepped.h"

namespace {

using qrv::kNoController;
using qrv::host::EventList;
using qrv::host::MidiMessage;

// The editor half of learn and forget: counts how often the effect switched its buttons off.
struct PanelHooks : AEffEditor, CPresetSystemEditorHooks {
  void loadDefaults() override {}
  void nameChangedExternal(const char*) override {}
  void endLearn() override { ++learnEnded; }
  void endCancel() override { ++cancelEnded; }
  int learnEnded = 0, cancelEnded = 0;
};

class MidiTest : public EngineTest {
 protected:
  void send(std::initializer_list<MidiMessage> messages) {
    EventList list{std::vector<MidiMessage>(messages)};
    EXPECT_EQ(effect->processEvents(list.get()), 1);
  }
  static MidiMessage cc(int controller, int value, int channel = 0) {
    return {0, static_cast<std::uint8_t>(0xB0 + channel), static_cast<std::uint8_t>(controller),
            static_cast<std::uint8_t>(value)};
  }
};

TEST_F(MidiTest, DefaultControllersDriveTheirParametersOnAnyChannel) {
  QRV& e = make();
  EXPECT_EQ(e.getMidiCC(0), 20);
  EXPECT_EQ(e.getMidiCC(47), 106);
  EXPECT_EQ(e.getMidiCC(48), kNoController);
  EXPECT_EQ(e.getMidiCC(-1), kNoController);
  EXPECT_FLOAT_EQ(e.getParameter(48), 20.5f / 129.f);
  const std::pair<int, float> values[] = {{64, 64.f / 127.f}, {127, 1.f}, {0, 0.f}};
  for (int channel : {0, 9, 15})
    for (auto [value, expected] : values) {
      send({cc(20, value, channel)});
      EXPECT_EQ(e.getParameter(qrv::kMainIn), expected) << channel << " " << value;
    }
  send({cc(22, 127)});
  EXPECT_EQ(e.getParameter(qrv::kMainOut), 1.f);
}

TEST_F(MidiTest, OnlyControlChangesOnAssignedControllersAct) {
  QRV& e = make();
  const float before[3] = {e.getParameter(0), e.getParameter(1), e.getParameter(2)};
  EventList list;
  list.addMidi({0, 0x90, 20, 100});   // note on
  list.addMidi({0, 0xE0, 20, 100});   // pitch bend
  list.addMidi({0, 0xF8, 20, 100});   // timing clock
  list.addMidi({0, 0xB3, 127, 100});  // unassigned controller
  list.addMidi({0, 0xB0, 0xA0, 1});   // no controller number
  list.addSysex(0, {0xF0, 0x7E, 0xF7});
  list.addOther(3, 0);
  effect->processEvents(list.get());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e.getParameter(i), before[i]);
  send({cc(21, 0x80 | 5)});  // a data byte with its top bit counts as 0
  EXPECT_EQ(e.getParameter(qrv::kMainMix), 0.f);
}

TEST_F(MidiTest, AssignmentThroughTheCcParameters) {
  QRV& e = make();
  e.setParameter(48 + 5, 0.9961f);  // step 128: not assigned
  EXPECT_EQ(e.getMidiCC(5), kNoController);
  EXPECT_EQ(e.getMidiParam(25), kNoController);
  EXPECT_EQ(e.getParameter(48 + 5), 0.9961f);  // kept as given
  e.setParameter(48 + 5, 0.f);
  EXPECT_EQ(e.getMidiCC(5), 0);
  // Taking a controller away from another parameter leaves no controller driving two.
  e.setParameter(48 + 6, 0.f);
  EXPECT_EQ(e.getMidiCC(6), 0);
  EXPECT_EQ(e.getMidiCC(5), kNoController);
  EXPECT_EQ(qrv::float2long(e.getParameter(48 + 5), 129), 128);
  EXPECT_EQ(e.getMidiParam(26), kNoController);  // 6's old controller is free
  send({cc(0, 127)});
  EXPECT_EQ(e.getParameter(6), 1.f);
  EXPECT_NE(e.getParameter(5), 1.f);
}

// Learn and forget, driven as the preset panel drives them.
TEST_F(MidiTest, LearnAndForgetStates) {
  QRV& e = make();
  auto* hooks = new PanelHooks;
  e.setEditor(hooks);
  // Learning: touch "Flt Cutoff", send controller 7 (held by parameter 3 first).
  e.setParameter(48 + 3, qrv::long2float(7, 129));
  e.beginLearn();
  send({cc(7, 10)});  // no parameter to learn yet: moves parameter 3, which becomes the one
  EXPECT_EQ(e.getParameter(3), 10.f / 127.f);
  e.setParameter(qrv::kFltCutoff, 0.3f);
  send({cc(7, 64)});
  EXPECT_EQ(e.getMidiCC(qrv::kFltCutoff), 7);
  EXPECT_EQ(e.getMidiCC(3), kNoController);
  EXPECT_EQ(e.getParameter(qrv::kFltCutoff), 64.f / 127.f);  // the same message drives it
  EXPECT_EQ(hooks->learnEnded, 1);
  // Controllers 120 and above are never learnt; learn stays on.
  e.beginLearn();
  e.setParameter(qrv::kFltRes, 0.3f);
  send({cc(121, 64)});
  EXPECT_EQ(e.getMidiCC(qrv::kFltRes), 47);
  EXPECT_EQ(hooks->learnEnded, 1);
  e.endLearn();
  // Forget: the next parameter touched loses its controller, then forget ends.
  e.beginCancel();
  e.setParameter(2, 0.4f);
  EXPECT_EQ(e.getMidiCC(2), kNoController);
  EXPECT_EQ(qrv::float2long(e.getParameter(48 + 2), 129), 128);
  EXPECT_EQ(hooks->cancelEnded, 1);
  e.setParameter(4, 0.4f);
  EXPECT_EQ(e.getMidiCC(4), 24);
  // A preset load neither serves forget nor ends it.
  e.beginCancel();
  e.setPresetNo(1);
  EXPECT_EQ(e.getMidiCC(0), 20);
  EXPECT_EQ(hooks->cancelEnded, 1);
  e.setParameter(0, 0.5f);
  EXPECT_EQ(e.getMidiCC(0), kNoController);
  e.setEditor(nullptr);
  delete hooks;
}

TEST_F(MidiTest, CanDoFollowsTheHost) {
  QRV& e = make();
  char receive[] = "receiveVstMidiEvent";
  char send[] = "sendVstMidiEvent";
  EXPECT_EQ(e.canDo(send), 0);
  EXPECT_EQ(e.canDo(receive), 1);
  for (VstIntPtr answer : {0, -1}) {
    host.setCanDo("sendVstMidiEvent", answer);
    EXPECT_EQ(e.canDo(receive), 0) << answer;
  }
}

}  // namespace
