/*
 * Wraps cairo and FreeType into drawing primitives: colours, rounded paths, gradients, text and a
 * pixel grain. Fonts loads its font files once and installs one face on a cairo context; textWidth
 * and drawText do that before they measure, and label also records the drawn box. Text is laid out
 * glyph by glyph as outlines, so tracking is applied here. The helpers change the source, font and
 * path of the context they are given.
 */
#include "resources/art/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace qrv::art {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Builds the path and leaves filling or stroking to the caller. The radius is cut to half the
// shorter side, so a 30 by 12 box with r 8 gets r 6 and round ends instead of crossing arcs.
// cairo_arc joins the corners with straight lines by itself.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

const cairo_user_data_key_t kFaceKey{};

struct FaceFile {
  Face face;
  const char* file;
};

// The position in Fonts::Impl::faces is the Face value, so a new Face needs a row here and a
// larger array there.
constexpr FaceFile kFaceFiles[] = {
    {Face::Label, "DejaVuSansCondensed-Bold.ttf"},
    {Face::Title, "DejaVuSans-Bold.ttf"},
    {Face::Text, "DejaVuSans.ttf"},
};

void doneFace(void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }

// Next code point of UTF-8 text as its own substring.
std::string_view nextChar(std::string_view s, std::size_t& i) {
  // The lead byte gives the length: U+00D8 is stored as C3 98, and C3 lies between C0 and E0, so
  // two bytes. i must be below s.size().
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (lead >= 0xF0) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = 3;
  } else if (lead >= 0xC0) {
    n = 2;
  }
  // A sequence cut off by the end of the text is shortened, so i stops at s.size() and the
  // callers' loops end.
  n = std::min(n, s.size() - i);
  std::string_view c = s.substr(i, n);
  i += n;
  return c;
}

}  // namespace

struct Fonts::Impl {
  FT_Library library = nullptr;
  cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};
  cairo_font_options_t* options = nullptr;
};

Fonts::Fonts(const std::string& dir) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("cannot start FreeType");
  for (const auto& f : kFaceFiles) {
    const std::string path = dir + "/" + f.file;
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
      throw std::runtime_error("cannot load font " + path);
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Hands the FT_Face to cairo: doneFace closes it when cairo releases the font face, which can
    // be later than the destroy in ~Fonts because cairo caches fonts.
    cairo_font_face_set_user_data(cf, &kFaceKey, face, doneFace);
    impl_->faces[static_cast<int>(f.face)] = cf;
  }
  // Unhinted outlines with exact advances: the same pixels on every machine.
  impl_->options = cairo_font_options_create();
  cairo_font_options_set_antialias(impl_->options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(impl_->options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(impl_->options, CAIRO_HINT_METRICS_OFF);
}

// Resetting cairo's static data expects that no cairo object is still alive, so contexts and
// surfaces that used these fonts have to be destroyed first.
Fonts::~Fonts() {
  for (auto* f : impl_->faces) {
    if (f) cairo_font_face_destroy(f);
  }
  cairo_font_options_destroy(impl_->options);
  // The faces close through cairo's caches; FreeType goes last, after those are dropped.
  cairo_debug_reset_static_data();
  FT_Done_FreeType(impl_->library);
}

void Fonts::use(cairo_t* cr, Face face, double size) const {
  cairo_set_font_face(cr, impl_->faces[static_cast<int>(face)]);
  cairo_set_font_size(cr, size);
  cairo_set_font_options(cr, impl_->options);
}

// Tracking counts between letters, not after the last one: three letters with tracking 0.5 add
// 1.0, and empty text gives 0. Leaves the style's font set on cr.
double textWidth(cairo_t* cr, const Fonts& fonts, std::string_view text, const TextStyle& style) {
  fonts.use(cr, style.face, style.size);
  double w = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::string c(nextChar(text, i));
    cairo_text_extents_t e;
    cairo_text_extents(cr, c.c_str(), &e);
    w += e.x_advance;
    ++count;
  }
  return w + style.tracking * std::max(0, count - 1);
}

