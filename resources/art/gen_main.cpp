// qrv_art_gen: draws the bitmaps of both panels. The 64-bit panel's set (the bitmap table) goes
// to <out>/bmpNNNNN.png, the 32-bit panel's (its own background, about picture and preset bar,
// the 64-bit controls for the rest) to <out32>/bmpNNNNN.png. Each folder gets manifest.txt
// listing its files, labels.tsv with the ink box of every legend printed on the background, and
// legends.tsv with those printed on the buttons (id, frame, text, box in the frame). The contact
// sheets show each panel with every control drawn at its rectangle.
//
//   qrv_art_gen <out dir> <out32 dir> <font dir> <preview.png>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/art/bar_layout.h"
#include "resources/art/canvas.h"
#include "resources/art/painters.h"

namespace qrv::art {
namespace {

std::string fileName(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "bmp%05d.png", id);
  return name;
}

struct Legend {
  int id, frame;
  Label label;
};

// The background records its legends in labels, every other bitmap its own in legends.
Surface render(const Fonts& fonts, const Bitmap& bmp, std::vector<Label>& labels,
               std::vector<Legend>& legends) {
  Surface s = makeSurface(bmp.width, bmp.height());
  Cairo cr(cairo_create(s.get()));
  for (int f = 0; f < bmp.frames; ++f) {
    std::vector<Label> printed;
    // printed is fresh for each frame, so its legends can be filed under f; for the background it
    // stays empty and the text goes straight to labels.
    const Context ctx{fonts, bmp.painter == Painter::Background ? &labels : &printed};
    cairo_save(cr.get());
    cairo_translate(cr.get(), 0, f * bmp.frameHeight);
    cairo_rectangle(cr.get(), 0, 0, bmp.width, bmp.frameHeight);
    // Drawing that reaches past the frame would land in the neighbouring one of the strip; the
    // clip prevents that.
    cairo_clip(cr.get());
    paintFrame(cr.get(), ctx, bmp, f);
    cairo_restore(cr.get());
    for (auto& l : printed) legends.push_back({bmp.id, f, std::move(l)});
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
// Values run from 0 to 1 and are looked up by tag; a control without an entry counts as 0 and
// shows frame 0.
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
      // Rounds to the nearest position: 0.796 on 101 frames is 79.6 + 0.5, cut to 80.
      return static_cast<int>(v * (n - 1) + 0.5);
    case Painter::Switch:
    case Painter::WaveSwitch:
      // Equal slices of the range: with 3 frames, 0.5 gives floor(1.5) = 1. The value 1.0 would
      // give 3, one past the end, hence the min.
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
      // Frame 0 of a digit strip is blank, so 0.25 on 11 frames gives 3, which shows the digit 2.
      return static_cast<int>((n - 1) * v + 0.5);
    default:
      return 0;
  }
}

// Slides the strip up behind a one-frame window: frame 80 of a 36-pixel knob at top 50 puts the
// strip at 50 - 2880 = -2830. The size comes from b; r supplies the position alone.
void drawFrameAt(cairo_t* cr, cairo_surface_t* strip, const Bitmap& b, int frame, const Rect& r) {
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, b.width, b.frameHeight);
  cairo_clip(cr);
  cairo_set_source_surface(cr, strip, r.left, r.top - frame * b.frameHeight);
  cairo_paint(cr);
  cairo_restore(cr);
}

void fieldText(cairo_t* cr, const Context& ctx, const Rect& r, std::string_view text,
               const unsigned char* rgb) {
  const double k = 1 / 255.0;
  const Rgb color{rgb[0] * k, rgb[1] * k, rgb[2] * k};
  setColor(cr, color);
  cairo_set_line_width(cr, 1);
  // Half-pixel offsets put a 1-pixel line on whole pixels: a 40-wide field at 0 runs from 0.5 to
  // 39.5, and the stroke covers exactly 0 to 40.
  cairo_rectangle(cr, std::floor(r.left) + 0.5, std::floor(r.top) + 0.5, std::ceil(r.width()) - 1,
                  std::ceil(r.height()) - 1);
  cairo_stroke(cr);
  TextStyle st;
  st.face = Face::Text;
  st.size = 8.5;
  st.shadow = false;
  st.color = color;
  drawText(cr, ctx.fonts, text, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 3.0, Align::Center,
           st);
}

using Art = std::map<int, Surface>;

// Frame sizes come from the 64-bit table even when art is the 32-bit set, so a bitmap drawn here
// must be in kBitmaps and have the same size in both sets. art.at throws if the id is missing.
void editorControls(cairo_t* cr, const Art& art) {
  for (const auto& c : kEditorControls) {
    if (c.bitmap == 0 || c.fit != Fit::Frame) continue;
    const Bitmap& b = *findBitmap(c.bitmap);
    drawFrameAt(cr, art.at(c.bitmap).get(), b, frameShown(c, b), c.rect);
  }
}

