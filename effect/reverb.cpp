#include "effect/reverb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qrv {

namespace {

enum Line : int { kA0, kA1, kA2, kA3, kA4, kA5, kB0, kB1, kB2, kB3, kB4, kB5, kC0, kC1, kC2, kC3 };

// Delay constants per line; times the tap scale they give the delay in samples.
constexpr double kSpringFactors[Reverb::kLines] = {
    // A0 to A5
    0.5 * 32767, 0.5 * 32767, 0.5 * 39513.06570839413, 0.5 * 39513.06570839413,
    0.5 * 47647.92275589291, 0.5 * 47647.92275589291,
    // B0 to B5
    515.4478875, 515.4478875, 427.4463375, 427.4463375, 389.250225, 389.250225,
    // C0 to C3
    2606.01705, 2568.42495, 2129.11335, 2160.07155};
// The plate leaves group A alone.
constexpr double kPlateFactors[Reverb::kLines] = {
    // A0 to A5
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    // B0 to B5
    0.5 * 3182331.04, 0.5 * 2662541.5656, 0.5 * 3295698.3066000002, 0.5 * 2506079.1406,
    0.5 * 3064032.3399, 0.5 * 2924267.9781,
    // C0 to C3
    0.75 * 417287.745, 0.75 * 156341.1871, 0.75 * 304978.8525, 0.75 * 117807.1951};

constexpr double kSpringDiffusion = 0.7071;
constexpr double kSpringLevel = 0.1625;
constexpr double kPlateLevel = 0.3;

// u = line[read] - g*v, line[write] = v + g*u; the products and sums in double, u kept as float.
inline float allPass(float* line, std::int32_t read, std::int32_t write, float v, double g) {
  const float u = static_cast<float>(line[read] - g * v);
  line[write] = static_cast<float>(v + g * u);
  return u;
}

inline float allPassNegated(float* line, std::int32_t read, std::int32_t write, float v, double g) {
  const float u = static_cast<float>(line[read] + g * v);
  line[write] = static_cast<float>(v - g * u);
  return u;
}

}  // namespace

ReverbBandPass ReverbBandPass::forType(long type, float sampleRate) {
  float w;
  double q;
  if (type == Reverb::kPlate) {
    w = 12566.f / sampleRate;
    q = 0.12;
  } else {
    w = static_cast<float>(5026.400000000001 / static_cast<double>(sampleRate));
    q = 0.2;
  }
  const double d = std::sin(static_cast<double>(w)) / q;
  const double n = 1.0 + d;
  ReverbBandPass c;
  c.b0 = static_cast<float>(d / n);
  c.b2 = static_cast<float>(-d / n);
  c.a1 = static_cast<float>(-2.0 * std::cos(static_cast<double>(w)) / n);
  c.a2 = static_cast<float>((1.0 - d) / n);
  return c;
}

Reverb::~Reverb() = default;

void Reverb::allocate(std::int32_t mask) {
  // No lines until all of them exist, in case an allocation throws.
  lineMask = 0;
  for (auto& line : lines) line.reset();
  if (mask <= 0) return;
  const auto length = static_cast<std::size_t>(mask) + 1;
  for (auto& line : lines) line.reset(new float[length]());
  // Positions of a longer line may not fit the new one until the next set-up.
  for (auto& p : readPos) p &= mask;
  writeA &= mask;
  writeB &= mask;
  lineMask = mask;
}

void Reverb::setup(long newType, float sampleRate) {
  type = newType;
  const bool isPlate = newType == kPlate;
  tapScale = isPlate ? static_cast<float>(static_cast<double>(sampleRate) * 44.1 * 5 / 1445024700.0)
                     : sampleRate / 303187.5f;
  writeA = lineMask;
  writeB = lineMask;
  const double* factors = isPlate ? kPlateFactors : kSpringFactors;
  const double m = static_cast<double>(lineMask);
  // The plate's group A positions just keep advancing until the spring comes back. The AND
  // only matters before any lines exist.
  for (int i = isPlate ? kB0 : kA0; i < kLines; ++i) {
    const double delay = factors[i] * static_cast<double>(tapScale);
    readPos[i] = static_cast<std::int32_t>(std::trunc(m - delay)) & lineMask;
  }
  bandPass = ReverbBandPass::forType(newType, sampleRate);
}

void Reverb::clear() {
  const auto length = static_cast<std::size_t>(lineMask) + 1;
  if (lineMask != 0) {
    for (auto& line : lines) std::fill_n(line.get(), length, 0.f);
  }
  std::fill(std::begin(damp), std::end(damp), 0.f);
  bandL = {};
  bandR = {};
}

