// qrv_art_gen: draws every panel bitmap of the bitmap table into <out>/bmpNNNNN.png, lists them
// in <out>/manifest.txt, records the background's legends in <out>/labels.tsv, and assembles the
// contact sheet (the panel with every control drawn at its rectangle).
//
//   qrv_art_gen <out dir> <font dir> <preview.png>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/art/canvas.h"
#include "resources/art/painters.h"

namespace qrv::art {
namespace {

std::string fileName(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "bmp%05d.png", id);
  return name;
}

Surface render(const Context& ctx, const Bitmap& bmp) {
  Surface s = makeSurface(bmp.width, bmp.height());
  Cairo cr(cairo_create(s.get()));
  for (int f = 0; f < bmp.frames; ++f) {
    cairo_save(cr.get());
    cairo_translate(cr.get(), 0, f * bmp.frameHeight);
    cairo_rectangle(cr.get(), 0, 0, bmp.width, bmp.frameHeight);
    cairo_clip(cr.get());
    paintFrame(cr.get(), ctx, bmp, f);
    cairo_restore(cr.get());
  }
  cairo_surface_flush(s.get());
  return s;
}

void writePng(cairo_surface_t* s, const std::string& path) {
  if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

// The contact sheet shows the factory preset "Piano Case" with the tempo at 120 BPM.
struct Shown {
  int tag;
  double value;
};
constexpr Shown kShown[] = {
    {0, 0.5},    {1, 0.5},     {2, 1.0},     {3, 0.796},  {4, 0.796},   {5, 0.0},
    {6, 1.0},    {7, 0.25},    {8, 0.25},    {9, 0.3},    {11, 0.0375}, {12, 0.968},
    {13, 0.948}, {14, 0.8333}, {15, 0.23},   {16, 0.333}, {17, 0.7446}, {18, 1.0},
    {19, 0.25},  {20, 0.25},   {21, 0.12},   {22, 0.644}, {23, 0.1667}, {24, 0.25},
    {25, 0.25},  {30, 0.1667}, {31, 0.1667}, {32, 0.75},  {37, 0.5},    {38, 0.5},
    {39, 0.342}, {40, 0.167},  {41, 0.0},    {42, 0.5},   {43, 0.5},    {44, 0.5},
    {45, 0.5},   {46, 0.5},    {47, 0.12},   {50, 1.0},   {51, 1.0},    {52, 2 / 12.0},
    {53, 0.3},   {54, 0.1},    {55, 0.1},    {58, 1.0},   {68, 0.72},   {69, 0.62},
};

int frameShown(const Control& c, const Bitmap& b) {
  double v = 0;
  for (const auto& s : kShown) {
    if (s.tag == c.tag) v = s.value;
  }
  const int n = b.frames;
  switch (b.painter) {
    case Painter::Knob:
      return static_cast<int>(v * (n - 1) + 0.5);
    case Painter::Switch:
    case Painter::WaveSwitch:
      return std::min(static_cast<int>(std::floor(v * n)), n - 1);
    case Painter::LegendButton:
    case Painter::LinkButton:
    case Painter::PowerButton:
      return v >= 0.5 ? 1 : 0;
    case Painter::Lamp:
    case Painter::LcdLead:
    case Painter::LcdDigit:
    case Painter::LcdPoint:
    case Painter::LcdMark:
    case Painter::Meter:
      return static_cast<int>((n - 1) * v + 0.5);
    default:
      return 0;
  }
}

void drawFrameAt(cairo_t* cr, cairo_surface_t* strip, const Bitmap& b, int frame, const Rect& r) {
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, b.width, b.frameHeight);
  cairo_clip(cr);
  cairo_set_source_surface(cr, strip, r.left, r.top - frame * b.frameHeight);
  cairo_paint(cr);
  cairo_restore(cr);
}

void fieldText(cairo_t* cr, const Context& ctx, const Rect& r, std::string_view text) {
  const double k = 1 / 255.0;
  cairo_set_source_rgb(cr, kFieldText[0] * k, kFieldText[1] * k, kFieldText[2] * k);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, std::floor(r.left) + 0.5, std::floor(r.top) + 0.5, std::ceil(r.width()) - 1,
                  std::ceil(r.height()) - 1);
  cairo_stroke(cr);
  TextStyle st;
  st.face = Face::Text;
  st.size = 8.5;
  st.shadow = false;
  st.color = {kFieldText[0] * k, kFieldText[1] * k, kFieldText[2] * k};
  drawText(cr, ctx.fonts, text, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 3.0, Align::Center,
           st);
}

