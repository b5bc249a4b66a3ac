// The painters. Each draws one frame of a bitmap with the origin at the frame's top left corner,
// clipped to the frame.
#pragma once

#include <cairo.h>

#include "resources/art/bar_layout.h"
#include "resources/art/bitmap_table.h"
#include "resources/art/canvas.h"

namespace qrv::art {

inline Rect toRect(const bar::IRect& r) {
  return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
          static_cast<double>(r.bottom)};
}

void paintFrame(cairo_t* cr, const Context& ctx, const Bitmap& bmp, int frame);

// Panel-sized pictures (paint_panel.cpp).
// variant: kPanel64 or kPanel32, which editor's preset strip and about view they are for.
void paintBackground(cairo_t* cr, const Context& ctx, int variant);
void paintAbout(cairo_t* cr, const Context& ctx, int variant);

// Shared with the background, which prints the same note symbol as a legend.
void noteSymbol(cairo_t* cr, double x, double baseline, double size, Rgb c, double alpha);

}  // namespace qrv::art
