/*
 * Converts between interleaved samples on disk and one float vector per channel in memory. Both
 * directions hold the whole file at once and copy it sample by sample between the two layouts.
 * Reading takes the format from the file itself, while writing picks it from the path's extension
 * alone. Failures leave as UsageError carrying the path.
 */
#include "host/audiofile.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

#include "host/cli.h"

namespace qrv::host {

namespace {

// Also runs when a UsageError unwinds. unique_ptr skips it for a null handle, so a failed open is
// not passed to sf_close.
struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using Sndfile = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string lowerExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "/out.d/take" has no extension, while
  // "Take.WAV" gives "wav".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// 32-bit float keeps WAV output exact; FLAC holds integers only.
int formatFor(const std::string& path) {
  const std::string ext = lowerExtension(path);
  if (ext == "wav") return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  if (ext == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
  throw UsageError(path + ": unknown output format (use .wav or .flac)");
}

}  // namespace

void checkWritableFormat(const std::string& path) { formatFor(path); }

Audio readAudio(const std::string& path) {
  if (!std::ifstream(path)) throw UsageError(path + ": no such file or not readable");
  SF_INFO info{};
  Sndfile file(sf_open(path.c_str(), SFM_READ, &info));
  // A failed open leaves no handle to ask, so the null argument fetches libsndfile's error for the
  // open itself.
  if (!file) throw UsageError(path + ": " + sf_strerror(nullptr));
  if (info.channels < 1 || info.channels > 2)
    throw UsageError(path + ": " + std::to_string(info.channels) +
                     " channels; only mono or stereo input is supported");
  if (info.samplerate <= 0) throw UsageError(path + ": no sample rate");
  const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0));
  const auto channels = static_cast<std::size_t>(info.channels);
  std::vector<float> interleaved(frames * channels);
  const sf_count_t got = sf_readf_float(file.get(), interleaved.data(), info.frames);
  // A short read is an error, so a truncated file is not padded with silence. Zero frames pass and
  // give empty channels.
  if (got < 0 || static_cast<std::size_t>(got) != frames)
    throw UsageError(path + ": unreadable audio data");

  Audio audio;
  audio.sampleRate = info.samplerate;
  audio.channels.assign(channels, std::vector<float>(frames));
  // In stereo, frame 2 of channel 1 comes from index 2 * 2 + 1 = 5.
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c) audio.channels[c][f] = interleaved[f * channels + c];
  return audio;
}

// The channels must be equally long: the frame count comes from the first and indexes them all.
void writeAudio(const std::string& path, const Audio& audio) {
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = static_cast<int>(audio.channels.size());
  info.format = formatFor(path);
  // Tested before the open, which would already create or truncate the file. Zero channels fail
  // here too.
  if (!sf_format_check(&info))
    throw UsageError(path + ": cannot write " + std::to_string(info.channels) + " channels at " +
                     std::to_string(info.samplerate) + " Hz in this format");
  Sndfile file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) throw UsageError(path + ": " + sf_strerror(nullptr));
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);  // integer formats clip, not wrap

  const std::size_t frames = audio.frames();
  const std::size_t channels = audio.channels.size();
  std::vector<float> interleaved(frames * channels);
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c) interleaved[f * channels + c] = audio.channels[c][f];
  const auto count = static_cast<sf_count_t>(frames);
  if (sf_writef_float(file.get(), interleaved.data(), count) != count)
    throw UsageError(path + ": " + sf_strerror(file.get()));
}

}  // namespace qrv::host
