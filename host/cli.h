// qrvhost's command line: what to load, what to do and how to set the plug-in up.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrv::host {

// Bad input of any kind: the message is printed as one line and qrvhost exits with 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A parameter by index ("3") or by the exact name the plug-in reports.
struct ParameterValue {
  std::string parameter;
  float value = 0.f;
};

struct TimedParameter {
  std::int64_t frame = 0;
  ParameterValue setting;
};

struct TimedMidi {
  std::int64_t frame = 0;
  std::uint8_t status = 0, data1 = 0, data2 = 0;
};

struct Options {
  enum class Command { Help, Info, Render };
  Command command = Command::Help;
  std::string plugin, input, output;

  std::vector<ParameterValue> params;
  std::optional<int> program;
  std::optional<double> sampleRate;  // default: the input file's rate (44100 for info)
  int blockSize = 512;
  double tempo = 120.0;
  double ppq = 0.0;
  bool noTime = false;
  int latency = 0;
  std::string loadChunk, saveChunk;
  std::string editorPng;  // the editor as it stands after set-up, drawn to this file

  // Render only.
  double tailSeconds = 0.0;
  std::vector<TimedMidi> midi;
  std::vector<TimedParameter> automation;
  std::optional<int> outChannels;
  bool report = false;
};

Options parseCommandLine(int argc, const char* const* argv);  // throws UsageError
const char* usageText();

}  // namespace qrv::host
