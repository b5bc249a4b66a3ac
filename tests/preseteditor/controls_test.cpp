// The preset panel's control classes on an offscreen frame, driven by scripted mouse input.
#include <gtest/gtest.h>

#include "presets/editor/panelcontrols.h"
#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

constexpr int kThree = 760;  // 20 x 10 pictures, 3 of them
constexpr int kFive = 761;   // 30 x 10 pictures, 5 of them

// Each strip picture can be told apart by its pixels, so reading one pixel inside a control shows
// which state it has drawn. Values and listener calls are checked separately through the log.
class PanelControls : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // SetUp runs for every test, but the initialiser of a static local runs once per process, so
    // the two strips are registered a single time.
    static const bool once = [] {
      addStrip(kThree, 20, 10, 3);
      addStrip(kFive, 30, 10, 5);
      return true;
    }();
    (void)once;
    three = new CBitmap(CResourceDescription(kThree));
    five = new CBitmap(CResourceDescription(kFive));
  }
  void TearDown() override {
    // The frame goes first, while the bitmaps its controls draw with are still held. forget() then
    // gives up the reference the fixture got from new.
    FrameTest::TearDown();
    three->forget();
    five->forget();
  }
  int pictureAt(int x, int y) {
    // Changes are painted during idle, so without this call the pixel would still show the
    // previous state.
    idle();
    return stripIndexOf(pixel(x, y));
  }
  CPSKickButton* kick(bool doubleClickOnly) {
    return add(new CPSKickButton(kRect, &listener, 84, 10, three, origin, doubleClickOnly));
  }

  // 20 x 10, the size of one picture in the three-picture strip, with kInside at its centre.
  const CRect kRect{10, 10, 30, 20};
  const CPoint kInside{15, 15};
  CPoint origin{0, 0};
  CBitmap* three = nullptr;
  CBitmap* five = nullptr;
};

// One scripted press. A clickCount of 2 marks the second press of a double click, so the tests do
// not depend on timing.
struct Press {
  unsigned buttons;
  unsigned modifiers;
  int clickCount;
};

