/*
 * Drives a knob with scripted mouse input and checks its value, the order of its edit
 * notifications and the image it draws. The fixture starts each test at 0.2 with a default of 0.8,
 * a fine-drag factor of 5 and a wheel increment of 1/32, and the expected numbers follow from
 * these. Listener and editor write to one shared log, so their relative order can be compared.
 */
#include <gtest/gtest.h>

#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

class Knob : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // SetUp runs before each test, but the strip is registered once per process; the static
    // initializer sees to that.
    static const bool once = [] {
      addStrip(720, 20, 20, 101);
      return true;
    }();
    (void)once;
    auto* strip = new CBitmap(CResourceDescription(720));
    knob = add(new CAnimKnob(CRect(40, 40, 60, 60), &listener, 3, 101, 20, strip));
    // Gives up the fixture's reference; the knob goes on drawing from the strip through its own.
    strip->forget();
    knob->setZoomFactor(5);
    knob->setWheelInc(1.f / 32);
    knob->setDefaultValue(0.8f);
    knob->setValue(0.2f);
  }
  CAnimKnob* knob = nullptr;
};

TEST_F(Knob, LinearDragCoversTheRangeIn200PixelsAndFiveTimesAsManyWithShift) {
  struct Case {
    CPoint to;
    unsigned modifiers;
    float value;
  };
  // From 0.2, 100 of 200 pixels add 0.5 and give 0.7, whether up or right. With Shift the range
  // takes 1000 pixels, so the same way adds 0.1.
  const Case cases[] = {
      {{50, -50}, 0, 0.7f},          // 100 up
      {{150, 50}, 0, 0.7f},          // 100 right
      {{50, -50}, kModShift, 0.3f},  // fine
      {{50, 150}, 0, 0.f},           // far down: clamped
  };
  for (const Case& c : cases) {
    knob->setValue(0.2f);
    input->press({50, 50}, kMouseLeft, c.modifiers);
    input->move(c.to, c.modifiers);
    input->release(c.to, c.modifiers);
    EXPECT_NEAR(knob->getValue(), c.value, 1e-5) << c.to.x << "," << c.to.y;
  }
}

TEST_F(Knob, ShiftPressedDuringADragContinuesFromTheCurrentValue) {
  input->press({50, 50});
  input->move({50, 30});  // 20 up: 0.3
  EXPECT_NEAR(knob->getValue(), 0.3f, 1e-5);
  // A change of Shift has to restart the drag from here. Measured from the press at the fine rate,
  // the 20 pixels already moved would count as 0.02 and the value would jump back to 0.22.
  input->move({50, 30}, kModShift);
  EXPECT_NEAR(knob->getValue(), 0.3f, 1e-5);
  input->move({50, -70}, kModShift);  // 100 more at 1000 pixels for the range
  EXPECT_NEAR(knob->getValue(), 0.4f, 1e-5);
  input->release({50, -70});
  EXPECT_EQ(log.front(), "begin 3");
  EXPECT_EQ(log.back(), "end 3");
}

TEST_F(Knob, CtrlClickSetsTheDefaultWithoutADrag) {
  input->press({50, 50}, kMouseLeft, kModControl);
  // In a drag these 50 pixels would add 0.25; the value has to stay at the default.
  input->move({50, 0}, kModControl);
  input->release({50, 0});
  EXPECT_FLOAT_EQ(knob->getValue(), 0.8f);
  EXPECT_EQ(log, (Log{"begin 3", "host begin 3", changed(3, 0.8f), "host end 3", "end 3"}));
}

TEST_F(Knob, WheelAddsItsIncrementATenthWithShiftAndStaysInRange) {
  struct Case {
    float start;
    float distance;
    unsigned modifiers;
    float value;
  };
  // One notch is 0.03125, with Shift 0.003125. The last two rows run into the ends of the range.
  const Case cases[] = {{0.2f, 1, 0, 0.23125f},
                        {0.2f, -1, 0, 0.16875f},
                        {0.2f, 1, kModShift, 0.203125f},
                        {0.99f, 1, 0, 1.f},
                        {0.f, -1, 0, 0.f}};
  for (const Case& c : cases) {
    knob->setValue(c.start);
    input->wheel({50, 50}, c.distance, c.modifiers);
    EXPECT_NEAR(knob->getValue(), c.value, 1e-6) << c.start << " " << c.distance;
  }
  // The loop above has filled the log. The setValue that follows adds nothing to it, so the five
  // entries come from the wheel alone.
  log.clear();
  knob->setValue(0.5f);
  input->wheel({50, 50}, 1);
  EXPECT_EQ(log, (Log{"begin 3", "host begin 3", changed(3, 0.53125f), "host end 3", "end 3"}));
}

TEST_F(Knob, DrawsTheImageOfItsValue) {
  struct Case {
    float value;
    int image;
  };
  // The image is the value times 100, rounded to nearest: 50.4 shows 50 and 50.6 shows 51.
  const Case cases[] = {{0, 0}, {0.5f, 50}, {0.504f, 50}, {0.506f, 51}, {1, 100}};
  for (const Case& c : cases) {
    knob->setValue(c.value);
    // The new image reaches the pixels when the frame draws; without this the old one would be
    // read.
    idle();
    EXPECT_EQ(stripIndexOf(pixel(50, 50)), c.image) << c.value;
  }
}

TEST_F(Knob, CircularModeFollowsTheAngleAndAltSwapsTheMode) {
  editor.knobMode = kCircularMode;
  // Angles are taken around the centre (50, 50), and a press alone sets the value, without a move.
  input->click({50, 41});  // straight up: the middle of 270 degrees
  EXPECT_NEAR(knob->getValue(), 0.5f, 0.01);
  input->click({41, 59});  // down-left: the start
  EXPECT_NEAR(knob->getValue(), 0.f, 0.01);
  // With Alt the drag is linear.
  knob->setValue(0.2f);
  input->press({50, 50}, kMouseLeft, kModAlt);
  input->move({50, -50}, kModAlt);
  input->release({50, -50});
  EXPECT_NEAR(knob->getValue(), 0.7f, 1e-5);
}

}  // namespace
}  // namespace qrv::gui::test
