// The embedded panel art against the bitmap table and the control layout.
#include "resources/panel_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/art/bitmap_table.h"
#include "resources/art/panel_layout.h"
#include "tests/resources/art_image.h"

namespace {

using qrv::art::Bitmap;
using qrv::art::Control;
using qrv::art::Fit;
using qrv::art::kBitmaps;
using qrv::art::kEditorControls;
using qrv::art::kPresetControls;
using qrv::art::Painter;
using qrv::art::Rect;
using qrv::art::test::contrast;
using qrv::art::test::decode;
using qrv::art::test::findIn;
using qrv::art::test::Glow;
using qrv::art::test::glowOf;
using qrv::art::test::Image;
using qrv::art::test::LabelBox;
using qrv::art::test::meanLuma;
using qrv::art::test::nameOf;
using qrv::art::test::Pixel;
using qrv::art::test::readLabels;
using qrv::art::test::sameFrame;

const qrv::gui::Resource* findEmbedded(const std::string& name) {
  return findIn(qrv::panelArtResources(), name);
}

Image load(int id) { return qrv::art::test::load(qrv::panelArtResources(), id); }

// Collects the rectangles of both control lists, so a legend is checked against the preset panel's
// controls as well as the editor's.
std::vector<Rect> allControlRects() {
  std::vector<Rect> rects;
  for (const auto& c : kEditorControls) rects.push_back(c.rect);
  for (const auto& c : kPresetControls) rects.push_back(c.rect);
  return rects;
}

// Looks in the editor's list first, then in the preset panel's. An unknown tag throws instead of
// returning, so the reference a caller gets refers to a real entry and the test fails with the tag
// in its message.
const Control& control(int tag) {
  for (const auto& c : kEditorControls) {
    if (c.tag == tag) return c;
  }
  for (const auto& c : kPresetControls) {
    if (c.tag == tag) return c;
  }
  throw std::out_of_range("no control " + std::to_string(tag));
}

// ---- the embedded set ----

TEST(PanelArt, EmbedsExactlyTheBitmapsTheEditorAndPresetPanelLoad) {
  // The editor's 45 ids in the order it creates them, then the preset panel's.
  const std::set<int> wanted{128, 131, 132, 133, 134, 135, 137, 130, 136, 138, 139, 140, 141, 142,
                             143, 144, 149, 145, 146, 147, 148, 150, 153, 151, 154, 152, 158, 157,
                             159, 160, 155, 161, 164, 165, 163, 166, 168, 167, 170, 169, 172, 171,
                             174, 173, 129, 990, 991, 992, 993, 994, 995, 998, 999};
  std::set<std::string> embedded;
  for (const auto& r : qrv::panelArtResources()) {
    // The set would swallow a duplicate silently, so the result of insert is checked.
    EXPECT_TRUE(embedded.insert(r.name).second) << "twice: " << r.name;
  }
  std::set<std::string> expected;
  for (int id : wanted) expected.insert(nameOf(id));
  // Comparing whole sets catches both a missing bitmap and a surplus one.
  EXPECT_EQ(embedded, expected);
}

TEST(PanelArt, EveryBitmapIsAPngOfItsTableSize) {
  for (const Bitmap& bmp : kBitmaps) {
    SCOPED_TRACE(bmp.id);
    const auto* res = findEmbedded(nameOf(bmp.id));
    ASSERT_NE(res, nullptr);
    // Makes sure there are more than 8 bytes before memcmp reads the 8-byte PNG signature.
    ASSERT_GT(res->size, 8u);
    EXPECT_EQ(std::memcmp(res->data, "\x89PNG\r\n\x1a\n", 8), 0);
    Image img;
    ASSERT_TRUE(decode(*res, img));
    EXPECT_EQ(img.width, bmp.width);
    // A strip stacks its frames, so the image height is the frame count times the frame height: 21
    // frames of 45 for id 173 make 945.
    EXPECT_EQ(img.height, bmp.frames * bmp.frameHeight);
  }
}

// The frame counts and image heights the editor builds its controls with.
TEST(PanelArt, StripsHaveTheFramesTheEditorCountsOn) {
  struct Case {
    int id, frames, frameHeight;
  };
  const Case cases[] = {
      {150, 2, 13},  {153, 3, 13},  {151, 2, 12},  {154, 3, 11}, {152, 2, 12},
      {165, 13, 16}, {164, 11, 16}, {163, 2, 2},   {166, 2, 8},  {174, 5, 56},
      {173, 21, 45}, {128, 1, 171}, {129, 1, 171},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Bitmap* bmp = qrv::art::findBitmap(c.id);
    // Fatal, because the pointer is read right after. It also covers the lookup of id 128 after
    // the loop, as 128 is one of the cases.
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->frames, c.frames);
    EXPECT_EQ(bmp->frameHeight, c.frameHeight);
  }
  EXPECT_EQ(qrv::art::findBitmap(128)->width, 875);
  int knobs = 0;
  for (const Bitmap& bmp : kBitmaps) {
    if (bmp.painter != Painter::Knob) continue;
    SCOPED_TRACE(bmp.id);
    ++knobs;
    const int size = bmp.id == 133 ? 37 : 36;  // the cutoff knob is one pixel larger
    // 101 frames give 100 equal steps between the two ends, with frame 50 exactly in the middle.
    EXPECT_EQ(bmp.frames, 101);
    EXPECT_EQ(bmp.frameHeight, size);
    EXPECT_EQ(bmp.width, size);
  }
  // Without the count the test would pass if no bitmap used the Knob painter.
  EXPECT_EQ(knobs, 14);
}

