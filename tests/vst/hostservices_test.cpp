// The effect's calls to its host, against the project's TestHost.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/testhost.h"
#include "tests/vst/fakeeffect.h"

namespace {

using qrv::host::HostEvent;
using qrv::host::TestHost;

// Joins one effect to one TestHost for the length of a test.
class HostServices : public ::testing::Test {
 protected:
  // The body runs after all members are built, so fx already exists here although it is declared
  // last.
  HostServices() { host.attach(fx->getAeffect()); }
  ~HostServices() override {
    // Detaching has to come first: effClose ends the effect's life, and the AEffect pointer must
    // not be used after it.
    host.detach(fx->getAeffect());
    fx->getAeffect()->dispatcher(fx->getAeffect(), effClose, 0, 0, nullptr, 0.f);
  }
  TestHost host;
  // Declared before fx because the effect binds a reference to it. It is also still alive while
  // the destructor body closes the effect, which logs.
  fake::Log log;
  // No delete appears in this fixture; the effClose request is relied on to free the object.
  fake::Effect* fx = new fake::Effect(TestHost::callback(), log);
};

TEST_F(HostServices, ReportsReachTheHostInOrder) {
  fx->beginEdit(2);
  fx->setParameterAutomated(2, 0.75f);
  fx->endEdit(2);
  EXPECT_TRUE(fx->updateDisplay());
  EXPECT_TRUE(fx->sizeWindow(640, 480));
  EXPECT_TRUE(fx->ioChanged());
  // The host records this request as wantMidi(1), the last of the seven expected events.
  fx->wantEvents(1);
  EXPECT_EQ(host.events(),
            (std::vector<HostEvent>{HostEvent::beginEdit(2), HostEvent::automate(2, 0.75f),
                                    HostEvent::endEdit(2), HostEvent::updateDisplay(),
                                    HostEvent::sizeWindow(640, 480), HostEvent::ioChanged(),
                                    HostEvent::wantMidi(1)}));
  // Of all these calls only setParameterAutomated comes back to the effect itself: it sets the
  // parameter as well as telling the host.
  EXPECT_EQ(log, (fake::Log{"setParameter 2 0.75"}));
}

TEST_F(HostServices, TimeInfoIsTheHostsRecordOrNone) {
  host.setTransport(140.0, 3.5, kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying);
  VstTimeInfo* info = fx->getTimeInfo(kVstTempoValid | kVstPpqPosValid);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->tempo, 140.0);
  EXPECT_EQ(info->ppqPos, 3.5);
  // The playing flag was not asked for but is still there, so the mask does not filter the host's
  // record. The next check shows that the mask itself did reach the host.
  EXPECT_EQ(info->flags, kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying);
  EXPECT_EQ(host.lastTimeRequest(), kVstTempoValid | kVstPpqPosValid);

  // From here on the host has no record to give, and the effect must pass that on as null, not as
  // the earlier record.
  host.setNoTimeInfo();
  EXPECT_EQ(fx->getTimeInfo(kVstTempoValid), nullptr);
}

// Opposite pins are unplugged, input 1 and output 0, so a mix-up of the two directions would fail
// all four checks.
TEST_F(HostServices, PinQueriesDistinguishInputsFromOutputs) {
  host.setPinConnected(false, 1, false);  // input 1 unplugged
  host.setPinConnected(true, 0, false);   // output 0 unplugged
  EXPECT_TRUE(fx->isInputConnected(0));
  EXPECT_FALSE(fx->isInputConnected(1));
  EXPECT_FALSE(fx->isOutputConnected(0));
  EXPECT_TRUE(fx->isOutputConnected(1));
}

TEST_F(HostServices, AnswersPassThrough) {
  host.setOutputLatency(256);
  host.setInputLatency(32);
  host.setCanDo("offline", -1);
  // canHostDo takes a non-const char*, to which a string literal does not convert, hence the
  // writable arrays.
  char sizeWindow[] = "sizeWindow", offline[] = "offline", unknown[] = "somethingElse";
  EXPECT_EQ(fx->getOutputLatency(), 256);
  EXPECT_EQ(fx->getInputLatency(), 32);
  EXPECT_EQ(fx->canHostDo(sizeWindow), 1);
  EXPECT_EQ(fx->canHostDo(offline), -1);
  // An unknown feature gives 0, which must stay distinct from the explicit -1 set for "offline".
  EXPECT_EQ(fx->canHostDo(unknown), 0);
  // A version of 0 is included to show that an attached host's answer is passed on as it is,
  // without a default in its place.
  for (VstIntPtr version : {2400, 0}) {
    host.setVersion(version);
    EXPECT_EQ(fx->getMasterVersion(), version);
  }
}

