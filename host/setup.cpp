/*
 * Loads a plug-in and brings it to the state the options ask for, with small file helpers for
 * chunks. Failures are thrown as UsageError with a message meant for the user. configure has to
 * run once before processing, and it relies on resolveParameter to accept parameters by index or
 * by name.
 */
#include "host/setup.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace qrv::host {

std::unique_ptr<Plugin> loadPlugin(const std::string& path, TestHost& host) {
  std::string error;
  LoadChecks checks;
  checks.requireObject = false;  // qrvhost serves third-party plug-ins too
  auto plugin = Plugin::fromLibrary(path, host, &error, checks);
  if (!plugin) throw UsageError(error);
  return plugin;
}

VstInt32 resolveParameter(Plugin& plugin, const std::string& parameter) {
  const VstInt32 count = plugin.numParams();
  // All digits means an index, so a parameter whose name is a number can't be reached by name. An
  // empty string also passes this test, but from_chars then fails and it is reported as out of
  // range.
  const bool digits =
      std::all_of(parameter.begin(), parameter.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) {
    VstInt32 index = -1;
    const auto r = std::from_chars(parameter.data(), parameter.data() + parameter.size(), index);
    if (r.ec != std::errc{} || index >= count)
      throw UsageError("parameter index " + parameter + " out of range (the plug-in has " +
                       std::to_string(count) + ")");
    return index;
  }
  VstInt32 found = -1;
  // The scan goes on after a match, because a second parameter with the same name makes the
  // request ambiguous.
  for (VstInt32 i = 0; i < count; ++i) {
    if (plugin.parameterName(i) != parameter) continue;
    if (found >= 0) throw UsageError("parameter name '" + parameter + "' is not unique");
    found = i;
  }
  if (found < 0) throw UsageError("no parameter named '" + parameter + "'");
  return found;
}

void configure(Plugin& plugin, const Options& options, double sampleRate) {
  TestHost& host = plugin.host();
  // Host settings come before open, since the plug-in may query them as soon as it is opened.
  host.setOutputLatency(options.latency);
  if (options.noTime) host.setNoTimeInfo();

  plugin.open();
  plugin.setSampleRate(static_cast<float>(sampleRate));
  plugin.setBlockSize(options.blockSize);

  if (options.program) {
    if (*options.program >= plugin.numPrograms())
      throw UsageError("program " + std::to_string(*options.program) +
                       " out of range (the plug-in has " + std::to_string(plugin.numPrograms()) +
                       ")");
    plugin.dispatch(effBeginSetProgram);
    plugin.setProgram(*options.program);
    plugin.dispatch(effEndSetProgram);
  }
  if (!options.loadChunk.empty()) {
    const std::vector<std::uint8_t> chunk = readBytes(options.loadChunk);
    if (chunk.empty()) throw UsageError(options.loadChunk + ": empty chunk file");
    plugin.setChunk(chunk);
  }
  // Last, because selecting a program or loading a chunk can overwrite parameter values.
  for (const ParameterValue& p : options.params)
    plugin.setParameter(resolveParameter(plugin, p.parameter), p.value);
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(path + ": cannot be read");
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // One check covers both a failed open and a failed write, since writing to a stream that did not
  // open leaves it failed.
  if (!out) throw UsageError(path + ": cannot be written");
}

}  // namespace qrv::host