// ---- frames ----

TEST(PanelArt, NoFrameIsBlankAndNoTwoFramesOfAStripAreEqual) {
  for (const Bitmap& bmp : kBitmaps) {
    SCOPED_TRACE(bmp.id);
    const Image img = load(bmp.id);
    // load has already reported a missing picture; reading pixels from an empty image would go out
    // of range.
    if (img.px.empty()) continue;
    const int h = bmp.frameHeight;
    for (int f = 0; f < bmp.frames; ++f) {
      bool drawn = false;
      // One pixel that is not fully transparent is enough, and both loops stop at the first.
      for (int y = 0; y < h && !drawn; ++y) {
        for (int x = 0; x < img.width && !drawn; ++x) drawn = img.at(x, f * h + y).a > 0;
      }
      EXPECT_TRUE(drawn) << "frame " << f << " is empty";
      // Compares each pair of frames once, not just neighbours: 5050 pairs for a knob of 101
      // frames. sameFrame returns at the first differing pixel, which keeps this quick.
      for (int g = f + 1; g < bmp.frames; ++g) {
        EXPECT_FALSE(sameFrame(img, h, f, g)) << "frames " << f << " and " << g;
      }
    }
  }
}

// Frame 0 is the minimum at seven o'clock, the middle frame points up, the last is at five.
TEST(PanelArt, KnobPointersTurnClockwiseFromSevenToFiveOClock) {
  for (const Bitmap& bmp : kBitmaps) {
    if (bmp.painter != Painter::Knob) continue;
    SCOPED_TRACE(bmp.id);
    const Image img = load(bmp.id);
    if (img.px.empty()) continue;
    const int h = bmp.frameHeight;
    // What moves stands out against the median over all frames.
    auto value = [&](int x, int y) {
      const Pixel& p = img.at(x, y);
      // Weighting by alpha makes a transparent pixel count as black, whatever colour it carries.
      return p.luma() * p.a / 255.0;
    };
    // One median per pixel position over all frames. The pointer covers a given spot in few of
    // them, so the median shows the knob without its pointer.
    std::vector<double> median(static_cast<std::size_t>(img.width * h));
    std::vector<double> column(static_cast<std::size_t>(bmp.frames));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < img.width; ++x) {
        for (int f = 0; f < bmp.frames; ++f)
          column[static_cast<std::size_t>(f)] = value(x, f * h + y);
        // Only the middle value is needed, so the column is not fully sorted. The call reorders
        // it, which does no harm since the next pixel refills it.
        std::nth_element(column.begin(), column.begin() + bmp.frames / 2, column.end());
        median[static_cast<std::size_t>(y * img.width + x)] =
            column[static_cast<std::size_t>(bmp.frames / 2)];
      }
    }
    // Every tenth frame is enough for the direction: 0, 10 and so on to 100.
    for (int f = 0; f < bmp.frames; f += 10) {
      double sx = 0, sy = 0, sw = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < img.width; ++x) {
          const double d =
              std::abs(value(x, f * h + y) - median[static_cast<std::size_t>(y * img.width + x)]);
          // The difference from the median is the weight of a pixel, so the centre of weight falls
          // on the pointer. The 0.5 takes the pixel's middle, on the same scale as width / 2.
          sx += d * (x + 0.5);
          sy += d * (y + 0.5);
          sw += d;
        }
      }
      const double cx = sx / sw - img.width / 2.0, cy = sy / sw - h / 2.0;
      // Rows count downwards, so -cy points up. With x as the first argument, 0 is straight up and
      // positive angles lie to the right.
      const double angle = std::atan2(cx, -cy) * 180 / M_PI;  // clockwise from 12 o'clock
      // Spreads 270 degrees over the frames: frame 0 wants -135, frame 10 wants -108, frame 50
      // wants 0 and frame 100 wants 135.
      const double want = -135.0 + 270.0 * f / (bmp.frames - 1);
      EXPECT_NEAR(angle, want, 15.0) << "frame " << f;
    }
  }
}