TEST_F(PanelControls, KickButtonSendsOnThePressAndOnlyOnDoubleClicksWhenLimited) {
  struct Case {
    const char* what;
    bool doubleClickOnly;
    std::vector<Press> presses;
    Log expected;
  };
  // A limited button ignores the press with count 1 and sends on every later one, so a triple
  // click sends twice. Command turns the value into 0.5 only on limited buttons.
  const Case cases[] = {
      {"left click", false, {{kMouseLeft, 0, 1}}, {changed(84, 1)}},
      {"Command changes nothing", false, {{kMouseLeft, kModControl, 1}}, {changed(84, 1)}},
      {"right click", false, {{kMouseRight, 0, 1}}, {}},
      {"limited: single click", true, {{kMouseLeft, 0, 1}}, {}},
      {"limited: double click", true, {{kMouseLeft, 0, 1}, {kMouseLeft, 0, 2}}, {changed(84, 1)}},
      {"limited: Command + double click",
       true,
       {{kMouseLeft, kModControl, 1}, {kMouseLeft, kModControl, 2}},
       {changed(84, 0.5f)}},
      {"limited: triple click",
       true,
       {{kMouseLeft, 0, 1}, {kMouseLeft, 0, 2}, {kMouseLeft, 0, 3}},
       {changed(84, 1), changed(84, 1)}},
      {"limited: right double click", true, {{kMouseRight, 0, 1}, {kMouseRight, 0, 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPSKickButton* b = kick(c.doubleClickOnly);
    log.clear();
    for (const Press& p : c.presses) {
      input->press(kInside, p.buttons, p.modifiers, p.clickCount);
      input->release(kInside);
    }
    // No edit brackets: nothing but value changes reach the listener or the host.
    EXPECT_EQ(log, c.expected);
    // The value is back at 0 after the release, ready for the next press to count as a change.
    EXPECT_EQ(b->getValue(), 0.f);
    // Each case puts its own button on the same rectangle, so the previous one must be gone before
    // the next is added.
    frame->removeView(b);
  }
}

TEST_F(PanelControls, KickButtonShowsHoverAndPressAndSendsNothingMoreWhenDraggedOut) {
  CPSKickButton* b = kick(false);
  // Picture 0 is at rest, 1 is hovered and 2 is pressed.
  EXPECT_EQ(pictureAt(15, 15), 0);
  input->move(kInside);
  EXPECT_EQ(pictureAt(15, 15), 1);
  input->press(kInside);
  EXPECT_EQ(pictureAt(15, 15), 2);
  input->move({60, 60});  // dragged out while held: still the pressed picture
  EXPECT_EQ(pictureAt(15, 15), 2);
  input->release({60, 60});
  // The one entry comes from the press; neither leaving the button nor releasing outside it adds
  // another.
  EXPECT_EQ(log, (Log{changed(84, 1)}));
  EXPECT_FALSE(b->isPressed());
  EXPECT_FALSE(b->isHovered());
  EXPECT_EQ(pictureAt(15, 15), 0);
}

TEST_F(PanelControls, SaveLoadButtonTellsTheRightButtonAloneFromEverythingElse) {
  struct Case {
    const char* what;
    std::vector<Press> presses;  // held together
    Log expected;
  };
  // 0.5 stands only for the right button with no modifier and no other button held. Any other left
  // or right press gives 1, and the middle button sends nothing.
  const Case cases[] = {
      {"left", {{kMouseLeft, 0, 1}}, {changed(73, 1)}},
      {"right", {{kMouseRight, 0, 1}}, {changed(73, 0.5f)}},
      {"right with Shift", {{kMouseRight, kModShift, 1}}, {changed(73, 1)}},
      {"right with Command", {{kMouseRight, kModControl, 1}}, {changed(73, 1)}},
      {"right while left is held",
       {{kMouseLeft, 0, 1}, {kMouseRight, 0, 1}},
       {changed(73, 1), changed(73, 1)}},
      {"middle", {{kMouseMiddle, 0, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* b = add(new CSaveLoadButton(kRect, &listener, 73, 10, three, origin));
    log.clear();
    // No release between the presses, so the second arrives while the first button is still held.
    for (const Press& p : c.presses) input->press(kInside, p.buttons, p.modifiers, p.clickCount);
    input->release(kInside);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(b->getValue(), 0.f);
    frame->removeView(b);
  }
}

// Shows the pressed picture while its listener runs (a file dialog), and only then.
struct DrawingListener : CControlListener {
  // Runs inside the click, before the button returns to its hover picture. Idling the frame here
  // paints the pending change, so the pixel shows what a user would see behind an open dialog.
  void valueChanged(CControl*) override {
    frame->idle();
    seen = stripIndexOf(frame->platformFrame().pixel(15, 15));
  }
  // Must be set before the first click, since valueChanged() uses it unchecked.
  CFrame* frame = nullptr;
  // Starts at an index no picture has, so a listener that was never called fails the comparison
  // with 2.
  int seen = -1;
};

TEST_F(PanelControls, SaveLoadButtonShowsItsPicturesForHoverAndWhileItsListenerRuns) {
  DrawingListener drawing;
  drawing.frame = frame;
  auto* b = add(new CSaveLoadButton(kRect, &drawing, 73, 10, three, origin));
  EXPECT_EQ(pictureAt(15, 15), 0);
  input->move(kInside);
  EXPECT_EQ(pictureAt(15, 15), 1);
  input->click(kInside, kMouseRight);
  EXPECT_EQ(drawing.seen, 2);
  // The pointer has not moved, so the button falls back to the hover picture and not to the one at
  // rest.
  EXPECT_EQ(pictureAt(15, 15), 1);
  input->move({60, 60});
  EXPECT_FALSE(b->isHovered());
  EXPECT_EQ(pictureAt(15, 15), 0);
}

TEST_F(PanelControls, OnOffButtonTogglesOnLeftPressesWithThirdsOfItsBitmap) {
  auto* b = add(new CPSOnOffButton(kRect, &listener, 78, three));
  EXPECT_EQ(pictureAt(15, 15), 0);
  input->move(kInside);
  EXPECT_EQ(pictureAt(15, 15), 1);
  input->click(kInside);
  EXPECT_EQ(pictureAt(15, 15), 2);  // on, hovered or not
  // A right click leaves the switch on and adds nothing to the log.
  input->click(kInside, kMouseRight);
  EXPECT_EQ(b->getValue(), 1.f);
  input->click(kInside);
  // Off again but still under the pointer, hence the hover picture.
  EXPECT_EQ(pictureAt(15, 15), 1);
  input->move({60, 60});
  EXPECT_EQ(pictureAt(15, 15), 0);
  EXPECT_EQ(log, (Log{changed(78, 1), changed(78, 0)}));
}

TEST_F(PanelControls, RockerSendsTheHalfOnThePressAndNothingOnTheRelease) {
  struct Case {
    CCoord x;
    float value;
  };
  // The rectangle runs from 10 to 40: the middle column x = 25 counts as the right half.
  const Case cases[] = {{10, -1}, {24.5, -1}, {25, 1}, {39.5, 1}};
  auto* r =
      add(new CPSRockerSwitch(CRect(10, 10, 40, 20), &listener, 72, 10, five, origin, kHorizontal));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    log.clear();
    input->press({c.x, 15});
    EXPECT_EQ(r->getValue(), c.value);
    // The target is always in the other half: 35 for a press left of 25, 12 for one right of it.
    // The half is fixed at the press and kept until the release.
    input->move({c.x < 25 ? 35. : 12., 15});  // crossing halves while held changes nothing
    EXPECT_EQ(r->getValue(), c.value);
    input->release({c.x, 15});
    EXPECT_EQ(r->getValue(), 0.f);
    // One entry per cycle: the return to 0 on release is not reported.
    EXPECT_EQ(log, (Log{changed(72, c.value)}));
  }
}

TEST_F(PanelControls, RockerShowsTheHoveredAndThePressedHalf) {
  auto* r =
      add(new CPSRockerSwitch(CRect(10, 10, 40, 20), &listener, 72, 10, five, origin, kHorizontal));
  // The five pictures are rest, left hovered, right hovered, left pressed and right pressed. One
  // pixel is enough for all of them, because each state replaces the picture of the whole control.
  EXPECT_EQ(pictureAt(20, 15), 0);
  input->move({12, 15});
  EXPECT_EQ(pictureAt(20, 15), 1);
  input->move({30, 15});
  EXPECT_EQ(pictureAt(20, 15), 2);
  input->press({30, 15});
  EXPECT_EQ(pictureAt(20, 15), 4);
  input->release({30, 15});
  EXPECT_EQ(pictureAt(20, 15), 2);
  input->move({12, 15});
  input->press({12, 15});
  EXPECT_EQ(pictureAt(20, 15), 3);
  input->release({12, 15});
  EXPECT_EQ(pictureAt(20, 15), 1);
  // The right button must leave no trace: the log below holds only the two left presses.
  input->click({12, 15}, kMouseRight);
  EXPECT_EQ(log, (Log{changed(72, 1), changed(72, -1)}));
  input->move({60, 60});
  EXPECT_EQ(r->getHoveredHalf(), 0);
  EXPECT_EQ(pictureAt(20, 15), 0);
}

TEST_F(PanelControls, ControlsWithoutBitmapDrawNothingAndStillReport) {
  auto* b = add(new CPSKickButton(kRect, &listener, 86, 10, nullptr, origin, false));
  auto* t = add(new CPSOnOffButton(CRect(50, 10, 70, 20), &listener, 82, nullptr));
  // Idle once first, so the pixel taken for comparison already includes the first drawing.
  idle();
  const std::uint32_t before = pixel(15, 15);
  input->click(kInside);
  input->click({55, 15});
  idle();
  EXPECT_EQ(pixel(15, 15), before);
  // Both controls must come out of idle() with nothing left to redraw, even though they had no
  // picture to paint.
  EXPECT_FALSE(b->isDirty());
  EXPECT_FALSE(t->isDirty());
  EXPECT_EQ(log, (Log{changed(86, 1), changed(82, 1)}));
}

}  // namespace
}  // namespace qrv::gui::test