TEST_F(HostServices, HostRateIsTakenOnlyWhenPositive) {
  host.setSampleRate(96000.0);
  EXPECT_EQ(fx->updateSampleRate(), 96000.0);
  EXPECT_EQ(fx->getSampleRate(), 96000.f);
  host.setSampleRate(0.0);
  // The host now reports 0, so the earlier 96000 stays in force and is returned again.
  EXPECT_EQ(fx->updateSampleRate(), 96000.0);
}

// A host that writes more than the 64 bytes it should.
extern "C" VstIntPtr verboseHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
  // Every other request gets 0, including those the effect may make while it is being constructed.
  if (opcode != audioMasterGetVendorString && opcode != audioMasterGetProductString) return 0;
  // With the terminator this writes 201 bytes, so the effect has to hand the host a larger buffer
  // of its own and copy from that.
  std::memset(ptr, 'h', 200);
  static_cast<char*>(ptr)[200] = 0;
  return 1;
}

TEST(HostStrings, AreCutTo64BytesWhateverTheHostWrites) {
  fake::Log log;
  auto* fx = new fake::Effect(verboseHost, log);
  const std::pair<const char*, std::function<bool(char*)>> cases[] = {
      {"vendor", [&](char* t) { return fx->getHostVendorString(t); }},
      {"product", [&](char* t) { return fx->getHostProductString(t); }},
  };
  for (const auto& [what, get] : cases) {
    SCOPED_TRACE(what);
    // The last 16 bytes are a guard behind the 64 the effect may fill; the marker byte reveals any
    // write past the limit.
    std::vector<char> buffer(64 + 16, '\xAA');
    EXPECT_TRUE(get(buffer.data()));
    // 64 bytes hold 63 characters and the terminator.
    EXPECT_EQ(std::string(buffer.data()), std::string(63, 'h'));
    for (std::size_t i = 64; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\xAA');
  }
  fx->getAeffect()->dispatcher(fx->getAeffect(), effClose, 0, 0, nullptr, 0.f);
}

TEST(HostServicesWithoutHost, AnswerNothingAndDoNotCrash) {
  fake::Log log;
  auto* fx = new fake::Effect(nullptr, log);
  // Starts out non-empty so the vendor and product entries can tell an emptied buffer from an
  // untouched one: they yield 0 only if the call fails and the text was cleared.
  char text[64] = "unchanged";
  char feature[] = "sizeWindow";
  // All results are widened to long long, so flags, counts and the null test on the time record
  // fit in one table and compare with 0.
  const std::pair<const char*, std::function<long long()>> calls[] = {
      {"time", [&] { return fx->getTimeInfo(kVstTempoValid) != nullptr; }},
      {"want events", [&] { return fx->wantEvents(1); }},
      {"send events", [&] { return fx->sendVstEventsToHost(nullptr); }},
      {"can do", [&] { return fx->canHostDo(feature); }},
      {"input connected", [&] { return fx->isInputConnected(0); }},
      {"output connected", [&] { return fx->isOutputConnected(0); }},
      {"input latency", [&] { return fx->getInputLatency(); }},
      {"output latency", [&] { return fx->getOutputLatency(); }},
      {"vendor", [&] { return fx->getHostVendorString(text) || text[0] != 0; }},
      {"product", [&] { return fx->getHostProductString(text) || text[0] != 0; }},
      {"vendor version", [&] { return fx->getHostVendorVersion(); }},
      {"io changed", [&] { return fx->ioChanged(); }},
      {"size window", [&] { return fx->sizeWindow(10, 10); }},
      {"update display", [&] { return fx->updateDisplay(); }},
      {"begin edit", [&] { return fx->beginEdit(0); }},
      {"end edit", [&] { return fx->endEdit(0); }},
      {"version", [&] { return fx->getMasterVersion(); }},
      {"current id", [&] { return fx->getCurrentUniqueId(); }},
  };
  for (const auto& [what, call] : calls) EXPECT_EQ(call(), 0) << what;
  fx->setParameterAutomated(1, 0.5f);  // still reaches the effect
  // This single entry also shows that none of the queries above called back into the effect.
  EXPECT_EQ(log, (fake::Log{"setParameter 1 0.5"}));
  fx->getAeffect()->dispatcher(fx->getAeffect(), effClose, 0, 0, nullptr, 0.f);
}

}  // namespace