Surface contactSheet(const Context& ctx, const std::map<int, Surface>& art) {
  Surface sheet = makeSurface(kPanelWidth, kPanelHeight);
  Cairo cr(cairo_create(sheet.get()));
  cairo_set_source_surface(cr.get(), art.at(128).get(), 0, 0);
  cairo_paint(cr.get());
  for (const auto& c : kEditorControls) {
    if (c.bitmap == 0 || c.fit != Fit::Frame) continue;
    const Bitmap& b = *findBitmap(c.bitmap);
    drawFrameAt(cr.get(), art.at(c.bitmap).get(), b, frameShown(c, b), c.rect);
  }
  for (const auto& c : kPresetControls) {
    if (c.fit != Fit::Frame) continue;
    drawFrameAt(cr.get(), art.at(c.bitmap).get(), *findBitmap(c.bitmap), 0, c.rect);
  }
  for (const auto& c : kPresetControls) {
    if (c.tag == 71) fieldText(cr.get(), ctx, c.rect, "Piano Case");
    if (c.tag == 77) fieldText(cr.get(), ctx, c.rect, "not assigned");
  }
  return sheet;
}

Surface aboutSheet(const Context& ctx, const std::map<int, Surface>& art) {
  Surface sheet = makeSurface(kPanelWidth, kPanelHeight);
  Cairo cr(cairo_create(sheet.get()));
  cairo_set_source_surface(cr.get(), art.at(129).get(), 0, 0);
  cairo_paint(cr.get());
  TextStyle st;
  st.face = Face::Text;
  st.size = 11;
  st.shadow = false;
  st.color = {1, 1, 1};
  drawText(cr.get(), ctx.fonts, "v.1.6.0", 740, 70 + 11.5, Align::Left, st);
  return sheet;
}

Surface enlarged(cairo_surface_t* s, int factor) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  Surface big = makeSurface(w * factor, h * factor);
  Cairo cr(cairo_create(big.get()));
  cairo_scale(cr.get(), factor, factor);
  cairo_set_source_surface(cr.get(), s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(cr.get());
  return big;
}

std::string withSuffix(const std::string& path, const std::string& suffix) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
}

int run(const std::string& out, const std::string& fontDir, const std::string& preview) {
  Fonts fonts(fontDir);
  {
    std::vector<Label> labels;
    std::map<int, Surface> art;
    for (const auto& bmp : kBitmaps) {
      Context ctx{fonts, bmp.painter == Painter::Background ? &labels : nullptr};
      art.emplace(bmp.id, render(ctx, bmp));
    }
    std::ofstream manifest(out + "/manifest.txt");
    for (const auto& [id, surface] : art) {
      writePng(surface.get(), out + "/" + fileName(id));
      manifest << fileName(id) << '\n';
    }
    std::ofstream tsv(out + "/labels.tsv");
    for (const auto& l : labels) {
      tsv << l.text << '\t' << l.box.left << '\t' << l.box.top << '\t' << l.box.right << '\t'
          << l.box.bottom << '\n';
    }
    const Context ctx{fonts, nullptr};
    Surface sheet = contactSheet(ctx, art);
    writePng(sheet.get(), preview);
    writePng(enlarged(sheet.get(), 2).get(), withSuffix(preview, "-2x"));
    Surface about = aboutSheet(ctx, art);
    writePng(about.get(), withSuffix(preview, "-about"));
    if (!manifest || !tsv) throw std::runtime_error("cannot write the lists in " + out);
  }
  return 0;
}

}  // namespace
}  // namespace qrv::art

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qrv_art_gen <out dir> <font dir> <preview.png>\n");
    return 2;
  }
  try {
    return qrv::art::run(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qrv_art_gen: %s\n", e.what());
    return 1;
  }
}