Rect drawText(cairo_t* cr, const Fonts& fonts, std::string_view text, double x, double y,
              Align align, const TextStyle& style) {
  const double w = textWidth(cr, fonts, text, style);
  double pen = x;
  if (align == Align::Center) pen = x - w / 2;
  if (align == Align::Right) pen = x - w;

  fonts.use(cr, style.face, style.size);
  // Starts inside out so that the first glyph with ink sets the edges; if it is still inverted at
  // the end, there was no ink.
  Rect ink{1e9, 1e9, -1e9, -1e9};
  cairo_new_path(cr);
  double px = pen;
  for (std::size_t i = 0; i < text.size();) {
    const std::string c(nextChar(text, i));
    cairo_text_extents_t e;
    cairo_text_extents(cr, c.c_str(), &e);
    if (e.width > 0) {
      ink.left = std::min(ink.left, px + e.x_bearing);
      ink.right = std::max(ink.right, px + e.x_bearing + e.width);
      ink.top = std::min(ink.top, y + e.y_bearing);
      ink.bottom = std::max(ink.bottom, y + e.y_bearing + e.height);
    }
    cairo_move_to(cr, px, y);
    cairo_text_path(cr, c.c_str());
    px += e.x_advance + style.tracking;
  }
  // The outlines are kept because cairo_fill consumes the path and the shadow needs it too. Copied
  // coordinates are in user space, so appending them under the translation moves the shadow down
  // by 0.7.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  if (style.shadow) {
    cairo_save(cr);
    cairo_translate(cr, 0, 0.7);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55 * style.alpha);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_append_path(cr, path);
  setColor(cr, style.color, style.alpha);
  cairo_fill(cr);
  cairo_path_destroy(path);
  if (ink.left > ink.right) return {x, y, x, y};
  if (style.shadow) ink.bottom += 0.7;
  return ink;
}

// The box is in the user space of cr: under the translation render sets for a frame, it is
// relative to that frame. With no list the text is drawn but not recorded.
Rect label(cairo_t* cr, const Context& ctx, std::string_view text, double x, double y, Align align,
           const TextStyle& style) {
  Rect box = drawText(cr, ctx.fonts, text, x, y, align, style);
  if (ctx.labels) ctx.labels->push_back({std::string(text), box});
  return box;
}

Surface makeSurface(int width, int height) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a surface");
  }
  return s;
}

void brush(cairo_surface_t* s, int x0, int y0, int x1, int y1, unsigned seed, double amount) {
  // The pixels are edited directly, so pending drawing is flushed first and the surface is marked
  // dirty at the end.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int width = cairo_image_surface_get_width(s);
  const int height = cairo_image_surface_get_height(s);
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(width, x1);
  y1 = std::min(height, y1);
  if (x0 >= x1 || y0 >= y1) return;

  // Xorshift stays at zero once it gets there; the added 1 gives seed 0 a working start. The draws
  // come in a fixed order, so the same seed and area give the same grain.
  std::uint32_t state = seed * 2654435761u + 1u;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 4294967296.0 - 0.5;
  };
  std::vector<double> streak(static_cast<std::size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    // Long horizontal streaks: white noise smoothed both ways, plus a per-row offset.
    double acc = 0;
    for (auto& v : streak) {
      acc = acc * 0.93 + next();
      v = acc;
    }
    acc = 0;
    for (auto it = streak.rbegin(); it != streak.rend(); ++it) {
      // 0.07 is 1 - 0.93, so this pass keeps the level of a steady signal while it evens out the
      // rightward drag of the first pass.
      acc = acc * 0.93 + *it * 0.07;
      *it = acc;
    }
    const double row = next() * 0.9;
    for (int x = x0; x < x1; ++x) {
      const double n = (row + streak[static_cast<std::size_t>(x - x0)] * 1.6 + next() * 0.25);
      const int delta = static_cast<int>(std::lround(n * amount));
      unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
      for (int c = 0; c < 3; ++c) {
        // One delta for three channels keeps the grain grey. The ceiling is the alpha byte (byte 3
        // on little-endian machines), as premultiplied colour must not exceed it.
        p[c] = static_cast<unsigned char>(std::clamp(p[c] + delta, 0, static_cast<int>(p[3])));
      }
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace qrv::art
