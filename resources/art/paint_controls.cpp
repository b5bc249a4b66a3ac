// Painters of the film strips: knobs, switches, buttons, readout, meters, preset panel buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "resources/art/painters.h"

namespace qrv::art {
namespace {

// Draws one frame of a control's film strip with cairo, the frame number standing for the
// control's state: a knob angle, a switch position, off or on, hover or pressed. paintFrame picks
// the painter from the Bitmap, whose width, frame height, frame count, variant and legend shape
// the picture. Painters work from (0, 0) and build up from back to front out of shared helpers for
// button bodies, lamps and glyphs. Helpers draw with whatever colour, line width, cap and join the
// context holds, so a caller must set these just before the call.
constexpr double kPi = M_PI;

double rad(double deg) { return deg * kPi / 180.0; }

// Point at radius r and angle a (radians, clockwise from 12 o'clock) around (cx, cy).
void polar(double cx, double cy, double r, double a, double& x, double& y) {
  // Sine drives x and cosine drives y because the angle starts at 12 o'clock, and y is subtracted
  // because it grows downward. An angle of 0 gives (cx, cy - r), and 90 degrees gives (cx + r,
  // cy).
  x = cx + r * std::sin(a);
  y = cy - r * std::cos(a);
}

// Uses the caller's source, width and cap. The stroke consumes the path, so an unfinished path
// left on the context would be drawn along with the line and lost.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A raised rounded cap: gradient face, dark outline, highlight along the top.
void cap(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
         double highlight) {
  roundedRect(cr, x, y, w, h, r);
  verticalGradient(cr, y, y + h, top, bottom);
  // The path is kept so that the outline follows exactly the edge that was filled.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.85);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, highlight);
  cairo_set_line_width(cr, 1.0);
  // The line stops r short of both ends to stay on the straight part of the top edge, clear of the
  // rounded corners.
  strokeLine(cr, x + r, y + 1.0, x + w - r, y + 1.0);
}

// A face as two gradient colours plus the opacity of the white line along its top edge.
struct CapLook {
  Rgb top, bottom;
  double highlight;
};

// Faces of the small buttons: resting, hovered (lighter) and pressed (darker, flatter).
constexpr CapLook kRest{hex(0x4A4D53), hex(0x2A2C30), 0.16};
constexpr CapLook kHover{hex(0x5A5E65), hex(0x34373B), 0.22};
// Here the lower colour is the lighter one, the reverse of the other two looks, so the face seems
// to tilt inward.
constexpr CapLook kPressed{hex(0x2A2C30), hex(0x3A3D42), 0.05};

// The half-pixel inset puts the one-pixel outline wholly inside the frame: with w = 20 the path
// runs from 0.5 to 19.5, and the stroke fills the columns 0 to 1 and 19 to 20 without blur.
void buttonBody(cairo_t* cr, double w, double h, const CapLook& look, double r = 2.5) {
  cap(cr, 0.5, 0.5, w - 1, h - 1, r, look.top, look.bottom, look.highlight);
}

// A lamp of radius r. When lit, its halo reaches 2.8 r, so neighbours within that distance are
// tinted unless they are drawn later.
void led(cairo_t* cr, double cx, double cy, double r, Rgb lit, Rgb deep, bool on) {
  if (on) {
    glow(cr, cx, cy, r * 2.8, lit, 0.55);
    // The bright centre sits 0.3 r up and left, about 0.42 r from the middle. It must stay inside
    // the outer circle for the gradient to close around it.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    const Rgb hot = mix(lit, hex(0xFFFFFF), 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as source, so the one from creation has
    // to be released here or it leaks.
    cairo_pattern_destroy(p);
  } else {
    const Rgb off = mix(deep, hex(0x000000), 0.72);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, off);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // A dull reflection. Its centre is about 0.46 r out and its radius 0.35 r, so it ends near
    // 0.81 r and stays within the lens.
    cairo_arc(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
  }
}

// Variants other than kRed fall back to amber. ledDeep makes the same choice, so the two colours
// of a lamp stay a pair.
Rgb ledColor(int variant) { return variant == kRed ? pal::red : pal::amber; }
Rgb ledDeep(int variant) { return variant == kRed ? pal::redDeep : pal::amberDeep; }

// ---- knobs ----

void paintKnob(cairo_t* cr, const Bitmap& s, int frame) {
  // Only the width is read and the centre is taken as (c, c), so a knob frame has to be square.
  const double size = s.width;
  const double c = size / 2;
  const double R = size * 0.36;
  // The skirt is 3.1 pixels wide at any size. A 40-pixel frame gives R = 14.4 and Rc = 11.3; R
  // must stay well above 3.1 for a cap to remain.
  const double Rc = R - 3.1;
  // Spreads the frames evenly over 270 degrees, the first at -135 and the last at +135. The
  // divisor is the number of steps, so a strip needs at least two frames. With 64 frames a step is
  // 270 / 63, about 4.29 degrees.
  const double a = rad(-135.0 + 270.0 * frame / (s.frames - 1));

  // Scale: 11 steps, ends and centre longer.
  for (int i = 0; i <= 10; ++i) {
    // Ten steps of 27 degrees make up the same 270 as the pointer's sweep, so ticks 0, 5 and 10
    // meet the pointer at its start, middle and end.
    const double t = rad(-135.0 + 27.0 * i);
    const bool major = i == 0 || i == 5 || i == 10;
    double x0, y0, x1, y1;
    polar(c, c, major ? R + 1.4 : R + 2.0, t, x0, y0);
    polar(c, c, size / 2 - 0.6, t, x1, y1);
    setColor(cr, pal::ink, major ? 0.9 : 0.55);
    cairo_set_line_width(cr, major ? 1.2 : 0.9);
    strokeLine(cr, x0, y0, x1, y1);
  }

  // Shadow thrown to the bottom right.
  {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(c + 1.0, c + 1.6, R - 1.5, c + 1.0, c + 1.6, R + 2.6);
    // Inside the inner circle the gradient keeps this first colour. The skirt painted next hides
    // that part and leaves just the soft rim, offset by (1.0, 1.6).
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, c + 1.0, c + 1.6, R + 2.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }

  // Skirt, lit from the top left.
  {
    // The gradient does not depend on the angle a, so the light stays put while the knob turns.
    cairo_pattern_t* p = cairo_pattern_create_linear(c - R, c - R, c + R, c + R);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.37, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.16, 0.165, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.07, 0.08);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, R, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Knurls turn with the knob.
  cairo_set_line_width(cr, 0.7);
  for (int i = 0; i < 36; ++i) {
    // Adding a carries the ridges round with the pointer, 10 degrees apart.
    const double t = a + rad(10.0 * i);
    double x0, y0, x1, y1;
    polar(c, c, Rc + 0.9, t, x0, y0);
    polar(c, c, R - 0.4, t, x1, y1);
    // At t = -45 degrees, the upper left, this is 1 and the ridge gets an opacity of 0.15; at t =
    // 135 degrees it is 0 and the opacity 0.05.
    const double lightness = 0.5 + 0.5 * std::cos(t + rad(45));  // brighter toward the light
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05 + 0.10 * lightness);
    strokeLine(cr, x0, y0, x1, y1);
  }
  // Drawn after the knurls to cover their outer ends with a clean dark edge.
  cairo_arc(cr, c, c, R - 0.35, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);

