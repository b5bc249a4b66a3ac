// The panel picture (legends, scales, wells and windows laid around the control rectangles) and
// the about picture.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "resources/art/bar_layout.h"
#include "resources/art/painters.h"

namespace qrv::art {
namespace {

// Paints the still picture behind the controls and the about picture. Legends, rims and scales
// take their places from the control tables by tag, so they follow when a rectangle there moves;
// grooves, section titles and screws have fixed coordinates and must be moved by hand.
// paintBackground works from back to front: metal and grain, bands and grooves, titles, the
// legends section by section, and last the preset strip that the variant asks for. paintAbout uses
// its own coordinates and no control rectangles.
constexpr double kPi = M_PI;

// Looks a tag up in the editor table first and then in the preset table, so the editor's entry
// wins if both hold it. An unknown tag throws, which stops the run instead of leaving a legend in
// the wrong place.
const Rect& rectOf(int tag) {
  // The loop variable has to be a reference: the function returns a reference into the table,
  // which a copy would leave dangling.
  for (const auto& c : kEditorControls) {
    if (c.tag == tag) return c.rect;
  }
  for (const auto& c : kPresetControls) {
    if (c.tag == tag) return c.rect;
  }
  throw std::logic_error("no control with tag " + std::to_string(tag));
}

double midX(const Rect& r) { return (r.left + r.right) / 2; }

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// An engraved groove: a dark cut with a lit lower/right lip.
void grooveH(cairo_t* cr, double x0, double x1, double y) {
  // y is the border between the two lines: the dark one fills y - 1 to y and the light one y to y
  // + 1.
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  line(cr, x0, y - 0.5, x1, y - 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
  line(cr, x0, y + 0.5, x1, y + 0.5);
}

void grooveV(cairo_t* cr, double x, double y0, double y1) {
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  // At a whole x, such as 62, the two lines fill the pixel columns 61 and 62 exactly and stay
  // sharp.
  line(cr, x - 0.5, y0, x - 0.5, y1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
  line(cr, x + 0.5, y0, x + 0.5, y1);
}

// The cut-out around a control: shadowed top and left edge, lit bottom and right edge.
void rim(cairo_t* cr, const Rect& r, double radius = 2.5) {
  // Reaches one pixel beyond the control, and the light lines one more at the bottom and right, so
  // a control needs that much free space around it.
  roundedRect(cr, r.left - 1, r.top - 1, r.width() + 2, r.height() + 2, radius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
  line(cr, r.left, r.bottom + 1.5, r.right, r.bottom + 1.5);
  line(cr, r.right + 1.5, r.top + 1, r.right + 1.5, r.bottom);
}

void screw(cairo_t* cr, double cx, double cy, double angle) {
  // The shadow goes down first, shifted to the lower right to suit a light from the upper left.
  glow(cr, cx + 0.8, cy + 1.0, 5.2, hex(0x000000), 0.6);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.78, 0.79, 0.80);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.31, 0.33);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, 3.4, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.11, 0.9);
  const double dx = 2.4 * std::cos(angle), dy = 2.4 * std::sin(angle);
  line(cr, cx - dx, cy - dy, cx + dx, cy + dy);
  // The second slot is the first turned by 90 degrees, (dx, dy) becoming (dy, -dx). The angle is
  // in radians and turns just the cross, not the shading.
  line(cr, cx + dy, cy - dx, cx - dy, cy + dx);
}

// Section title with rules running to the edges of its column.
void title(cairo_t* cr, const Context& ctx, std::string_view text, double x0, double x1,
           double baseline) {
  TextStyle st;
  st.face = Face::Title;
  st.size = 7.6;
  st.tracking = 1.4;
  st.color = pal::ink;
  // The box of the drawn text tells the rules where to stop, so the title has to be set before
  // them.
  const Rect box = label(cr, ctx, text, (x0 + x1) / 2, baseline, Align::Center, st);
  // Rounding and adding a half centres the rule on a pixel row: a baseline of 11.4 gives 8.8, then
  // 9, then 9.5.
  const double y = std::round(baseline - 2.6) + 0.5;
  cairo_set_line_width(cr, 1);
  setColor(cr, pal::ink, 0.22);
  // A rule keeps 8 pixels from the column's edge and 6 from the text, and is left out when a long
  // title leaves no room on that side.
  if (box.left - 6 > x0 + 8) line(cr, x0 + 8, y, box.left - 6, y);
  if (box.right + 6 < x1 - 8) line(cr, box.right + 6, y, x1 - 8, y);
}

TextStyle knobLabelStyle() {
  TextStyle st;
  st.size = 6.6;
  st.tracking = 0.45;
  return st;
}

// The common base for small legends. caption, meterScale and presetBar copy it and change size and
// tracking, so an edit here reaches them too.
TextStyle legendStyle() {
  TextStyle st;
  st.size = 5.9;
  st.tracking = 0.25;
  st.color = mix(pal::ink, pal::inkDim, 0.25);
  return st;
}

// The text hangs 7.9 below the control's rectangle, centred on it.
void knobLabel(cairo_t* cr, const Context& ctx, int tag, std::string_view text) {
  const Rect& r = rectOf(tag);
  label(cr, ctx, text, midX(r), r.bottom + 7.9, Align::Center, knobLabelStyle());
}

// Legends over the positions of a horizontal switch; "\u266A" prints the note symbol.
void switchLegends(cairo_t* cr, const Context& ctx, int tag,
                   std::initializer_list<std::string_view> texts) {
  const Rect& r = rectOf(tag);
  // Divides the width as paintSwitch does, so the number of texts must equal the switch's
  // positions. For a width of 44 and three texts the centres fall 8, 22 and 36 pixels from the
  // left edge, over the middles of the keys.
  const double sw = (r.width() - 2) / static_cast<double>(texts.size());
  const double baseline = r.top - 2.0;
  int i = 0;
  for (auto t : texts) {
    const double cx = r.left + 1 + (i + 0.5) * sw;
    if (t == "\u266A") {
      const TextStyle st = legendStyle();
      const double size = 6.4;
      noteSymbol(cr, cx - size * 0.36, baseline, size, st.color, 1.0);
      // The note is drawn as a shape and does not pass through label, so its box is added here.
      // labels may be null, in which case nothing is recorded.
      if (ctx.labels) {
        ctx.labels->push_back(
            {"note", {cx - size * 0.36, baseline - size * 0.98, cx + size * 0.38, baseline + 0.9}});
      }
    } else {
      label(cr, ctx, t, cx, baseline, Align::Center, legendStyle());
    }
    ++i;
  }
}

void caption(cairo_t* cr, const Context& ctx, std::string_view text, double x, double baseline,
             Align align = Align::Center) {
  TextStyle st = legendStyle();
  st.size = 5.6;
  st.tracking = 0.5;
  label(cr, ctx, text, x, baseline, align, st);
}

// A thumb wheel seen edge-on, under an invisible drag strip.
void jog(cairo_t* cr, const Rect& r) {
  roundedRect(cr, r.left, r.top, r.width(), r.height(), 2);
  setColor(cr, hex(0x060607));
  cairo_fill(cr);
  const double x0 = r.left + 1.5, x1 = r.right - 1.5;
  // Ribs are 1.2 high on a pitch of 2.0, leaving dark slits of 0.8. The loop ends early enough
  // that the last rib stays near the frame.
  for (double y = r.top + 1.5; y < r.bottom - 1.0; y += 2.0) {
    // Brightest where the wheel faces the viewer.
    const double t = (y - r.top) / r.height();
    // Zero at the ends and 1 in the middle; a sixth of the way down it is 0.5 to the power 1.5,
    // about 0.35. y stays between top and bottom, so the sine is never negative, as the fractional
    // power requires.
    const double lit = std::pow(std::sin(kPi * t), 1.5);
    cairo_rectangle(cr, x0, y, x1 - x0, 1.2);
    setColor(cr, mix(hex(0x1A1B1E), hex(0x8A8D93), lit));
    cairo_fill(cr);
  }
  roundedRect(cr, r.left + 0.5, r.top + 0.5, r.width() - 1, r.height() - 1, 1.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A light line just under the wheel, in place of the rim that other controls get.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
  line(cr, r.left + 1, r.bottom + 0.5, r.right - 1, r.bottom + 0.5);
}

void meterScale(cairo_t* cr, const Context& ctx, int tag) {
  const Rect& r = rectOf(tag);
  TextStyle st = legendStyle();
  st.size = 5.0;
  st.tracking = 0;
  st.color = pal::inkDim;
  // 0 dB lands at r.top + 3, -12 at r.top + 22.5 and -24 at r.top + 42, in equal steps. The span
  // repeats the lamp positions in paintMeter, so the two must change together.
  for (int db = 0; db >= -24; db -= 6) {
    // The LED column spans r.top + 3 to r.top + 42, 0 dB at the top.
    const double y = r.top + 42 - (1.0 + db / 24.0) * 39.0;
    // Printed without the sign, so -6 reads 6.
    const std::string text = std::to_string(-db);
    label(cr, ctx, text, r.left - 3.0, y + 1.8, Align::Right, st);
  }
}

// Builds the window in layers: a bezel two pixels wider on each side, the dark glass, then shade
// and reflection inside the glass.
void lcdWindow(cairo_t* cr, const Rect& r) {
  // Bezel.
  roundedRect(cr, r.left - 2, r.top - 2, r.width() + 4, r.height() + 4, 3.5);
  // Dark at the top and faintly light at the bottom, which makes the window look sunk into the
  // panel.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.top - 2, 0, r.bottom + 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.12);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Glass.
  roundedRect(cr, r.left, r.top, r.width(), r.height(), 2.5);
  verticalGradient(cr, r.top, r.bottom, hex(0x0E0705), hex(0x1E0F09));
  cairo_fill(cr);
  // Inner shadow along the top edge and a faint reflection across the upper half.
  cairo_save(cr);
  roundedRect(cr, r.left, r.top, r.width(), r.height(), 2.5);
  // Keeps the shadow and the reflection inside the rounded glass until the restore below.
  cairo_clip(cr);
  p = cairo_pattern_create_linear(0, r.top, 0, r.top + 4);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  // Fills the whole clip, but below r.top + 4 the gradient keeps its last, fully transparent
  // colour, so only the top edge darkens.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_move_to(cr, r.left, r.top);
  // The lower edge of the reflection slants from 55 percent of the height at the left to 25
  // percent at the right.
  cairo_line_to(cr, r.right, r.top);
  cairo_line_to(cr, r.right, r.top + r.height() * 0.25);
  cairo_line_to(cr, r.left, r.top + r.height() * 0.55);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 0.9, 0.8, 0.035);
  cairo_fill(cr);
  cairo_restore(cr);
}

void logo(cairo_t* cr, const Context& ctx, const Rect& r) {
  TextStyle st;
  st.face = Face::Title;
  st.size = 12.5;
  st.tracking = 0.2;
  st.color = pal::ink;
  // Differs from st in colour alone, so both parts share size and baseline.
  TextStyle num = st;
  num.color = pal::amber;
  const double w1 = textWidth(cr, ctx.fonts, "QRV", st);
  const double gap = 2.6;
  const double w2 = textWidth(cr, ctx.fonts, "27", num);
  // The two parts are drawn separately because of their colours, so their widths and the gap are
  // summed first and the pair is centred as a whole.
  const double x = midX(r) - (w1 + gap + w2) / 2;
  drawText(cr, ctx.fonts, "QRV", x, r.top + 14.5, Align::Left, st);
  drawText(cr, ctx.fonts, "27", x + w1 + gap, r.top + 14.5, Align::Left, num);
  TextStyle sub;
  sub.size = 5.0;
  sub.tracking = 0.5;
  sub.color = pal::inkDim;
  drawText(cr, ctx.fonts, "STEREO DELAY", midX(r), r.top + 21.0, Align::Center, sub);
}

void textField(cairo_t* cr, const Rect& r, Rgb back) {
  cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
  verticalGradient(cr, r.top, r.bottom, mix(back, hex(0x000000), 0.06), back);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
  cairo_set_line_width(cr, 1);
  // The light lip runs one pixel past the field on both sides.
  line(cr, r.left - 1, r.bottom + 0.5, r.right + 1, r.bottom + 0.5);
}

// The preset menu draws nothing itself: the picture gives it a darker end of the name field
// with a drop-down mark.
void menuMark(cairo_t* cr, const Rect& m, Rgb back, Rgb ink) {
  cairo_rectangle(cr, m.left, m.top, m.width(), m.height());
  verticalGradient(cr, m.top, m.bottom, mix(back, hex(0x000000), 0.18),
                   mix(back, hex(0x000000), 0.1));
  cairo_fill(cr);
  setColor(cr, ink, 0.35);
  cairo_set_line_width(cr, 1);
  line(cr, m.left + 0.5, m.top + 1, m.left + 0.5, m.bottom - 1);
  // The half pixel makes up for the dividing line, which takes the first pixel at the left.
  const double cx = midX(m) + 0.5, cy = (m.top + m.bottom) / 2;
  // Half the width of the mark, at most 3: a strip 7 wide gives 2, and from 9 up it stays at 3.
  const double s = std::min(3.0, (m.width() - 3) / 2);
  cairo_move_to(cr, cx - s, cy - 1.5);
  cairo_line_to(cr, cx + s, cy - 1.5);
  cairo_line_to(cr, cx, cy + 2);
  cairo_close_path(cr);
  setColor(cr, ink);
  cairo_fill(cr);
}

// Reads three bytes in the order red, green, blue and scales 0 to 255 to 0 to 1, so c must point
// to at least three.
Rgb rgbOf(const unsigned char* c) { return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0}; }

// The 64-bit preset panel: text fields, the menu's drop-down mark, memory letters.
void presetPanel(cairo_t* cr, const Context& ctx) {
  textField(cr, rectOf(71), pal::field);
  textField(cr, rectOf(77), pal::field);
  // Must follow the field with tag 71, since it shades the end of it.
  menuMark(cr, rectOf(83), pal::field, rgbOf(kFieldText));
  {
    TextStyle st;
    st.face = Face::Title;
    st.size = 8;
    st.color = pal::ink;
    // The letters stand midway between each pair of store and recall buttons, so they follow if
    // the buttons move.
    const Rect& storeA = rectOf(86);
    const Rect& recallA = rectOf(88);
    const Rect& storeB = rectOf(87);
    const Rect& recallB = rectOf(89);
    label(cr, ctx, "A", (storeA.right + recallA.left) / 2, 166.5, Align::Center, st);
    label(cr, ctx, "B", (storeB.right + recallB.left) / 2, 166.5, Align::Center, st);
    const Rect& cc = rectOf(77);
    caption(cr, ctx, "CC", cc.left - 3.0, 165.0, Align::Right);
  }
  for (const auto& c : kPresetControls) {
    // Only controls fitted as Fit::Frame get a cut-out.
    if (c.fit == Fit::Frame) rim(cr, c.rect, 2.5);
  }
}

// The 32-bit preset bar: the two fields, the menu's mark, and a legend before each group of file
// buttons naming what they load and save.
void presetBar(cairo_t* cr, const Context& ctx) {
  const Rgb back = rgbOf(bar::kFieldBack);
  const Rgb ink = rgbOf(bar::kFieldText);
  // The bar has its own table, so positions come from bar::control here and not from rectOf.
  // Controls with a single frame get no rim.
  for (const auto& c : bar::kBarControls) {
    if (c.frames > 1) rim(cr, toRect(c.rect), 2.5);
  }
  textField(cr, toRect(bar::control(71).rect), back);
  textField(cr, toRect(bar::control(77).rect), back);
  menuMark(cr, toRect(bar::control(83).rect), back, ink);
  TextStyle st = legendStyle();
  st.size = 6.2;
  st.tracking = 0.6;
  st.color = pal::ink;
  const double baseline = 165.6;
  // Each word ends 4 pixels left of the button it belongs to, so moving that button moves the word
  // as well.
  label(cr, ctx, "PRESET", bar::control(75).rect.left - 4.0, baseline, Align::Right, st);
  label(cr, ctx, "BANK", bar::control(73).rect.left - 4.0, baseline, Align::Right, st);
  label(cr, ctx, "MIDI", bar::control(79).rect.left - 4.0, baseline, Align::Right, st);
}

}  // namespace

