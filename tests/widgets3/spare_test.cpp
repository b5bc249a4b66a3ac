// The spare widgets of the 32-bit build.
#include "editor/gen3/sparewidgets.h"
#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

TEST(MovieMeter, ConvertsThirtyDecibelsToTheUnitRange) {
  CMovieMeter meter(CRect(0, 0, 10, 10), nullptr, 1, 21, 10, nullptr);
  // 0.1768 is about -15 dB, halfway up the 30 dB range. 0.03 lies just below -30 dB and gives 0,
  // as silence does; 1.5 is held at 1.
  const float cases[][2] = {{0.f, 0.f}, {0.03f, 0.f}, {1.5f, 1.f}, {1.f, 1.f}, {0.1768f, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(meter.convertValue(c[0]), c[1], 2e-3) << c[0];
  meter.setValue(1.f);
  // Of 21 frames the last has index 20, so full scale must not reach 21.
  EXPECT_EQ(meter.frameIndex(), 20);
  meter.setValue(1.f / 32);
  EXPECT_EQ(meter.frameIndex(), 0);
}

TEST(Quantize, RoundsToMultiplesOfOneNth) {
  // With n = 4, 0.3 becomes 1.2 and rounds to 1, which is 0.25; 0.4 becomes 1.6 and rounds to 2,
  // which is 0.5.
  const float cases[][2] = {{0.3f, 0.25f}, {0.4f, 0.5f}, {0.f, 0.f}, {1.f, 1.f}};
  for (const auto& c : cases) {
    float v = c[0];
    quantize(&v, 4);
    EXPECT_FLOAT_EQ(v, c[1]) << c[0];
  }
}

TEST(Label, CutsLongTextsAndKeepsTheOldOneForNull) {
  CLabel2 label(CRect(0, 0, 50, 10), "first");
  EXPECT_STREQ(label.getLabel(), "first");
  label.setLabel(nullptr);
  EXPECT_STREQ(label.getLabel(), "first");
  const std::string longText(500, 'x');
  label.setLabel(longText.c_str());
  // One byte of the buffer is kept for the terminator, so kLabelSize - 1 characters remain.
  EXPECT_EQ(std::string(label.getLabel()), longText.substr(0, CLabel2::kLabelSize - 1));
  EXPECT_TRUE(label.isDirty());
}

TEST_F(Gen3Test, ContainerSwitchTogglesBetweenZeroAndOneWithoutReporting) {
  auto* s = add(new CViewContainerSwitch(CRect(0, 0, 20, 20), &listener, 9));
  // A value between the two ends counts as on, so the first click goes to 0.
  s->setValue(0.5f);
  input->click(CPoint(5, 5));
  EXPECT_EQ(s->getValue(), 0.f);
  input->click(CPoint(5, 5));
  EXPECT_EQ(s->getValue(), 1.f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Gen3Test, AnimKnob3FoldsItsStripIntoColumns) {
  addStrip(30030, 80, 100, 1);
  auto* bitmap = new CBitmap(30030);
  auto* knob = add(new CAnimKnob3(CRect(0, 0, 40, 20), &listener, 4, 10, 40, 20, bitmap, CPoint()));
  bitmap->forget();
  knob->setValue(1.f);
  // The 80 by 100 strip holds two columns of five 40 by 20 frames. Frame 9 is therefore in the
  // second column, fifth row: (40, 80).
  EXPECT_EQ(knob->frameOrigin(), CPoint(40, 80));
  knob->setValue(0.f);
  EXPECT_EQ(knob->frameOrigin(), CPoint(0, 0));
  knob->setValue(0.5f);  // trunc(0.5 * 9 * 20) = 90: frame 4 at 80
  EXPECT_EQ(knob->frameOrigin(), CPoint(0, 80));
}

TEST_F(Gen3Test, AnimKnob3DragsLikeTheKnobWithTheBracketAfterThePressReport) {
  editor->setKnobMode(kLinearMode);
  auto* knob =
      add(new CAnimKnob3(CRect(0, 0, 40, 40), &listener, 4, 10, 40, 20, nullptr, CPoint()));
  knob->setValue(0.5f);
  // Each poll one pixel up adds 0.001, so 100 polls lead from 0.5 to 0.6.
  const CPoint end = polls->moveBy(CPoint(20, 20), CPoint(0, -1), 100);
  polls->release(end);
  press(CPoint(20, 20));
  EXPECT_NEAR(knob->getValue(), 0.6f, 1e-5);
  // The press reports the unmoved value before the bracket opens.
  EXPECT_EQ(log.front(), changed(4, 0.5f));
  EXPECT_EQ(log.at(1), "host begin 4");
  EXPECT_EQ(log.back(), "host end 4");
  editor->setKnobMode(kCircularMode);
}

}  // namespace
}  // namespace qrv::gui::test3
