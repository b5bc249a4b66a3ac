// Value-to-text helpers of AudioEffect. std::to_chars never consults the locale, so a host
// running with a comma decimal separator still gets "0.50".
#include <charconv>
#include <cmath>

#include "platform/vst/audioeffect.h"
#include "platform/vst/dispatchtext.h"

using qrv::vst::copyBounded;

namespace {

// Also subject to maxLen: with room for 4 bytes the reader sees "Hug".
constexpr char kHuge[] = "Huge!";

// Writes the formatted characters (not terminated) and answers their count, or -1.
template <class T, class... Format>
int format(char* buffer, int capacity, T value, Format... how) {
  const auto result = std::to_chars(buffer, buffer + capacity, value, how...);
  return result.ec == std::errc{} ? static_cast<int>(result.ptr - buffer) : -1;
}

}  // namespace

void AudioEffect::float2string(float value, char* text, VstInt32 maxLen) {
  if (!text || maxLen <= 0) return;
  char buffer[64];
  // Gives up decimals until the text and its terminator fit. For 1234.5 and maxLen 7, "1234.50"
  // needs 8 bytes and is refused, then "1234.5" fits exactly. The 64-byte buffer holds any finite
  // float with two decimals, so maxLen alone decides.
  for (int decimals = 2; decimals >= 0; --decimals) {
    const int n =
        format(buffer, static_cast<int>(sizeof buffer), value, std::chars_format::fixed, decimals);
    if (n >= 0 && n <= maxLen - 1) {
      buffer[n] = 0;
      copyBounded(text, buffer, static_cast<std::size_t>(maxLen));
      return;
    }
  }
  copyBounded(text, kHuge, static_cast<std::size_t>(maxLen));
}

void AudioEffect::int2string(VstInt32 value, char* text, VstInt32 maxLen) {
  if (!text || maxLen <= 0) return;
  char buffer[16];
  const int n = format(buffer, static_cast<int>(sizeof buffer), value);
  // An integer has no shorter form to fall back on, so one character too many replaces it. 1000
  // fits in maxLen 5 but not in 4.
  if (n < 0 || n > maxLen - 1) {
    copyBounded(text, kHuge, static_cast<std::size_t>(maxLen));
    return;
  }
  buffer[n] = 0;
  copyBounded(text, buffer, static_cast<std::size_t>(maxLen));
}

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLen) {
  if (!text || maxLen <= 0) return;
  // The logarithm has no finite value at or below 0, so these gains never reach it. A gain of 0.5
  // gives 20 * log10(0.5), shown as "-6.02".
  if (value <= 0) {
    copyBounded(text, "-oo", static_cast<std::size_t>(maxLen));
    return;
  }
  float2string(20.f * std::log10(value), text, maxLen);
}

void AudioEffect::Hz2string(float samples, char* text, VstInt32 maxLen) {
  // Takes samples as the length of one period: 100 samples at 44100 give "441.00". A zero period
  // shows "0.00" instead of dividing by zero.
  float2string(samples != 0 ? sampleRate / samples : 0.f, text, maxLen);
}

void AudioEffect::ms2string(float samples, char* text, VstInt32 maxLen) {
  // At 44100, 441 samples give "10.00". A rate of 0 or less shows "0.00".
  float2string(sampleRate > 0 ? samples * 1000.f / sampleRate : 0.f, text, maxLen);
}