// Layers from back to front: background, editor controls, preset controls at frame 0, then the two
// texts in a loop of their own so that no control frame covers them.
Surface contactSheet(const Context& ctx, const Art& art) {
  Surface sheet = makeSurface(kPanelWidth, kPanelHeight);
  Cairo cr(cairo_create(sheet.get()));
  cairo_set_source_surface(cr.get(), art.at(128).get(), 0, 0);
  cairo_paint(cr.get());
  editorControls(cr.get(), art);
  for (const auto& c : kPresetControls) {
    if (c.fit != Fit::Frame) continue;
    drawFrameAt(cr.get(), art.at(c.bitmap).get(), *findBitmap(c.bitmap), 0, c.rect);
  }
  for (const auto& c : kPresetControls) {
    if (c.tag == 71) fieldText(cr.get(), ctx, c.rect, "Piano Case", kFieldText);
    if (c.tag == 77) fieldText(cr.get(), ctx, c.rect, "not assigned", kFieldText);
  }
  return sheet;
}

// States of the bar shown by the sheets: at rest, hovered (the rocker's left half), pressed or
// switched on (the rocker's right half).
enum class BarState : unsigned char { Rest, Hover, Pressed };

// Rocker frames run idle, hover left, hover right, pressed left, pressed right, so its left half
// hovered is 1 and its right half pressed is 4. For the other kinds, pressed or switched on is
// frame 2.
int barFrame(const bar::Control& c, BarState state) {
  if (state == BarState::Rest) return 0;
  if (c.kind == bar::Kind::Rocker) return state == BarState::Hover ? 1 : 4;
  return state == BarState::Hover ? 1 : 2;
}

void barControls(cairo_t* cr, const Context& ctx, const Art& art, BarState state) {
  for (const auto& c : bar::kBarControls) {
    // Controls with a single frame are skipped here; the texts of 71 and 77 are drawn after the
    // loop, on top of the frames.
    if (c.frames > 1) {
      drawFrameAt(cr, art.at(c.bitmap).get(), *bar::findBitmap32(c.bitmap), barFrame(c, state),
                  toRect(c.rect));
    }
  }
  fieldText(cr, ctx, toRect(bar::control(71).rect), "Piano Case", bar::kFieldText);
  fieldText(cr, ctx, toRect(bar::control(77).rect), "not assigned", bar::kFieldText);
}

Surface contactSheet32(const Context& ctx, const Art& art) {
  Surface sheet = makeSurface(kPanelWidth, kPanelHeight);
  Cairo cr(cairo_create(sheet.get()));
  cairo_set_source_surface(cr.get(), art.at(128).get(), 0, 0);
  cairo_paint(cr.get());
  editorControls(cr.get(), art);
  barControls(cr.get(), ctx, art, BarState::Rest);
  return sheet;
}

// The bottom of the 32-bit panel three times: the bar at rest, hovered, pressed.
Surface barSheet(const Context& ctx, const Art& art) {
  // Shows the panel from row 138 down: 171 - 138 = 33 rows per copy, 99 in total.
  constexpr int kTop = 138;
  constexpr int kRow = kPanelHeight - kTop;
  Surface sheet = makeSurface(kPanelWidth, 3 * kRow);
  Cairo cr(cairo_create(sheet.get()));
  for (int row = 0; row < 3; ++row) {
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), 0, row * kRow, kPanelWidth, kRow);
    cairo_clip(cr.get());
    // The clip is set in sheet coordinates before this shift. For row 1 the shift is 33 - 138 =
    // -105, which brings panel row 138 to sheet row 33.
    cairo_translate(cr.get(), 0, row * kRow - kTop);
    cairo_set_source_surface(cr.get(), art.at(128).get(), 0, 0);
    cairo_paint(cr.get());
    editorControls(cr.get(), art);
    // The row number is the state, so the order of the BarState values fixes the order of the
    // copies.
    barControls(cr.get(), ctx, art, static_cast<BarState>(row));
    cairo_restore(cr.get());
  }
  return sheet;
}

Surface aboutSheet(const Context& ctx, const Art& art, bool version) {
  Surface sheet = makeSurface(kPanelWidth, kPanelHeight);
  Cairo cr(cairo_create(sheet.get()));
  cairo_set_source_surface(cr.get(), art.at(129).get(), 0, 0);
  cairo_paint(cr.get());
  if (version) {
    TextStyle st;
    st.face = Face::Text;
    st.size = 11;
    st.shadow = false;
    st.color = {1, 1, 1};
    drawText(cr.get(), ctx.fonts, "v.1.6.0", 740, 70 + 11.5, Align::Left, st);
  }
  return sheet;
}

