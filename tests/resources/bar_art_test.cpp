// The 32-bit panel's art: the preset bar's layout and bitmaps, and the embedded set that carries
// them in place of the 64-bit panel's preset bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/art/bar_layout.h"
#include "resources/art/bitmap_table.h"
#include "resources/art/panel_layout.h"
#include "resources/panel_art.h"
#include "resources/panel_art32.h"
#include "tests/resources/art_image.h"

namespace {

using qrv::art::Bitmap;
using qrv::art::Rect;
using qrv::art::bar::IRect;
using qrv::art::bar::kBarBitmaps;
using qrv::art::bar::kBarControls;
using qrv::art::bar::Kind;
using qrv::art::test::contrast;
using qrv::art::test::findIn;
using qrv::art::test::Image;
using qrv::art::test::meanLuma;
using qrv::art::test::nameOf;

Image load32(int id) { return qrv::art::test::load(qrv::panelArt32Resources(), id); }

// The factor 1.0 makes each edge a double, because the braces would reject an int as a narrowing
// conversion.
Rect toRect(const IRect& r) { return {1.0 * r.left, 1.0 * r.top, 1.0 * r.right, 1.0 * r.bottom}; }

// ---- layout ----

struct Row {
  // One expected control. Bitmap 0 with frame height 0 stands for a control without a picture of
  // its own, frames of 1 for one that is no strip, and type -1 for one that is not a save or load
  // button.
  int tag;
  IRect rect;
  int bitmap, frameHeight, frames, type;
};

// The bar of an 875 x 171 editor, in the order the editor creates it.
constexpr Row kExpected[] = {
    {71, {127, 158, 238, 168}, 128, 0, 1, -1},  {83, {239, 158, 250, 168}, 0, 0, 1, -1},
    {72, {255, 158, 279, 169}, 997, 11, 5, -1}, {73, {334, 156, 359, 170}, 993, 14, 3, 0},
    {74, {360, 156, 384, 170}, 994, 14, 3, 1},  {84, {386, 156, 411, 170}, 989, 14, 3, 6},
    {75, {69, 156, 94, 170}, 998, 14, 3, 2},    {76, {95, 156, 120, 170}, 999, 14, 3, 3},
    {77, {727, 158, 813, 168}, 128, 0, 1, -1},  {78, {822, 156, 836, 170}, 996, 14, 3, -1},
    {79, {649, 156, 674, 170}, 991, 14, 3, 4},  {80, {675, 156, 700, 170}, 992, 14, 3, 5},
    {81, {701, 156, 726, 170}, 995, 14, 3, -1}, {82, {839, 156, 853, 170}, 990, 14, 3, -1},
};

TEST(BarArt, LayoutIsTheBarOfTheDefaultEditorInCreationOrder) {
  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(kBarControls.size(), std::size(kExpected));
  for (std::size_t i = 0; i < kBarControls.size(); ++i) {
    const auto& c = kBarControls[i];
    const Row& want = kExpected[i];
    SCOPED_TRACE(want.tag);
    EXPECT_EQ(c.tag, want.tag);
    EXPECT_EQ(c.rect, want.rect);
    EXPECT_EQ(c.bitmap, want.bitmap);
    EXPECT_EQ(c.frameHeight, want.frameHeight);
    EXPECT_EQ(c.frames, want.frames);
    EXPECT_EQ(c.type, want.type);
    // The type doubles as a mark of the kind: 0 or more exactly for SaveLoad controls, negative
    // for the others.
    EXPECT_EQ(c.type >= 0, c.kind == Kind::SaveLoad);
  }
  const IRect rocker = qrv::art::bar::control(72).rect;
  // The rocker is 24 wide, from 255 to 279, so the halves meet at 267 with 12 pixels each. They
  // share that edge without overlapping, as the right edge is exclusive.
  EXPECT_EQ(qrv::art::bar::leftHalf(rocker), (IRect{255, 158, 267, 169}));
  EXPECT_EQ(qrv::art::bar::rightHalf(rocker), (IRect{267, 158, 279, 169}));
}

// The bar hangs from the editor's bottom edge; the MIDI part and the switches from its right.
TEST(BarArt, LayoutFollowsTheEditorsBottomAndRightEdges) {
  constexpr int dy = 29, dx = 125;
  // Lays the bar out for an editor 29 higher and 125 wider than the default. Tag 78 should go from
  // left 822 to 947 and from top 156 to 185, while tag 71 keeps its left at 127 and only moves
  // down.
  const auto moved = qrv::art::bar::barControls(171 + dy, 875 + dx);
  const std::set<int> fromRight{77, 78, 79, 80, 81, 82};
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const IRect& a = kBarControls[i].rect;
    const IRect& b = moved[i].rect;
    const int sx = fromRight.count(moved[i].tag) ? dx : 0;
    EXPECT_EQ(b, (IRect{a.left + sx, a.top + dy, a.right + sx, a.bottom + dy}))
        << "tag " << moved[i].tag;
  }
}