TEST(PanelArt, LampsLightInTheirSecondFrame) {
  for (const Bitmap& bmp : kBitmaps) {
    const Painter p = bmp.painter;
    // These painters draw an off state in frame 0 and an on state in frame 1; the others have no
    // such pair to compare.
    if (p != Painter::Lamp && p != Painter::PowerButton && p != Painter::LegendButton &&
        p != Painter::LinkButton && p != Painter::LcdPoint && p != Painter::LcdMark) {
      continue;
    }
    SCOPED_TRACE(bmp.id);
    const Image img = load(bmp.id);
    if (img.px.empty()) continue;
    // The comparison is strict, so two frames without any light fail as well: 0 is not above 0.
    EXPECT_GT(glowOf(img, bmp.frameHeight, 1).total, 2.0 * glowOf(img, bmp.frameHeight, 0).total);
  }
}

// Frame k of a selector lights position k, left to right or top to bottom.
TEST(PanelArt, SelectorsLightThePositionOfTheirFrame) {
  for (const Bitmap& bmp : kBitmaps) {
    // WaveSwitch stacks its positions from top to bottom, Switch sets them side by side. This
    // picks the axis for the extent and for the centre of light.
    const bool vertical = bmp.painter == Painter::WaveSwitch;
    if (bmp.painter != Painter::Switch && !vertical) continue;
    SCOPED_TRACE(bmp.id);
    const Image img = load(bmp.id);
    if (img.px.empty()) continue;
    const double extent = vertical ? bmp.frameHeight : bmp.width;
    for (int f = 0; f < bmp.frames; ++f) {
      const Glow g = glowOf(img, bmp.frameHeight, f);
      // The middle of position f when the extent is split evenly: an extent of 30 with 3 frames
      // gives 5, 15 and 25. The tolerance of a third of a position, here 3.3, cannot reach a
      // neighbour.
      const double centre = (f + 0.5) * extent / bmp.frames;
      EXPECT_NEAR(vertical ? g.y : g.x, centre, extent / bmp.frames / 3) << "frame " << f;
    }
  }
}

