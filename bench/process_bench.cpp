// Cost of the signal path per sample: processReplacing on 512-sample blocks at 44100 Hz.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Sound against the silence after it, at 48 kHz in 256-sample blocks: one second of stereo
// noise fills the lines; the silence case then runs five seconds of silence before it is timed,
// long enough for the tails to reach the range where subnormal numbers used to stall the filter
// and the reverb. Silence must cost no more than sound.
enum Input { kNoise = 0, kSilenceAfterNoise = 1 };

void runAfterNoise(benchmark::State& state, int preset,
                   const std::vector<std::pair<int, float>>& settings) {
  constexpr int kBlock = 256;
  constexpr float kRate = 48000.f;
  auto effect = std::make_unique<QRV>(minimalHost);
  effect->setSampleRate(kRate);
  effect->setBlockSize(kBlock);
  effect->resume();
  if (preset >= 0) effect->setPresetNo(preset);
  for (auto [index, value] : settings) effect->setParameter(index, value);
  effect->suspend();
  effect->resume();
  std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  unsigned seed = 0x12345678u;
  auto fillNoise = [&] {
    for (int i = 0; i < kBlock; ++i) {
      seed = seed * 1664525u + 1013904223u;
      inL[i] = static_cast<float>(static_cast<int>(seed >> 8) - (1 << 23)) * (0.5f / (1 << 23));
      inR[i] = -inL[i];
    }
  };
  const int second = static_cast<int>(kRate) / kBlock;
  for (int b = 0; b < second; ++b) {
    fillNoise();
    effect->processReplacing(in, out, kBlock);
  }
  const bool silence = state.range(1) == kSilenceAfterNoise;
  if (silence) {
    std::fill(inL.begin(), inL.end(), 0.f);
    std::fill(inR.begin(), inR.end(), 0.f);
    for (int b = 0; b < 5 * second; ++b) effect->processReplacing(in, out, kBlock);
  }
  for (auto _ : state) {
    if (!silence) fillNoise();
    effect->processReplacing(in, out, kBlock);
    benchmark::DoNotOptimize(outL.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  // Share of one core the instance takes at 48 kHz, in percent.
  state.counters["core_pct"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBlock) / kRate / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The presets that stalled in silence before the processing call set flush-to-zero.
void BM_PresetAfterNoise(benchmark::State& state) {
  runAfterNoise(state, static_cast<int>(state.range(0)), {});
}

// The filter in each placement (0 in, 1 fb, 2 fx) at each resonance, on the default preset with
// feedback; range(0) = placement * 10 + resonance in tenths.
void BM_FilterAfterNoise(benchmark::State& state) {
  const auto placement = static_cast<float>(state.range(0) / 10);
  const float resonance = static_cast<float>(state.range(0) % 10) / 10.f;
  runAfterNoise(state, 0,
                {{qrv::kFltOn, 0.75f},
                 {qrv::kFltMode, (placement + 0.5f) / 3.f},
                 {qrv::kFltRes, resonance},
                 {qrv::kFltCutoff, 0.6f},
                 {qrv::kDlyLFb, 0.5f},
                 {qrv::kDlyRFb, 0.5f},
                 {qrv::kDlyLTime, 0.05f},
                 {qrv::kDlyRTime, 0.07f}});
}

void presetArgs(benchmark::internal::Benchmark* b) {
  for (int preset : {0, 2, 5, 21, 22, 25, 36, 41, 42, 48})
    for (int input : {kNoise, kSilenceAfterNoise}) b->Args({preset, input});
}

void filterArgs(benchmark::internal::Benchmark* b) {
  for (int placement = 0; placement < 3; ++placement)
    for (int resonance : {0, 3, 5, 7, 9})
      for (int input : {kNoise, kSilenceAfterNoise}) b->Args({placement * 10 + resonance, input});
}

}  // namespace

BENCHMARK(BM_Preset0);
BENCHMARK(BM_AllStages);
BENCHMARK(BM_PresetAfterNoise)->Apply(presetArgs)->ArgNames({"preset", "silence"});
BENCHMARK(BM_FilterAfterNoise)->Apply(filterArgs)->ArgNames({"filter", "silence"});
BENCHMARK_MAIN();
