// Cost of the per-sample units per stereo sample: each channel on its own against the two-lane
// form, over noise at 48 kHz, with the states kept where the engine keeps them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "effect/dsp/biquad.h"
#include "effect/dsp/clockedline.h"
#include "effect/dsp/svf.h"

namespace {

constexpr int kBlock = 256;

struct Noise {
  std::vector<float> left, right;
  Noise() : left(kBlock), right(kBlock) {
    std::mt19937 g(1);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (int i = 0; i < kBlock; ++i) {
      left[i] = u(g);
      right[i] = u(g);
    }
  }
};

void perSample(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kBlock);
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// run(i, left, right) for each sample of the noise.
template <typename Run>
void eachSample(benchmark::State& state, Run run) {
  const Noise in;
  for (auto _ : state)
    for (int i = 0; i < kBlock; ++i) run(i, in.left[i], in.right[i]);
  perSample(state);
}

// The two channels' states f in a LaneState kept across each block, step(s, x, i) per sample.
template <typename LaneState, typename Scalar, typename Step>
void inLanes(benchmark::State& state, Scalar (&f)[2], Step step) {
  const Noise in;
  for (auto _ : state) {
    LaneState s;
    s.load(f[0], f[1]);
    for (int i = 0; i < kBlock; ++i)
      benchmark::DoNotOptimize(step(s, qrv::lanes(in.left[i], in.right[i]), i));
    s.store(f[0], f[1]);
  }
  perSample(state);
}

// The clock near its rest rate with the two channels' steps slightly apart, as the modulation
// leaves them.
struct Clocks {
  static constexpr long kLength = 48000;
  std::vector<float> data[2] = {std::vector<float>(kLength), std::vector<float>(kLength)};
  long writePos[2] = {0, 0};
  long readPos[2] = {kLength / 2, kLength / 3};
  qrv::VariableClock clock[2];
  qrv::DelayLine line(int c) { return {data[c].data(), kLength, writePos[c], readPos[c]}; }
  static float step(int i, int c) { return 1.09f + 0.01f * static_cast<float>(((i >> 3) + c) & 3); }
  void push(float l, float r) {
    qrv::pushHistory(clock[0].inHist, l);
    qrv::pushHistory(clock[1].inHist, r);
  }
};

void BM_ClockPerChannel(benchmark::State& state) {
  Clocks s;
  eachSample(state, [&s](int i, float l, float r) {
    s.push(l, r);
    benchmark::DoNotOptimize(s.clock[0].run(s.line(0), Clocks::step(i, 0)));
    benchmark::DoNotOptimize(s.clock[1].run(s.line(1), Clocks::step(i, 1)));
  });
}

void BM_ClockBoth(benchmark::State& state) {
  Clocks s;
  eachSample(state, [&s](int i, float l, float r) {
    s.push(l, r);
    float yl, yr;
    qrv::runBoth(s.clock[0], s.clock[1], s.line(0), s.line(1), Clocks::step(i, 0),
                 Clocks::step(i, 1), yl, yr);
    benchmark::DoNotOptimize(yl);
    benchmark::DoNotOptimize(yr);
  });
}

void BM_ClockLanes(benchmark::State& state) {
  Clocks s;
  inLanes<qrv::VariableClockLanes>(
      state, s.clock, [&s](qrv::VariableClockLanes& c, qrv::Lanes x, int i) {
        qrv::pushHistory(c.inHist, x);
        return c.run(s.line(0), s.line(1), qrv::lanes(Clocks::step(i, 0), Clocks::step(i, 1)));
      });
}

const qrv::BiquadCoeffs kAlias = qrv::butterworthLowPass(14000.f, 48000.f);

void BM_AliasPerChannel(benchmark::State& state) {
  qrv::AliasFilter f[2];
  eachSample(state, [&f](int, float l, float r) {
    benchmark::DoNotOptimize(f[0].step(kAlias, l));
    benchmark::DoNotOptimize(f[1].step(kAlias, r));
  });
}

void BM_AliasLanes(benchmark::State& state) {
  qrv::AliasFilter f[2];
  inLanes<qrv::AliasFilterLanes>(
      state, f, [](qrv::AliasFilterLanes& s, qrv::Lanes x, int) { return s.step(kAlias, x); });
}

// The filter in the feedback placement: low-pass, its coefficients moving every sample.
struct SvfSweep {
  qrv::SvfCoeffs k[kBlock];
  SvfSweep() {
    for (int i = 0; i < kBlock; ++i)
      k[i] = qrv::svfCoefficients(2000.f + 10.f * static_cast<float>(i), 16036.363f, 48000.f, 0.5f);
  }
};

void BM_SvfPerChannel(benchmark::State& state) {
  const SvfSweep sweep;
  qrv::SvfState f[2];
  eachSample(state, [&](int i, float l, float r) {
    benchmark::DoNotOptimize(f[0].twice(l, sweep.k[i], qrv::kLowPass, false));
    benchmark::DoNotOptimize(f[1].twice(r, sweep.k[i], qrv::kLowPass, false));
  });
}

void BM_SvfLanes(benchmark::State& state) {
  const SvfSweep sweep;
  qrv::SvfState f[2];
  inLanes<qrv::SvfLanes>(state, f, [&sweep](qrv::SvfLanes& s, qrv::Lanes x, int i) {
    return s.twice(x, sweep.k[i], qrv::kLowPass, false);
  });
}

BENCHMARK(BM_ClockPerChannel);
BENCHMARK(BM_ClockBoth);
BENCHMARK(BM_ClockLanes);
BENCHMARK(BM_AliasPerChannel);
BENCHMARK(BM_AliasLanes);
BENCHMARK(BM_SvfPerChannel);
BENCHMARK(BM_SvfLanes);

}  // namespace

BENCHMARK_MAIN();
