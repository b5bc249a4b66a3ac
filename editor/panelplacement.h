// Where a control of the panel goes, from the panel layout, for the editors of both toolkit
// generations (their rectangles and bitmaps are the core's).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/geometry.h"
#include "resources/art/panel_layout.h"

namespace qrv::editor {

inline const art::Control& layoutOf(long tag) {
  for (const art::Control& c : art::kEditorControls)
    if (c.tag == tag) return c;
  throw std::logic_error("no control of tag " + std::to_string(tag) + " on the panel");
}

// The control's whole area (drag strips, the about area).
inline CRect areaOf(long tag) {
  const art::Rect& r = layoutOf(tag).rect;
  return CRect(r.left, r.top, r.right, r.bottom);
}

// The control of a tag at its place, showing one of n images stacked in the loaded bitmap.
inline CRect placed(long tag, const CBitmap* b, int n) {
  const art::Rect& r = layoutOf(tag).rect;
  return CRect(r.left, r.top, r.left + b->getWidth(), r.top + b->getHeight() / n);
}

}  // namespace qrv::editor
