// qrvhost: loads any Linux VST 2.4 plug-in and lists it (info) or runs a file through it
// (render). Bad input ends with one line on stderr and exit code 2.
#include <cstdio>
#include <exception>
#include <string>

#include "host/audiofile.h"
#include "host/cli.h"
#include "host/editorshot.h"
#include "host/render.h"
#include "host/setup.h"
#include "util/fontconfigleaks.h"

using namespace qrv::host;

namespace {

constexpr int kBadInput = 2;
// Used when no rate is given, as info has no input file to take one from.
constexpr double kInfoSampleRate = 44100.0;

// Reads the ID as four characters, highest byte first, with '?' for anything outside printable
// ASCII: 0x41424344 gives "ABCD" and 0x00414243 gives "?ABC".
std::string fourChars(VstInt32 id) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>((static_cast<std::uint32_t>(id) >> shift) & 0xff);
    s += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  return s;
}

// Each name brings its own leading space, so the result can follow the hex value directly and is
// empty when no listed bit is set. Other bits show up only in the hex value.
std::string flagNames(VstInt32 flags) {
  static const std::pair<VstInt32, const char*> names[] = {{effFlagsHasEditor, "editor"},
                                                           {effFlagsCanReplacing, "replacing"},
                                                           {effFlagsProgramChunks, "chunks"},
                                                           {effFlagsIsSynth, "synth"},
                                                           {effFlagsNoSoundInStop, "noSoundInStop"},
                                                           {effFlagsCanDoubleReplacing, "double"}};
  std::string s;
  for (const auto& [bit, name] : names)
    if (flags & bit) s += std::string(" ") + name;
  return s;
}

void saveChunk(Plugin& plugin, const Options& options) {
  if (options.saveChunk.empty()) return;
  const std::vector<std::uint8_t> chunk = plugin.chunk();
  // An empty chunk is an error because a file was asked for; nothing is written in that case.
  if (chunk.empty()) throw UsageError("the plug-in gave no chunk to save");
  writeBytes(options.saveChunk, chunk);
}

void drawEditor(Plugin& plugin, const Options& options) {
  if (!options.editorPng.empty()) writeEditorPng(plugin, options.editorPng);
}

// The instance is configured before it is queried, so the printed values reflect the chosen
// program, chunk and parameters. The host is declared before the plug-in and so destroyed after
// it, as Plugin requires; renderFile does the same.
int info(const Options& options) {
  TestHost host;
  auto plugin = loadPlugin(options.plugin, host);
  configure(*plugin, options, options.sampleRate.value_or(kInfoSampleRate));
  drawEditor(*plugin, options);
  Plugin& p = *plugin;
  std::printf("name: %s\nvendor: %s\nproduct: %s\n", p.effectName().c_str(),
              p.vendorString().c_str(), p.productString().c_str());
  std::printf("uniqueID: '%s' (%d)\nversion: %d\nvstVersion: %ld\ncategory: %ld\n",
              fourChars(p.uniqueID()).c_str(), p.uniqueID(), p.effect()->version,
              static_cast<long>(p.dispatch(effGetVstVersion)),
              static_cast<long>(p.dispatch(effGetPlugCategory)));
  std::printf("inputs: %d\noutputs: %d\nprograms: %d\nparams: %d\n", p.numInputs(), p.numOutputs(),
              p.numPrograms(), p.numParams());
  std::printf("flags: 0x%x%s\ninitialDelay: %d\n", static_cast<unsigned>(p.flags()),
              flagNames(p.flags()).c_str(), p.initialDelay());
  for (VstInt32 i = 0; i < p.numParams(); ++i)
    std::printf("param %d | %s | %s | %s\n", i, p.parameterName(i).c_str(),
                p.parameterLabel(i).c_str(), p.parameterDisplay(i).c_str());
  saveChunk(p, options);
  return 0;
}

void report(const Options& options, const RenderStats& stats) {
  const double ns = static_cast<double>(stats.processing.count());
  // Guards the division for an empty render. For example, 2,000,000 ns over 1000 frames gives
  // 2000.00 ns per frame.
  const double perFrame = stats.frames > 0 ? ns / static_cast<double>(stats.frames) : 0.0;
  // The key=value form goes to stdout for other programs to read; the sentence form goes to stderr
  // and leaves stdout empty.
  if (options.report)
    std::printf("frames=%lld\nprocess_ns=%.0f\nns_per_frame=%.2f\n",
                static_cast<long long>(stats.frames), ns, perFrame);
  else
    std::fprintf(stderr, "qrvhost: %lld frames processed in %.3f ms (%.2f ns per sample frame)\n",
                 static_cast<long long>(stats.frames), ns / 1e6, perFrame);
  if (stats.ignoredEvents > 0)
    std::fprintf(stderr, "qrvhost: %lld MIDI or automation events lay past the end\n",
                 static_cast<long long>(stats.ignoredEvents));
}

int renderFile(const Options& options) {
  // Comes before any loading, so an output name it rejects doesn't cost a whole render first.
  checkWritableFormat(options.output);
  const Audio input = readAudio(options.input);
  // An explicit rate wins over the file's own. It sets the plug-in's rate and the output's, while
  // render feeds the samples one for one.
  const double rate = options.sampleRate.value_or(input.sampleRate);
  TestHost host;
  auto plugin = loadPlugin(options.plugin, host);
  configure(*plugin, options, rate);
  drawEditor(*plugin, options);
  RenderStats stats;
  const Audio output = render(*plugin, input, options, rate, stats);
  // The audio is written before the chunk, so a plug-in that gives no chunk still leaves the
  // rendered file behind.
  writeAudio(options.output, output);
  saveChunk(*plugin, options);
  report(options, stats);
  return 0;
}

}  // namespace

// Errors in parsing, loading, rendering and writing arrive here as exceptions. Unwinding has
// already closed the plug-in and unloaded its library by the time the message is printed, and
// control then falls through to the bad-input code.
int main(int argc, char** argv) {
  try {
    const Options options = parseCommandLine(argc, argv);
    switch (options.command) {
      case Options::Command::Info:
        return info(options);
      case Options::Command::Render:
        return renderFile(options);
      case Options::Command::Help:
        std::fputs(usageText(), stdout);
        return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qrvhost: %s\n", e.what());
  }
  return kBadInput;
}
