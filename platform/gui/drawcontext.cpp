/*
 * Draws lines, shapes, text and bitmaps on a cairo surface in coordinates moved by a settable
 * offset. Drawing calls set the colour, line or font state they need from the context's members
 * just before use, because cairo keeps such state between calls. The clip rectangle is stored in
 * surface coordinates, and applyClip rebuilds cairo's clip and translation whenever it or the
 * offset changes. Calls that narrow the clip or change the operator for themselves do so between
 * save and restore, so the context's own state survives them.
 */
#include "platform/gui/drawcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/gui/bitmap.h"
#include "util/fontconfigleaks.h"

namespace {

// cairo stops drawing for good once it is handed malformed UTF-8, and texts reach us from
// files and hosts (names in other encodings), so every malformed byte becomes U+FFFD.
std::string wellFormedUtf8(const char* text) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char b = *p;
    int length = 0;
    std::uint32_t code = 0;
    if (b < 0x80) {
      length = 1;
      code = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      code = b & 0x07;
    }
    bool ok = length > 0;
    for (int i = 1; ok && i < length; ++i) {
      ok = (p[i] & 0xC0) == 0x80;  // also stops at the terminator
      code = (code << 6) | (p[i] & 0x3F);
    }
    // Rejects overlong forms and surrogates: E0 80 80 passes the loop with code 0 but is below
    // 0x800.
    if (ok && length == 3) ok = code >= 0x800 && (code < 0xD800 || code > 0xDFFF);
    if (ok && length == 4) ok = code >= 0x10000 && code <= 0x10FFFF;
    if (ok) {
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
      p += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so valid text after it survives: byte E9 followed by "a" gives
      // U+FFFD and then "a".
      ++p;
    }
  }
  return out;
}

}  // namespace

CDrawContext::CDrawContext(cairo_surface_t* surface)
    : surface(cairo_surface_reference(surface)), cr(cairo_create(surface)) {
  const bool image = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  // The rectangle is only recorded here; it is not applied to cairo until a clip or offset is set.
  clipRect = CRect(0, 0, image ? cairo_image_surface_get_width(surface) : 0,
                   image ? cairo_image_surface_get_height(surface) : 0);
  setFont(kNormalFont);
}

CDrawContext::~CDrawContext() {
  if (font) font->forget();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void CDrawContext::setFont(const CFontRef newFont, const CCoord& size, const std::int32_t& style) {
  // Taking the new reference first keeps the object alive when the same font is set again.
  if (newFont) newFont->remember();
  if (font) font->forget();
  font = newFont;
  // A size of 0 or less, or a negative style, means the font's own value; without a font they are
  // 12 and 0.
  fontSize = size > 0 ? size : (font ? font->getSize() : 12);
  fontStyle = style >= 0 ? style : (font ? font->getStyle() : 0);
}

void CDrawContext::setSource(const CColor& c, float alpha) {
  // The three opacities multiply: a colour alpha of 255 with 0.5 and a globalAlpha of 0.5 gives
  // 0.25.
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                        c.alpha / 255.0 * alpha * globalAlpha);
}

CCoord CDrawContext::strokeShift() const {
  const long w = std::lround(lineWidth);
  return (w % 2 == 1 && std::abs(lineWidth - static_cast<double>(w)) < 1e-9) ? 0.5 : 0.0;
}

void CDrawContext::applyStroke() {
  cairo_set_line_width(cr, lineWidth);
  cairo_set_antialias(cr,
                      drawMode == kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (lineStyle == kLineOnOffDash) {
    const double dash[] = {lineWidth, lineWidth};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  setSource(frameColor);
}

void CDrawContext::lineTo(const CPoint& point) {
  drawLine(penPosition, point);
  penPosition = point;
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) {
  const CCoord s = strokeShift();
  cairo_new_path(cr);
  cairo_move_to(cr, start.x + s, start.y + s);
  cairo_line_to(cr, end.x + s, end.y + s);
  applyStroke();
  cairo_stroke(cr);
}

void CDrawContext::drawRect(const CRect& rect, const CDrawStyle style) {
  if (style != kDrawStroked) {
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    setSource(fillColor);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    // The frame lies inside the rectangle.
    const CCoord s = strokeShift();
    // With width 1, a rectangle from 0 to 10 is traced from 0.5 to 9.5, so the frame covers pixels
    // 0 and 9.
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.left + s, rect.top + s, rect.getWidth() - 2 * s,
                    rect.getHeight() - 2 * s);
    applyStroke();
    cairo_stroke(cr);
  }
}

void CDrawContext::drawEllipse(const CRect& rect, const CDrawStyle style) {
  if (rect.isEmpty()) return;
  // The path is built anew for fill and stroke because each consumes it. The scale turns the unit
  // circle into the ellipse and is undone before the stroke, which would otherwise have uneven
  // width.
  auto path = [&] {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, rect.left + rect.getWidth() / 2, rect.top + rect.getHeight() / 2);
    cairo_scale(cr, rect.getWidth() / 2, rect.getHeight() / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
  };
  if (style != kDrawStroked) {
    path();
    setSource(fillColor);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    path();
    applyStroke();
    cairo_stroke(cr);
  }
}

void CDrawContext::drawPolygon(const CPoint* points, std::int32_t count, const CDrawStyle style) {
  if (!points || count < 2) return;
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::int32_t i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  };
  if (style != kDrawStroked) {
    path();
    cairo_close_path(cr);
    setSource(fillColor);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    // The outline stays open: three points fill a triangle but stroke two sides, unless the first
    // point is repeated at the end.
    path();
    applyStroke();
    cairo_stroke(cr);
  }
}

