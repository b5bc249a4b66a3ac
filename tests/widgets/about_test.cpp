/*
 * Clicks the about area and checks the splash view it opens: the pixels drawn, the version text,
 * which presses are taken and how the view goes away. A fixture supplies the picture and the
 * helpers that read the frame, and tests call idle() after a click before they look at pixels.
 * Opening sets the area's value to 1 and closing sets it back to 0, so the value and the frame's
 * modal view are checked side by side. The picture is shared, and its reference count shows
 * whether a closed view has let go of it.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/widgets/cabout.h"
#include "editor/widgets/csplashscreenmyview.h"
#include "editor/widgets/qrvonoffbutton.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

using gui::kMouseRight;

// The about area as the editor creates it.
constexpr CRect kArea(307, 51, 352, 75);
// Lies within kArea, so a click here reaches the area while no view is shown.
constexpr CPoint kOnArea(320, 60);
// Counted from the corner of the display rectangle, not of the frame; the tests with a display at
// (20, 10) depend on this.
constexpr CPoint kTextPosition(740, 70);

// All three colours must exceed 160, which admits the brighter part of smoothed letter edges and
// rejects strongly coloured pixels. Alpha is ignored.
bool isWhitish(std::uint32_t argb) {
  return ((argb >> 16) & 0xff) > 160 && ((argb >> 8) & 0xff) > 160 && (argb & 0xff) > 160;
}

class About : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The same 875 by 171 as the default display rectangle, so the picture fills the view exactly.
    picture = strip(1129, 875, 171, 1);
  }
  CAbout* addArea(const CRect& display, CBitmap* bitmap) {
    return add(new CAbout(kArea, &listener, 70, bitmap, display, CPoint(0, 0), kTextPosition));
  }
  CAbout* addArea() { return addArea(CRect(0, 0, 875, 171), picture); }
  // Null while no view is open, which is how the tests tell closed from open.
  CView* shown() { return frame->getModalView(); }
  // The pixels of a rectangle of the frame, row by row.
  std::vector<std::uint32_t> pixels(const CRect& r) {
    std::vector<std::uint32_t> out;
    // The right and bottom edges are excluded: a rectangle from (700, 50) to (875, 110) gives 175
    // * 60 = 10500 values.
    for (auto y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y) {
      for (auto x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x) {
        out.push_back(pixel(x, y));
      }
    }
    return out;
  }
  // Whitish pixels inside `box` and outside it within `around`.
  std::pair<int, int> textInk(const CRect& box, const CRect& around) {
    // The two counts work together: enough pixels inside prove that text was drawn, and none
    // outside prove that it kept to its box.
    int inside = 0;
    int outside = 0;
    for (auto y = static_cast<int>(around.top); y < static_cast<int>(around.bottom); ++y) {
      for (auto x = static_cast<int>(around.left); x < static_cast<int>(around.right); ++x) {
        if (!isWhitish(pixel(x, y))) continue;
        (box.pointInside(CPoint(x, y)) ? inside : outside) += 1;
      }
    }
    return {inside, outside};
  }

  CBitmap* picture = nullptr;
};

TEST_F(About, LeftClickShowsThePictureWithTheVersionTextAsTheModalView) {
  auto* area = addArea();
  idle();
  input->click(kOnArea);
  ASSERT_NE(shown(), nullptr);
  EXPECT_TRUE(shown()->isTypeOf("CSplashScreenMyView"));
  EXPECT_EQ(shown()->getViewSize(), CRect(0, 0, 875, 171));
  EXPECT_EQ(area->getValue(), 1.f);
  idle();
  EXPECT_EQ(imageAt(100, 100), 0);
  EXPECT_EQ(imageAt(320, 60), 0);  // over the area itself too
  // The box starts at the text position and is 100 wide and 15 high; the second rectangle adds a
  // margin in which stray ink would be found.
  const auto [inside, outside] = textInk(CRect(740, 70, 840, 85), CRect(700, 50, 875, 110));
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  // Neither the area nor the view reports.
  EXPECT_TRUE(log.empty());
}

TEST_F(About, TheTextIsTheVersionInWhiteElevenPixelsLeftAligned) {
  addArea();
  input->click(kOnArea);
  idle();
  // The same picture and text drawn straight into a context.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 875, 171);
  {
    // The context lives in its own block so that it is gone before the surface is read and
    // destroyed.
    CDrawContext context(s);
    // Black goes underneath because the frame shows black where no view lies, and the comparison
    // below is exact.
    context.setFillColor(kBlackCColor);
    context.drawRect(CRect(0, 0, 875, 171), kDrawFilled);
    picture->draw(&context, CRect(0, 0, 875, 171));
    context.setFontColor(kWhiteCColor);
    context.setFont(kNormalFont, 11, -1);
    context.drawString("v.1.6.0", CRect(740, 70, 840, 85), kLeftText, true);
  }
  // cairo may hold back drawing; the pixels can be read directly only after a flush.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // A row may be longer than 875 * 4 bytes, so rows are stepped by the stride and not by the
  // width.
  const int stride = cairo_image_surface_get_stride(s);
  int differing = 0;
  // Covers the text box with a margin of at least ten pixels on each side, so text that is too
  // large or shifted counts as a difference too.
  for (int y = 60; y < 95; ++y) {
    for (int x = 730; x < 860; ++x) {
      std::uint32_t want;
      // Each ARGB32 pixel is a native 32-bit word; memcpy reads it without alignment or aliasing
      // trouble.
      std::memcpy(&want, data + y * stride + x * 4, 4);
      if (pixel(x, y) != want) ++differing;
    }
  }
  cairo_surface_destroy(s);
  EXPECT_EQ(differing, 0);
}

TEST_F(About, TextBoxFollowsTheDisplayAreaWhateverThePictureSize) {
  // At 200 by 100 the picture ends well before the text, so a box derived from the picture's size
  // would be found in the wrong place.
  CBitmap* small = strip(1130, 200, 100, 1);
  struct Case {
    CRect display;
    CRect box;
  };
  // In the second case the corner (20, 10) is added to the text position (740, 70), so the box
  // starts at (760, 80).
  const Case cases[] = {{CRect(0, 0, 875, 171), CRect(740, 70, 840, 85)},
                        {CRect(20, 10, 875, 171), CRect(760, 80, 860, 95)}};
  for (const Case& c : cases) {
    auto* area = addArea(c.display, small);
    input->click(kOnArea);
    ASSERT_NE(shown(), nullptr);
    idle();
    const auto [inside, outside] = textInk(c.box, CRect(700, 50, 875, 120));
    EXPECT_GT(inside, 10) << c.box.left;
    EXPECT_EQ(outside, 0) << c.box.left;
    // The picture lies at the area's corner.
    EXPECT_EQ(imageAt(c.display.left + 5, c.display.top + 5), 0);
    // This point lies inside both display rectangles but outside kArea, so it can only close the
    // view.
    input->click({500, 120});
    ASSERT_EQ(shown(), nullptr);
    // The next round puts a new area in the same place, and the old one must not take its click.
    frame->removeView(area);
  }
}

TEST_F(About, ClickOnTheViewClosesItAndReopeningShowsTheSame) {
  auto* area = addArea();
  // Taken after the area holds the picture but before any view does; each round must come back to
  // this number.
  const long references = picture->getNbReference();
  std::vector<std::uint32_t> first;
  // Several rounds show that closing restores the full starting state, so the following click
  // opens a view again.
  for (int round = 0; round < 3; ++round) {
    input->click(kOnArea);
    ASSERT_NE(shown(), nullptr) << round;
    idle();
    const std::vector<std::uint32_t> now = pixels(CRect(700, 50, 875, 110));
    if (round == 0) first = now;
    EXPECT_EQ(now, first) << round;
    // Anywhere on the view; where does not matter.
    input->click({round * 100.0 + 5, 150});
    EXPECT_EQ(shown(), nullptr) << round;
    EXPECT_EQ(area->getValue(), 0.f) << round;
    idle();
    // The frame's background is back, so closing also repainted the place where the view was.
    EXPECT_EQ(pixel(100, 100), gui::test::argb(kBlackCColor)) << round;
    // The view went with its reference to the picture.
    EXPECT_EQ(picture->getNbReference(), references) << round;
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(About, WhileShownNoPressReachesAnotherControl) {
  auto* button = add(new QRVOnOffButton(CRect(814, 44, 856, 66), &listener, 41, nullptr));
  // The display is only 300 wide, so the button at 814 stays uncovered. What keeps the press from
  // it is the modal state, not a view lying on top.
  addArea(CRect(0, 0, 300, 120), picture);
  input->click(kOnArea);
  ASSERT_NE(shown(), nullptr);
  CPoint p(830, 55);
  // The frame is asked directly first, to see its answer; the full click that follows shows the
  // effect on the button.
  EXPECT_EQ(frame->onMouseDown(p, kLButton), kMouseEventNotHandled);
  input->click({830, 55});
  EXPECT_EQ(button->getValue(), 0.f);
  EXPECT_NE(shown(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(About, RightClicksDoNothing) {
  auto* area = addArea();
  CPoint p = kOnArea;
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
  EXPECT_EQ(shown(), nullptr);
  input->click(kOnArea);
  ASSERT_NE(shown(), nullptr);
  CPoint q(100, 100);
  // The same press is tried again with the view open, where a left press would have closed it.
  EXPECT_EQ(frame->onMouseDown(q, kRButton), kMouseEventNotHandled);
  input->click({100, 100}, kMouseRight);
  EXPECT_NE(shown(), nullptr);
  EXPECT_EQ(area->getValue(), 1.f);
}

TEST_F(About, AClickWhileTheValueIsOneWithoutAViewOnlyResetsIt) {
  auto* area = addArea();
  // Creates a state that clicking alone does not produce: value 1 with nothing shown. The click
  // flips the value to 0, and a view opens only on the change to 1.
  area->setValue(1);
  input->click(kOnArea);
  EXPECT_EQ(area->getValue(), 0.f);
  EXPECT_EQ(shown(), nullptr);
}

TEST_F(About, WithoutAFrameNoViewStays) {
  // This area is never added to the frame, so the test calls onMouseDown itself.
  auto* area =
      new CAbout(kArea, &listener, 70, picture, CRect(0, 0, 875, 171), CPoint(0, 0), kTextPosition);
  const long references = picture->getNbReference();
  CPoint p = kOnArea;
  EXPECT_EQ(area->onMouseDown(p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(area->getValue(), 1.f);
  // The value did change to 1, but an unchanged count shows that no view was left holding the
  // picture.
  EXPECT_EQ(picture->getNbReference(), references);
  // No frame owns this area, so the test gives up the reference itself.
  area->forget();
}

TEST_F(About, ViewCopyKeepsItsSplashAndTextPosition) {
  auto* area = addArea(CRect(20, 10, 875, 171), picture);
  input->click(kOnArea);
  ASSERT_NE(shown(), nullptr);
  // The check has to succeed for the base classes as well as for the view's own class.
  for (const char* name : {"CSplashScreenMyView", "CControl", "CView", "CBaseObject"}) {
    EXPECT_TRUE(shown()->isTypeOf(name)) << name;
  }
  // The copy comes with a reference of its own, which the test releases at the end.
  CView* copy = shown()->newCopy();
  ASSERT_TRUE(copy->isTypeOf("CSplashScreenMyView"));
  EXPECT_EQ(copy->getViewSize(), CRect(20, 10, 875, 171));
  EXPECT_EQ(copy->getBackground(), picture);
  // Drawn on its own it shows the text at the same place.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 875, 171);
  {
    CDrawContext context(s);
    // Drawn without a frame, so position and text must come from the copy's own fields. A new
    // image surface starts out cleared, so the whitish pixels counted below were drawn by the
    // copy.
    copy->draw(&context);
  }
  cairo_surface_flush(s);
  int ink = 0;
  int stray = 0;
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 50; y < 120; ++y) {
    for (int x = 700; x < 875; ++x) {
      std::uint32_t v;
      std::memcpy(&v, data + y * stride + x * 4, 4);
      if (!isWhitish(v)) continue;
      (CRect(760, 80, 860, 95).pointInside(CPoint(x, y)) ? ink : stray) += 1;
    }
  }
  cairo_surface_destroy(s);
  EXPECT_GT(ink, 10);
  EXPECT_EQ(stray, 0);
  // A click on the copy closes the same about area.
  CPoint p(100, 100);
  EXPECT_EQ(copy->onMouseDown(p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  // The copy was never shown, yet its click resets the area, so it kept the link to the control
  // that opened the original.
  EXPECT_EQ(area->getValue(), 0.f);
  copy->forget();
}

}  // namespace
}  // namespace qrv::widgets::test
