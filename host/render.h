// Offline rendering of a file through a configured instance, block by block, the way a host's
// audio thread would: automation, then events, then the time record, then processing.
#pragma once

#include <chrono>
#include <cstdint>

#include "host/audiofile.h"
#include "host/cli.h"
#include "host/plugin.h"

namespace qrv::host {

struct RenderStats {
  std::int64_t frames = 0;
  std::chrono::nanoseconds processing{0};  // inside the process calls only
  std::int64_t ignoredEvents = 0;          // MIDI or automation past the end
};

// input: the file at options' rate; the instance is resumed and suspended around the run.
Audio render(Plugin& plugin, const Audio& input, const Options& options, double sampleRate,
             RenderStats& stats);

}  // namespace qrv::host
