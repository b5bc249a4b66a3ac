// What differs between the two plug-ins' engines, run against each flavour: the lock wait, the
// random source, the host check with resume's tempo read.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "effect/params.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "seam/randomwave.h"

constexpr bool kI386 = QRV_TEST_I386_FLAVOUR;

struct QRVProbe {
  static XPlatMutex lock(const QRV& e) { return e.effectLock; }
};

namespace {

using qrv::host::TestHost;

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

}  // namespace
