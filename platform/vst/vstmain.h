// The entry points a plug-in exports: VSTPluginMain and, for older hosts, `main`.
#pragma once

#include "platform/vst/aeffect.h"

#define QRV_VST_EXPORT __attribute__((visibility("default")))

extern "C" QRV_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster);
