// The 32-bit about box: open and close reports, the picture alone, modifiers offered first.
#include "editor/gen3/about.h"

#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

class About : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    addStrip(30129, 120, 80, 1);
    auto* picture = new CBitmap(30129);
    about = add(new CAbout(CRect(307, 51, 352, 75), &listener, 70, picture, CPoint()));
    picture->forget();
    idle();
  }
  CAbout* about = nullptr;
};

TEST_F(About, OpensAndClosesWithOneReportEach) {
  for (int round = 0; round < 2; ++round) {
    log.clear();
    input->click(CPoint(320, 60));
    ASSERT_NE(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->getModalView()->getViewSize(), CRect(0, 0, 120, 80));
    idle();
    EXPECT_EQ(stripIndexOf(pixel(100, 70)), 0);  // the picture alone, from the corner
    input->click(CPoint(100, 70));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(about->getValue(), 0.f);
    EXPECT_EQ(log, (Log{changed(70, 1), changed(70, 0)}));
  }
}

TEST_F(About, RightClicksDoNothingAndModifierClicksAreOfferedFirst) {
  input->click(CPoint(320, 60), kMouseRight);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_TRUE(log.empty());
  input->click(CPoint(320, 60), kMouseLeft, kModShift);  // the listener declines: it opens
  EXPECT_EQ(log, (Log{"modifier 70 9", changed(70, 1)}));
  log.clear();
  listener.takeModifierClicks = 1;
  input->click(CPoint(100, 70), kMouseLeft);  // the view's own click closes
  EXPECT_EQ(log, (Log{changed(70, 0)}));
  log.clear();
  input->click(CPoint(320, 60), kMouseLeft, kModShift);  // taken: nothing opens
  EXPECT_EQ(log, (Log{"modifier 70 9"}));
  EXPECT_EQ(frame->getModalView(), nullptr);
}

}  // namespace
}  // namespace qrv::gui::test3