TEST(BarArt, BarLiesInTheBottomStripClearOfTheEditorsControls) {
  // Bar controls go in first and the editor's follow, so an index below kBarControls.size() is a
  // bar control. The pair loop below relies on this.
  std::vector<std::pair<int, Rect>> all;
  for (const auto& c : kBarControls) {
    const Rect r = toRect(c.rect);
    EXPECT_GE(r.top, 154) << "tag " << c.tag;
    EXPECT_LE(r.bottom, qrv::art::kPanelHeight) << "tag " << c.tag;
    EXPECT_GE(r.left, 0) << "tag " << c.tag;
    EXPECT_LE(r.right, qrv::art::kPanelWidth) << "tag " << c.tag;
    all.emplace_back(c.tag, r);
  }
  for (const auto& c : qrv::art::kEditorControls) all.emplace_back(c.tag, c.rect);
  for (std::size_t i = 0; i < kBarControls.size(); ++i) {
    // Starting at i + 1 visits each bar pair once and then compares the bar control with the
    // editor's controls. Pairs of two editor controls are not compared here.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(all[i].second.intersects(all[j].second))
          << "tags " << all[i].first << " and " << all[j].first;
    }
  }
}

// ---- the embedded set ----

TEST(BarArt, ThirtyTwoBitSetHasItsOwnPanelPicturesAndTheSixtyFourBitControls) {
  std::set<std::string> ids32, ids64;
  for (const auto& r : qrv::panelArt32Resources()) {
    // insert reports false in second when the name is already present, which catches a resource
    // embedded twice; the set alone would hide it.
    EXPECT_TRUE(ids32.insert(r.name).second) << "twice: " << r.name;
  }
  for (const auto& r : qrv::panelArtResources()) ids64.insert(r.name);
  std::set<std::string> want{nameOf(128), nameOf(129)};
  // All eleven ids from 989 to 999 belong to the bar here. The loop after this takes from the
  // 64-bit table just the ids from 130 to 988, so the two sources cannot mix.
  for (int id = 989; id <= 999; ++id) want.insert(nameOf(id));
  for (const Bitmap& b : qrv::art::kBitmaps) {
    if (b.id >= 130 && b.id < 989) want.insert(nameOf(b.id));
  }
  EXPECT_EQ(ids32, want);
  // What only the bar uses stays out of the 64-bit plug-in.
  EXPECT_EQ(ids64.count(nameOf(989)), 0u);
  EXPECT_EQ(ids64.count(nameOf(996)), 0u);
  EXPECT_EQ(ids64.count(nameOf(997)), 0u);

  // Same controls, other pictures where the ids mean other things.
  for (const std::string& name : ids32) {
    // A name found only in the 32-bit set has no counterpart to compare with.
    if (!ids64.count(name)) continue;
    const auto* a = findIn(qrv::panelArt32Resources(), name);
    const auto* b = findIn(qrv::panelArtResources(), name);
    // The sizes are compared first, so memcmp never reads past the shorter resource.
    const bool same = a->size == b->size && std::memcmp(a->data, b->data, a->size) == 0;
    // Equal bytes are expected exactly when the id has no bar bitmap index. For "bmp00990.png" the
    // text from position 3 is "00990.png", and stoi stops at the dot and gives 990.
    EXPECT_EQ(same, qrv::art::bar::barBitmapIndex(std::stoi(name.substr(3))) < 0) << name;
  }
}

