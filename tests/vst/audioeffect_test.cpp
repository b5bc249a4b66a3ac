// The record an effect hands to the host, its process entries and the exported entry point.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/testhost.h"
#include "platform/vst/vstmain.h"
#include "tests/vst/alloccount.h"
#include "tests/vst/fakeeffect.h"

namespace {

fake::Log factoryLog;
int factoryCalls = 0;

}  // namespace

// The factory that VSTPluginMain reaches. It counts its calls so the entry test can tell a refused
// host, which must cause none, from an accepted one, which must cause exactly one.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  ++factoryCalls;
  return new fake::Effect(audioMaster, factoryLog);
}

namespace {

class Record : public ::testing::Test {
 protected:
  // effClose deletes the instance, so the fixture has no delete of its own. This body runs before
  // the members are destroyed, which keeps log alive for what the effect writes while closing.
  ~Record() override {
    if (e) e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
  }
  // Declaration order matters: fx is built with log, and e is taken from fx.
  fake::Log log;
  fake::Effect* fx = new fake::Effect(nullptr, log);
  AEffect* e = fx->getAeffect();
};

TEST_F(Record, IsFilledForTheHost) {
  EXPECT_EQ(e->magic, 0x56737450);
  EXPECT_EQ(e->object, fx);
  EXPECT_EQ(AudioEffect::fromAEffect(e), fx);
  EXPECT_EQ(e->numPrograms, fake::Effect::kPrograms);
  EXPECT_EQ(e->numParams, fake::Effect::kParams);
  EXPECT_EQ(e->ioRatio, 1.f);
  EXPECT_EQ(e->uniqueID, vstFourCC('F', 'a', 'k', 'e'));
  EXPECT_EQ(e->resvd1, 0);
  EXPECT_EQ(e->resvd2, 0);
  EXPECT_EQ(e->user, nullptr);
  ASSERT_NE(e->dispatcher, nullptr);
  ASSERT_NE(e->setParameter, nullptr);
  ASSERT_NE(e->getParameter, nullptr);
  ASSERT_NE(e->processReplacing, nullptr);
  ASSERT_NE(e->processDoubleReplacing, nullptr);
  // Hosts take equal pointers as a sign of a broken replacing entry.
  ASSERT_NE(e->process, nullptr);
  EXPECT_NE(reinterpret_cast<void*>(e->process), reinterpret_cast<void*>(e->processReplacing));
}

// Each row checks two things: its own bit ends up as stated, and the remaining flags are the same
// as before the setter ran.
TEST_F(Record, FlagsFollowTheSetters) {
  fake::Log editorLog;
  struct Case {
    const char* what;
    std::function<void()> apply;
    VstInt32 bit;
    bool set;
  };
  auto* editor = new fake::Editor(fx, editorLog);
  // The rows share one effect and run in order. Each "off" row for chunks, double and editor
  // follows its "on" row, so clearing is tested on a bit that was really set.
  const Case cases[] = {
      {"replacing off", [&] { fx->canProcessReplacing(false); }, effFlagsCanReplacing, false},
      {"replacing on", [&] { fx->canProcessReplacing(true); }, effFlagsCanReplacing, true},
      {"chunks on", [&] { fx->programsAreChunks(true); }, effFlagsProgramChunks, true},
      {"chunks off", [&] { fx->programsAreChunks(false); }, effFlagsProgramChunks, false},
      {"double on", [&] { fx->canDoubleReplacing(true); }, effFlagsCanDoubleReplacing, true},
      {"double off", [&] { fx->canDoubleReplacing(false); }, effFlagsCanDoubleReplacing, false},
      {"editor set", [&] { fx->setEditor(editor); }, effFlagsHasEditor, true},
      {"editor cleared", [&] { fx->setEditor(nullptr); }, effFlagsHasEditor, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VstInt32 others = e->flags & ~c.bit;
    c.apply();
    EXPECT_EQ((e->flags & c.bit) != 0, c.set);
    EXPECT_EQ(e->flags & ~c.bit, others);
  }
  // The last row detached the editor, so the effect will not delete it on close and the test has
  // to. Leaving it attached would destroy it twice.
  delete editor;
}

TEST_F(Record, ParameterEntriesReachTheEffectOnlyForItsParameters) {
  // Valid indices run from 0 to kParams - 1. The calls with kParams and -1 must be dropped before
  // the virtual call, so the log holds only the two valid ones, and an out-of-range read gives 0.
  e->setParameter(e, 3, 0.75f);
  EXPECT_EQ(e->getParameter(e, 1), 0.25f);
  e->setParameter(e, fake::Effect::kParams, 0.5f);
  e->setParameter(e, -1, 0.5f);
  EXPECT_EQ(e->getParameter(e, fake::Effect::kParams), 0.f);
  EXPECT_EQ(log, (fake::Log{"setParameter 3 0.75", "getParameter 1"}));
}

TEST_F(Record, DoubleEntryReachesTheEffect) {
  double a[4] = {}, b[4] = {};
  double* in[] = {a, b};
  double* out[] = {a, b};
  e->processDoubleReplacing(e, in, out, 4);
  EXPECT_EQ(log, (fake::Log{"processDoubleReplacing 4"}));
}

// processReplacing overwrites; process adds the same result to what the outputs hold.
struct ProcessCase {
  const char* what;
  bool accumulate;
  VstInt32 blockSize;  // sent as effSetBlockSize; 0: the default scratch
  VstInt32 frames;
  bool inPlace;  // outputs are the input buffers
};

// Rows with blockSize 0 come first because the effect is shared and a block size, once sent, stays
// in force. With a block of 64, 130 frames need at least three pieces and 1000 at least sixteen.
constexpr ProcessCase kProcessCases[] = {
    {"replacing overwrites", false, 0, 64, false},
    {"replacing in place", false, 0, 64, true},
    {"accumulating adds", true, 0, 64, false},
    {"accumulating in place", true, 0, 64, true},
    {"accumulating a block far past the scratch", true, 64, 1000, false},
    {"accumulating in place past the scratch", true, 64, 130, true},
    {"accumulating one frame", true, 1, 1, false},
};

TEST_F(Record, ProcessEntries) {
  for (const ProcessCase& c : kProcessCases) {
    SCOPED_TRACE(c.what);
    if (c.blockSize) e->dispatcher(e, effSetBlockSize, 0, c.blockSize, nullptr, 0.f);
    const auto n = static_cast<std::size_t>(c.frames);
    // The outputs start at 100 and -100 so that overwriting and adding cannot be confused. At
    // frame 10 the left input is 0.1 and the effect yields 0.7: replacing must leave about 0.7,
    // accumulating about 100.7.
    std::vector<float> inL(n), inR(n), outL(n, 100.f), outR(n, -100.f);
    for (std::size_t k = 0; k < n; ++k) {
      inL[k] = static_cast<float>(k) * 0.01f;
      inR[k] = -static_cast<float>(k) * 0.02f;
    }
    // Copied before the call, since an in-place run overwrites the inputs that the expected values
    // are computed from.
    const std::vector<float> srcL = inL, srcR = inR;
    float* ins[] = {inL.data(), inR.data()};
    float* outs[] = {outL.data(), outR.data()};
    float** outputs = c.inPlace ? ins : outs;
    // In place, the outputs already hold the input, so accumulating adds to that: at frame 10 on
    // the left, 0.1 + 0.7 gives about 0.8.
    const std::vector<float> priorL = c.inPlace ? inL : outL;
    const std::vector<float> priorR = c.inPlace ? inR : outR;
    fx->longestPiece = 0;
    fx->framesProcessed = 0;

    (c.accumulate ? e->process : e->processReplacing)(e, ins, outputs, c.frames);

    const float* resultL = outputs[0];
    const float* resultR = outputs[1];
    for (std::size_t k = 0; k < n; ++k) {
      const float addL = c.accumulate ? priorL[k] : 0.f;
      const float addR = c.accumulate ? priorR[k] : 0.f;
      // The comparison is exact, so the effect's result is grouped first and the prior value added
      // afterwards; another grouping could round differently.
      ASSERT_EQ(resultL[k], addL + (2.f * srcL[k] + 0.5f)) << "frame " << k;
      ASSERT_EQ(resultR[k], addR + (2.f * srcR[k] + 0.5f)) << "frame " << k;
    }
    EXPECT_EQ(fx->framesProcessed, c.frames);
    if (c.blockSize) {
      EXPECT_LE(fx->longestPiece, c.blockSize);
    }
  }
}

TEST_F(Record, AudioThreadEntriesDoNotAllocate) {
  e->dispatcher(e, effSetBlockSize, 0, 32, nullptr, 0.f);
  std::vector<float> a(100, 0.1f), b(100, 0.2f), c(100), d(100);
  float* ins[] = {a.data(), b.data()};
  float* outs[] = {c.data(), d.data()};
  // Reserved before the window opens, so growth of the log's own array is not counted.
  log.reserve(16);
  alloccount::Window window;
  e->process(e, ins, outs, 100);
  e->processReplacing(e, ins, outs, 100);
  // An index out of range is answered without reaching the fake, whose log entries are strings and
  // could allocate themselves.
  e->getParameter(e, fake::Effect::kParams);
  e->setParameter(e, fake::Effect::kParams, 0.f);
  EXPECT_EQ(window.allocations(), 0);
}

struct EntryCase {
  const char* what;
  bool withHost;
  VstIntPtr version;
  bool instance;
};

TEST(VSTPluginMain, NeedsAHostThatReportsAVersion) {
  const EntryCase cases[] = {
      {"2.4 host", true, 2400, true},
      {"any non-zero version", true, 1, true},
      {"version 0", true, 0, false},
      {"no callback", false, 0, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    qrv::host::TestHost host;
    host.setVersion(c.version);
    factoryCalls = 0;
    AEffect* e = nullptr;
    {
      qrv::host::TestHost::Scope scope(host);
      e = VSTPluginMain(c.withHost ? qrv::host::TestHost::callback() : nullptr);
    }
    EXPECT_EQ(e != nullptr, c.instance);
    // A refused host must be turned away before the factory runs, not after an instance has been
    // built.
    EXPECT_EQ(factoryCalls, c.instance ? 1 : 0);
    if (e) {
      EXPECT_EQ(e->magic, kEffectMagic);
      e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
    }
  }
}

}  // namespace