  // Cap.
  if (s.variant == kMetalCap) {
    cairo_pattern_t* p = cairo_pattern_create_linear(c - Rc, c - Rc, c + Rc, c + Rc);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.90, 0.90, 0.91);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.66, 0.67, 0.69);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.43, 0.45);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, Rc, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Turned rings of machined aluminium.
    cairo_set_line_width(cr, 0.45);
    // The rings stop half a pixel short of the cap's edge, leaving it to the bevel.
    for (double r = 1.2; r < Rc - 0.5; r += 0.9) {
      // A fixed pattern taken from the radius alone, so the rings are identical in each frame and
      // do not flicker as the knob turns. r = 1.2 gives 0.76, a white ring; r = 2.1 gives 0.33, a
      // black one.
      const double k = std::fmod(r * 7.3, 1.0);
      cairo_set_source_rgba(cr, k > 0.5 ? 1 : 0, k > 0.5 ? 1 : 0, k > 0.5 ? 1 : 0, 0.07);
      cairo_arc(cr, c, c, r, 0, 2 * kPi);
      cairo_stroke(cr);
    }
    glow(cr, c - Rc * 0.35, c - Rc * 0.4, Rc * 0.8, hex(0xFFFFFF), 0.35);
  } else {
    cairo_pattern_t* p = cairo_pattern_create_radial(c - Rc * 0.4, c - Rc * 0.5, 0, c, c, Rc);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.27, 0.28, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.105, 0.115);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, Rc, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Bevel of the cap: light edge at the top left, dark at the bottom right.
  cairo_set_line_width(cr, 0.8);
  cairo_arc(cr, c, c, Rc - 0.4, rad(135), rad(315));
  cairo_set_source_rgba(cr, 1, 1, 1, s.variant == kMetalCap ? 0.5 : 0.22);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, Rc - 0.4, rad(-45), rad(135));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_stroke(cr);

  // Pointer: a groove across the cap and a white mark on the skirt.
  double x0, y0, x1, y1;
  // Round caps lengthen a line by half its width at both ends, which is why the groove stops 1.2
  // short of Rc and the skirt mark stays off both edges of the ring.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  polar(c, c, 2.2, a, x0, y0);
  polar(c, c, Rc - 1.2, a, x1, y1);
  // The groove is dark on the bright metal cap and light on the black one, or it would not show.
  if (s.variant == kMetalCap) {
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.09, 0.95);
  } else {
    setColor(cr, pal::ink);
  }
  cairo_set_line_width(cr, 1.6);
  strokeLine(cr, x0, y0, x1, y1);
  polar(c, c, Rc + 0.9, a, x0, y0);
  polar(c, c, R - 0.9, a, x1, y1);
  setColor(cr, hex(0xFFFFFF), 0.95);
  cairo_set_line_width(cr, 1.5);
  strokeLine(cr, x0, y0, x1, y1);
  // The cap style stays on the context, so it goes back to cairo's default before other lines are
  // drawn.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// ---- selectors ----

void selectorBody(cairo_t* cr, double w, double h) {
  // Lays the dark well that the segments or wave bands are painted into, leaving a one-pixel
  // border.
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2.0);
  setColor(cr, pal::well);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// One position of a horizontal switch. The lit form is a bright key with a strong top edge; the
