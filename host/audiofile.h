// Reading and writing WAV and FLAC files as planar float channels, through libsndfile.
#pragma once

#include <string>
#include <vector>

namespace qrv::host {

struct Audio {
  int sampleRate = 44100;
  std::vector<std::vector<float>> channels;  // planar, all the same length

  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Both throw UsageError with the file name and the reason.
Audio readAudio(const std::string& path);
void writeAudio(const std::string& path, const Audio& audio);
// Throws unless the extension names a format writeAudio knows (.wav, .flac).
void checkWritableFormat(const std::string& path);

}  // namespace qrv::host
