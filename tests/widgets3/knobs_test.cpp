// The accelerated knob, the drag strip and the frame's wheel routing, poll by poll.
#include "editor/gen3/knobs.h"

#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

struct Receiver : EditReceiver {
  explicit Receiver(Log& log) : log(log) {}
  void editStart(long tag) override {
    EditReceiver::editStart(tag);
    log.push_back("edit " + std::to_string(tag));
  }
  void editEnd() override {
    EditReceiver::editEnd();
    log.push_back("edit end");
  }
  Log& log;
};

class Knob : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    editor->setKnobMode(kLinearMode);  // as the 32-bit editor sets it
    // Far right, so that the accumulator (which starts at the pointer's x) stays positive.
    knob = add(
        new CAnimKnob2(CRect(340, 50, 380, 90), &listener, 3, 3, 40, nullptr, CPoint(), &receiver));
    knob->setValue(0.5f);
    idle();
  }
  void TearDown() override {
    editor->setKnobMode(kCircularMode);
    Gen3Test::TearDown();
  }
  // Drags from the knob's centre by `delta` per poll for `count` polls.
  float drag(const CPoint& delta, int count, unsigned modifiers = 0) {
    const CPoint end = polls->moveBy(kCentre, delta, count, kMouseLeft, modifiers);
    polls->release(end);
    press(kCentre, kMouseLeft, modifiers);
    return knob->getValue();
  }
  const CPoint kCentre{360, 70};
  Receiver receiver{log};
  CAnimKnob2* knob = nullptr;
};

struct DragCase {
  CPoint delta;
  int polls;
  float change;
};

TEST_F(Knob, LinearDragAcceleratesWithATruncatedAccumulator) {
  const DragCase cases[] = {
      {CPoint(0, -1), 100, 0.1f},   // 2^1.4 truncates to 2: one unit per poll
      {CPoint(0, 1), 100, -0.15f},  // -2.64 truncates toward zero from a positive sum: -3
      {CPoint(0, -10), 10, 0.33f},  // 20^1.4 = 66.3: 66 / 2 units per poll, then clamped
      {CPoint(1, 0), 100, 0.05f},   // to the right: half
  };
  for (const DragCase& c : cases) {
    knob->setValue(c.delta.y > 0 ? 0.5f : 0.2f);
    idle();
    const float start = knob->getValue();
    EXPECT_NEAR(drag(c.delta, c.polls) - start, c.change, 1e-5) << c.delta.x << "," << c.delta.y;
  }
}

TEST_F(Knob, TheDragIsReportedInsideTheBracketAndTheReceiverKnowsTheControl) {
  drag(CPoint(0, -1), 2);
  EXPECT_EQ(log, (Log{"host begin 3", changed(3, 0.5), "edit 3", changed(3, 0.501),
                      changed(3, 0.502), "edit end", "host end 3"}));
  EXPECT_EQ(receiver.editGet(), -1);
}

TEST_F(Knob, ShiftAtThePressIsAQuarterAndShiftMidDragSlowsWithoutAJump) {
  knob->setValue(0.2f);
  idle();
  EXPECT_NEAR(drag(CPoint(0, -1), 100, kModShift), 0.225f, 1e-5);
  knob->setValue(0.2f);
  idle();
  CPoint p = polls->moveBy(kCentre, CPoint(0, -1), 100);
  polls->step(p, kMouseLeft, kModShift);  // Shift goes down: no motion, no jump
  p = polls->moveBy(p, CPoint(0, -1), 100, kMouseLeft, kModShift);
  polls->release(p);
  log.clear();
  press(kCentre);
  const auto at = [&](std::size_t i) { return log.at(i); };
  EXPECT_EQ(at(102), changed(3, 0.3f));  // after 100 polls
  EXPECT_NEAR(knob->getValue(), 0.32f, 1e-5);
  for (std::size_t i = 3; i + 2 < log.size(); ++i) {
    EXPECT_NE(log[i], log[i - 1]) << i;  // only changes are reported
  }
}

TEST_F(Knob, CommandClickSetsTheDefaultOnceWithoutBracketOrReceiver) {
  knob->setDefaultValue(0.25f);
  polls->release(kCentre);
  press(kCentre, kMouseLeft, kModControl);
  idle();
  polls->release(kCentre);
  press(kCentre, kMouseLeft, kModControl);
  EXPECT_EQ(log, (Log{changed(3, 0.25)}));
}

