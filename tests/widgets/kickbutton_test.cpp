/*
 * Drives a button by scripted mouse input: a press reports 1, the value reads 0 again afterwards,
 * and the modifiers held at the press choose the step. StepListener adds the step it reads inside
 * valueChanged to the log, so comparing logs also proves that the step is set before the listener
 * is called. The log is shared with the fixture and is cleared where earlier entries would disturb
 * a comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/widgets/qrvkickbutton.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

using gui::kModAlt;
using gui::kModControl;
using gui::kModShift;
using gui::kMouseLeft;
using gui::kMouseRight;

// Reports with the step the button holds at that moment, as the editor reads it.
struct StepListener : gui::test::RecordingListener {
  using RecordingListener::RecordingListener;
  // The base call comes first, so the step entry follows the change entry in the log. Controls of
  // another type add no step entry.
  void valueChanged(CControl* c) override {
    RecordingListener::valueChanged(c);
    if (auto* k = dynamic_cast<QRVKickButton*>(c)) {
      log.push_back("step " + std::to_string(static_cast<int>(k->getStep())));
    }
  }
};

// The left delay's numerator stepper as the editor places it (22 x 20 images).
constexpr CRect kRect(91, 50, 113, 70);
constexpr CPoint kInside(100, 60);

class KickButton : public PanelTest {
 protected:
  QRVKickButton* addStepper() {
    return add(new QRVKickButton(kRect, &steps, 62, 20, strip(1168, 22, 20, 2)));
  }
  StepListener steps{log};
};

TEST_F(KickButton, EachPressReportsOnceWithItsStep) {
  struct Case {
    const char* what;
    unsigned modifiers;
    int step;
  };
  const Case cases[] = {
      {"plain", 0, 1},
      {"Shift", kModShift, 10},
      {"Ctrl", kModControl, 100},
      {"Ctrl wins over Shift", kModShift | kModControl, 100},
      {"Alt counts for nothing", kModAlt, 1},
  };
  auto* k = addStepper();
  EXPECT_EQ(k->getValue(), 0.f);
  EXPECT_EQ(k->getStep(), 1.f);
  for (const Case& c : cases) {
    // One button serves all cases, so a step left over from the case before would show: Alt comes
    // after a step of 100 and must give 1.
    log.clear();
    input->press(kInside, kMouseLeft, c.modifiers);
    const Log atPress = log;
    input->release(kInside, c.modifiers);
    EXPECT_EQ(atPress, bracket(62, {changed(62, 1), "step " + std::to_string(c.step)})) << c.what;
    EXPECT_EQ(log, atPress) << c.what << ": the release reports nothing";
    EXPECT_EQ(k->getValue(), 0.f) << c.what;
    EXPECT_EQ(k->getStep(), static_cast<float>(c.step)) << c.what;
  }
}

TEST_F(KickButton, DraggingOffAndBackChangesOnlyThePicture) {
  auto* k = addStepper();
  idle();
  EXPECT_EQ(imageAt(100, 60), 0);
  input->press(kInside, kMouseLeft, kModShift | kModControl);
  idle();
  EXPECT_EQ(imageAt(100, 60), 1);
  // This point lies outside kRect, so the picture falls back to image 0 although the button is
  // still held.
  input->move({200, 150}, kModShift | kModControl);
  idle();
  EXPECT_EQ(imageAt(100, 60), 0);
  input->move(kInside, kModShift | kModControl);
  idle();
  EXPECT_EQ(imageAt(100, 60), 1);
  input->release(kInside, kModShift | kModControl);
  idle();
  EXPECT_EQ(imageAt(100, 60), 0);
  EXPECT_EQ(log, bracket(62, {changed(62, 1), "step 100"}));
  EXPECT_EQ(k->getValue(), 0.f);
}

TEST_F(KickButton, OtherButtonsDoNothingAndKeepTheLastStep) {
  auto* k = addStepper();
  input->click(kInside, kMouseLeft, kModShift);
  log.clear();
  CPoint p = kInside;
  // If this press were taken, Control would turn the step from 10 into 100.
  EXPECT_EQ(frame->onMouseDown(p, kRButton | kControl), kMouseEventNotHandled);
  input->click(kInside, kMouseRight, kModControl);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(k->getStep(), 10.f);
  EXPECT_EQ(k->getValue(), 0.f);
}

}  // namespace
}  // namespace qrv::widgets::test