// unlit form is a dark key with a dim lamp 3 pixels wide at its centre.
void segment(cairo_t* cr, double x, double y, double w, double h, bool active) {
  roundedRect(cr, x, y, w, h, 1.2);
  if (active) {
    verticalGradient(cr, y, y + h, mix(pal::amber, hex(0xFFFFFF), 0.25), pal::amberDeep);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 0.8);
    strokeLine(cr, x + 1, y + 0.6, x + w - 1, y + 0.6);
  } else {
    verticalGradient(cr, y, y + h, hex(0x2C2E33), hex(0x1C1D20));
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_set_line_width(cr, 0.8);
    strokeLine(cr, x + 1, y + 0.6, x + w - 1, y + 0.6);
    // The unlit lamp of the position.
    roundedRect(cr, x + w / 2 - 1.5, y + h / 2 - 0.8, 3, 1.6, 0.6);
    setColor(cr, pal::amberDeep, 0.35);
    cairo_fill(cr);
  }
}

// The strip has one frame for each switch position, so s.frames is also the number of segments and
// frame is the index of the lit one. A negative frame matches no segment and skips the glow.
void paintSwitch(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  selectorBody(cr, w, h);
  // One pixel of border is taken off each side. With w = 44 and three positions sw is 14, so the
  // keys start at 1.6, 15.6 and 29.6 and are 12.8 wide, with gaps of 1.2.
  const double sw = (w - 2) / s.frames;
  for (int i = 0; i < s.frames; ++i) {
    segment(cr, 1 + i * sw + 0.6, 1.6, sw - 1.2, h - 3.2, i == frame);
  }
  // Comes after the segments because its radius of 0.9 sw spills onto the neighbouring keys.
  if (frame >= 0) glow(cr, 1 + (frame + 0.5) * sw, h / 2, sw * 0.9, pal::amber, 0.25);
}

// Traces a wave between x0 and x1 as one open path around yc and strokes it with the caller's
// colour, width and join. amp is half the height, and subtracting it moves up.
void waveIcon(cairo_t* cr, int wave, double x0, double x1, double yc, double amp) {
  const double w = x1 - x0;
  // Drops a path left by earlier drawing, which the final stroke would otherwise include.
  cairo_new_path(cr);
  switch (wave) {
    case 0:  // sine
      // The sine is 24 short straight lines. At i = 6, t is 0.25 and y is yc - amp, the crest.
      for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        const double y = yc - amp * std::sin(2 * kPi * t);
        if (i == 0) {
          cairo_move_to(cr, x0 + t * w, y);
        } else {
          cairo_line_to(cr, x0 + t * w, y);
        }
      }
      break;
    case 1:  // square
      cairo_move_to(cr, x0, yc + amp);
      cairo_line_to(cr, x0, yc - amp);
      cairo_line_to(cr, x0 + w / 2, yc - amp);
      cairo_line_to(cr, x0 + w / 2, yc + amp);
      cairo_line_to(cr, x1, yc + amp);
      cairo_line_to(cr, x1, yc - amp);
      break;
    case 2:  // triangle, two periods so it cannot pass for the sine
      cairo_move_to(cr, x0, yc + amp);
      // Odd points are peaks and even ones troughs, so the peaks fall at one and three quarters of
      // the width.
      for (int i = 1; i <= 4; ++i) cairo_line_to(cr, x0 + i * w / 4, i % 2 ? yc - amp : yc + amp);
      break;
    case 3:  // saw
      cairo_move_to(cr, x0, yc + amp);
      cairo_line_to(cr, x0 + w / 2, yc - amp);
      cairo_line_to(cr, x0 + w / 2, yc + amp);
      cairo_line_to(cr, x1, yc - amp);
      break;
    default: {  // random steps
      // Heights as fractions of amp, positive being up. They are constants so that the icon looks
      // the same in each frame.
      constexpr double levels[] = {0.3, -0.9, 1.0, -0.4};
      const double step = w / 4;
      cairo_move_to(cr, x0, yc - amp * levels[0]);
      for (int i = 0; i < 4; ++i) {
        // For i above 0 this draws the vertical jump from the previous level; for i = 0 it adds
        // nothing, as the pen is already there.
        cairo_line_to(cr, x0 + i * step, yc - amp * levels[i]);
        cairo_line_to(cr, x0 + (i + 1) * step, yc - amp * levels[i]);
      }
      break;
    }
  }
  cairo_stroke(cr);
}

// Stacks the positions from top to bottom, one band for each frame. The band index goes straight
// to waveIcon as the wave, so the strip's frame order and the cases there must agree.
void paintWaveSwitch(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  selectorBody(cr, w, h);
  // With h = 52 and five frames a band is 10 high, and the centres fall at 6, 16, 26, 36 and 46.
  const double band = (h - 2) / s.frames;
  for (int i = 0; i < s.frames; ++i) {
    const double y = 1 + i * band;
    const double yc = y + band / 2;
    const bool active = i == frame;
    // Dividers belong between bands, so the first band has none above it.
    if (i > 0) {
      cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
      cairo_set_line_width(cr, 0.6);
      strokeLine(cr, 2, y, w - 2, y);
    }
    if (active) {
      roundedRect(cr, 1.6, y + 0.8, w - 3.2, band - 1.6, 1.2);
      setColor(cr, pal::amber, 0.12);
      cairo_fill(cr);
    }
    led(cr, 4.3, yc, 1.4, pal::amber, pal::amberDeep, active);
    cairo_set_line_width(cr, active ? 1.25 : 1.0);
    // Round joins keep the sharp tips of the triangle and saw from growing long mitred points.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (active) {
      setColor(cr, mix(pal::amber, hex(0xFFFFFF), 0.2));
    } else {
      setColor(cr, pal::inkDim, 0.75);
    }
    // The icon starts at 8.0, clear of the lamp, whose lens ends at 5.7.
    waveIcon(cr, i, 8.0, w - 2.6, yc, band * 0.27);
  }
}

