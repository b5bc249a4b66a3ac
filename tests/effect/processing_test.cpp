#include <cmath>
#include <random>

#include "tests/effect/engine_fixture.h"

namespace {

std::vector<float> noise(std::size_t n, unsigned seed, float level = 0.5f) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-level, level);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}

std::size_t firstNonZero(const std::vector<float>& v, std::size_t from = 0) {
  for (std::size_t i = from; i < v.size(); ++i)
    if (v[i] != 0.f) return i;
  return v.size();
}

// Time mode, 1000 ms, clock off, wet only: the impulse comes out exactly one second later.
TEST_F(EngineTest, ImpulseOneSecondLater) {
  make();
  settle({{qrv::kVcoOn, 0.f},
          {qrv::kMainMix, 1.f},
          {qrv::kDlyLRange, 0.5f},
          {qrv::kDlyRRange, 0.5f},
          {qrv::kDlyLTime, 1.f},
          {qrv::kDlyRTime, 1.f}});
  auto [l, r] = run(impulse(50000), impulse(50000));
  EXPECT_EQ(firstNonZero(l), 44100u);
  EXPECT_EQ(firstNonZero(r), 44100u);
  EXPECT_NEAR(l[44100], 1.f, 1e-3f);
}

TEST_F(EngineTest, ZeroTimeReadsTheSampleJustWritten) {
  make();
  settle({{qrv::kVcoOn, 0.f}, {qrv::kMainMix, 1.f}, {qrv::kDlyLTime, 0.f}, {qrv::kDlyRTime, 0.f}});
  auto [l, r] = run(impulse(64), impulse(64));
  EXPECT_EQ(firstNonZero(l), 0u);
}

TEST_F(EngineTest, BypassIsBitExact) {
  make();
  settle({{qrv::kMainBypass, 0.75f}, {qrv::kMainOut, 1.f}, {qrv::kDlyLFb, 0.9f}});
  const auto inL = noise(4000, 1), inR = noise(4000, 2);
  auto [l, r] = run(inL, inR, 333);
  EXPECT_EQ(l, inL);
  EXPECT_EQ(r, inR);
}

TEST_F(EngineTest, SingleInputFeedsBothChannels) {
  host.setPinConnected(false, 1, false);
  make();
  settle({{qrv::kMainBypass, 0.75f}});
  const auto inL = noise(1000, 3);
  auto [l, r] = run(inL, noise(1000, 4));
  EXPECT_EQ(l, inL);
  EXPECT_EQ(r, inL);
}

// With one output the host hears the average of what the two would carry: bypassed, echoing,
// and with the reverb after the mix.
TEST_F(EngineTest, MonoOutputIsTheAverage) {
  const std::vector<std::vector<std::pair<int, float>>> cases = {
      {{qrv::kMainBypass, 0.75f}},
      {{qrv::kMainMix, 0.6f}, {qrv::kDlyLTime, 0.01f}, {qrv::kDlyRTime, 0.02f}},
      {{qrv::kMainMix, 0.6f}, {qrv::kRvbOn, 0.75f}, {qrv::kRvbMode, 0.75f}},
  };
  const auto inL = noise(3000, 5), inR = noise(3000, 6);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    auto render = [&](bool stereo) {
      host.setPinConnected(true, 1, stereo);
      make();
      for (auto [index, value] : cases[c]) effect->setParameter(index, value);
      effect->suspend();
      effect->resume();
      return run(inL, inR, 333);
    };
    const auto [l, r] = render(true);
    const auto [mono, unused] = render(false);
    for (std::size_t i = 0; i < inL.size(); ++i)
      ASSERT_EQ(mono[i], (l[i] + r[i]) * 0.5f) << "case " << c << ", sample " << i;
    for (float x : unused) ASSERT_EQ(x, 0.f);  // the right output is never written
  }
}

TEST_F(EngineTest, MixAtZeroIsTheGainedDrySignal) {
  make();
  settle({{qrv::kMainMix, 0.f}, {qrv::kDlyLFb, 0.5f}});
  const auto in = noise(3000, 7);
  auto [l, r] = run(in, in);
  // Smoothed unity gains settle at once after suspend.
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i], 1e-6f) << i;
}

// Two short echoes with feedback, so that every sample depends on earlier blocks.
class BlockCutTest : public EngineTest {
 protected:
  void settleShortEchoes() {
    settle({{qrv::kMainMix, 0.7f},
            {qrv::kDlyLFb, 0.6f},
            {qrv::kDlyRFb, 0.4f},
            {qrv::kDlyLTime, 0.01f},
            {qrv::kDlyRTime, 0.013f}});
  }
  void blockLengthsAndInPlaceBuffers(bool outputAtZero);
};

