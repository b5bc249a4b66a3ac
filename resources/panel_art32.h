// The 32-bit panel's bitmaps, embedded as PNG files named "bmpNNNNN.png" by resource id: its own
// background, about picture and preset bar (128, 129, 989 to 999), and the 64-bit panel's
// controls. It takes the place of panelArtResources() in the 32-bit plug-in: the two tables hold
// different pictures under the same names, so a process registers one of them, never both.
#pragma once

#include <span>

#include "platform/gui/resource.h"

namespace qrv {

std::span<const gui::Resource> panelArt32Resources();

}  // namespace qrv