// Later steps paint over earlier ones, so their order is part of the picture. New legends belong
// after the bands and grooves of their area.
void paintBackground(cairo_t* cr, const Context& ctx, int variant) {
  constexpr double W = kPanelWidth;
  constexpr double H = kPanelHeight;
  // These edges are shared by the fills, the horizontal grooves and the ends of the column
  // grooves, which keeps them joined when a value changes.
  constexpr double kBandBottom = 16.5;
  constexpr double kRowSplit = 78.5;
  constexpr double kLowerBand = 140.5;
  constexpr double kStripTop = 153.5;

  // Painted metal with a brushed grain.
  cairo_rectangle(cr, 0, 0, W, H);
  verticalGradient(cr, 0, H, pal::panelTop, pal::panelBottom);
  cairo_fill(cr);
  // Works on the target surface itself. It has to come before the bands and legends, or the grain
  // would run over them. The surface is borrowed from cr and must not be destroyed.
  brush(cairo_get_target(cr), 0, 0, kPanelWidth, kPanelHeight, 27, 3.6);

  // Title bands and the preset strip.
  cairo_rectangle(cr, 0, 0, W, kBandBottom);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  grooveH(cr, 0, W, kBandBottom);
  cairo_rectangle(cr, 0, kLowerBand, W, kStripTop - kLowerBand);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  grooveH(cr, 0, W, kLowerBand);
  // Unlike the two bands, which only darken the metal, this strip covers it with a gradient of its
  // own.
  cairo_rectangle(cr, 0, kStripTop, W, H - kStripTop);
  verticalGradient(cr, kStripTop, H, hex(0x151618), hex(0x1C1D20));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
  line(cr, 0, kStripTop, W, kStripTop);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  line(cr, 0, kStripTop + 1, W, kStripTop + 1);

  // Columns: meters | delay | readout and LFO | filter and modulation | drive, VCO | main, reverb.
  grooveV(cr, 62, kBandBottom + 1, kLowerBand - 1);
  grooveV(cr, 287, kBandBottom + 1, kLowerBand - 1);
  // Ends at the row split, as do the grooves at 16.5's side of x = 647, because the lower row has
  // other columns; x = 690 in turn exists only below the split.
  grooveV(cr, 373, kBandBottom + 1, kRowSplit - 1);
  grooveV(cr, 577, kBandBottom + 1, kLowerBand - 1);
  grooveV(cr, 647, kBandBottom + 1, kRowSplit - 1);
  grooveV(cr, 690, kRowSplit + 1, kLowerBand - 1);
  // Starts at 88 so that it does not cross the meter column, which ends at 62.
  grooveH(cr, 88, W, kRowSplit);

  screw(cr, 7.5, 8.0, 0.4);
  screw(cr, W - 7.5, 8.0, 1.1);
  // 147 is the middle of the lower band, which runs from 140.5 to 153.5.
  screw(cr, 7.5, 147.0, 0.9);
  screw(cr, W - 7.5, 147.0, 0.2);

  // The column limits repeat the x values of the grooves above and must change with them. The
  // outermost ones are drawn in to 14 to clear the screws, which reach to about 11.
  title(cr, ctx, "LEVEL", 14, 62, 11.4);
  title(cr, ctx, "DELAY L", 62, 287, 11.4);
  title(cr, ctx, "TEMPO", 287, 373, 11.4);
  title(cr, ctx, "FILTER", 373, 577, 11.4);
  title(cr, ctx, "DRIVE", 577, 647, 11.4);
  title(cr, ctx, "MAIN", 647, W - 14, 11.4);
  title(cr, ctx, "DELAY R", 62, 287, 150.0);
  title(cr, ctx, "MODULATION", 287, 577, 150.0);
  title(cr, ctx, "VCO", 577, 690, 150.0);
  title(cr, ctx, "REVERB", 690, W - 14, 150.0);

  // Meters with their dB scales and channel letters.
  for (int tag : {68, 69}) {
    const Rect& r = rectOf(tag);
    rim(cr, r, 1.5);
    meterScale(cr, ctx, tag);
    TextStyle st;
    st.face = Face::Title;
    st.size = 10.5;
    // Tag 68 is the left channel and 69 the right. The letter is centred on the meter's height.
    label(cr, ctx, tag == 68 ? "L" : "R", 13, (r.top + r.bottom) / 2 + 4, Align::Center, st);
  }

  // Link: a bracket joining the two delay rows through the button.
  {
    const Rect& r = rectOf(50);
    caption(cr, ctx, "LINK", midX(r), r.top - 2.6);
    const double x = midX(r) + 0.5;
    cairo_set_line_width(cr, 1);
    setColor(cr, pal::ink, 0.25);
    cairo_move_to(cr, x + 4, 44.5);
    cairo_line_to(cr, x, 44.5);
    // Stops 10 above the button to leave room for the LINK caption; the lower arm can start 3
    // below it.
    cairo_line_to(cr, x, r.top - 10);
    cairo_stroke(cr);
    cairo_move_to(cr, x, r.bottom + 3);
    cairo_line_to(cr, x, 108.5);
    cairo_line_to(cr, x + 4, 108.5);
    cairo_stroke(cr);
  }

  // Delay rows.
  for (int row = 0; row < 2; ++row) {
    // Both rows have the same controls under different tags, so one loop body draws them. The
    // texts must be in the order of the switch's positions.
    const int mode = row == 0 ? 24 : 25;
    const int range = row == 0 ? 30 : 31;
    const int strip = row == 0 ? 35 : 36;
    switchLegends(cr, ctx, mode, {"ms", "\u266A"});
    switchLegends(cr, ctx, range, {".1", "1", "5"});
    const Rect& s = rectOf(strip);
    jog(cr, s);
    caption(cr, ctx, "TIME", midX(s), s.top - 1.6);
    knobLabel(cr, ctx, row == 0 ? 3 : 4, "FEEDBACK");
    knobLabel(cr, ctx, row == 0 ? 5 : 6, "PAN");
  }
  // May follow the legends, since a rim reaches one pixel above its control while their baseline
  // lies two above. The drag strips 35 and 36 are absent because jog draws their edges.
  for (int tag : {24, 25, 30, 31, 62, 63, 64, 65, 19, 20, 7, 8, 50}) rim(cr, rectOf(tag));

  // Readout, tempo strip and the logo under it.
  lcdWindow(cr, rectOf(49));
  logo(cr, ctx, rectOf(70));

  // LFO.
  {
    const Rect& on = rectOf(44);
    caption(cr, ctx, "ON", midX(on), on.bottom + 6.9);
    caption(cr, ctx, "LFO", 305, 97.0, Align::Left);
    switchLegends(cr, ctx, 32, {"Hz", "\u266A"});
    const Rect& s = rectOf(10);
    jog(cr, s);
    caption(cr, ctx, "RATE", midX(s), s.top - 1.6);
    // Strip 10 is not listed, as jog has already framed it.
    for (int tag : {32, 66, 67, 9}) rim(cr, rectOf(tag));
  }
  knobLabel(cr, ctx, 11, "OFFSET");
  knobLabel(cr, ctx, 12, "LFO/ENV");
  knobLabel(cr, ctx, 47, "SENS");
  knobLabel(cr, ctx, 22, "ENV SPEED");

  // Filter.
  {
    const Rect& on = rectOf(42);
    caption(cr, ctx, "ON", midX(on), on.bottom + 6.9);
    switchLegends(cr, ctx, 23, {"IN", "FB", "FX"});
    switchLegends(cr, ctx, 14, {"LP", "BP", "HP"});
    for (int tag : {23, 14}) rim(cr, rectOf(tag));
  }
  knobLabel(cr, ctx, 15, "CUTOFF");
  knobLabel(cr, ctx, 16, "RESONANCE");
  knobLabel(cr, ctx, 13, "MOD");

  // Drive and VCO.
  {
    const Rect& drv = rectOf(43);
    caption(cr, ctx, "ON", midX(drv), drv.bottom + 6.9);
    const Rect& vco = rectOf(45);
    caption(cr, ctx, "ON", midX(vco), vco.bottom + 6.9);
  }
  knobLabel(cr, ctx, 21, "GAIN");
  knobLabel(cr, ctx, 17, "MANUAL");
  knobLabel(cr, ctx, 18, "MOD");

  // Main.
  {
    const Rect& lamp = rectOf(51);
    // Set to the right of the lamp, not under it like the other captions for lamps and ON buttons.
    caption(cr, ctx, "ACTIVE", lamp.right + 3.0, lamp.top + 8.3, Align::Left);
    rim(cr, rectOf(41), 3);
  }
  knobLabel(cr, ctx, 0, "INPUT");
  knobLabel(cr, ctx, 2, "MIX");
  knobLabel(cr, ctx, 1, "OUTPUT");

  // Reverb.
  {
    const Rect& on = rectOf(46);
    caption(cr, ctx, "ON", midX(on), on.bottom + 6.9);
    switchLegends(cr, ctx, 37, {"FX", "OUT"});
    switchLegends(cr, ctx, 38, {"SPR", "PLT"});
    for (int tag : {37, 38}) rim(cr, rectOf(tag));
  }
  knobLabel(cr, ctx, 39, "DAMP");
  knobLabel(cr, ctx, 40, "AMOUNT");

  // Variants other than kPanel32 get the 64-bit preset panel. What is painted before this point is
  // the same for both.
  if (variant == kPanel32) {
    presetBar(cr, ctx);
  } else {
    presetPanel(cr, ctx);
  }
}

