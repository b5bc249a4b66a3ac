/*
 * Checks a two-state button that splits its range at 0.5: a left press moves the value to the
 * centre of the other half, 0.25 or 0.75, and the picture shows the half the value lies in.
 * Presses go either straight to the frame, where the answer can be compared, or through the
 * scripted input.
 */
#include <gtest/gtest.h>

#include "editor/widgets/qrvonoffbutton.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

using gui::kMouseRight;

// The bypass button as the editor places it (42 x 22 halves).
constexpr CRect kRect(814, 44, 856, 66);
constexpr CPoint kInside(830, 55);

class OnOffButton : public PanelTest {
 protected:
  QRVOnOffButton* addButton() {
    return add(new QRVOnOffButton(kRect, &listener, 41, strip(1144, 42, 22, 2)));
  }
};

TEST_F(OnOffButton, PressGoesToTheCentreOfTheOtherStep) {
  struct Case {
    float before;
    float after;
  };
  // The value 0.5 already belongs to the upper half, so it goes to 0.25, while 0.49 goes to 0.75.
  const Case cases[] = {{0, 0.75f},     {0.75f, 0.25f}, {0.6f, 0.25f}, {0.25f, 0.75f},
                        {0.49f, 0.75f}, {0.5f, 0.25f},  {1, 0.25f}};
  auto* b = addButton();
  for (const Case& c : cases) {
    b->setValue(c.before);
    log.clear();
    CPoint p = kInside;
    // The answer asks for no move or release, so the whole edit bracket must be in the log after
    // this one call.
    EXPECT_EQ(frame->onMouseDown(p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(b->getValue(), c.after) << c.before;
    EXPECT_EQ(log, bracket(41, {changed(41, c.after)})) << c.before;
  }
}

TEST_F(OnOffButton, PictureShowsTheStepOfAnyValue) {
  struct Case {
    float value;
    int half;
  };
  const Case cases[] = {{0, 0}, {0.25f, 0}, {0.49f, 0}, {0.5f, 1}, {0.75f, 1}, {1, 1}};
  auto* b = addButton();
  for (const Case& c : cases) {
    b->setValue(c.value);
    idle();
    // Two points near opposite corners show that the image fills the button.
    EXPECT_EQ(imageAt(820, 46), c.half) << c.value;
    EXPECT_EQ(imageAt(850, 64), c.half) << c.value;
  }
  // After a press the new state shows.
  b->setValue(0);
  input->click(kInside);
  idle();
  EXPECT_EQ(imageAt(830, 55), 1);
}

TEST_F(OnOffButton, RightButtonDoesNothing) {
  auto* b = addButton();
  b->setValue(0.25f);
  CPoint p = kInside;
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
  input->click(kInside, kMouseRight);
  EXPECT_EQ(b->getValue(), 0.25f);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qrv::widgets::test