void CDrawContext::clearRect(const CRect& rect) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_fill(cr);
  cairo_restore(cr);
}

void CDrawContext::applyFont(bool antialias) {
  cairo_select_font_face(
      cr, qrv::gui::installedFamily(font ? font->getName() : ""),
      (fontStyle & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      (fontStyle & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, fontSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options,
                                   antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

CCoord CDrawContext::getStringWidth(const char* text) {
  if (!text || !*text) return 0;
  applyFont(true);
  const std::string utf8 = wellFormedUtf8(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  return e.x_advance;
}

void CDrawContext::drawString(const char* text, const CPoint& where, bool antialias) {
  if (!text || !*text) return;
  applyFont(antialias);
  setSource(fontColor);
  const std::string utf8 = wellFormedUtf8(text);
  cairo_move_to(cr, where.x, where.y);
  cairo_show_text(cr, utf8.c_str());
  if (fontStyle & kUnderlineFace) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_new_path(cr);
    cairo_rectangle(cr, where.x, where.y + 1, e.x_advance, 1);
    cairo_fill(cr);
  }
  // cairo_show_text leaves a current point behind, which must not leak into the next path.
  cairo_new_path(cr);
}

void CDrawContext::drawString(const char* text, const CRect& rect, const CHoriTxtAlign align,
                              bool antialias) {
  if (!text || !*text || rect.isEmpty()) return;
  applyFont(antialias);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const std::string utf8 = wellFormedUtf8(text);
  cairo_text_extents_t te;
  cairo_text_extents(cr, utf8.c_str(), &te);
  CCoord x = rect.left;
  if (align == kCenterText) x = rect.left + (rect.getWidth() - te.x_advance) / 2;
  if (align == kRightText) x = rect.right - te.x_advance;
  // Centres the line height: in a height of 20 with ascent 10 and descent 4, the baseline is 3 +
  // 10 = 13 below the top.
  const CCoord baseline = rect.top + (rect.getHeight() - (fe.ascent + fe.descent)) / 2 + fe.ascent;
  cairo_save(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_clip(cr);
  drawString(text, CPoint(std::round(x), std::round(baseline)), antialias);
  cairo_restore(cr);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& sourceOffset,
                              float alpha) {
  if (!bitmap || !bitmap->getSurface() || dest.isEmpty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
  cairo_clip(cr);
  // Places the bitmap's origin so that sourceOffset lands on the corner of dest: left 10 and
  // offset 30 put the origin at -20, so column 30 is drawn at 10.
  cairo_set_source_surface(cr, bitmap->getSurface(), dest.left - sourceOffset.x,
                           dest.top - sourceOffset.y);
  // Pixel art: no smoothing when a position has a fraction.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, std::clamp(alpha, 0.f, 1.f) * globalAlpha);
  cairo_restore(cr);
}

void CDrawContext::applyClip() {
  // The order matters: clipRect is in surface coordinates, so the old translation must go first,
  // and cairo_clip can only shrink the clip, so it is reset before. The new translation comes
  // last.
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, clipRect.left, clipRect.top, clipRect.getWidth(), clipRect.getHeight());
  cairo_clip(cr);
  cairo_translate(cr, offset.x, offset.y);
}

void CDrawContext::setClipRect(const CRect& clip) {
  clipRect = clip;
  // The caller's rectangle is relative to the offset: with an x offset of 10, 0 to 20 is stored as
  // 10 to 30. getClipRect reverses this.
  clipRect.offset(offset);
  applyClip();
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
  clip = clipRect;
  clip.offset(-offset.x, -offset.y);
  return clip;
}

void CDrawContext::resetClipRect() {
  const bool image = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  clipRect = CRect(0, 0, image ? cairo_image_surface_get_width(surface) : 0,
                   image ? cairo_image_surface_get_height(surface) : 0);
  applyClip();
}

void CDrawContext::setOffset(const CPoint& newOffset) {
  // The stored clip keeps its place on the surface; only drawing coordinates move.
  offset = newOffset;
  applyClip();
}

void CDrawContext::getMouseLocation(CPoint& where) {
  CPoint p;
  // Without a reading the surface origin is assumed, so an offset of (10, 5) gives (-10, -5).
  if (!mouseReader || !mouseReader->currentMouseLocation(p)) p = CPoint(0, 0);
  where = p - offset;
}