// Each frame lights more than the one before, and what it adds sits higher up.
TEST(PanelArt, MeterFillsFromTheBottomOneStepPerFrame) {
  const Bitmap& bmp = *qrv::art::findBitmap(173);
  const Image img = load(173);
  ASSERT_FALSE(img.px.empty());
  const int h = bmp.frameHeight;
  double lastTotal = 0, lastY = h;  // a half-lit LED turning full adds at the same height
  for (int f = 1; f < bmp.frames; ++f) {
    double total = 0, sy = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const double added = img.at(x, f * h + y).lit() - img.at(x, (f - 1) * h + y).lit();
        // Only pixels that gain light count here. Losses are left to the check after the loop.
        if (added <= 0) continue;
        total += added;
        sy += added * (y + 0.5);
      }
    }
    // Fatal, because the next step divides by total.
    ASSERT_GT(total, 0) << "frame " << f << " adds nothing";
    const double y = sy / total;
    // A smaller y is higher up. The slack of 0.25 pixel lets a step stay at the height of the one
    // before.
    EXPECT_LT(y, lastY + 0.25) << "frame " << f;
    if (f == 1) {
      // The first step has no earlier one to be measured against, so it must lie in the lowest
      // fifth: below row 36 of 45.
      EXPECT_GT(y, 0.8 * h);
    }
    lastTotal += total;
    lastY = y;
  }
  // The gains ignored any light lost on the way, so their sum alone would not show LEDs going dark
  // again. The full meter must keep at least half of all that was added.
  EXPECT_GT(glowOf(img, h, bmp.frames - 1).total, glowOf(img, h, 0).total + 0.5 * lastTotal);
}

// The readout's frames follow the order blank, 0 to 9 (then minus and plus for the lead):
// the lit area grows with the number of segments each frame shows.
TEST(PanelArt, ReadoutFramesShowBlankThenTheDigitsInOrder) {
  // Lit segments per frame: blank, 0..9, minus, plus (a plus has two strokes of the middle size).
  const double segments[] = {0, 6, 2, 5, 5, 4, 5, 6, 3, 7, 6, 1, 1.8};
  for (int id : {164, 165}) {
    SCOPED_TRACE(id);
    const Bitmap& bmp = *qrv::art::findBitmap(id);
    const Image img = load(id);
    if (img.px.empty()) continue;
    std::vector<double> area;
    for (int f = 0; f < bmp.frames; ++f) area.push_back(glowOf(img, bmp.frameHeight, f).total);
    // Runs over bmp.frames, so id 164 with its 11 frames uses the entries up to the digit 9, and
    // id 165 with 13 uses minus and plus too.
    for (int a = 0; a < bmp.frames; ++a) {
      for (int b = 0; b < bmp.frames; ++b) {
        // Frames are compared only when their counts differ by more than half a segment. Digits 2,
        // 3 and 5 all have 5 and are left alone, as are plus at 1.8 and the digit 1 at 2; minus at
        // 1 must stay below plus.
        if (segments[a] + 0.5 < segments[b]) {
          EXPECT_LT(area[static_cast<std::size_t>(a)], area[static_cast<std::size_t>(b)])
              << "frames " << a << " and " << b;
        }
      }
    }
  }
}

// ---- layout ----

TEST(PanelArt, ControlsLieInsideThePanelAndFillTheirFrames) {
  const Rect panel{0, 0, qrv::art::kPanelWidth, qrv::art::kPanelHeight};
  // Both lists are copied into vectors to give them one type, so a single loop can go over them.
  for (const auto& list : {std::vector<Control>(kEditorControls.begin(), kEditorControls.end()),
                           std::vector<Control>(kPresetControls.begin(), kPresetControls.end())}) {
    for (const Control& c : list) {
      SCOPED_TRACE(c.tag);
      EXPECT_TRUE(panel.contains(c.rect));
      EXPECT_GT(c.rect.width(), 0);
      EXPECT_GT(c.rect.height(), 0);
      // Only controls fitted to a frame must match their bitmap's size; the others are checked for
      // position and a positive size alone.
      if (c.fit != Fit::Frame) continue;
      const Bitmap* b = qrv::art::findBitmap(c.bitmap);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(c.rect.width(), b->width);
      EXPECT_EQ(c.rect.height(), b->frameHeight);
    }
  }
}

