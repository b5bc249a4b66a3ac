// Shared helpers of the controls that show one image of a vertical strip.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/gui/bitmap.h"
#include "platform/gui/drawcontext.h"

namespace qrv::gui {

// The image for a normalised value among `count` images: (count - 1) * value + 0.5, cut.
inline long stripFrameFor(float normalized, long count) {
  if (count <= 1) return 0;
  const long k =
      static_cast<long>(std::clamp(normalized, 0.f, 1.f) * static_cast<float>(count - 1) + 0.5f);
  return std::clamp(k, 0L, count - 1);
}

// Draws image `index` (each `imageHeight` high, the strip starting at `offset`) into `rect`.
inline void drawStripFrame(CDrawContext* context, CBitmap* bitmap, const CRect& rect,
                           const CPoint& offset, long index, CCoord imageHeight) {
  if (!bitmap) return;
  bitmap->draw(context, rect,
               CPoint(offset.x, offset.y + static_cast<CCoord>(index) * imageHeight));
}

}  // namespace qrv::gui
