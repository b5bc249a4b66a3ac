// What differs between the two plug-ins' engines, run against each flavour: the lock wait, the
// random source, the host check with resume's tempo read, construction, and the link state
// after a preset or chunk load.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "effect/params.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "presets/factorypresets.h"
#include "seam/randomwave.h"
#include "tests/common/temphome.h"

constexpr bool kI386 = QRV_TEST_I386_FLAVOUR;
constexpr VstInt32 kChunkBytes = 13400;  // the 64-bit chunk

struct QRVProbe {
  static XPlatMutex lock(const QRV& e) { return e.effectLock; }
};

namespace {

using qrv::host::TestHost;

// Counts the link calls the effect makes on its editor.
class LinkRecorder : public AEffEditor, public QRVEditorHooks {
 public:
  void setParameter(int, float) override {}
  void setTempo(float) override {}
  void unLink() override { ++unlinks; }
  void doLink() override { ++links; }
  int unlinks = 0;
  int links = 0;
};

class Seams : public ::testing::Test {
 protected:
  void SetUp() override { host.setNoTimeInfo(); }
  void TearDown() override {
    if (effect) host.detach(effect->getAeffect());
  }
  QRV& make() {
    effect = qrv::host::createAttached<QRV>(host);
    effect->setSampleRate(44100.f);
    effect->setBlockSize(512);
    effect->resume();
    return *effect;
  }
  qrv::test::TempHome home{"qrv-seams"};  // the 32-bit store keeps its defaults there
  TestHost host;
  std::unique_ptr<QRV> effect;
};

// Another thread holds the effect lock for longer than the timed wait: the 64-bit engine gives
// up after a second and writes silence, the 32-bit one waits and processes the block.
TEST_F(Seams, ProcessingWaitsForTheLockAsTheBuildSays) {
  QRV& e = make();
  e.setParameter(qrv::kMainMix, 0.f);  // dry only
  e.suspend();
  e.resume();
  std::atomic<bool> held{false}, released{false};
  std::thread holder([&] {
    XPlatLockMutex(QRVProbe::lock(e), 0);
    held = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    released = true;
    XPlatUnlockMutex(QRVProbe::lock(e));
  });
  while (!held) std::this_thread::yield();
  std::vector<float> in(64, 0.5f), outL(64, 7.f), outR(64, 7.f);
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {outL.data(), outR.data()};
  e.processReplacing(inputs, outputs, 64);
  const bool returnedAfterRelease = released;
  holder.join();
  EXPECT_EQ(returnedAfterRelease, kI386);
  if (kI386) {
    EXPECT_NE(outL[63], 0.f);
  } else {
    EXPECT_EQ(outL, std::vector<float>(64, 0.f));
    EXPECT_EQ(outR, std::vector<float>(64, 0.f));
  }
}

// Every draw stays within -1..+1 in the 32-bit source and both ends are reached; the 64-bit
// source's scale reaches just past +1.
TEST(RandomWave, StaysInRangeAndCoversIt) {
  qrv::seam::RandomWave wave;
  float lo = 2.f, hi = -2.f;
  for (int i = 0; i < 2000000; ++i) {
    const float v = wave.draw();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, -1.f);
  if (kI386)
    EXPECT_EQ(hi, 1.f);
  else
    EXPECT_GT(hi, 1.f);
}

// The 32-bit values are 2r / 32767 - 1 for whole r: twice the step of the 64-bit source.
TEST(RandomWave, ValuesLieOnTheSourceGrid) {
  qrv::seam::RandomWave wave;
  const float grid = kI386 ? 2.f : 1.f;
  for (int i = 0; i < 10000; ++i) {
    const float steps = (wave.draw() + 1.f) * 32767.f / grid;
    ASSERT_NEAR(steps, std::round(steps), 1e-2f);
  }
}

struct HostCase {
  const char* product;
  bool auWrapper;  // in the 32-bit build; the 64-bit build never is
};

class HostCheck : public Seams, public ::testing::WithParamInterface<HostCase> {};

// The tempo the host reports is taken on resume, except from the AU wrapper host (32-bit only).
TEST_P(HostCheck, ResumeReadsTheTempoUnlessTheHostIsTheAUWrapper) {
  host.setProductString(GetParam().product);
  QRV& e = make();
  const bool au = kI386 && GetParam().auWrapper;
  EXPECT_EQ(e.isAUWrapper(), au);
  EXPECT_EQ(e.getBpm(), 120.f);
  host.setTransport(150.0, 0.0, kVstTempoValid);
  e.suspend();
  e.resume();
  EXPECT_EQ(e.getBpm(), au ? 120.f : 150.f);
}

INSTANTIATE_TEST_SUITE_P(Products, HostCheck,
                         ::testing::Values(HostCase{"VSTAUAdapter", true},
                                           HostCase{"VSTAUAdapter ", false},
                                           HostCase{"vstauadapter", false},
                                           HostCase{"VSTAUAdapte", false}, HostCase{"", false},
                                           HostCase{"qrvhost", false}));

// The 64-bit engine applies preset 0 while it is built; the 32-bit one leaves the working values
// at their initial ones with preset 0 current.
TEST_F(Seams, ConstructionAppliesPresetZeroAsTheBuildSays) {
  QRV& e = make();
  EXPECT_EQ(e.getPresetNo(), 0);
  const qrv::FactoryRow& row = qrv::factoryPresetRow(0);
  int fromPreset = 0, differing = 0;
  for (int i = 0; i < qrv::kNumSoundParams; ++i) {
    if (row[static_cast<std::size_t>(i)] == 0.f) continue;
    ++differing;
    if (e.getParameter(i) == row[static_cast<std::size_t>(i)]) ++fromPreset;
  }
  ASSERT_GT(differing, 5);
  EXPECT_EQ(fromPreset, kI386 ? 0 : differing);
}

// A preset whose left and right agree: the 64-bit engine links the editor again after the load,
// the 32-bit one never does.
TEST_F(Seams, PresetSelectionRelinksAsTheBuildSays) {
  QRV& e = make();
  auto* editor = new LinkRecorder;
  e.setEditor(editor);  // the effect owns it now
  long linkedPreset = -1;
  for (long n = 0; n < qrv::kNumPresets && linkedPreset < 0; ++n) {
    e.setPresetNo(n);
    if (e.isLinked()) linkedPreset = n;
  }
  ASSERT_GE(linkedPreset, 0);
  editor->unlinks = editor->links = 0;
  e.setPresetNo(linkedPreset);
  EXPECT_EQ(editor->unlinks, 1);
  EXPECT_EQ(editor->links, kI386 ? 0 : 1);
}

// The 64-bit effect brackets a chunk load with the link state; the 32-bit one has no chunk:
// nothing is handed out, and a chunk handed in changes nothing and leaves the editor alone.
TEST_F(Seams, ChunkLoadAsTheBuildSays) {
  QRV& e = make();
  void* data = nullptr;
  const VstInt32 size = e.getChunk(&data, false);
  EXPECT_EQ(size, kI386 ? 0 : kChunkBytes);
  std::vector<unsigned char> image(kChunkBytes, 0);
  if (size == kChunkBytes) std::memcpy(image.data(), data, image.size());
  e.setParameter(qrv::kMainIn, 0.125f);
  auto* editor = new LinkRecorder;
  e.setEditor(editor);
  const VstInt32 answer = e.setChunk(image.data(), kChunkBytes, false);
  EXPECT_EQ(answer, 0);
  if (kI386) {
    EXPECT_EQ(editor->unlinks + editor->links, 0);
    EXPECT_EQ(e.getParameter(qrv::kMainIn), 0.125f);
  } else {
    EXPECT_GE(editor->unlinks, 1);
    EXPECT_NE(e.getParameter(qrv::kMainIn), 0.125f);  // preset 0 of the image applied again
  }
}

}  // namespace
