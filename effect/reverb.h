// The spring and plate reverb: sixteen power-of-two lines, all-pass sections, damped feedback
// lines and a band-pass on each output. Lines are allocated off the audio thread; set-up runs
// under the effect lock; process runs once per sample on the audio thread.
#pragma once

#include <xmmintrin.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "effect/dsp.h"
#include "effect/vectorisa.h"

namespace qrv {

struct ReverbSettings {
  float loopGain;   // rvbLoopGain
  float diffGain;   // rvbDiffGain
  float dampCoeff;  // rvbDampCoeff
  float amount;     // rvbAmount
};

// Coefficients of the output band-pass (b1 is 0), shared by both channels.
struct ReverbBandPass {
  float b0 = 0.f, b2 = 0.f, a1 = 0.f, a2 = 0.f;

  // Peak gain 1 near 800 Hz for the spring, 2000 Hz for the plate; very wide.
  static ReverbBandPass forType(long type, float sampleRate);
};

// One channel of the output band-pass.
struct ReverbBandPassState {
  float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f;

  float step(const ReverbBandPass& c, float t) {
    const float y = c.b0 * t + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
    y2 = y1;
    x2 = x1;
    x1 = t;
    y1 = flushed(y);
    return y;
  }
};

class Reverb {
 public:
  static constexpr int kLines = 16;
  static constexpr long kSpring = 0;
  static constexpr long kPlate = 1;

  Reverb() = default;
  ~Reverb();
  Reverb(const Reverb&) = delete;
  Reverb& operator=(const Reverb&) = delete;

  // Frees the lines and allocates each anew with mask + 1 zeroed floats (mask = 2^k - 1).
  // A mask of 0 only frees them.
  void allocate(std::int32_t mask);
  // 0 while no lines exist.
  std::int32_t mask() const { return lineMask; }
  // Positions and band-pass for a type at a sample rate; line contents are kept.
  void setup(long type, float sampleRate);
  // Lines, damping and band-pass states to zero.
  void clear();
  // One sample: (l, r) is the mixed pair, replaced by the reverb's output. denormalBias is the
  // sign-alternating reverb input bias of this sample.
  void process(float& l, float& r, const ReverbSettings& settings, float denormalBias);
  // The same for n samples in place, as n calls of the one above with the settings unchanged:
  // sample k's pair is lr[k * spacing] and the float after it; denormalBias is the first sample's
  // bias, its sign flipped for each further sample. Runs in the instruction set given.
  void process(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
               float denormalBias, VectorIsa isa);

 private:
  struct Held;
  template <bool kPlateType>
  Held load(const ReverbSettings& s) const;
  void store(const Held& v);
  // One sample of the pair (left, right in the low lanes); the output pair.
  template <bool kPlateType, class At>
  __m128 step(Held& v, const At& at, __m128 pair, __m128 bias);
  // Every position on by that many samples.
  void advance(std::int32_t samples);
  // kMask 0: the mask known only at run time.
  template <bool kPlateType, std::int32_t kMask>
  void run(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
           float firstBias);
  friend struct ReverbRuns;
  template <bool kPlateType>
  void runAnySize(float* lr, std::ptrdiff_t spacing, int n, const ReverbSettings& settings,
                  float firstBias);

  std::int32_t lineMask = 0;
  // The lines in one block, in pairs; groups A (0-5), B (6-11) and C (12-15).
  std::unique_ptr<float[]> storage;
  std::int32_t readPos[kLines] = {};
  std::int32_t writePos = 0;  // the same for every line
  long type = kSpring;
  float tapScale = 0.f;
  float damp[6] = {};
  alignas(16) float bandPass[4][4] = {};  // b0, b2, a1, a2, each in all four lanes
  ReverbBandPassState band[2];            // left, right
};

}  // namespace qrv
