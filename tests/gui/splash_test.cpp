/*
 * Checks a splash control that shows a picture as a modal view and takes it away on a click. The
 * picture covers the frame from (0, 0) to (120, 60), while a second button lies outside it to show
 * that presses elsewhere are held back. Values, pixels and the log are checked across opening,
 * closing and opening again.
 */
#include <gtest/gtest.h>

#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

class Splash : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    static const bool once = [] {
      addStrip(730, 120, 60, 1);
      return true;
    }();
    (void)once;
    auto* picture = new CBitmap(CResourceDescription(730));
    behind = add(new COnOffButton(CRect(150, 80, 160, 90), &listener, 1, nullptr));
    splash =
        add(new CSplashScreen(CRect(10, 10, 30, 20), &listener, 70, picture, CRect(0, 0, 120, 60)));
    picture->forget();
  }
  COnOffButton* behind = nullptr;
  CSplashScreen* splash = nullptr;
};

TEST_F(Splash, ClickShowsThePictureModallyAndAClickOnItCloses) {
  input->click({15, 15});
  ASSERT_NE(frame->getModalView(), nullptr);
  EXPECT_EQ(splash->getValue(), 1.f);
  idle();
  EXPECT_EQ(stripIndexOf(pixel(100, 50)), 0);
  // While it is up, nothing else takes presses.
  input->click({155, 85});
  EXPECT_EQ(behind->getValue(), 0.f);
  // Inside the picture but outside the control's own small rectangle, so it is the modal view that
  // takes this click.
  input->click({100, 50});
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(splash->getValue(), 0.f);
  idle();
  EXPECT_EQ(pixel(100, 50), argb(kBlackCColor));
  // Shown again, the same way.
  input->click({15, 15});
  EXPECT_NE(frame->getModalView(), nullptr);
  // Each change is reported without a begin and end around it.
  EXPECT_EQ(log, (Log{changed(70, 1), changed(70, 0), changed(70, 1)}));
}

TEST_F(Splash, RightClickDoesNothing) {
  // The frame takes the point by reference, so it needs a variable.
  CPoint p(15, 15);
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qrv::gui::test