TEST(BarArt, EveryBarBitmapIsAStripOfItsControlsSize) {
  int checked = 0;
  for (const auto& c : kBarControls) {
    // Single-frame controls are fields over the panel picture or have no bitmap, so they have no
    // strip to measure.
    if (c.frames == 1) continue;
    SCOPED_TRACE(c.tag);
    const Image img = load32(c.bitmap);
    EXPECT_EQ(img.width, c.rect.width());
    EXPECT_EQ(c.rect.height(), c.kind == Kind::Rocker ? 11 : 14);
    // The rocker's strip is 5 frames of 11, 55 pixels high; a button's is 3 frames of 14, 42
    // pixels high.
    EXPECT_EQ(img.height, c.rect.height() * (c.kind == Kind::Rocker ? 5 : 3));
    ++checked;
  }
  // Of the 14 controls, tags 71, 83 and 77 have a single frame, which leaves 11. The count fails
  // if the loop skips more than it should.
  EXPECT_EQ(checked, 11);
  for (int id : {128, 129}) {
    const Image img = load32(id);
    EXPECT_EQ(img.width, qrv::art::kPanelWidth);
    EXPECT_EQ(img.height, qrv::art::kPanelHeight);
  }
}

TEST(BarArt, NoBarFrameIsBlankOrARepeat) {
  for (const Bitmap& bmp : kBarBitmaps) {
    SCOPED_TRACE(bmp.id);
    const Image img = load32(bmp.id);
    // load32 has already reported the failure; going on would index an empty pixel vector.
    if (img.px.empty()) continue;
    const int h = bmp.frameHeight;
    for (int f = 0; f < bmp.frames; ++f) {
      int opaque = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < img.width; ++x) opaque += img.at(x, f * h + y).a == 255;
      }
      // More than half the frame must be fully opaque: for a button of 25 x 14 that is over 175 of
      // 350 pixels. A frame with little more than a legend on a clear ground would fail.
      EXPECT_GT(opaque, img.width * h / 2) << "frame " << f;
      for (int g = f + 1; g < bmp.frames; ++g) {
        EXPECT_FALSE(qrv::art::test::sameFrame(img, h, f, g)) << "frames " << f << " and " << g;
      }
    }
  }
}

// Mean luma of one frame between two columns. With h = 14, frame 2 covers rows 28 to 41, as the
// lower edge 42 is exclusive.
double frameLuma(const Image& img, int h, int frame, double x0, double x1) {
  return meanLuma(img, {x0, frame * h + 0.0, x1, (frame + 1.0) * h});
}

// Hover lightens a button; pressing lights its legend or sign, switching on lights it most.
TEST(BarArt, HoverLightensAndPressOrOnLightsTheButtons) {
  for (const auto& c : kBarControls) {
    // Three frames mark the buttons, in the order rest, hover, lit. The rocker has five and gets
    // its own test.
    if (c.frames != 3) continue;
    SCOPED_TRACE(c.tag);
    const Image img = load32(c.bitmap);
    if (img.px.empty()) continue;
    const int h = c.frameHeight;
    EXPECT_GT(frameLuma(img, h, 1, 0, img.width), frameLuma(img, h, 0, 0, img.width) + 4);
    const double rest = qrv::art::test::glowOf(img, h, 0).total;
    const double hover = qrv::art::test::glowOf(img, h, 1).total;
    const double lit = qrv::art::test::glowOf(img, h, 2).total;
    // The factor allows for colour a button shows at rest, and the constant demands real light
    // when there is none: with rest and hover at 0, lit must pass 50.
    EXPECT_GT(lit, 3 * std::max(rest, hover) + 50);
  }
}

