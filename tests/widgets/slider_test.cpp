/*
 * Checks a slider that draws nothing of its own and is moved by dragging or by the wheel. A press
 * stores the starting point and value, moves compute the new value from there, and the release
 * closes the edit bracket opened by the press. Changing modifiers during a drag starts a new
 * reference at the current position with another scale. The wheel follows its own step sizes and
 * makes a complete bracket per turn. Most tests use the same strip and press point, so expected
 * values follow from the offset alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/widgets/cinvisibleslider.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

using gui::kModControl;
using gui::kModShift;
using gui::kMouseLeft;
using gui::kMouseRight;

// The left delay-time strip as the editor places it.
constexpr CRect kStripRect(113, 48, 124, 70);
constexpr CPoint kPress(118, 60);

// Screen coordinates grow downwards, so a negative dy is a drag up.
CPoint by(CCoord dx, CCoord dy) { return {kPress.x + dx, kPress.y + dy}; }

class Slider : public PanelTest {
 protected:
  CInvisibleSlider* addStrip(float v) {
    auto* s = add(new CInvisibleSlider(kStripRect, &listener, 35));
    s->setValue(v);
    return s;
  }
};

TEST_F(Slider, DragIsMeasuredFromThePressUpFullyRightHalf) {
  struct Case {
    const char* what;
    float start;
    unsigned modifiers;
    CCoord dx, dy;
    float expected;
  };
  // A pixel up is worth 0.001 and a pixel to the right half of that; Shift at the press divides
  // both by four. So 50 up and 100 right add 0.05 + 0.05 to 0.2, and 40 up with 80 left cancel
  // out.
  const Case cases[] = {
      {"100 up", 0.2f, 0, 0, -100, 0.3f},
      {"100 right", 0.2f, 0, 100, 0, 0.25f},
      {"100 up with Shift", 0.2f, kModShift, 0, -100, 0.225f},
      {"100 right with Shift", 0.2f, kModShift, 100, 0, 0.2125f},
      {"100 down", 0.2f, 0, 0, 100, 0.1f},
      {"100 left", 0.2f, 0, -100, 0, 0.15f},
      {"50 up and 100 right", 0.2f, 0, 100, -50, 0.3f},
      {"up and left cancel", 0.5f, 0, -80, -40, 0.5f},
      {"Ctrl is no finer scale", 0.2f, kModControl, 0, -100, 0.3f},
      {"far down stops at 0", 0.2f, 0, 0, 400, 0.f},
  };
  for (const Case& c : cases) {
    auto* s = addStrip(c.start);
    input->press(kPress, kMouseLeft, c.modifiers);
    input->move(by(c.dx, c.dy), c.modifiers);
    input->release(by(c.dx, c.dy), c.modifiers);
    EXPECT_NEAR(s->getValue(), c.expected, 1e-6) << c.what;
    // The next case puts a new strip in the same place, so the old one has to go first.
    frame->removeView(s);
  }
}

TEST_F(Slider, PressReportsTheUnchangedValueAndTheDragLiesInOneBracket) {
  addStrip(0.2f);
  input->press(kPress);
  // The bracket is still open here: the end entries appear with the release.
  EXPECT_EQ(log, (Log{"begin 35", "host begin 35", changed(35, 0.2f)}));
  input->move(by(0, -50));
  input->move(by(0, -100));
  input->release(by(0, -100));
  EXPECT_EQ(log, bracket(35, {changed(35, 0.2f), changed(35, 0.25f), changed(35, 0.3f)}));
}

TEST_F(Slider, DragIsLinearWithoutAcceleration) {
  auto* s = addStrip(0.2f);
  input->press(kPress);
  // Ten small moves end where one move of the same length does, each adding the same.
  for (int i = 1; i <= 10; ++i) {
    // Offsets count from the press and not from the move before, so pass i must have added i times
    // 0.01 in total.
    input->move(by(0, -10.0 * i));
    EXPECT_NEAR(s->getValue(), 0.2f + 0.01f * static_cast<float>(i), 1e-6) << i;
  }
  input->release(by(0, -100));
}

TEST_F(Slider, ChangingModifiersMidDragContinuesFromTheValueAtTheNewScale) {
  struct Step {
    // The total offset from the press, not the distance from the step before.
    CCoord dy;
    unsigned modifiers;
    float expected;
  };
  struct Case {
    const char* what;
    unsigned pressModifiers;
    std::vector<Step> steps;
  };
  // A step that repeats the offset with other modifiers must leave the value alone. In the first
  // case 100 pixels give 0.3, Shift keeps 0.3, and 100 more pixels at 0.0002 each give 0.32. In
  // the last case Shift at the press gives 0.225, and after letting go 100 pixels at 0.001 each
  // give 0.325.
  const Case cases[] = {
      // Shift pressed during the drag is five times finer (not four, as at the press).
      {"Shift added", 0, {{-100, 0, 0.3f}, {-100, kModShift, 0.3f}, {-200, kModShift, 0.32f}}},
      {"Shift added and let go",
       0,
       {{-100, 0, 0.3f},
        {-100, kModShift, 0.3f},
        {-200, kModShift, 0.32f},
        {-200, 0, 0.32f},
        {-210, 0, 0.33f}}},
      {"Shift at the press let go",
       kModShift,
       {{-100, kModShift, 0.225f}, {-100, 0, 0.225f}, {-200, 0, 0.325f}}},
  };
  for (const Case& c : cases) {
    auto* s = addStrip(0.2f);
    input->press(kPress, kMouseLeft, c.pressModifiers);
    for (const Step& st : c.steps) {
      input->move(by(0, st.dy), st.modifiers);
      EXPECT_NEAR(s->getValue(), st.expected, 1e-6) << c.what << " at " << st.dy;
    }
    input->release(by(0, c.steps.back().dy));
    frame->removeView(s);
  }
}

TEST_F(Slider, BeyondTheMaximumItStaysAtOneUntilTheMotionComesBack) {
  auto* s = addStrip(0.2f);
  input->press(kPress);
  struct Case {
    CCoord up;
    float expected;
  };
  // 800 pixels up reach 1 from 0.2; the value is always computed from the press.
  const Case cases[] = {{900, 1.f}, {1500, 1.f}, {850, 1.f}, {790, 0.99f}, {600, 0.8f}};
  for (const Case& c : cases) {
    // Coming back from 1500 to 850 still asks for 1.05 and stays at 1; 790 asks for 0.99.
    // Subtracting the way back from the limited value would already give 0.35 at 850.
    input->move(by(0, -c.up));
    EXPECT_NEAR(s->getValue(), c.expected, 1e-5) << c.up;
  }
  input->release(by(0, -600));
}

TEST_F(Slider, OnlyTheLeftButtonDrags) {
  auto* s = addStrip(0.2f);
  CPoint p = kPress;
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
  input->drag(kPress, by(0, -100), kMouseRight);
  EXPECT_EQ(s->getValue(), 0.2f);
  EXPECT_TRUE(log.empty());
  // A move without the left button is not taken either.
  CPoint q = by(0, -100);
  // Calls the strip itself, so the refusal tested is its own and not the frame's.
  EXPECT_EQ(s->onMouseMoved(q, 0), kMouseEventNotHandled);
  EXPECT_EQ(s->getValue(), 0.2f);
}

TEST_F(Slider, CtrlClickDoesNotJumpToTheDefault) {
  auto* s = addStrip(0.2f);
  // The default differs from the current value, so a jump to it would be visible.
  s->setDefaultValue(0.5f);
  input->click(kPress, kMouseLeft, kModControl);
  EXPECT_EQ(s->getValue(), 0.2f);
  EXPECT_EQ(log, bracket(35, {changed(35, 0.2f)}));
}

TEST_F(Slider, WheelHasItsOwnStepsAndStaysInRange) {
  struct Case {
    float start;
    float distance;
    unsigned modifiers;
    float expected;
  };
  // A wheel unit is worth 0.005, or 0.0003 with Shift; Ctrl changes nothing. Results are held to
  // the range, so 0.998 plus one unit gives 1.
  const Case cases[] = {
      {0.2f, 1, 0, 0.205f},           {0.2f, 1, kModShift, 0.2003f},
      {0.2f, -2, 0, 0.19f},           {0.2f, -1, kModShift, 0.1997f},
      {0.2f, 1, kModControl, 0.205f}, {0.998f, 1, 0, 1.f},
      {0.002f, -1, 0, 0.f},           {1.f, 3, 0, 1.f},
  };
  auto* s = addStrip(0);
  // The editor gives the time strips this increment; the strip's own rule ignores it.
  s->setWheelInc(0.0008f);
  for (const Case& c : cases) {
    s->setValue(c.start);
    log.clear();
    input->wheel(kPress, c.distance, c.modifiers);
    EXPECT_NEAR(s->getValue(), c.expected, 1e-6) << c.start << " " << c.distance;
    // A turn that cannot move the value, such as 3 units up from 1, is still reported and
    // bracketed.
    EXPECT_EQ(log, bracket(35, {changed(35, s->getValue())}));
  }
}

// The value still moves without a listener, but the editor's host entries must be missing from the
// log as well.
TEST_F(Slider, WheelWithoutListenerOpensNoBracket) {
  auto* s = add(new CInvisibleSlider(kStripRect, nullptr, 35));
  s->setValue(0.2f);
  input->wheel(kPress, 1);
  EXPECT_NEAR(s->getValue(), 0.205f, 1e-6);
  EXPECT_TRUE(log.empty());
}

TEST_F(Slider, ShowsWhatLiesBelowIt) {
  // The tempo strip lies over the readout digits; they must show through it.
  CBitmap* digits = strip(1164, 13, 16, 11);
  auto* digit = add(new CMovieBitmap(CRect(314, 26, 327, 42), nullptr, 53, 11, 16, digits));
  auto* tempo = add(new CInvisibleSlider(CRect(293, 21, 364, 46), &listener, 49));
  // With 11 images, the value k / 10 selects image k. The strip is given the same value so that
  // both controls are redrawn in the same idle call.
  for (int k : {0, 4, 10}) {
    digit->setValue(static_cast<float>(k) / 10.f);
    tempo->setValue(static_cast<float>(k) / 10.f);
    idle();
    EXPECT_EQ(imageAt(320, 34), k);
  }
}

TEST_F(Slider, CopyTakesTheDragUnderWay) {
  auto* s = addStrip(0.2f);
  input->press(kPress, kMouseLeft, kModShift);
  input->move(by(0, -100), kModShift);
  ASSERT_NEAR(s->getValue(), 0.225f, 1e-6);
  CView* copy = s->newCopy();
  auto* c = dynamic_cast<CInvisibleSlider*>(copy);
  ASSERT_NE(c, nullptr);
  // The copy goes on from the same press, scale and buttons.
  CPoint p = by(0, -200);
  // The copy is not in the frame, so it is called directly. At 200 pixels above the original
  // press, Shift's 0.00025 per pixel gives 0.2 + 0.05 = 0.25; a copy without the drag state could
  // not get there.
  c->onMouseMoved(p, kLButton | kShift);
  EXPECT_NEAR(c->getValue(), 0.25f, 1e-6);
  EXPECT_EQ(c->getTag(), 35);
  // The copy was never added to the frame, so the test has to release it.
  copy->forget();
  input->release(by(0, -100), kModShift);
}

TEST_F(Slider, AnswersItsTypeQueries) {
  auto* s = addStrip(0);
  for (const char* name : {"CInvisibleSlider", "CControl", "CView", "CBaseObject"}) {
    EXPECT_TRUE(s->isTypeOf(name)) << name;
  }
  EXPECT_FALSE(s->isTypeOf("CKnob"));
}

}  // namespace
}  // namespace qrv::widgets::test
