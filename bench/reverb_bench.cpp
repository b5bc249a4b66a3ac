// Cost of the reverb alone per stereo sample at 48 kHz: one call per sample against one call per
// 256-sample block. Flush-to-zero as in processing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "effect/dsp/fpmode.h"
#include "effect/reverb.h"

namespace {

// One routine serves all four benchmarks, so the per-sample and block forms run on the same
// signal, settings and buffer size.
void runReverb(benchmark::State& state, long type, bool blocks) {
  constexpr int kBlock = 256;
  qrv::Reverb reverb;
  reverb.allocate(65535);
  reverb.setup(type, 48000.f);
  const qrv::ReverbSettings settings{0.4f, 0.2f, 0.5f, 0.5f};
  // Left and right alternate.
  std::vector<float> in(2 * kBlock), lr(2 * kBlock);
  for (int i = 0; i < kBlock; ++i) {
    in[2 * i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    in[2 * i + 1] = 0.5f * std::cos(0.031f * static_cast<float>(i));
  }
  const qrv::ProcessingFpMode mode;
  float bias = 1e-8f;
  for (auto _ : state) {
    // Each iteration starts from the same input. The copy is timed in both forms, so it adds
    // equally to both figures.
    lr = in;
    if (blocks) {
      reverb.process(lr.data(), 2, kBlock, settings, -bias, qrv::vectorIsa());
    } else {
      for (int i = 0; i < kBlock; ++i) {
        // The sign flips before the call, so the first sample gets -1e-8, the value the block form
        // passes as -bias. After 256 flips bias is 1e-8 again.
        bias = -bias;
        reverb.process(lr[2 * i], lr[2 * i + 1], settings, bias);
      }
    }
    benchmark::DoNotOptimize(lr.data());
  }
  // The inverted rate is seconds per stereo sample: 1000 iterations are 256000 samples, and in
  // 2.56 ms that gives 10 ns.
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReverbSpring(benchmark::State& state) { runReverb(state, qrv::Reverb::kSpring, false); }
void BM_ReverbSpringBlock(benchmark::State& state) { runReverb(state, qrv::Reverb::kSpring, true); }
void BM_ReverbPlate(benchmark::State& state) { runReverb(state, qrv::Reverb::kPlate, false); }
void BM_ReverbPlateBlock(benchmark::State& state) { runReverb(state, qrv::Reverb::kPlate, true); }

}  // namespace

BENCHMARK(BM_ReverbSpring);
BENCHMARK(BM_ReverbSpringBlock);
BENCHMARK(BM_ReverbPlate);
BENCHMARK(BM_ReverbPlateBlock);
