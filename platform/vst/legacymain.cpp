// The legacy entry name `main`, which older hosts look up. Kept in its own file so test programs,
// which have a real main, can link VSTPluginMain without it.
#include <cstdint>

#include "platform/vst/vstmain.h"

extern "C" QRV_VST_EXPORT AEffect* qrvLegacyMain(audioMasterCallback audioMaster) __asm__("main");

extern "C" QRV_HOST_ENTRY AEffect* qrvLegacyMain(audioMasterCallback audioMaster) {
  // Run as a program, the argument is an argument count, not a callback.
  if (reinterpret_cast<std::uintptr_t>(audioMaster) < 0x100) return nullptr;
  return VSTPluginMain(audioMaster);
}