TEST_F(Knob, OptionFollowsTheCircleAndThePassOverTheGapKeepsTheEnd) {
  knob->setValue(0.9f);
  idle();
  // From the right of the knob (225 of 270 degrees) round the bottom-right into the gap and
  // on to the left side: the value stays at the maximum.
  polls->step(CPoint(379, 71));
  polls->step(CPoint(370, 90));
  polls->step(CPoint(350, 90));
  polls->step(CPoint(340, 71));
  polls->release(CPoint(340, 71));
  press(CPoint(379, 70), kMouseLeft, kModAlt);
  EXPECT_EQ(knob->getValue(), 1.f);
}

class Strip : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    strip = add(new CInvisableKnob(CRect(0, 0, 60, 60), &listener, 41, &receiver));
    strip->setWheelInc(1.f / 925);
    strip->setValue(0.5f);
    idle();
  }
  Receiver receiver{log};
  CInvisableKnob* strip = nullptr;
};

TEST_F(Strip, DragsLinearlyEvenWithOption) {
  const CPoint end = polls->moveBy(CPoint(30, 30), CPoint(0, -1), 100, kMouseLeft, kModAlt);
  polls->release(end);
  press(CPoint(30, 30), kMouseLeft, kModAlt);
  EXPECT_NEAR(strip->getValue(), 0.6f, 1e-5);
  EXPECT_EQ(log.front(), "host begin 41");
  EXPECT_EQ(log.back(), "host end 41");
}

TEST_F(Strip, WheelUsesTheIncrementATenthWithShiftAndReportsOnlyChanges) {
  input->wheel(CPoint(10, 10), 1.f);
  EXPECT_NEAR(strip->getValue(), 0.5f + 1.f / 925, 1e-6);
  polls->step(CPoint(10, 10), 0, kModShift);
  frame->pumpEvents();
  input->wheel(CPoint(10, 10), 1.f, kModShift);
  EXPECT_NEAR(strip->getValue(), 0.5f + 1.1f / 925, 1e-6);
  strip->setValue(1.f);
  log.clear();
  input->wheel(CPoint(10, 10), 1.f);
  EXPECT_TRUE(log.empty());  // at the maximum: nothing to report
}

TEST_F(Gen3Test, MyFrameSendsTheWheelToTheChildUnderThePointerOrTheModalView) {
  auto* my = new MyFrame(CRect(0, 0, 400, 200), nullptr, nullptr);
  ScriptedInput in(my->platformFrame());
  auto* a = new CInvisableKnob(CRect(0, 0, 50, 50), &listener, 1, nullptr);
  auto* b = new CInvisableKnob(CRect(100, 0, 150, 50), &listener, 2, nullptr);
  my->addView(a);
  my->addView(b);
  a->setWheelInc(0.1f);
  b->setWheelInc(0.1f);
  // The event says (10, 10); the pointer is at (120, 10) when the frame looks.
  PollScript(my->platformFrame()).step(CPoint(120, 10), 0);
  my->pumpEvents();
  EXPECT_TRUE(my->onWheel(nullptr, CPoint(10, 10), kMouseWheelAxisY, 1.f));
  EXPECT_NEAR(b->getValue(), 0.1f, 1e-6);
  EXPECT_EQ(a->getValue(), 0.f);
  auto* modal = new CInvisableKnob(CRect(300, 100, 350, 150), &listener, 3, nullptr);
  modal->setWheelInc(0.1f);
  my->setModalView(modal);
  EXPECT_TRUE(my->onWheel(nullptr, CPoint(10, 10), kMouseWheelAxisY, 1.f));
  EXPECT_NEAR(modal->getValue(), 0.1f, 1e-6);
  EXPECT_NEAR(b->getValue(), 0.1f, 1e-6);
  my->setModalView(nullptr);
  PollScript(my->platformFrame()).step(CPoint(390, 190), 0);
  my->pumpEvents();
  EXPECT_FALSE(my->onWheel(nullptr, CPoint(10, 10), kMouseWheelAxisY, 1.f));
  my->forget();
}

}  // namespace
}  // namespace qrv::gui::test3
