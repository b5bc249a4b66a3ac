// The entry points a plug-in exports: VSTPluginMain and, for older hosts, `main`.
#pragma once

#include "platform/vst/aeffect.h"

#define QRV_VST_EXPORT __attribute__((visibility("default")))
// Every function a host calls realigns the stack on entry: the engine keeps packed SSE data on
// it, which needs 16 bytes, and 32-bit hosts built for the older 4-byte alignment exist.
#define QRV_HOST_ENTRY __attribute__((force_align_arg_pointer))

extern "C" QRV_VST_EXPORT QRV_HOST_ENTRY AEffect* VSTPluginMain(audioMasterCallback audioMaster);
