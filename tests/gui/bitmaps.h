// Bitmaps made at run time and registered as resources, for the tests of both toolkit
// generations.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/color.h"

namespace qrv::gui::test {

// PNG bytes of a w x h image painted by `paint`.
std::vector<unsigned char> pngBytes(int w, int h, const std::function<void(cairo_t*)>& paint);
// Registers a resource of that name (kept for the whole process).
void addResource(const std::string& name, std::vector<unsigned char> bytes);
// Registers "bmp%05d.png": `count` images of w x imageHeight stacked vertically, image i
// filled with stripColor(i).
void addStrip(int id, int w, int imageHeight, int count);
CColor stripColor(int index);
// The strip image a pixel shows, -1 when it is none of them.
int stripIndexOf(std::uint32_t argb);

}  // namespace qrv::gui::test
