// The polling mouse model: a control's loop sees one scripted step per poll, keeps the host
// going, never hangs, and the button word follows the window system's state.
#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

struct WordCase {
  unsigned buttons;
  unsigned modifiers;
  long word;
};

TEST(ButtonWord, MapsCoreBitsToThe3xWord) {
  const WordCase cases[] = {
      {kMouseLeft, 0, kLButton},
      {kMouseMiddle, 0, kMButton},
      {kMouseRight, 0, kRButton},
      {kMouseLeft, kModShift, kLButton | kShift},
      {kMouseLeft, kModControl, kLButton | kControl},  // X Control: Command
      {kMouseLeft, kModAlt, kLButton | kAlt},          // Alt: Option
      {kMouseLeft, kModSuper, kRButton},               // Control-click: the right button alone
      {kMouseLeft, kModSuper | kModShift, kRButton},
      {kMouseRight, kModSuper, kRButton | kApple},
      {0, kModShift | kModControl, kShift | kControl},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(qrv::gui::gen3::buttonWord(c.buttons, c.modifiers), c.word)
        << c.buttons << " " << c.modifiers;
  }
}

class Polling : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    addStrip(30001, 20, 20, 2);
    auto* bitmap = new CBitmap(30001);
    kick = add(new CKickButton(CRect(10, 10, 30, 30), &listener, 5, 20, bitmap, CPoint(0, 0)));
    other = add(new CKickButton(CRect(50, 10, 70, 30), &listener, 6, 20, bitmap, CPoint(0, 0)));
    bitmap->forget();
    idle();
  }
  CKickButton* kick = nullptr;
  CKickButton* other = nullptr;
};

TEST_F(Polling, EachTurnSeesOneStepAndReportsChangesInsideTheBracket) {
  polls->step(CPoint(40, 40));
  polls->step(CPoint(20, 20));
  polls->release(CPoint(20, 20));
  press(CPoint(15, 15));
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), changed(5, 1), changed(5, 0),
                      "host end 5"}));
  EXPECT_EQ(effect->hostIdles, 3);  // one host idle per turn
  EXPECT_EQ(kick->getValue(), 0.f);
}

TEST_F(Polling, AScriptThatEndsWithTheButtonDownEndsTheLoop) {
  press(CPoint(15, 15));  // no release ever comes
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), "host end 5"}));
}

TEST_F(Polling, AControlClickArrivesAsTheRightButtonAndReachesNoControl) {
  polls->release(CPoint(15, 15));
  press(CPoint(15, 15), kMouseLeft, kModSuper);
  EXPECT_TRUE(log.empty());
}

TEST_F(Polling, AHostIdleDuringTheLoopNeitherStartsAnotherLoopNorTakesAStep) {
  int hostIdles = 0;
  effect->onHostIdle = [&] {
    ++hostIdles;
    editor->idle();  // the host's effEditIdle from inside audioMasterIdle
    // Once, a press on the other button that the window system delivers meanwhile.
    if (hostIdles == 1) input->press(CPoint(60, 20));
  };
  polls->step(CPoint(15, 15));
  polls->step(CPoint(15, 15));
  polls->release(CPoint(15, 15));
  press(CPoint(15, 15));
  EXPECT_EQ(hostIdles, 3);
  // The press only moved the pointer the loop polls.
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), changed(5, 1), changed(5, 0),
                      "host end 5"}));
  EXPECT_EQ(other->getValue(), 0.f);
}

TEST_F(Polling, TheContextReadsThePointerRelativeToItsOffset) {
  polls->step(CPoint(30, 40), kMouseLeft, kModShift);
  frame->pumpEvents();
  CDrawContext* context = frame->createDrawContext();
  context->setOffset(CPoint(10, 5));
  CPoint p;
  context->getMouseLocation(p);
  EXPECT_EQ(p, CPoint(20, 35));
  EXPECT_EQ(context->getMouseButtons(), kLButton | kShift);
  context->forget();
}

TEST_F(Polling, TheOlderMouseRequestPressesWithTheButtonsOfNow) {
  polls->step(CPoint(15, 15));  // the left button is down when the host asks
  frame->pumpEvents();
  polls->release(CPoint(15, 15));
  EXPECT_EQ(effect->dispatcher(effEditMouse, 15, 15, nullptr, 0), 1);
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), "host end 5"}));
  log.clear();
  EXPECT_EQ(effect->dispatcher(effEditMouse, 15, 15, nullptr, 0), 1);  // nothing held now
  EXPECT_TRUE(log.empty());
}

TEST_F(Polling, TheOlderDrawRequestDrawsTheAreaAgain) {
  frame->platformFrame().takePaintedAreas();
  ERect area{0, 0, 20, 40};  // top, left, bottom, right
  effect->dispatcher(effEditDraw, 0, 0, &area, 0);
  const std::vector<CRect> painted = frame->platformFrame().takePaintedAreas();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], CRect(0, 0, 40, 20));
}

TEST_F(Polling, TheModalViewTakesEveryPressAndIsDrawnOnTop) {
  auto* modal = new CView(CRect(0, 0, 40, 40));
  modal->setBackground(nullptr);
  ASSERT_TRUE(frame->setModalView(modal));
  polls->release(CPoint(60, 20));
  press(CPoint(60, 20));  // on the other button, outside the modal view
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(frame->getCurrentView(), modal);
  frame->setModalView(nullptr);
  EXPECT_EQ(frame->getModalView(), nullptr);
}

}  // namespace
}  // namespace qrv::gui::test3