TEST(PanelArt, ControlsOverlapOnlyWhereTheEditorLaysThemOverEachOther) {
  auto allowed = [](int a, int b) {
    // The tempo strip lies over the readout elements.
    auto readout = [](int t) { return t >= 52 && t <= 61; };
    // Tests both orders, since the strip with tag 49 may be either member of a pair. Two readout
    // elements that overlap each other still fail.
    return (a == 49 && readout(b)) || (b == 49 && readout(a));
  };
  std::vector<Control> all(kEditorControls.begin(), kEditorControls.end());
  all.insert(all.end(), kPresetControls.begin(), kPresetControls.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (allowed(all[i].tag, all[j].tag)) continue;
      EXPECT_FALSE(all[i].rect.intersects(all[j].rect))
          << "tags " << all[i].tag << " and " << all[j].tag;
    }
  }
}

TEST(PanelArt, StripsSitBetweenTheirSteppersInsideTheirReadoutAreas) {
  struct Case {
    int down, strip, up;
    Rect area;
  };
  const Case cases[] = {
      {62, 35, 63, qrv::art::kLeftDelayArea},
      {64, 36, 65, qrv::art::kRightDelayArea},
      {66, 10, 67, qrv::art::kLfoRateArea},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strip);
    const Rect& down = control(c.down).rect;
    const Rect& strip = control(c.strip).rect;
    const Rect& up = control(c.up).rect;
    // Edges are exclusive on the right, so equal values mean the two controls touch without
    // overlapping.
    EXPECT_LE(down.right, strip.left);
    EXPECT_GE(up.left, strip.right);
    for (const Rect* r : {&down, &strip, &up}) EXPECT_TRUE(c.area.contains(*r));
  }
  // Here touching is required: strip 10 must fill the whole gap between its steppers 66 and 67,
  // while the loop above would accept a space.
  EXPECT_EQ(control(10).rect.left, control(66).rect.right);
  EXPECT_EQ(control(10).rect.right, control(67).rect.left);
  EXPECT_TRUE(qrv::art::kLfoRateArea.contains(control(32).rect));
  EXPECT_TRUE(qrv::art::kLeftDelayArea.contains(control(30).rect));
  EXPECT_TRUE(qrv::art::kRightDelayArea.contains(control(31).rect));
}

// ---- the pictures around the controls ----

TEST(PanelArt, BackgroundLegendsSitAroundTheControlsNeverUnderThem) {
  const auto labels = readLabels(QRV_ART_DIR);
  // An unreadable labels file gives an empty list, and the loops below would then pass without
  // checking a single legend.
  ASSERT_GT(labels.size(), 40u);
  const Rect panel{0, 0, qrv::art::kPanelWidth, qrv::art::kPanelHeight};
  const auto rects = allControlRects();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelBox& l = labels[i];
    SCOPED_TRACE(l.text);
    EXPECT_TRUE(panel.contains(l.box));
    for (const Rect& r : rects) {
      EXPECT_FALSE(l.box.intersects(r)) << "under the control at " << r.left << ", " << r.top;
    }
    // Each pair of legends is compared once, so two words that run into each other are reported
    // with both texts.
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(l.box.intersects(labels[j].box)) << "touches " << labels[j].text;
    }
  }
}

// The name field and the controller readout print dark text on the panel picture; the about
// view prints its version in white at (740, 70).
TEST(PanelArt, TextDrawnOverThePicturesStaysReadable) {
  const auto& text = qrv::art::kFieldText;
  // The field text's colour is reduced to luma with the weights Pixel::luma uses, so both sides of
  // the contrast are on the same scale of 0 to 255.
  const double ink = 0.2126 * text[0] + 0.7152 * text[1] + 0.0722 * text[2];
  const Image panel = load(128);
  ASSERT_FALSE(panel.px.empty());
  for (int tag : {71, 77}) {
    // The picture holds no field text of its own, so the mean over the rectangle is the ground the
    // text will stand on. 4.5 is the WCAG minimum for normal text.
    EXPECT_GE(contrast(meanLuma(panel, control(tag).rect), ink), 4.5) << "tag " << tag;
  }
  const Image about = load(129);
  ASSERT_FALSE(about.px.empty());
  // The ground is measured over 100 x 15 pixels from the point where the text starts, against
  // white at luma 255.
  EXPECT_GE(contrast(meanLuma(about, {740, 70, 840, 85}), 255), 4.5);
}

}  // namespace