void paintAbout(cairo_t* cr, const Context& ctx, int variant) {
  constexpr double W = kPanelWidth;
  constexpr double H = kPanelHeight;
  cairo_rectangle(cr, 0, 0, W, H);
  verticalGradient(cr, 0, H, hex(0x1D1F22), hex(0x121315));
  cairo_fill(cr);
  // As on the panel, the grain goes on before the glow and the text so that these stay clean.
  brush(cairo_get_target(cr), 0, 0, kPanelWidth, kPanelHeight, 129, 3.0);
  glow(cr, 150, 82, 190, pal::amberDeep, 0.18);

  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_rectangle(cr, 6.5, 6.5, W - 13, H - 13);
  cairo_stroke(cr);

  TextStyle big;
  big.face = Face::Title;
  big.size = 54;
  big.tracking = 1.0;
  big.color = pal::ink;
  TextStyle num = big;
  num.color = pal::amber;
  // The amber number starts 12 pixels after the measured end of the name, so it keeps its distance
  // if the font or size changes.
  const double w1 = textWidth(cr, ctx.fonts, "QRV", big);
  drawText(cr, ctx.fonts, "QRV", 48, 98, Align::Left, big);
  drawText(cr, ctx.fonts, "27", 48 + w1 + 12, 98, Align::Left, num);

  // Echoes: repeats fading away, as a delay line would return them.
  for (int i = 0; i < 7; ++i) {
    const double x = 52 + i * 38.0;
    // Seven bars 38 pixels apart, each 0.72 times as high and 0.78 times as opaque as the one
    // before: heights run 14, 10.08 and so on down to about 1.95. Their feet stand at y = 126, on
    // the upper edge of the rule drawn below.
    const double h = 14.0 * std::pow(0.72, i);
    cairo_rectangle(cr, x, 126 - h, 4, h);
    setColor(cr, pal::amber, 0.85 * std::pow(0.78, i));
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 48, 126.5);
  cairo_line_to(cr, 330, 126.5);
  cairo_stroke(cr);

  TextStyle tag;
  tag.size = 9.5;
  tag.tracking = 2.2;
  tag.color = pal::inkDim;
  drawText(cr, ctx.fonts, "TEMPO-SYNCABLE STEREO DELAY", 50, 145, Align::Left, tag);

  TextStyle head;
  head.face = Face::Title;
  head.size = 8;
  head.tracking = 1.6;
  head.color = pal::amber;
  TextStyle body;
  body.face = Face::Text;
  body.size = 8.2;
  body.color = pal::ink;
  body.alpha = 0.85;
  drawText(cr, ctx.fonts, "FEATURES", 420, 40, Align::Left, head);
  const char* lines[] = {
      "Two delay lines with feedback, pan and inversion",
      "Times in milliseconds or as note values of the tempo",
      "Variable delay clock, state-variable filter and drive",
      "LFO and envelope modulation",
      "Spring and plate reverb",
  };
  // The baseline of the first line. At 13.5 a step the five lines end at 112, which leaves room
  // for more above the closing hint.
  double y = 58;
  for (const char* l : lines) {
    // The bullet's centre lies 2.8 above the baseline, level with the small letters.
    cairo_arc(cr, 423, y - 2.8, 1.3, 0, 2 * kPi);
    setColor(cr, pal::amber, 0.8);
    cairo_fill(cr);
    drawText(cr, ctx.fonts, l, 430, y, Align::Left, body);
    y += 13.5;
  }

  TextStyle small;
  small.size = 6;
  small.tracking = 1.2;
  small.color = pal::inkDim;
  // The 64-bit about view writes the version text at (740, 70); keep a plate for it. The 32-bit
  // one shows the picture alone.
  if (variant != kPanel32) {
    // Starts 6 pixels left of and above the point where the version text is written, so the two
    // must move together.
    roundedRect(cr, 734, 64, 112, 26, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    drawText(cr, ctx.fonts, "VERSION", 740, 60, Align::Left, small);
  }
  drawText(cr, ctx.fonts, "CLICK TO CLOSE", W - 20, H - 18, Align::Right, small);
}

}  // namespace qrv::art
