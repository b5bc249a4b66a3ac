// Compares two float functions bit for bit over ranges of float bit patterns, on all cores, in
// the engine's floating-point mode and in the default one.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "effect/dsp/fpmode.h"

// The sanitizers see nothing in a loop over calls into the uninstrumented C library, they only
// slow it down: their builds check a part of the floats.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QRV_SWEEP_PARTIAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QRV_SWEEP_PARTIAL 1
#endif
#endif

namespace qrv::sweep {

// Bit patterns begin, begin + stride, ... below end.
struct Span {
  std::uint64_t begin, end, stride;
  std::uint64_t size() const { return (end - begin + stride - 1) / stride; }
};

struct Mode {
  const char* name;
  unsigned mxcsr;
};
inline void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

// The engine's own mode (flush-to-zero, denormals-are-zero) and the default one of any other
// caller.
inline constexpr Mode kModes[] = {{"processing", ProcessingFpMode::kMode}, {"default", 0x1f80u}};

struct Result {
  std::uint64_t mismatches = 0, checked = 0;
  std::uint32_t first = 0;  // the bits of the first argument that differed
  float firstArgument() const {
    float x;
    std::memcpy(&x, &first, sizeof x);
    return x;
  }
};

// a(x) against b(x) for every pattern of the spans, in the given MXCSR mode; NaN matches NaN.
template <typename A, typename B>
Result compare(const std::vector<Span>& spans, unsigned mxcsr, A a, B b) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<Result> results(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      const unsigned saved = _mm_getcsr();
      _mm_setcsr(mxcsr);
      Result& r = results[t];
      for (const Span& span : spans) {
        const std::uint64_t n = span.size();
        for (std::uint64_t k = n * t / threads; k < n * (t + 1) / threads; ++k) {
          const auto bits = static_cast<std::uint32_t>(span.begin + k * span.stride);
          float x;
          std::memcpy(&x, &bits, sizeof x);
          const float u = a(x), v = b(x);
          std::uint32_t uBits, vBits;
          std::memcpy(&uBits, &u, sizeof u);
          std::memcpy(&vBits, &v, sizeof v);
          ++r.checked;
          if (uBits != vBits && !(std::isnan(u) && std::isnan(v)) && r.mismatches++ == 0)
            r.first = bits;
        }
      }
      _mm_setcsr(saved);
    });
  for (auto& th : pool) th.join();
  Result total;
  for (const Result& r : results) {
    if (r.mismatches && !total.mismatches) total.first = r.first;
    total.mismatches += r.mismatches;
    total.checked += r.checked;
  }
  return total;
}

inline std::uint64_t patterns(const std::vector<Span>& spans) {
  std::uint64_t n = 0;
  for (const Span& s : spans) n += s.size();
  return n;
}

}  // namespace qrv::sweep