// ---- buttons ----

// The phase-inversion sign: a circle struck through, drawn rather than set, to stay crisp.
void phaseSign(cairo_t* cr, double cx, double cy, double r) {
  cairo_set_line_width(cr, 1.0);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_stroke(cr);
  // The stroke reaches about 1.57 r from the centre, so it sticks out of the circle at both ends.
  strokeLine(cr, cx - r * 0.95, cy + r * 1.25, cx + r * 0.95, cy - r * 1.25);
}

// Legends starting with this get the drawn sign in place of the character. In UTF-8 it takes three
// bytes, two for the letter and one for the space, and size() counts bytes, as the comparison and
// the cut in paintLegendButton need.
constexpr std::string_view kPhasePrefix = "\u00D8 ";

// Frame 1 is on and other frames are off. The height picks the layout: from 18 pixels up the lamp
// sits above the legend, below that it sits to the left and the legend is centred in what remains.
void paintLegendButton(cairo_t* cr, const Context& ctx, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  const bool on = frame == 1;
  // Moves the legend down slightly so that the cap seems pushed in.
  const double press = on ? 0.4 : 0;
  buttonBody(cr, w, h, on ? kPressed : kRest);
  TextStyle st;
  // Lit legend when on, as on a backlit switch cap.
  st.color = on ? mix(ledColor(s.variant), hex(0xFFFFFF), 0.3) : mix(pal::ink, pal::inkDim, 0.5);
  if (h >= 18) {
    // Tall cap: the lamp above the legend.
    led(cr, w / 2, 6.0 + press, 1.9, ledColor(s.variant), ledDeep(s.variant), on);
    st.size = 7.0;
    st.tracking = 0.7;
    label(cr, ctx, s.legend, w / 2, h - 4.6 + press, Align::Center, st);
    return;
  }
  const double r = 1.5;
  const double lx = 4.6;
  led(cr, lx, h / 2, r, ledColor(s.variant), ledDeep(s.variant), on);
  st.size = 6.4;
  st.tracking = 0.3;
  // substr cuts its length to what is there, so a legend shorter than the prefix just compares
  // unequal.
  const bool phase = s.legend.substr(0, kPhasePrefix.size()) == kPhasePrefix;
  const std::string_view text = phase ? s.legend.substr(kPhasePrefix.size()) : s.legend;
  const double sign = phase ? 7.0 : 0.0;
  const double tw = textWidth(cr, ctx.fonts, text, st) + sign;
  // The free space runs from 1.5 past the lamp, at 7.6, to w - 1.5. With w = 40 and tw = 20 the
  // text starts at 7.6 + (38.5 - 7.6 - 20) / 2 = 13.05. A legend wider than the space spills
  // equally to both sides.
  const double left = lx + r + 1.5 + ((w - 1.5) - (lx + r + 1.5) - tw) / 2;
  const double baseline = h / 2 + st.size * 0.36 + press;
  if (phase) {
    // The same sign in black, 0.7 lower, serves as its shadow. It has to come first, and restoring
    // drops the shift before the coloured sign is drawn.
    cairo_save(cr);
    cairo_translate(cr, 0, 0.7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    phaseSign(cr, left + 2.6, h / 2 + press, 2.1);
    cairo_restore(cr);
    setColor(cr, st.color);
    phaseSign(cr, left + 2.6, h / 2 + press, 2.1);
  }
  label(cr, ctx, text, left + sign, baseline, Align::Left, st);
}

// Two capsules, each 7.2 wide, overlap by 2 pixels around cx and make a figure 12.4 wide. The
// colour is the caller's.
void chain(cairo_t* cr, double cx, double cy) {
  cairo_set_line_width(cr, 1.3);
  roundedRect(cr, cx - 6.2, cy - 2.4, 7.2, 4.8, 2.4);
  cairo_stroke(cr);
  roundedRect(cr, cx - 1.0, cy - 2.4, 7.2, 4.8, 2.4);
  cairo_stroke(cr);
}

void paintLinkButton(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  const bool on = frame == 1;
  buttonBody(cr, w, h, on ? kPressed : kRest);
  const double cx = w / 2;
  const double cy = h / 2 + (on ? 0.4 : 0);
  if (on) {
    // The glow is painted before the colour is set, so the chain lies on top of it in the colour
    // chosen for it.
    glow(cr, cx, cy, 7.5, pal::amber, 0.45);
    setColor(cr, mix(pal::amber, hex(0xFFFFFF), 0.2));
  } else {
    setColor(cr, pal::inkDim);
  }
  chain(cr, cx, cy);
}

void paintPowerButton(cairo_t* cr, const Bitmap& s, int frame) {
  const double c = s.width / 2.0;
  const bool on = frame == 1;
  // This near-black disc shows as a ring 1.2 wide around the face, whose radius is c - 1.5.
  cairo_arc(cr, c, c, c - 0.3, 0, 2 * kPi);
  setColor(cr, hex(0x0C0D0E));
  cairo_fill(cr);
  const double r = c - 1.5;
  cairo_pattern_t* p = cairo_pattern_create_linear(c - r, c - r, c + r, c + r);
  const Rgb hi = on ? hex(0x45484D) : hex(0x5E6167);
  const Rgb lo = on ? hex(0x232427) : hex(0x202124);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (on) {
    // The glow is wider than the face, so it is clipped to keep light off the dark ring. The
    // restore lifts the clip again before the lamp is drawn.
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_clip(cr);
    glow(cr, c, c, r + 1, pal::amber, 0.35);
    cairo_restore(cr);
  }
  led(cr, c, c, 1.7, pal::amber, pal::amberDeep, on);
}

void paintLamp(cairo_t* cr, const Bitmap& s, int frame) {
  const double c = s.width / 2.0;
  const bool on = frame == 1;
  // Chrome bezel.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s.width, s.width);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.87, 0.88);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.29, 0.31);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, c - 0.2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, c, c, c - 1.6, 0, 2 * kPi);
  setColor(cr, hex(0x050505));
  cairo_fill(cr);
  // Three nested discs at c - 0.2, c - 1.6 and c - 2.0 leave a chrome ring, a thin black gap and
  // the jewel.
  const double r = c - 2.0;
  p = cairo_pattern_create_radial(c - r * 0.25, c - r * 0.3, 0, c, c, r);
  if (on) {
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 1.0, 0.86);
    cairo_pattern_add_color_stop_rgb(p, 0.45, pal::green.r, pal::green.g, pal::green.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::greenDeep.r, pal::greenDeep.g, pal::greenDeep.b);
  } else {
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.26, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.04, 0.08, 0.04);
  }
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Facets of the jewel.
  cairo_set_line_width(cr, 0.4);
  cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.25 : 0.1);
  for (int i = 0; i < 6; ++i) {
    double x0, y0;
    // Six lines from the centre, starting at 30 degrees and 60 degrees apart, end exactly on the
    // jewel's edge.
    polar(c, c, r, rad(60.0 * i + 30), x0, y0);
    strokeLine(cr, c, c, x0, y0);
  }
  cairo_arc(cr, c - r * 0.35, c - r * 0.4, r * 0.32, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.75 : 0.35);
  cairo_fill(cr);
}