// Hover and press show on the half of the rocker they belong to: frames idle, hover left,
// hover right, pressed left, pressed right.
TEST(BarArt, RockerShowsEachStateOnItsOwnHalf) {
  const auto& c = qrv::art::bar::control(72);
  const Image img = load32(c.bitmap);
  ASSERT_FALSE(img.px.empty());
  const int h = c.frameHeight;
  const double mid = img.width / 2.0;
  // Adds up how far the luma of a frame departs from the idle frame, which is frame 0 and so needs
  // no row offset. Differences count by size, so darkening and lightening cannot cancel out.
  auto changed = [&](int frame, double x0, double x1) {
    double sum = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
        sum += std::abs(img.at(x, frame * h + y).luma() - img.at(x, y).luma());
      }
    }
    return sum;
  };
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    // Odd frames, 1 and 3, belong to the left half and even ones, 2 and 4, to the right.
    const bool left = frame % 2 == 1;
    const double own = left ? changed(frame, 0, mid) : changed(frame, mid, img.width);
    const double other = left ? changed(frame, mid, img.width) : changed(frame, 0, mid);
    // A little spill over the middle is accepted. The constant keeps the test from passing when
    // neither half changes: 0 is not above 100.
    EXPECT_GT(own, 5 * other + 100);
  }
  // Pressing a half differs from hovering it: it darkens the cap and lights the arrow.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 0 : mid, x1 = side == 0 ? mid : img.width;
    // Pairs the pressed frame with the hover frame of the same side: 3 with 1 on the left, 4 with
    // 2 on the right.
    EXPECT_LT(frameLuma(img, h, 3 + side, x0, x1), frameLuma(img, h, 1 + side, x0, x1));
  }
}

// ---- legends ----

// What each typed button, the kick button and the switches say they do.
std::string wordFor(const qrv::art::bar::Control& c) {
  using namespace qrv::art::bar;
  switch (c.kind) {
    case Kind::SaveLoad:
      // Any type outside the three load and three save types falls through to "DEF". The empty
      // word of the other kinds tells the caller to skip the control.
      if (c.type == kLoadBank || c.type == kLoadPreset || c.type == kLoadMidi) return "LOAD";
      if (c.type == kSaveBank || c.type == kSavePreset || c.type == kSaveMidi) return "SAVE";
      return "DEF";
    case Kind::Kick:
      return "DEF";
    default:
      return "";
  }
}

TEST(BarArt, FileButtonsPrintTheirWordReadablyInEveryFrame) {
  const auto legends = qrv::art::test::readLegends(QRV_ART32_DIR);
  int buttons = 0;
  for (const auto& c : kBarControls) {
    const std::string word = wordFor(c);
    if (word.empty()) continue;
    SCOPED_TRACE(c.tag);
    ++buttons;
    const Image img = load32(c.bitmap);
    if (img.px.empty()) continue;
    const int h = c.frameHeight;
    for (int f = 0; f < c.frames; ++f) {
      std::vector<Rect> boxes;
      for (const auto& l : legends) {
        if (l.id == c.bitmap && l.frame == f) {
          EXPECT_EQ(l.label.text, word);
          boxes.push_back(l.label.box);
        }
      }
      // Exactly one legend must be recorded for this bitmap and frame. The check is fatal because
      // boxes[0] is read next, and it also stops the test when the legend file gave no entries.
      ASSERT_EQ(boxes.size(), 1u) << "frame " << f;
      const Rect& box = boxes[0];
      // The recorded box is relative to its own frame, not to the strip, and must leave a border
      // of one pixel on every side.
      EXPECT_TRUE((Rect{1, 1, img.width - 1.0, h - 1.0}).contains(box)) << "frame " << f;
      // The brightest ink against the cap beside the word.
      double ink = 0;
      for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
        for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
          ink = std::max(ink, img.at(x, f * h + y).luma());
        }
      }
      // The cap is sampled left of the word in the same rows, so shading from top to bottom
      // affects both alike. 4.5 is the WCAG minimum for normal text.
      const double cap = meanLuma(img, {1, f * h + box.top, box.left - 0.5, f * h + box.bottom});
      EXPECT_GE(contrast(ink, cap), 4.5) << "frame " << f;
    }
  }
  // Seven controls have a type of 0 or more and the kick button makes eight, so a control whose
  // word comes out empty by mistake is noticed.
  EXPECT_EQ(buttons, 8);
}

