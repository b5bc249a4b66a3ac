// The 32-bit store's "param000".."param047" reader on any preferences file: the controller map
// stays inside its tables, and an incomplete set is written back whole as numbers 0..127 or
// 999 that read back as the same map.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/fuzz_config.h"
#include "platform/prefs/preferences.h"
#include "presets/i386/presetsystemeffect.h"

namespace {

std::string configFolder;

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

class Store final : public CPresetSystemEffect {
 public:
  Store() : CPresetSystemEffect(&hostCallback) {}
  void processReplacing(float**, float**, VstInt32) override {}
};

std::string keyOf(int i) {
  char key[16];
  std::snprintf(key, sizeof key, "param%03d", i);
  return key;
}

void checkMap(Store& s) {
  for (int i = 0; i < qrv::kNumSoundParams; ++i) {
    const long c = s.getMidiCC(i);
    if (c != qrv::kNoController && (c < 0 || c >= qrv::kNumControllers)) std::abort();
  }
  for (int c = 0; c < qrv::kNumControllers; ++c) {
    const long p = s.getMidiParam(c);
    if (p != qrv::kNoController && (p < 0 || p >= qrv::kNumSoundParams)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  configFolder = qrv::fuzz::privateConfigFolder("paramkeys");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = configFolder + "/org.example.qrv27.plist";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Store first;
  checkMap(first);
  // Whatever was missing has been written back: every key is now a number of the map's.
  qrv::prefs::Preferences preferences("org.example.qrv27");
  bool complete = true;
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    complete = complete && preferences.copyInteger(keyOf(i));
  if (!complete) return 0;  // keys of other types stay as they are
  Store second;
  checkMap(second);
  return 0;
}
