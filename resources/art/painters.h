// The painters. Each draws one frame of a bitmap with the origin at the frame's top left corner,
// clipped to the frame.
#pragma once

#include <cairo.h>

#include "resources/art/bitmap_table.h"
#include "resources/art/canvas.h"

namespace qrv::art {

void paintFrame(cairo_t* cr, const Context& ctx, const Bitmap& bmp, int frame);

// Panel-sized pictures (paint_panel.cpp).
void paintBackground(cairo_t* cr, const Context& ctx);
void paintAbout(cairo_t* cr, const Context& ctx);

// Shared with the background, which prints the same note symbol as a legend.
void noteSymbol(cairo_t* cr, double x, double baseline, double size, Rgb c, double alpha);

}  // namespace qrv::art
