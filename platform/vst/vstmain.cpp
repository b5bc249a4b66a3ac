// The exported entry point. A host calls it once per instance with its callback.
#include "platform/vst/vstmain.h"

#include "platform/vst/audioeffect.h"

extern "C" QRV_VST_EXPORT QRV_HOST_ENTRY AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
  // A host that reports no interface version cannot be served.
  if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
    return nullptr;
  try {
    AudioEffect* effect = createEffectInstance(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
  } catch (...) {
    return nullptr;  // nothing may unwind into the host
  }
}