// An arrowhead filled with the current source. d mirrors it: with size 5.2 the tip lies 2.86 ahead
// of cx and the base 2.34 behind.
void triangle(cairo_t* cr, double cx, double cy, double size, bool right) {
  const double d = right ? 1 : -1;
  cairo_move_to(cr, cx + d * size * 0.55, cy);
  cairo_line_to(cr, cx - d * size * 0.45, cy - size * 0.6);
  cairo_line_to(cr, cx - d * size * 0.45, cy + size * 0.6);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void paintStepper(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  const bool pressed = frame == 1;
  // A resting look darker than kRest, used for the stepper alone.
  constexpr CapLook kQuiet{hex(0x404348), hex(0x26282C), 0.12};
  buttonBody(cr, w, h, pressed ? kPressed : kQuiet, 3.0);
  if (pressed) {
    setColor(cr, mix(pal::amber, hex(0xFFFFFF), 0.15));
  } else {
    setColor(cr, pal::ink, 0.8);
  }
  triangle(cr, w / 2, h / 2 + (pressed ? 0.5 : 0), 5.2, s.variant == kArrowRight);
}

// ---- readout ----

struct Seg {
  // Ends of a segment's centre line in cell coordinates. segPath expects it to be horizontal or
  // vertical, with the smaller coordinate first.
  double x0, y0, x1, y1;
};

// Seven segments a..g of a 13 x 16 cell, slanted a little like a display font.
constexpr double kL = 3.0, kR = 10.4, kT = 1.7, kM = 8.0, kB = 14.3;
// The order matters: bit i of a mask lights entry i.
constexpr std::array<Seg, 7> kSegs{{
    {kL, kT, kR, kT},  // a
    {kR, kT, kR, kM},  // b
    {kR, kM, kR, kB},  // c
    {kL, kB, kR, kB},  // d
    {kL, kM, kL, kB},  // e
    {kL, kT, kL, kM},  // f
    {kL, kM, kR, kM},  // g
}};
// Indexed by the digit; the bits follow the order of kSegs.
constexpr unsigned char kDigitSegs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                          0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Builds the outline of one segment and leaves it as the current path. The caller must follow with
// litShape or ghostShape, which consume it; otherwise segments would pile up into one path.
void segPath(cairo_t* cr, const Seg& s, double thick) {
  const double slant = 0.11;
  auto pt = [&](double x, double y, bool move) {
    // Shears around the middle line: a point at y = 1.7 moves right by 0.11 * 6.3 = 0.69, one at
    // 14.3 moves left as much, and y = 8 stays.
    const double sx = x + slant * (kM - y);
    if (move) {
      cairo_move_to(cr, sx, y);
    } else {
      cairo_line_to(cr, sx, y);
    }
  };
  // Shortens both ends so that segments meeting at a corner keep a visible gap. The ends then
  // taper to a point over half the thickness.
  const double g = 0.45;
  const double t = thick / 2;
  if (s.y0 == s.y1) {
    const double y = s.y0;
    pt(s.x0 + g, y, true);
    pt(s.x0 + g + t, y - t, false);
    pt(s.x1 - g - t, y - t, false);
    pt(s.x1 - g, y, false);
    pt(s.x1 - g - t, y + t, false);
    pt(s.x0 + g + t, y + t, false);
  } else {
    const double x = s.x0;
    pt(x, s.y0 + g, true);
    pt(x + t, s.y0 + g + t, false);
    pt(x + t, s.y1 - g - t, false);
    pt(x, s.y1 - g, false);
    pt(x - t, s.y1 - g - t, false);
    pt(x - t, s.y0 + g + t, false);
  }
  cairo_close_path(cr);
}

void litShape(cairo_t* cr) {
  // The stroke below clears the path, so a copy is taken to fill the same shape afterwards. The
  // copy belongs to this function and is freed at its end.
  cairo_path_t* path = cairo_copy_path(cr);
  setColor(cr, pal::lcdLit, 0.22);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  setColor(cr, mix(pal::lcdLit, hex(0xFFE0B0), 0.25));
  cairo_fill(cr);
  cairo_path_destroy(path);
}

// The faint trace of an unlit segment. It fills and clears the current path.
void ghostShape(cairo_t* cr) {
  setColor(cr, pal::lcdLit, 0.075);
  cairo_fill(cr);
}

// mask: segments to light; plus: the vertical stroke of a plus sign.
void sevenSeg(cairo_t* cr, unsigned mask, bool plus) {
  constexpr double thick = 1.75;
  // Unlit segments are finished before the lit ones, so that no ghost is painted over a lit
  // segment's halo.
  for (int i = 0; i < 7; ++i) {
    if (mask & (1u << i)) continue;
    segPath(cr, kSegs[static_cast<std::size_t>(i)], thick);
    ghostShape(cr);
  }
  for (int i = 0; i < 7; ++i) {
    if (!(mask & (1u << i))) continue;
    segPath(cr, kSegs[static_cast<std::size_t>(i)], thick);
    litShape(cr);
  }
  if (plus) {
    // The upright is centred on the middle segment, at x = 6.7, and runs 3.8 up and down from y =
    // 8. It has no ghost when absent.
    const double cx = (kL + kR) / 2;
    segPath(cr, {cx, kM - 3.8, cx, kM + 3.8}, thick);
    litShape(cr);
  }
}

// Frame 0 is blank and frames 1 to 10 show the digits 0 to 9, so frame 7 shows 6. Frame 11 of an
// LcdLead strip is a minus; what remains gives a plus.
void paintLcdChar(cairo_t* cr, const Bitmap& s, int frame) {
  if (frame == 0) {
    sevenSeg(cr, 0, false);
  } else if (frame <= 10) {
    sevenSeg(cr, kDigitSegs[frame - 1], false);
  } else if (s.painter == Painter::LcdLead && frame == 11) {
    sevenSeg(cr, 0x40, false);  // minus
  } else {
    sevenSeg(cr, 0x40, true);  // plus: the value is zero or more
  }
}

void paintLcdPoint(cairo_t* cr, const Bitmap& s, int frame) {
  roundedRect(cr, 0.5, 0.1, s.width - 1.0, s.frameHeight - 0.2, 0.7);
  if (frame == 1) {
    litShape(cr);
  } else {
    ghostShape(cr);
  }
}

void paintLcdMark(cairo_t* cr, const Bitmap& s, int frame) {
  const double h = s.frameHeight;
  // A slanting bar from the bottom left to the top right, one pixel wide measured along x.
  cairo_move_to(cr, 0.6, h - 0.6);
  cairo_line_to(cr, 1.6, h - 0.6);
  cairo_line_to(cr, s.width - 0.6, 0.6);
  cairo_line_to(cr, s.width - 1.6, 0.6);
  cairo_close_path(cr);
  if (frame == 1) {
    litShape(cr);
  } else {
    ghostShape(cr);
  }
}

// ---- meters ----

void paintMeter(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, hex(0x08090A));
  cairo_fill(cr);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.04);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  constexpr int kLeds = 10;
  for (int i = 0; i < kLeds; ++i) {
    // Each lamp is 3 high on a pitch of 4: the lowest starts at y = 39 and the tenth at y = 3. The
    // positions are fixed rather than scaled to h, and meterScale on the panel relies on the span
    // from 3 to 42.
    const double top = 39.0 - 4.0 * i;
    // Counting from the bottom, lamps 0 to 6 are green, 7 and 8 amber, and 9 red.
    const Rgb lit = i >= 9 ? pal::red : i >= 7 ? pal::amber : pal::green;
    const Rgb deep = i >= 9 ? pal::redDeep : i >= 7 ? pal::amberDeep : pal::greenDeep;
    // A lamp takes two frames, first half lit and then full. Frame 7 has lamps 0 to 2 full and
    // lamp 3 at half; frame 20 lights the whole column, so a complete strip has 21 frames.
    const double level = frame >= 2 * (i + 1) ? 1.0 : frame == 2 * i + 1 ? 0.5 : 0.0;
    roundedRect(cr, 3, top, w - 6, 3, 0.6);
    if (level == 0.0) {
      setColor(cr, mix(deep, hex(0x000000), 0.7));
      cairo_fill(cr);
      continue;
    }
    verticalGradient(cr, top, top + 3, mix(lit, hex(0xFFFFFF), 0.3 * level),
                     mix(deep, lit, level * 0.5), level == 1.0 ? 1.0 : 0.6);
    cairo_fill(cr);
    if (level == 1.0) {
      cairo_save(cr);
      // Squashes the round glow into a flat ellipse. The scale applies to the centre too, so y is
      // divided by 0.45 first: for top = 39, 40.5 becomes 90 and lands back on 40.5.
      cairo_scale(cr, 1.0, 0.45);
      glow(cr, w / 2, (top + 1.5) / 0.45, w * 0.55, lit, 0.25);
      cairo_restore(cr);
    }
  }
}

