// Cost of the signal path per sample: processReplacing on 512-sample blocks at 44100 Hz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "effect/qrv.h"

namespace {

// A host that knows nothing but its version: no time information, every pin connected.
VstIntPtr minimalHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

void runPreset(benchmark::State& state, const std::vector<std::pair<int, float>>& settings) {
  constexpr int kBlock = 512;
  auto effect = std::make_unique<QRV>(minimalHost);
  effect->setSampleRate(44100.f);
  effect->setBlockSize(kBlock);
  effect->resume();
  for (auto [index, value] : settings) effect->setParameter(index, value);
  std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  for (int i = 0; i < kBlock; ++i) {
    inL[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    inR[i] = 0.5f * std::cos(0.031f * static_cast<float>(i));
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    effect->processReplacing(in, out, kBlock);
    benchmark::DoNotOptimize(outL.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  // Seconds per sample, printed with an SI prefix (for example "20n").
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Preset0(benchmark::State& state) { runPreset(state, {}); }

// Everything on: filter, drive, modulation, clock and reverb.
void BM_AllStages(benchmark::State& state) {
  runPreset(state, {{qrv::kFltOn, 0.75f},
                    {qrv::kDrvOn, 0.75f},
                    {qrv::kModOn, 0.75f},
                    {qrv::kVcoOn, 0.75f},
                    {qrv::kRvbOn, 0.75f},
                    {qrv::kDlyLFb, 0.6f},
                    {qrv::kDlyRFb, 0.6f}});
}

}  // namespace

BENCHMARK(BM_Preset0);
BENCHMARK(BM_AllStages);
BENCHMARK_MAIN();