// The same input through different block splits and through in-place buffers gives the same
// bits: nothing depends on where the host cuts its blocks. With the output level at 0 its
// smoother comes to rest alternating between two tiny values of opposite sign, so every output
// sample also shows which of the two it was given.
TEST_F(BlockCutTest, BlockLengthsAndInPlaceBuffersDoNotChangeTheOutput) {
  for (const bool outputAtZero : {false, true}) {
    SCOPED_TRACE(outputAtZero ? "output level 0" : "output level 1");
    blockLengthsAndInPlaceBuffers(outputAtZero);
  }
}

void BlockCutTest::blockLengthsAndInPlaceBuffers(bool outputAtZero) {
  const auto inL = noise(12000, 8), inR = noise(12000, 9);
  auto render = [&](const std::vector<int>& pattern, bool inPlace) {
    make();
    if (outputAtZero) effect->setParameter(qrv::kMainOut, 0.f);
    settleShortEchoes();
    std::vector<float> l = inL, r = inR, outL(inL.size()), outR(inR.size());
    std::size_t pos = 0;
    for (std::size_t k = 0; pos < l.size(); ++k) {
      const auto n = static_cast<VstInt32>(std::min<std::size_t>(
          static_cast<std::size_t>(pattern[k % pattern.size()]), l.size() - pos));
      float* in[2] = {l.data() + pos, r.data() + pos};
      float* outSeparate[2] = {outL.data() + pos, outR.data() + pos};
      effect->processReplacing(in, inPlace ? in : outSeparate, n);
      pos += static_cast<std::size_t>(n);
    }
    return inPlace ? std::make_pair(l, r) : std::make_pair(outL, outR);
  };
  const auto reference = render({512}, false);
  EXPECT_EQ(render({1}, false), reference);
  EXPECT_EQ(render({3, 0, 1, 700, 0, 64}, false), reference);
  EXPECT_EQ(render({512}, true), reference);
  EXPECT_EQ(render({0, 5, 1023}, true), reference);
}

// Stages switched on and off between blocks, a time change and the meters give the same bits
// however the host cuts the blocks around those points: the work a block leaves out of its loop
// (the clock's input history, the followers' modulation, the fade at rest, the meter scan) is
// made good before the next block needs it. The drive is left out: its ring sum is taken afresh
// at every block start, so it depends on the cuts by design.
TEST_F(BlockCutTest, SwitchesBetweenBlocksDoNotDependOnBlockLengths) {
  using Step = std::vector<std::pair<int, float>>;
  struct Case {
    const char* name;
    std::vector<Step> steps;  // applied at the start of each 2000-sample segment
  };
  const std::vector<Case> cases = {
      {"clock",
       {{{qrv::kVcoOn, 0.f}}, {{qrv::kVcoOn, 1.f}}, {{qrv::kVcoOn, 0.f}}, {{qrv::kVcoOn, 1.f}}}},
      {"modulation",
       {{{qrv::kModOn, 0.f}, {qrv::kVcoOn, 1.f}, {qrv::kVcoMod, 0.8f}, {qrv::kModSource, 0.7f}},
        {{qrv::kModOn, 1.f}},
        {{qrv::kModOn, 0.f}},
        {{qrv::kModOn, 1.f}}}},
      {"time", {{{qrv::kVcoOn, 0.f}}, {{qrv::kDlyLTime, 0.02f}}, {}, {{qrv::kDlyRTime, 0.005f}}}},
      {"reverb",
       {{{qrv::kRvbOn, 0.f}},
        {{qrv::kRvbOn, 1.f}, {qrv::kRvbType, 0.f}},
        {{qrv::kRvbMode, 1.f}},
        {{qrv::kRvbType, 1.f}, {qrv::kMainBypass, 1.f}}}},
  };
  const auto inL = noise(8000, 10), inR = noise(8000, 11);
  constexpr std::size_t kSegment = 2000;
  for (const Case& c : cases) {
    // In place, the output overwrites the input it came from.
    auto render = [&](const std::vector<int>& pattern, bool inPlace = false) {
      host.setOutputLatency(100);
      make();
      settleShortEchoes();
      std::vector<float> l = inL, r = inR, outL(inL.size()), outR(inR.size()), peaks;
      std::size_t pos = 0, segmentsStarted = 0;
      for (std::size_t k = 0; pos < l.size(); ++k) {
        if (pos == segmentsStarted * kSegment) {
          ++segmentsStarted;
          float hi[2];
          effect->getHeadroom(&hi[0], &hi[1]);
          peaks.insert(peaks.end(), hi, hi + 2);
          for (auto [index, value] : c.steps[pos / kSegment]) effect->setParameter(index, value);
        }
        const std::size_t end = (pos / kSegment + 1) * kSegment;
        const auto n = static_cast<VstInt32>(std::min<std::size_t>(
            static_cast<std::size_t>(pattern[k % pattern.size()]), end - pos));
        float* in[2] = {l.data() + pos, r.data() + pos};
        float* out[2] = {outL.data() + pos, outR.data() + pos};
        effect->processReplacing(in, inPlace ? in : out, n);
        pos += static_cast<std::size_t>(n);
      }
      return inPlace ? std::make_tuple(l, r, peaks) : std::make_tuple(outL, outR, peaks);
    };
    const auto reference = render({1});
    for (const auto& pattern :
         std::vector<std::vector<int>>{{512}, {3, 0, 1, 700, 0, 64}, {4}, {99}, {2000}})
      EXPECT_EQ(render(pattern), reference) << c.name << ", blocks of " << pattern[0];
    EXPECT_EQ(render({3, 0, 1, 700, 0, 64}, true), reference) << c.name << ", in place";
  }
}

