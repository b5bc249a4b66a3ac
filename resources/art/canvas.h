// Drawing helpers shared by the painters: palette, fonts, shapes, text with recorded extents.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/art/panel_layout.h"

namespace qrv::art {

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// One small palette for every bitmap; light falls from the top left.
namespace pal {
inline constexpr Rgb panelTop = hex(0x34373C);
inline constexpr Rgb panelBottom = hex(0x2A2C30);
inline constexpr Rgb band = hex(0x222427);
inline constexpr Rgb well = hex(0x111214);
inline constexpr Rgb ink = hex(0xE6E1D3);     // printed legends
inline constexpr Rgb inkDim = hex(0x9C9A93);  // secondary legends
inline constexpr Rgb capLight = hex(0x55585E);
inline constexpr Rgb capDark = hex(0x1E1F22);
inline constexpr Rgb amber = hex(0xFFB040);
inline constexpr Rgb amberDeep = hex(0xE07A10);
inline constexpr Rgb red = hex(0xFF4433);
inline constexpr Rgb redDeep = hex(0xB3140C);
inline constexpr Rgb green = hex(0x7CE060);
inline constexpr Rgb greenDeep = hex(0x2F9A2A);
inline constexpr Rgb lcdGlass = hex(0x150A07);
inline constexpr Rgb lcdLit = hex(0xFF7A22);
inline constexpr Rgb field = hex(0xBDCFDA);  // preset panel text fields (the panel's back colour)
}  // namespace pal

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A gradient from top to bottom over [y0, y1], set as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// A soft glow: radial falloff from the colour at the centre to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

enum class Face : unsigned char { Label, Title, Text };

// Loads the fonts from files, so the output does not depend on the font configuration.
class Fonts {
 public:
  explicit Fonts(const std::string& dir);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  void use(cairo_t* cr, Face face, double size) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

enum class Align : unsigned char { Left, Center, Right };

struct Label {
  std::string text;
  Rect box;  // ink extents in the coordinates of the bitmap being drawn
};

struct TextStyle {
  Face face = Face::Label;
  double size = 7.0;
  Rgb color = pal::ink;
  double alpha = 1.0;
  bool shadow = true;     // a dark drop below the print, as on a silk-screened panel
  double tracking = 0.0;  // extra space between letters, in pixels
};

// Draws text whose baseline starts at y; x is the left edge, centre or right edge by align.
// Returns the ink box.
Rect drawText(cairo_t* cr, const Fonts& fonts, std::string_view text, double x, double y,
              Align align, const TextStyle& style);
double textWidth(cairo_t* cr, const Fonts& fonts, std::string_view text, const TextStyle& style);

// Everything the painters need besides the cairo context.
struct Context {
  const Fonts& fonts;
  std::vector<Label>* labels = nullptr;  // the background records its legends here
};

// Draws and records a legend of the background.
Rect label(cairo_t* cr, const Context& ctx, std::string_view text, double x, double y, Align align,
           const TextStyle& style);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Cairo = std::unique_ptr<cairo_t, ContextDeleter>;

Surface makeSurface(int width, int height);

// Adds a deterministic brushed grain to an opaque area of the surface.
void brush(cairo_surface_t* s, int x0, int y0, int x1, int y1, unsigned seed, double amount);

}  // namespace qrv::art
