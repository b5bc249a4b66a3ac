/*
 * Drives button and display controls and checks two results: the events collected in the log and
 * the strip image visible at a pixel. Scripted input changes a control, idle() then paints it, and
 * imageAt reads the painted pixel back, so an image check needs an idle() after the input. A
 * completed edit is expected as nested brackets, the listener's begin outside and the host's
 * inside, with the value reports between.
 */
#include <gtest/gtest.h>

#include "platform/gui/clock.h"
#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

class Buttons : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Resources stay registered for the whole process, so the static initializer adds the strips
    // once, at the first test to run.
    static const bool once = [] {
      addStrip(700, 20, 10, 2);
      addStrip(701, 30, 10, 3);
      addStrip(702, 10, 4, 13);
      return true;
    }();
    (void)once;
    twoImages = new CBitmap(CResourceDescription(700));
    threeImages = new CBitmap(CResourceDescription(701));
  }
  void TearDown() override {
    FrameTest::TearDown();
    twoImages->forget();
    threeImages->forget();
  }
  int imageAt(int x, int y) { return stripIndexOf(pixel(x, y)); }

  CBitmap* twoImages = nullptr;
  CBitmap* threeImages = nullptr;
};

TEST_F(Buttons, KickButtonReportsOnReleaseInsideAndShowsThePressedImage) {
  add(new CKickButton(CRect(10, 10, 30, 20), &listener, 3, 10, twoImages));
  idle();
  EXPECT_EQ(imageAt(15, 15), 0);
  input->press({15, 15});
  idle();
  EXPECT_EQ(imageAt(15, 15), 1);
  input->release({15, 15});
  idle();
  EXPECT_EQ(imageAt(15, 15), 0);
  EXPECT_EQ(log,
            (Log{"begin 3", "host begin 3", changed(3, 1), changed(3, 0), "host end 3", "end 3"}));
}

TEST_F(Buttons, KickButtonReleasedOutsideReportsOnlyTheRest) {
  add(new CKickButton(CRect(10, 10, 30, 20), &listener, 3, 10, twoImages));
  input->press({15, 15});
  input->move({50, 50});
  idle();
  EXPECT_EQ(imageAt(15, 15), 0);
  input->release({50, 50});
  EXPECT_EQ(log, (Log{"begin 3", "host begin 3", changed(3, 0), "host end 3", "end 3"}));
}

TEST_F(Buttons, OnOffButtonTogglesPerLeftPressAndIgnoresTheRightButton) {
  add(new COnOffButton(CRect(10, 10, 30, 20), &listener, 5, twoImages));
  input->click({12, 12});
  idle();
  EXPECT_EQ(imageAt(12, 12), 1);  // the lower half: on
  input->click({12, 12}, kMouseRight);
  // Had the right click toggled too, this would be the third change, leaving image 1 and a third
  // bracket in the log.
  input->click({12, 12});
  idle();
  EXPECT_EQ(imageAt(12, 12), 0);
  EXPECT_EQ(log, (Log{"begin 5", "host begin 5", changed(5, 1), "host end 5", "end 5", "begin 5",
                      "host begin 5", changed(5, 0), "host end 5", "end 5"}));
}

TEST_F(Buttons, RockerHalvesGiveMinusAndPlusOneAndTheReleaseZero) {
  auto* rocker = add(new CRockerSwitch(CRect(10, 10, 40, 20), &listener, 72, 10, threeImages));
  struct Case {
    CCoord x;
    float value;
    int image;
  };
  // The middle column (x = 25) counts as the right half.
  const Case cases[] = {{10, -1, 0}, {24.5, -1, 0}, {25, 1, 2}, {39, 1, 2}};
  // The control spans x 10 to 40, so its middle is 25: 24.5 still gives -1 with image 0, while 25
  // gives 1 with image 2.
  for (const Case& c : cases) {
    log.clear();
    input->press({c.x, 15});
    idle();
    EXPECT_EQ(rocker->getValue(), c.value) << c.x;
    EXPECT_EQ(imageAt(30, 15), c.image) << c.x;
    input->release({c.x, 15});
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_EQ(log, (Log{"begin 72", "host begin 72", changed(72, c.value), changed(72, 0),
                        "host end 72", "end 72"}));
  }
}