// Each group of file buttons is named by a legend on the panel right before its first button.
TEST(BarArt, GroupLegendsNameTheFileButtonsAndLieUnderNoControl) {
  const auto labels = qrv::art::test::readLabels(QRV_ART32_DIR);
  // A labels file that cannot be read gives an empty list, and the loops over it would then check
  // nothing.
  ASSERT_GT(labels.size(), 40u);
  struct Group {
    const char* text;
    int firstTag;
  };
  for (const Group& g : {Group{"PRESET", 75}, Group{"BANK", 73}, Group{"MIDI", 79}}) {
    SCOPED_TRACE(g.text);
    const Rect button = toRect(qrv::art::bar::control(g.firstTag).rect);
    const auto it =
        std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.text == g.text; });
    ASSERT_NE(it, labels.end());
    EXPECT_LT(it->box.right, button.left);
    // The word must end less than 8 pixels before the button: for BANK and tag 73, whose left is
    // 334, its right edge lies between 326 and 334.
    EXPECT_GT(it->box.right, button.left - 8);
    EXPECT_GT(it->box.top, button.top);
    EXPECT_LT(it->box.bottom, button.bottom);
  }
  std::vector<Rect> controls;
  for (const auto& c : kBarControls) controls.push_back(toRect(c.rect));
  for (const auto& c : qrv::art::kEditorControls) controls.push_back(c.rect);
  const Rect panel{0, 0, qrv::art::kPanelWidth, qrv::art::kPanelHeight};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i].text);
    EXPECT_TRUE(panel.contains(labels[i].box));
    for (const Rect& r : controls) EXPECT_FALSE(labels[i].box.intersects(r));
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << "touches " << labels[j].text;
    }
  }
}

// The name field and the readout print their text on the panel picture; the menu, which draws
// nothing, shows the picture's drop-down mark.
TEST(BarArt, FieldsShowThroughThePictureReadably) {
  const auto& text = qrv::art::bar::kFieldText;
  // The same weights as Pixel::luma, so the ink can be compared with the measured picture.
  const double ink = 0.2126 * text[0] + 0.7152 * text[1] + 0.0722 * text[2];
  const Image panel = load32(128);
  ASSERT_FALSE(panel.px.empty());
  for (int tag : {71, 77}) {
    const Rect r = toRect(qrv::art::bar::control(tag).rect);
    EXPECT_GE(contrast(meanLuma(panel, r), ink), 4.5) << "tag " << tag;
  }
  const Rect menu = toRect(qrv::art::bar::control(83).rect);
  // The menu's mark is found as the darkest pixel in its rectangle and compared with the
  // rectangle's mean. The limit is 3.0, the WCAG minimum for graphics, instead of the 4.5 for
  // text.
  double darkest = 255;
  for (int y = static_cast<int>(menu.top); y < static_cast<int>(menu.bottom); ++y) {
    for (int x = static_cast<int>(menu.left); x < static_cast<int>(menu.right); ++x) {
      darkest = std::min(darkest, panel.at(x, y).luma());
    }
  }
  EXPECT_GE(contrast(meanLuma(panel, menu), darkest), 3.0);
}

// The 32-bit about view draws no version text, so its picture keeps no plate for one.
TEST(BarArt, AboutPictureHasNoEmptyVersionPlate) {
  const Image about64 = qrv::art::test::load(qrv::panelArtResources(), 129);
  const Image about32 = load32(129);
  ASSERT_FALSE(about64.px.empty());
  ASSERT_FALSE(about32.px.empty());
  const Rect plate{740, 70, 840, 85};
  // The same columns 25 rows lower serve as the reference for the bare picture. The 64-bit plate
  // must be darker than it by more than 3, while the 32-bit picture may differ by at most 3.
  const Rect beside{740, 95, 840, 110};
  EXPECT_LT(meanLuma(about64, plate), meanLuma(about64, beside) - 3);
  EXPECT_NEAR(meanLuma(about32, plate), meanLuma(about32, beside), 3);
}

}  // namespace