#if defined(__i386__)
// Calls the host entry with the stack 4 bytes off the 16-byte alignment the i386 ABI asks of
// callers, as a host built for the older 4-byte alignment does.
void processMisaligned(AEffect* e, float** in, float** out, VstInt32 n) {
  struct Call {
    void* entry;
    AEffect* e;
    float** in;
    float** out;
    VstInt32 n;
  } call{reinterpret_cast<void*>(e->processReplacing), e, in, out, n};
  asm volatile(
      "movl %%esp, %%edi\n\t"
      "andl $-16, %%esp\n\t"
      "subl $12, %%esp\n\t"
      "pushl 16(%%esi)\n\t"
      "pushl 12(%%esi)\n\t"
      "pushl 8(%%esi)\n\t"
      "pushl 4(%%esi)\n\t"
      "call *(%%esi)\n\t"
      "movl %%edi, %%esp\n\t"
      :
      : "S"(&call)
      : "eax", "ecx", "edx", "edi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",
        "xmm6", "xmm7");
}

// Packed SSE data on the stack needs 16-byte alignment; the entry points realign the stack
// themselves, so such a host gets the same output as any other.
TEST_F(EngineTest, AHostWithAFourByteStackAlignmentIsServed) {
  const auto inL = noise(2048, 12), inR = noise(2048, 13);
  auto render = [&](bool misaligned) {
    make();
    settle({{qrv::kFltOn, 1.f}, {qrv::kVcoOn, 1.f}, {qrv::kModOn, 1.f}, {qrv::kRvbOn, 1.f}});
    std::vector<float> l = inL, r = inR, outL(inL.size()), outR(inR.size());
    for (std::size_t pos = 0; pos < l.size(); pos += 256) {
      float* in[2] = {l.data() + pos, r.data() + pos};
      float* out[2] = {outL.data() + pos, outR.data() + pos};
      if (misaligned)
        processMisaligned(effect->getAeffect(), in, out, 256);
      else
        effect->getAeffect()->processReplacing(effect->getAeffect(), in, out, 256);
    }
    return std::make_pair(outL, outR);
  };
  EXPECT_EQ(render(true), render(false));
}
#endif

TEST_F(EngineTest, MeterSeesAFullScaleSampleOneHistoryLater) {
  host.setOutputLatency(100);
  QRV& e = make();
  float l = 0, r = 0;
  e.getHeadroom(&l, &r);
  auto in = std::vector<float>(99, 0.f);
  in[0] = 1.f;
  run(in, std::vector<float>(99, 0.f));
  e.getHeadroom(&l, &r);
  EXPECT_EQ(l, 0.f);
  run(std::vector<float>(1, 0.f), std::vector<float>(1, -0.5f));
  e.getHeadroom(&l, &r);
  EXPECT_EQ(l, 1.f);  // stored 100 samples ago
  EXPECT_EQ(r, 0.f);
  e.getHeadroom(&l, &r);
  EXPECT_EQ(l, 0.f);  // each call starts a new collection
}

TEST_F(EngineTest, HostTempoIsTakenWithinRangeOnly) {
  QRV& e = make();
  struct Case {
    double tempo;
    float expected;
  };
  const Case cases[] = {{140, 140}, {29.9, 140}, {400, 400}, {500, 400}, {0, 400}, {30, 30}};
  for (const Case& c : cases) {
    setTempo(c.tempo);
    run(std::vector<float>(16, 0.f), std::vector<float>(16, 0.f));
    EXPECT_EQ(e.getBpm(), c.expected) << c.tempo;
  }
  setTempo(20);
  e.resume();
  EXPECT_EQ(e.getBpm(), 30.f);  // resume clamps instead of ignoring
}

}  // namespace
