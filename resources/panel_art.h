// The 64-bit panel's bitmaps, embedded as PNG files named "bmpNNNNN.png" by resource id (the
// editor's and the preset panel's). The editor hands this table to qrv::gui::registerResources.
#pragma once

#include <span>

#include "platform/gui/resource.h"

namespace qrv {

std::span<const gui::Resource> panelArtResources();

}  // namespace qrv
