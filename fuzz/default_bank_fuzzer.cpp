// The 32-bit build's "DefaultBank" reader on any preferences file: whatever the key holds (a
// path of any bytes, another type, the 64-bit build's image), the presets stay within their
// bounds, nothing is selected and no file is written.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_config.h"
#include "fuzz/fuzz_files32.h"
#include "platform/prefs/preferences.h"

namespace {

constexpr std::uint32_t kId = 0x5451354E;  // 'TQ5N'
std::string configFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  configFolder = qrv::fuzz::privateConfigFolder("defaultbank");
  // A bank to be named by a path the fuzzer finds.
  qrv::fuzz::HeldBank bank;
  const qrv::files32::Bytes image = qrv::files32::bankImage(bank, kId);
  std::ofstream(configFolder + "/Default.qrb", std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = configFolder + "/org.example.qrv27.plist";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  qrv::fuzz::HeldBank bank;
  qrv::fuzz::HeldMap map;
  qrv::prefs::Preferences preferences("org.example.qrv27");
  qrv::files32::PresetFiles files(bank, map, preferences, kId);
  files.loadDefaultBank();
  bank.check();
  // A reader writes nothing: the file is as the fuzzer left it.
  std::ifstream in(file, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), {});
  if (after.size() != size || std::memcmp(after.data(), data, size) != 0) std::abort();
  return 0;
}
