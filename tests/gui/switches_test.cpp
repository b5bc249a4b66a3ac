/*
 * Checks horizontal and vertical switches, which turn the mouse position into one of a few equal
 * bands and that band into a value from 0 to 1. Clicks and drags go in through the scripted input;
 * values, log lines and strip images come out. The fixture holds its own references to the two
 * image strips and gives them up after the frame has closed.
 */
#include <gtest/gtest.h>

#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

class Switches : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    static const bool once = [] {
      addStrip(710, 60, 10, 3);
      addStrip(711, 10, 50, 5);
      return true;
    }();
    (void)once;
    strip3 = new CBitmap(CResourceDescription(710));
    strip5 = new CBitmap(CResourceDescription(711));
  }
  void TearDown() override {
    FrameTest::TearDown();
    strip3->forget();
    strip5->forget();
  }
  CBitmap* strip3 = nullptr;
  CBitmap* strip5 = nullptr;
};

TEST_F(Switches, HorizontalSwitchTakesTheBandUnderTheMouse) {
  auto* sw = add(new CHorizontalSwitch(CRect(0, 0, 60, 10), &listener, 14, 3, 10, 3, strip3));
  struct Case {
    CCoord x;
    float value;
  };
  // Bands are 20 wide and include their left edge: x = 20 is already band 1 of 0 to 2, and 1 / 2
  // gives 0.5.
  const Case cases[] = {{0, 0}, {19.9, 0}, {20, 0.5f}, {39.9, 0.5f}, {40, 1}, {59, 1}};
  for (const Case& c : cases) {
    input->click({c.x, 5});
    EXPECT_EQ(sw->getValue(), c.value) << c.x;
  }
}

TEST_F(Switches, HorizontalDragReportsEachChangeOnceInOneBracket) {
  // The press lands on the band already shown: nothing to report yet.
  add(new CHorizontalSwitch(CRect(0, 0, 60, 10), &listener, 14, 3, 10, 3, strip3));
  input->press({5, 5});
  // Still in the first band, so it adds nothing to the log.
  input->move({10, 5});
  input->move({25, 5});
  input->move({45, 5});
  // The switch keeps receiving moves outside its rectangle while the button is held.
  input->move({200, 5});  // beyond the end: the last band
  input->release({200, 5});
  EXPECT_EQ(log, (Log{"begin 14", "host begin 14", changed(14, 0.5f), changed(14, 1), "host end 14",
                      "end 14"}));
}

TEST_F(Switches, SwitchPicturesFollowTheValue) {
  auto* h = add(new CHorizontalSwitch(CRect(0, 0, 60, 10), &listener, 14, 3, 10, 3, strip3));
  auto* v = add(new CVerticalSwitch(CRect(100, 0, 110, 50), &listener, 9, 5, 50, 5, strip5));
  struct Case {
    float value;
    int hImage;
    int vImage;
  };
  // The image is the value times the highest index, rounded to nearest. For three images 0.74
  // gives 1.48 and shows 1, while 0.76 gives 1.52 and shows 2; for five images they give 2.96 and
  // 3.04, both 3.
  const Case cases[] = {{0, 0, 0}, {0.5f, 1, 2}, {1, 2, 4}, {0.74f, 1, 3}, {0.76f, 2, 3}};
  for (const Case& c : cases) {
    h->setValue(c.value);
    v->setValue(c.value);
    idle();
    EXPECT_EQ(stripIndexOf(pixel(30, 5)), c.hImage) << c.value;
    EXPECT_EQ(stripIndexOf(pixel(105, 25)), c.vImage) << c.value;
  }
}

TEST_F(Switches, VerticalSwitchTakesTheBandUnderTheMouse) {
  auto* sw = add(new CVerticalSwitch(CRect(100, 0, 110, 50), &listener, 9, 5, 50, 5, strip5));
  struct Case {
    CCoord y;
    float value;
  };
  // Five bands of 10 share the range in steps of a quarter: y = 30 is band 3, so 0.75.
  const Case cases[] = {{0, 0}, {9.9, 0}, {10, 0.25f}, {30, 0.75f}, {49, 1}};
  for (const Case& c : cases) {
    input->click({105, c.y});
    EXPECT_EQ(sw->getValue(), c.value) << c.y;
  }
  // A right press goes straight to the frame and has to be turned down by the switch under it.
  CPoint p(105, 20);
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
}

}  // namespace
}  // namespace qrv::gui::test