Surface enlarged(cairo_surface_t* s, int factor) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  Surface big = makeSurface(w * factor, h * factor);
  Cairo cr(cairo_create(big.get()));
  cairo_scale(cr.get(), factor, factor);
  cairo_set_source_surface(cr.get(), s, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source. Nearest keeps
  // pixels as hard blocks instead of blurring them.
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(cr.get());
  return big;
}

// Puts the suffix before the extension: preview.png with -2x becomes preview-2x.png. A path
// without a dot gets it at the end.
std::string withSuffix(const std::string& path, const std::string& suffix) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
}

// The folder must exist, since opening a stream does not create it. Art is a map, so files and
// manifest lines come in ascending id.
void writeSet(const std::string& dir, const Art& art, const std::vector<Label>& labels,
              const std::vector<Legend>& legends) {
  std::ofstream manifest(dir + "/manifest.txt");
  for (const auto& [id, surface] : art) {
    writePng(surface.get(), dir + "/" + fileName(id));
    manifest << fileName(id) << '\n';
  }
  std::ofstream tsv(dir + "/labels.tsv");
  for (const auto& l : labels) {
    tsv << l.text << '\t' << l.box.left << '\t' << l.box.top << '\t' << l.box.right << '\t'
        << l.box.bottom << '\n';
  }
  std::ofstream printed(dir + "/legends.tsv");
  for (const auto& l : legends) {
    const Rect& b = l.label.box;
    printed << l.id << '\t' << l.frame << '\t' << l.label.text << '\t' << b.left << '\t' << b.top
            << '\t' << b.right << '\t' << b.bottom << '\n';
  }
  if (!manifest || !tsv || !printed) throw std::runtime_error("cannot write the lists in " + dir);
}

// Two handles on one drawn surface, so the bitmaps both panels share are drawn once.
Surface share(const Surface& s) { return Surface(cairo_surface_reference(s.get())); }

int run(const std::string& out, const std::string& out32, const std::string& fontDir,
        const std::string& preview) {
  // Declared before the block so that the surfaces below are destroyed before ~Fonts resets
  // cairo's static data.
  Fonts fonts(fontDir);
  {
    std::vector<Label> labels, labels32;
    std::vector<Legend> legends, legends32;
    Art art, art32;
    for (const auto& bmp : kBitmaps) art.emplace(bmp.id, render(fonts, bmp, labels, legends));
    for (const auto& bmp : bar::kBarBitmaps) {
      art32.emplace(bmp.id, render(fonts, bmp, labels32, legends32));
    }
    // The 32-bit panel takes the 64-bit panel's bitmaps where it has none of its own.
    for (const auto& [id, surface] : art) {
      // Shared by reference, not copied, so both sets hold the same pixels; drawing into one later
      // would change the other.
      if (bar::barBitmapIndex(id) < 0) art32.emplace(id, share(surface));
    }
    // Legends of shared bitmaps were recorded once, while the 64-bit set was drawn, so they are
    // copied over. Those of bitmaps the bar table replaces are left out, as rendering that table
    // recorded its own.
    for (const auto& l : legends) {
      if (bar::barBitmapIndex(l.id) < 0) legends32.push_back(l);
    }
    writeSet(out, art, labels, legends);
    writeSet(out32, art32, labels32, legends32);

    const Context ctx{fonts, nullptr};
    Surface sheet = contactSheet(ctx, art);
    writePng(sheet.get(), preview);
    writePng(enlarged(sheet.get(), 2).get(), withSuffix(preview, "-2x"));
    writePng(aboutSheet(ctx, art, true).get(), withSuffix(preview, "-about"));
    Surface sheet32 = contactSheet32(ctx, art32);
    writePng(sheet32.get(), withSuffix(preview, "-i386"));
    writePng(enlarged(sheet32.get(), 2).get(), withSuffix(preview, "-i386-2x"));
    writePng(enlarged(barSheet(ctx, art32).get(), 3).get(), withSuffix(preview, "-i386-bar"));
    writePng(aboutSheet(ctx, art32, false).get(), withSuffix(preview, "-i386-about"));
  }
  return 0;
}

}  // namespace
}  // namespace qrv::art

// Exit codes: 0 when done, 1 for a failure reported as an exception, 2 for a wrong number of
// arguments. The sets are written before the sheets, so a failure with 1 can leave finished files
// behind.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qrv_art_gen <out dir> <out32 dir> <font dir> <preview.png>\n");
    return 2;
  }
  try {
    return qrv::art::run(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qrv_art_gen: %s\n", e.what());
    return 1;
  }
}
