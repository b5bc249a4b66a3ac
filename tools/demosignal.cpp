// Writes the demo's dry signal: a few bars of a plucked figure over a click, stereo, 44100 Hz,
// so that echoes, feedback and the note sync are easy to hear in the rendered file.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qrv_demo_signal OUT.wav\n");
    return 2;
  }
  constexpr int kRate = 44100;
  constexpr double kBeat = 0.5;  // 120 BPM
  constexpr int kBeats = 8;
  const double notes[] = {220.0, 261.63, 329.63, 392.0, 329.63, 261.63, 293.66, 246.94};
  const auto total = static_cast<std::size_t>(kRate * kBeat * (kBeats + 4));
  std::vector<float> frames(total * 2, 0.f);
  for (int b = 0; b < kBeats; ++b) {
    const auto start = static_cast<std::size_t>(b * kBeat * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.35 * kRate) && start + i < total; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::exp(-t * 9.0);
      const double f = notes[b];
      const double pluck =
          env * (0.6 * std::sin(2 * M_PI * f * t) + 0.25 * std::sin(4 * M_PI * f * t));
      const double click = i < 300 ? 0.4 * std::exp(-static_cast<double>(i) / 40.0) : 0.0;
      const double pan = 0.5 + 0.35 * std::sin(b * 1.3);
      frames[(start + i) * 2] += static_cast<float>(pluck * (1.0 - pan) * 1.4 + click);
      frames[(start + i) * 2 + 1] += static_cast<float>(pluck * pan * 1.4 + click);
    }
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "qrv_demo_signal: %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  sf_writef_float(file, frames.data(), static_cast<sf_count_t>(total));
  sf_close(file);
  return 0;
}
