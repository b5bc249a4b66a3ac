// The 32-bit panel's stepper, two-state button and switches, poll by poll.
#include "editor/gen3/panelwidgets.h"

#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

TEST_F(Gen3Test, StepperStepsOncePerEntryWhileHeld) {
  auto* stepper = add(new QRVKickButton(CRect(0, 0, 20, 20), &listener, 63, 20, nullptr, CPoint()));
  // The press steps once, leaving adds nothing, and coming back steps again, which gives two pairs
  // of 1 and 0 in the log.
  polls->step(CPoint(50, 5));  // leaves
  polls->step(CPoint(5, 5));   // comes back
  polls->release(CPoint(5, 5));
  press(CPoint(5, 5), kMouseLeft, kModShift);
  EXPECT_EQ(log, (Log{"host begin 63", changed(63, 1), changed(63, 0), changed(63, 1),
                      changed(63, 0), "host end 63"}));
  // Shift at the press selects a step of 10; the next test gets 100 with Control.
  EXPECT_EQ(stepper->getStep(), 10.f);
  log.clear();
  CPoint at(5, 5);
  stepper->mouse(nullptr, at, kLButton);  // no context: nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(Gen3Test, StepperPressedAndAlreadyUpStepsOnceWithoutBracket) {
  auto* stepper = add(new QRVKickButton(CRect(0, 0, 20, 20), &listener, 63, 20, nullptr, CPoint()));
  // Made while no button is down, so the stepper finds the press already over and opens no host
  // bracket.
  CDrawContext* context = frame->createDrawContext();  // nothing held now
  CPoint at(5, 5);
  stepper->mouse(context, at, kLButton | kControl);
  context->forget();
  EXPECT_EQ(log, (Log{changed(63, 1), changed(63, 0)}));
  EXPECT_EQ(stepper->getStep(), 100.f);
}

TEST_F(Gen3Test, OnOffButtonUsesZeroAndAHalf) {
  auto* button = add(new QRVOnOffButton(CRect(0, 0, 20, 20), &listener, 50, nullptr));
  input->click(CPoint(5, 5));
  // The value found at the press is reported first, then the switched one.
  EXPECT_EQ(log, (Log{"host begin 50", changed(50, 0), changed(50, 0.5), "host end 50"}));
  // Not a value the button sets itself, yet it counts as on, so the click leads to 0.
  button->setValue(0.75f);
  input->click(CPoint(5, 5));
  EXPECT_EQ(button->getValue(), 0.f);
}

TEST_F(Gen3Test, SwitchesFollowThePointerWithTheFloorRuleAndKeepTheEnds) {
  addStrip(30040, 90, 20, 3);
  addStrip(30041, 20, 56, 5);
  auto* bitmap = new CBitmap(30040);
  auto* column = new CBitmap(30041);
  auto* across = add(new QRVSwitch(CRect(0, 0, 90, 20), &listener, 20, 3, 20, 3, bitmap, CPoint()));
  auto* down =
      add(new QRVSwitchVert(CRect(200, 0, 220, 56), &listener, 21, 5, 56, 5, column, CPoint()));
  bitmap->forget();
  column->forget();
  idle();
  // Three positions over 90 pixels are 30 each: x = 5 gives 0, 45 gives 1/3, and 500 is held at
  // the last, 2/3, not 1.
  polls->step(CPoint(45, 10));
  polls->step(CPoint(500, 10));  // beyond the right edge: the last position
  polls->release(CPoint(500, 10));
  press(CPoint(5, 10));
  EXPECT_EQ(log, (Log{"host begin 20", changed(20, 0), changed(20, 1.f / 3), changed(20, 2.f / 3),
                      "host end 20"}));
  polls->step(CPoint(210, -40), kMouseLeft);  // above: the first
  polls->release(CPoint(210, -40));
  press(CPoint(210, 30));
  EXPECT_FLOAT_EQ(down->getValue(), 0.f);
  down->setValue(0.4f);  // 30 of 56 pixels down: band 2 of 5
  // Lets the switch draw its new value before the pixel is read.
  idle();
  EXPECT_EQ(stripIndexOf(pixel(210, 10)), 2);
  across->setDefaultValue(0.5f);
  log.clear();
  polls->release(CPoint(5, 5));
  press(CPoint(5, 5), kMouseLeft, kModControl);
  // The default is taken as it is, though 0.5 is no multiple of 1/3, and is reported once without
  // a bracket.
  EXPECT_EQ(log, (Log{changed(20, 0.5)}));
}

}  // namespace
}  // namespace qrv::gui::test3