TEST_F(Buttons, RockerWheelRocksInOneBracketThatEndsAfterAPause) {
  FakeClock clock;
  auto* rocker = add(new CRockerSwitch(CRect(10, 10, 40, 20), &listener, 72, 10, threeImages));
  auto idleAt = [&](std::uint64_t ms) {
    clock.set(ms);
    RunLoop::current().fireDueTimers();
  };
  clock.set(10000);
  input->wheel({20, 15}, 1);  // up: -1
  EXPECT_EQ(rocker->getValue(), -1.f);
  idleAt(10150);
  input->wheel({20, 15}, 1);  // the same again: no report, the wait starts anew
  // 199 ms after the second notch. Counted from the first notch at 10000, a wait of 200 ms would
  // have ended at 10200 and the value would be back at 0.
  idleAt(10349);
  EXPECT_EQ(rocker->getValue(), -1.f);
  input->wheel({20, 15}, -1, kModShift);  // down: +1, still the same bracket
  idleAt(10548);
  EXPECT_EQ(rocker->getValue(), 1.f);
  // 200 ms after the last notch, made at 10349, the rocker returns to 0 and the bracket closes.
  idleAt(10549);
  EXPECT_EQ(rocker->getValue(), 0.f);
  EXPECT_EQ(log, (Log{"begin 72", "host begin 72", changed(72, -1), changed(72, 1), changed(72, 0),
                      "host end 72", "end 72"}));
}

TEST_F(Buttons, RockerRemovedDuringAWheelEditClosesTheHostBracket) {
  FakeClock clock;
  add(new CRockerSwitch(CRect(10, 10, 40, 20), &listener, 72, 10, threeImages));
  input->wheel({20, 15}, -1);
  frame->close();
  frame = nullptr;
  // The host gets its end, but the listener gets neither the return to 0 nor an end.
  EXPECT_EQ(log, (Log{"begin 72", "host begin 72", changed(72, 1), "host end 72"}));
  // Well past the 200 ms wait: a timer left running would add to the log or reach a control that
  // is gone.
  clock.advance(1000);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Buttons, MovieBitmapShowsTheRoundedImage) {
  auto* strip = new CBitmap(CResourceDescription(702));
  auto* movie = add(new CMovieBitmap(CRect(0, 0, 10, 4), nullptr, 52, 13, 4, strip));
  // The test gives up its reference before the first drawing, so the control has to hold its own.
  strip->forget();
  struct Case {
    float value;
    int image;
  };
  // (n - 1) * v + 0.5 cut: digit d written as (d + 1) / 12 shows image d + 1.
  const Case cases[] = {{0, 0},      {1.f / 12, 1}, {10.f / 12, 10}, {0.04f, 0},
                        {0.042f, 1}, {1, 12},       {2, 12}};
  // With 13 images, 0.04 gives 12 * 0.04 + 0.5 = 0.98, cut to 0, and 0.042 gives 1.004, cut to 1.
  // A value of 2 stays at the last image, 12.
  for (const Case& c : cases) {
    movie->setValue(c.value);
    idle();
    EXPECT_EQ(imageAt(5, 2), c.image) << c.value;
  }
  CPoint p(5, 2);
  EXPECT_EQ(frame->onMouseDown(p, kLButton), kMouseEventNotHandled);
}

TEST_F(Buttons, ParamDisplayShowsTheConversionOfItsValue) {
  static float seen = -1;
  auto* display = add(new CParamDisplay(CRect(0, 0, 60, 20)));
  display->setStringConvert([](float v, char* text) {
    seen = v;
    std::snprintf(text, 8, "%s", v > 0.5f ? "WWWW" : "");
  });
  display->setBackColor(kBlackCColor);
  display->setFrameColor(kBlackCColor);
  display->setFontColor(kWhiteCColor);
  display->setValue(0.25f);
  idle();
  EXPECT_EQ(seen, 0.25f);
  // Background and frame are both black, so a pixel of another colour belongs to the text.
  auto ink = [&] {
    int n = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 60; ++x) n += pixel(x, y) != argb(kBlackCColor);
    }
    return n;
  };
  EXPECT_EQ(ink(), 0);
  display->setValue(0.75f);
  idle();
  EXPECT_EQ(seen, 0.75f);
  EXPECT_GT(ink(), 20);
}

}  // namespace
}  // namespace qrv::gui::test