void Reverb::spring(float in, const ReverbSettings& s, float& tL, float& tR) {
  const float h = s.loopGain;
  const float g2 = s.diffGain;
  const float k = s.dampCoeff;
  float* const a0 = lines[kA0].get();
  float* const a1 = lines[kA1].get();
  float* const a2 = lines[kA2].get();
  float* const a3 = lines[kA3].get();
  float* const a4 = lines[kA4].get();
  float* const a5 = lines[kA5].get();

  damp[0] += (a0[readPos[kA0]] - damp[0]) * k;
  damp[1] = a1[readPos[kA1]];
  damp[2] += (a2[readPos[kA2]] - damp[2]) * k;
  damp[3] = a3[readPos[kA3]];
  damp[4] += (a4[readPos[kA4]] - damp[4]) * k;
  damp[5] = a5[readPos[kA5]];

  float y[6];
  for (int i = 0; i < 6; ++i) {
    y[i] = allPass(lines[kB0 + i].get(), readPos[kB0 + i], writeB, damp[i], kSpringDiffusion);
  }

  // Three cross-coupled loops; only the products with h and g2 stay single before 0.975, 0.95.
  const std::int32_t w = writeA;
  a0[w] = (y[1] * g2 + y[0]) * h + in;
  a1[w] = y[1] * h + y[0];
  const float loop2 = (y[3] * g2 + y[2]) * h;
  const float cross3 = h * y[3];
  a2[w] = static_cast<float>(0.975 * loop2 + in);
  a3[w] = static_cast<float>(y[2] + 0.975 * cross3);
  const float loop4 = (y[5] * g2 + y[4]) * h;
  const float cross5 = h * y[5];
  a4[w] = static_cast<float>(0.95 * loop4 + in);
  a5[w] = static_cast<float>(y[4] + 0.95 * cross5);

  const std::int32_t r1 = readPos[kA1];
  tL = a1[w] + a3[r1] + a5[w];
  tR = a1[r1] + a3[w] + a5[w];

  tL = allPass(lines[kC0].get(), readPos[kC0], writeB, tL, kSpringDiffusion);
  tL = allPass(lines[kC2].get(), readPos[kC2], writeB, tL, kSpringDiffusion);
  tR = allPass(lines[kC1].get(), readPos[kC1], writeB, tR, kSpringDiffusion);
  tR = allPass(lines[kC3].get(), readPos[kC3], writeB, tR, kSpringDiffusion);
}

void Reverb::plate(float in, const ReverbSettings& s, float& tL, float& tR) {
  const double a = 0.7 * static_cast<double>(s.diffGain);
  const double feed = 0.7 * static_cast<double>(s.loopGain);
  const float k = s.dampCoeff;
  const std::int32_t w = writeB;

  float u = allPass(lines[kC0].get(), readPos[kC0], w, in, a);
  u = allPassNegated(lines[kC1].get(), readPos[kC1], w, u, a);
  u = allPass(lines[kC2].get(), readPos[kC2], w, u, a);
  u = allPassNegated(lines[kC3].get(), readPos[kC3], w, u, a);

  for (int i = 0; i < 6; ++i) {
    float* const line = lines[kB0 + i].get();
    damp[i] += (line[readPos[kB0 + i]] - damp[i]) * k;
    if (i % 2 == 0) {
      const float v = static_cast<float>(damp[i] + feed * u);
      line[w] = static_cast<float>(u - feed * v);
    } else {
      const float v = static_cast<float>(damp[i] - feed * u);
      line[w] = static_cast<float>(u + feed * v);
    }
  }

  // The C positions double as taps into the damped lines.
  tL = lines[kB0][readPos[kC0]] + lines[kB3][readPos[kC2]] + lines[kB4][w];
  tR = lines[kB1][readPos[kC1]] + lines[kB2][readPos[kC3]] + lines[kB5][w];
}

void Reverb::process(float& l, float& r, const ReverbSettings& settings, float denormalBias) {
  if (lineMask == 0) return;
  const float xL = l + denormalBias;
  const float xR = r + denormalBias;
  const float in = xL + xR;

  float tL;
  float tR;
  double level;
  if (type == kPlate) {
    plate(in, settings, tL, tR);
    level = kPlateLevel;
  } else {
    spring(in, settings, tL, tR);
    level = kSpringLevel;
  }

  const float yL = bandL.step(bandPass, tL);
  const float yR = bandR.step(bandPass, tR);
  const double amount = settings.amount;
  l = static_cast<float>(xL + (level * yL - xL) * amount);
  r = static_cast<float>(xR + (level * yR - xR) * amount);

  for (auto& p : readPos) p = (p + 1) & lineMask;
  writeA = (writeA + 1) & lineMask;
  writeB = (writeB + 1) & lineMask;
}

}  // namespace qrv
