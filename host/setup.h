// From qrvhost's options to an instance ready to process: loaded, opened, given the rate and
// block size, then program, chunk and parameters in the order hosts restore them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/cli.h"
#include "host/plugin.h"

namespace qrv::host {

std::unique_ptr<Plugin> loadPlugin(const std::string& path, TestHost& host);  // or UsageError
void configure(Plugin& plugin, const Options& options, double sampleRate);
// The index of "3" or of the parameter the plug-in names exactly so; UsageError otherwise.
VstInt32 resolveParameter(Plugin& plugin, const std::string& parameter);

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace qrv::host
