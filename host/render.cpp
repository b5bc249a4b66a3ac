/*
 * Feeds an audio file through a plug-in in fixed-size blocks and collects the output together with
 * its timing. Automation and MIDI are sorted by frame up front, and two cursors then move through
 * them once as the position advances. Each block reuses the same channel buffers, so they are
 * refilled or cleared before every process call. The instance must already be configured with the
 * same block size and sample rate.
 */
#include "host/render.h"

#include <algorithm>
#include <cmath>

#include "host/setup.h"

namespace qrv::host {

namespace {

// A timed change with its parameter already resolved to an index, so the block loop never has to
// ask the plug-in for names.
struct Automation {
  std::int64_t frame;
  VstInt32 index;
  float value;
};

// Channel buffers and the pointer arrays a process call takes.
struct Buffers {
  Buffers(VstInt32 count, int frames)
      : data(static_cast<std::size_t>(std::max(count, 0)), std::vector<float>(frames)) {
    // The pointers refer to the storage of the vectors in data, so those must not be resized
    // afterwards. A copy of this struct would still point into the original.
    for (auto& d : data) pointers.push_back(d.data());
  }
  // Null when there are no channels, as for a synth without inputs.
  float** get() { return pointers.empty() ? nullptr : pointers.data(); }
  void clear() {
    for (auto& d : data) std::fill(d.begin(), d.end(), 0.f);
  }
  std::vector<std::vector<float>> data;
  std::vector<float*> pointers;
};

std::vector<Automation> resolveAutomation(Plugin& plugin, const Options& options) {
  std::vector<Automation> out;
  for (const TimedParameter& a : options.automation)
    out.push_back({a.frame, resolveParameter(plugin, a.setting.parameter), a.setting.value});
  // Stable, so changes on the same frame keep the order they were given in and the last one wins.
  std::stable_sort(out.begin(), out.end(),
                   [](const Automation& x, const Automation& y) { return x.frame < y.frame; });
  return out;
}

void setTime(TestHost& host, const Options& options, double sampleRate, std::int64_t position,
             bool first) {
  // configure has already told the host to give no time info; this leaves that in force.
  if (options.noTime) return;
  VstTimeInfo t{};
  t.samplePos = static_cast<double>(position);
  t.tempo = options.tempo;
  // Seconds times beats per second, added to the starting position. At 44100 Hz and tempo 120,
  // frame 44100 lies 2 quarter notes after options.ppq.
  t.ppqPos = options.ppq + static_cast<double>(position) / sampleRate * options.tempo / 60.0;
  t.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid;
  // Marks the start of the transport, so only the first block carries it.
  if (first) t.flags |= kVstTransportChanged;
  host.setTimeInfo(t);
}

}  // namespace

Audio render(Plugin& plugin, const Audio& input, const Options& options, double sampleRate,
             RenderStats& stats) {
  const VstInt32 numIn = plugin.numInputs();
  const VstInt32 numOut = plugin.numOutputs();
  if (numOut <= 0) throw UsageError("the plug-in has no audio outputs");
  const int outChannels = options.outChannels.value_or(std::min(numOut, 2));
  const int block = options.blockSize;
  const auto inputFrames = static_cast<std::int64_t>(input.frames());
  // The tail adds frames of silent input so that reverbs and releases can ring out: 0.5 s at 44100
  // Hz adds 22050.
  const auto total =
      inputFrames + static_cast<std::int64_t>(std::llround(options.tailSeconds * sampleRate));

  std::vector<Automation> automation = resolveAutomation(plugin, options);
  std::vector<TimedMidi> midi = options.midi;
  std::stable_sort(midi.begin(), midi.end(),
                   [](const TimedMidi& x, const TimedMidi& y) { return x.frame < y.frame; });

  Audio out;
  out.sampleRate = static_cast<int>(std::lround(sampleRate));
  out.channels.assign(static_cast<std::size_t>(outChannels),
                      std::vector<float>(static_cast<std::size_t>(total)));
  Buffers ins(numIn, block), outs(numOut, block);
  const bool replacing = (plugin.flags() & effFlagsCanReplacing) != 0;
  const std::size_t fileChannels = input.channels.size();

  plugin.resume();
  plugin.dispatch(effStartProcess);
  std::size_t nextAutomation = 0, nextMidi = 0;
  for (std::int64_t pos = 0; pos < total; pos += block) {
    // The last block may be short: 1000 frames in blocks of 512 run as 512 and 488.
    const auto n = static_cast<int>(std::min<std::int64_t>(block, total - pos));
    // A mono file feeds every input; a stereo one inputs 0 and 1.
    for (VstInt32 i = 0; i < numIn; ++i) {
      std::vector<float>& dest = ins.data[static_cast<std::size_t>(i)];
      // Silences inputs that have no file channel and the frames past the end of the file.
      std::fill(dest.begin(), dest.end(), 0.f);
      const std::size_t source = fileChannels == 1 ? 0 : static_cast<std::size_t>(i);
      if (source >= fileChannels) continue;
      for (int k = 0; k < n && pos + k < inputFrames; ++k)
        dest[static_cast<std::size_t>(k)] =
            input.channels[source][static_cast<std::size_t>(pos + k)];
    }
    // Changes take effect at the start of the block that contains them: with blocks of 512, one at
    // frame 700 is applied before frame 512 is processed.
    for (; nextAutomation < automation.size() && automation[nextAutomation].frame < pos + n;
         ++nextAutomation)
      plugin.setParameter(automation[nextAutomation].index, automation[nextAutomation].value);
    std::vector<MidiMessage> messages;
    for (; nextMidi < midi.size() && midi[nextMidi].frame < pos + n; ++nextMidi) {
      const TimedMidi& m = midi[nextMidi];
      // The offset counts from the start of the block, so an event at frame 700 in the block at
      // 512 gets 188.
      messages.push_back({static_cast<VstInt32>(m.frame - pos), m.status, m.data1, m.data2});
    }
    if (!messages.empty()) plugin.processEvents(messages);
    setTime(plugin.host(), options, sampleRate, pos, pos == 0);

    // process adds to what is in the buffers, so leftovers from the previous block would be heard
    // again.
    outs.clear();
    const auto start = std::chrono::steady_clock::now();
    if (replacing)
      plugin.processReplacing(ins.get(), outs.get(), n);
    else
      plugin.process(ins.get(), outs.get(), n);
    stats.processing += std::chrono::steady_clock::now() - start;

    for (int c = 0; c < outChannels; ++c) {
      // File channels beyond the plug-in's outputs repeat its last one: 2 outputs written to 4
      // channels give outputs 0, 1, 1, 1.
      const std::vector<float>& src = outs.data[static_cast<std::size_t>(std::min(c, numOut - 1))];
      std::copy_n(src.begin(), n, out.channels[static_cast<std::size_t>(c)].begin() + pos);
    }
  }
  plugin.dispatch(effStopProcess);
  plugin.suspend();

  stats.frames = total;
  // Both cursors stop at the first entry at or past the total, so what remains was never sent.
  stats.ignoredEvents =
      static_cast<std::int64_t>((automation.size() - nextAutomation) + (midi.size() - nextMidi));
  return out;
}

}  // namespace qrv::host