// ---- preset panel ----

const CapLook& lookOf(int frame) {
  // Frame 1 is hover and 2 pressed; other numbers count as resting. The reference is to a
  // constant, so it stays valid.
  if (frame == 1) return kHover;
  if (frame == 2) return kPressed;
  return kRest;
}

// Sets the source for a glyph using the same frame numbers as lookOf. It draws nothing, so the
// glyph must follow before another colour is set.
void glyphColor(cairo_t* cr, int frame, Rgb litColor = pal::amber) {
  if (frame == 2) {
    setColor(cr, mix(litColor, hex(0xFFFFFF), 0.15));
  } else if (frame == 1) {
    setColor(cr, hex(0xFFFFFF), 0.95);
  } else {
    setColor(cr, pal::ink, 0.72);
  }
}

void paintFileButton(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  buttonBody(cr, w, h, lookOf(frame), 2.0);
  const double dy = frame == 2 ? 0.4 : 0;
  glyphColor(cr, frame);
  cairo_set_line_width(cr, 1.1);
  // Tray.
  cairo_move_to(cr, 4.2, 8.6 + dy);
  cairo_line_to(cr, 4.2, 11.4 + dy);
  cairo_line_to(cr, w - 4.2, 11.4 + dy);
  cairo_line_to(cr, w - 4.2, 8.6 + dy);
  cairo_stroke(cr);
  // Arrow: into the tray for save, out of it for load.
  const double cx = w / 2;
  // Both arrows have the head's base at 6.2; save points it down to 9.6, towards the tray, and
  // load up to 2.6. The shaft overlaps the base a little so that no seam shows.
  if (s.variant == kSave) {
    strokeLine(cr, cx, 2.6 + dy, cx, 7.0 + dy);
    cairo_move_to(cr, cx - 2.6, 6.2 + dy);
    cairo_line_to(cr, cx + 2.6, 6.2 + dy);
    cairo_line_to(cr, cx, 9.6 + dy);
  } else {
    strokeLine(cr, cx, 5.8 + dy, cx, 10.0 + dy);
    cairo_move_to(cr, cx - 2.6, 6.2 + dy);
    cairo_line_to(cr, cx + 2.6, 6.2 + dy);
    cairo_line_to(cr, cx, 2.6 + dy);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

void paintPlateButton(cairo_t* cr, const Context& ctx, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  buttonBody(cr, w, h, lookOf(frame), 2.0);
  TextStyle st;
  st.size = 6.4;
  st.tracking = 0.5;
  st.shadow = true;
  if (frame == 2) {
    st.color = mix(pal::amber, hex(0xFFFFFF), 0.15);
  } else if (frame == 1) {
    st.color = hex(0xFFFFFF);
  } else {
    st.color = mix(pal::ink, pal::inkDim, 0.35);
  }
  // The baseline lies 2.3 below the middle to centre the capitals by eye, and 0.4 lower when
  // pressed.
  label(cr, ctx, s.legend, w / 2, h / 2 + 2.3 + (frame == 2 ? 0.4 : 0), Align::Center, st);
}

void paintRocker(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  // The whole body is painted at rest first, and a hovered or pressed half is then laid over it.
  buttonBody(cr, w, h, kRest, 2.0);
  // Frames: 0 idle, 1 hover left, 2 hover right, 3 pressed left, 4 pressed right.
  const int side = frame == 1 || frame == 3 ? -1 : frame == 2 || frame == 4 ? 1 : 0;
  const bool pressed = frame >= 3;
  if (side != 0) {
    cairo_save(cr);
    // The clip keeps the square corners of the half inside the rounded body, and its one-pixel
    // inset leaves the outline visible.
    roundedRect(cr, 1, 1, w - 2, h - 2, 1.5);
    cairo_clip(cr);
    const double x = side < 0 ? 1 : w / 2;
    cairo_rectangle(cr, x, 1, w / 2 - 1, h - 2);
    const CapLook& look = pressed ? kPressed : kHover;
    verticalGradient(cr, 1, h - 1, look.top, look.bottom);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, 1);
  strokeLine(cr, w / 2, 1.5, w / 2, h - 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  strokeLine(cr, w / 2 + 1, 1.5, w / 2 + 1, h - 1.5);
  for (int half = -1; half <= 1; half += 2) {
    // Turns the rocker's frame into glyphColor's numbering for one half. In frame 4 the right
    // arrow gets 2, pressed, while the left one gets 0.
    const int f = half == side ? (pressed ? 2 : 1) : 0;
    glyphColor(cr, f);
    triangle(cr, w / 2 + half * w / 4, h / 2 + (f == 2 ? 0.4 : 0), 5.0, half > 0);
  }
}

// Frames are off, off hovered and on. There is no hovered form of the on state.
void paintModeToggle(cairo_t* cr, const Context& ctx, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  const bool on = frame == 2;
  buttonBody(cr, w, h, on ? kPressed : frame == 1 ? kHover : kRest, 2.0);
  TextStyle st;
  st.size = 6.4;
  st.tracking = 0.0;
  if (on) {
    glow(cr, w / 2, h / 2, w * 0.55, ledColor(s.variant), 0.35);
    st.color = mix(ledColor(s.variant), hex(0xFFFFFF), 0.25);
  } else {
    st.color = frame == 1 ? hex(0xFFFFFF) : mix(pal::ink, pal::inkDim, 0.35);
  }
  // Scale a long legend down to the cap.
  const double tw = textWidth(cr, ctx.fonts, s.legend, st);
  // With tracking at 0 the width is taken to follow the size, so one multiplication is enough: at
  // w = 24 and tw = 28 the size drops from 6.4 to 4.8.
  if (tw > w - 3) st.size *= (w - 3) / tw;
  label(cr, ctx, s.legend, w / 2, h / 2 + 2.0 + (on ? 0.4 : 0), Align::Center, st);
}

// The bar's learn and cancel switches are too narrow for a word: learn shows a capture sign (a
// ring around a dot), cancel a cross. Frames: off, off hovered, on.
void paintIconToggle(cairo_t* cr, const Bitmap& s, int frame) {
  const double w = s.width;
  const double h = s.frameHeight;
  const bool on = frame == 2;
  buttonBody(cr, w, h, on ? kPressed : frame == 1 ? kHover : kRest, 2.0);
  const double cx = w / 2, cy = h / 2 + (on ? 0.4 : 0);
  const Rgb lit = ledColor(s.variant);
  if (on) {
    glow(cr, cx, cy, w * 0.6, lit, 0.4);
    setColor(cr, mix(lit, hex(0xFFFFFF), 0.2));
  } else if (frame == 1) {
    setColor(cr, hex(0xFFFFFF), 0.95);
  } else {
    setColor(cr, pal::ink, 0.72);
  }
  // The variant picks the sign as well as the colour: kRed gives the cross, others the ring and
  // dot.
  if (s.variant == kRed) {
    const double d = 2.6;
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeLine(cr, cx - d, cy - d, cx + d, cy + d);
    strokeLine(cr, cx - d, cy + d, cx + d, cy - d);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else {
    cairo_set_line_width(cr, 1.1);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

}  // namespace

// x is the left edge of the head and baseline the line it rests on. It is visible outside this
// file because the panel's switch legends use it too.
void noteSymbol(cairo_t* cr, double x, double baseline, double size, Rgb c, double alpha) {
  // An eighth note: tilted head, stem and flag, about size pixels tall.
  setColor(cr, c, alpha);
  // The unit circle becomes a tilted ellipse through the transform. Restoring before the fill is
  // fine, since a path already built keeps its shape and is not part of the saved state.
  cairo_save(cr);
  cairo_translate(cr, x + size * 0.22, baseline - size * 0.14);
  cairo_rotate(cr, -0.45);
  cairo_scale(cr, size * 0.23, size * 0.16);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  const double sx = x + size * 0.42;
  // Keeps stem and flag visible at small sizes: 6.4 would give 0.64, so 0.7 is used.
  cairo_set_line_width(cr, std::max(0.7, size * 0.1));
  strokeLine(cr, sx, baseline - size * 0.16, sx, baseline - size * 0.95);
  cairo_move_to(cr, sx, baseline - size * 0.95);
  cairo_curve_to(cr, sx + size * 0.1, baseline - size * 0.7, sx + size * 0.42,
                 baseline - size * 0.66, sx + size * 0.3, baseline - size * 0.4);
  cairo_stroke(cr);
}

// The entry point for a frame. Background and About ignore the frame number and take only the
// variant. The frame is not range-checked here, so it must lie within the strip. There is no
// default case: a new Painter value draws nothing until it gets a case.
void paintFrame(cairo_t* cr, const Context& ctx, const Bitmap& bmp, int frame) {
  switch (bmp.painter) {
    case Painter::Background:
      paintBackground(cr, ctx, bmp.variant);
      break;
    case Painter::About:
      paintAbout(cr, ctx, bmp.variant);
      break;
    case Painter::Knob:
      paintKnob(cr, bmp, frame);
      break;
    case Painter::Switch:
      paintSwitch(cr, bmp, frame);
      break;
    case Painter::WaveSwitch:
      paintWaveSwitch(cr, bmp, frame);
      break;
    case Painter::LegendButton:
      paintLegendButton(cr, ctx, bmp, frame);
      break;
    case Painter::LinkButton:
      paintLinkButton(cr, bmp, frame);
      break;
    case Painter::PowerButton:
      paintPowerButton(cr, bmp, frame);
      break;
    case Painter::Lamp:
      paintLamp(cr, bmp, frame);
      break;
    case Painter::Stepper:
      paintStepper(cr, bmp, frame);
      break;
    case Painter::LcdLead:
    case Painter::LcdDigit:
      paintLcdChar(cr, bmp, frame);
      break;
    case Painter::LcdPoint:
      paintLcdPoint(cr, bmp, frame);
      break;
    case Painter::LcdMark:
      paintLcdMark(cr, bmp, frame);
      break;
    case Painter::Meter:
      paintMeter(cr, bmp, frame);
      break;
    case Painter::FileButton:
      paintFileButton(cr, bmp, frame);
      break;
    case Painter::PlateButton:
      paintPlateButton(cr, ctx, bmp, frame);
      break;
    case Painter::Rocker:
      paintRocker(cr, bmp, frame);
      break;
    case Painter::ModeToggle:
      paintModeToggle(cr, ctx, bmp, frame);
      break;
    case Painter::IconToggle:
      paintIconToggle(cr, bmp, frame);
      break;
  }
}

}  // namespace qrv::art
