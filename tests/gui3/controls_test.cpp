// The 3.x-generation controls on the polling model, poll by poll.
#include <cmath>

#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

// These controls follow the mouse in a loop of their own inside the press. The tests therefore
// queue the polls the loop will see first and call press last; when press returns, the whole drag
// is over and the log complete.
class Controls : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    addStrip(30010, 60, 20, 3);
  }
  // Keeps the pointer so that TearDown can release it. Call it once per test, as a second call
  // would overwrite the first pointer.
  CBitmap* strip() {
    bitmap = new CBitmap(30010);
    return bitmap;
  }
  void TearDown() override {
    if (bitmap) bitmap->forget();
    Gen3Test::TearDown();
  }
  CBitmap* bitmap = nullptr;
};

TEST_F(Controls, RockerReportsEachHalfAndZeroOutside) {
  auto* rocker = add(new CRockerSwitch(CRect(0, 0, 60, 20), &listener, 7, 20, strip(), CPoint()));
  idle();
  polls->step(CPoint(45, 10));
  polls->step(CPoint(45, 50));
  polls->release(CPoint(45, 50));
  press(CPoint(5, 10));
  // The press on the left half gives -1, the right half 1 and the point below the switch 0. The
  // release reports 0 once more, so unlike the band switch the rocker also reports an unchanged
  // value.
  EXPECT_EQ(log, (Log{"host begin 7", changed(7, -1), changed(7, 1), changed(7, 0), changed(7, 0),
                      "host end 7"}));
  EXPECT_EQ(rocker->getValue(), 0.f);
}

TEST_F(Controls, HorizontalSwitchFollowsTheBandUnderThePointer) {
  add(new CHorizontalSwitch(CRect(0, 0, 60, 20), &listener, 8, 3, 20, 3, strip(), CPoint()));
  idle();
  polls->step(CPoint(25, 10));
  // The press itself lands in band 0, which is already the value, so the log starts with the
  // second band.
  polls->step(CPoint(90, 10));  // beyond the right edge: the last band
  polls->release(CPoint(90, 10));
  press(CPoint(5, 10));
  EXPECT_EQ(log, (Log{"host begin 8", changed(8, 0.5), changed(8, 1), "host end 8"}));
}

TEST_F(Controls, OnOffButtonTogglesPerPress) {
  auto* button = add(new COnOffButton(CRect(0, 0, 60, 40), &listener, 9, strip()));
  idle();
  input->click(CPoint(5, 5));
  idle();
  input->click(CPoint(5, 5));
  // Each click is a complete edit with its own bracket.
  EXPECT_EQ(log, (Log{"host begin 9", changed(9, 1), "host end 9", "host begin 9", changed(9, 0),
                      "host end 9"}));
  EXPECT_EQ(button->getValue(), 0.f);
}

TEST_F(Controls, KnobDragsLinearlyInTheLinearModeAndByAngleWithOption) {
  auto* knob = add(new CAnimKnob(CRect(0, 0, 40, 40), &listener, 3, 3, 20, strip(), CPoint()));
  knob->setValue(0.5f);
  idle();
  editor->setKnobMode(kLinearMode);
  // Twenty steps of one pixel upwards, from the centre to (20, 0).
  polls->moveBy(CPoint(20, 20), CPoint(0, -1), 20);
  polls->release(CPoint(20, 0));
  press(CPoint(20, 20));
  EXPECT_NEAR(knob->getValue(), 0.6f, 1e-5);  // 200 pixels for the range
  log.clear();
  // The 270 degrees start at the lower left and run clockwise: 45 to the left side, 135 to the top
  // and 225 to the right.
  polls->step(CPoint(40, 20));  // 3 o'clock
  polls->release(CPoint(40, 20));
  // Alt turns the linear mode into the circular one for this drag.
  press(CPoint(20, 0), kMouseLeft, kModAlt);
  EXPECT_NEAR(knob->getValue(), 225.f / 270.f, 1e-5);
  editor->setKnobMode(kCircularMode);
}

TEST_F(Controls, KnobGeometryAndCommandClickDefault) {
  auto* knob = add(new CAnimKnob(CRect(100, 0, 140, 40), &listener, 3, 3, 20, strip(), CPoint()));
  // Points are relative to the knob's own corner, not to the frame: the knob begins at x = 100,
  // yet its top centre is (20, 0).
  CPoint top(20, 0);
  CPoint left(0, 20);
  EXPECT_NEAR(knob->valueFromPoint(top), 0.5f, 1e-5);
  EXPECT_NEAR(knob->valueFromPoint(left), 45.f / 270.f, 1e-5);
  knob->setDefaultValue(0.25f);
  idle();
  polls->release(CPoint(120, 20));
  press(CPoint(120, 20), kMouseLeft, kModControl);
  // Offered to the listener first (which declines); no bracket, no drag.
  EXPECT_EQ(log, (Log{"modifier 3 17", changed(3, 0.25)}));
}

TEST_F(Controls, MovieBitmapShowsTheImageOfItsValue) {
  auto* movie = add(new CMovieBitmap(CRect(0, 0, 60, 20), &listener, 4, 3, 20, strip(), CPoint()));
  movie->setValue(1.f);
  idle();
  // With three images the index is the value times 2, so 1 shows the last image and 0.5 the middle
  // one.
  EXPECT_EQ(stripIndexOf(pixel(30, 10)), 2);
  movie->setValue(0.5f);
  idle();
  EXPECT_EQ(stripIndexOf(pixel(30, 10)), 1);
}

// Twenty entries at 16 per column make a full column and a second one of four. The same polling
// applies: the list is open only while the press call runs, so entry positions have to be worked
// out beforehand.
class Menu : public Gen3Test {
 protected:
  void SetUp() override {
    Gen3Test::SetUp();
    menu = add(new COptionMenu(CRect(10, 10, 30, 20), &listener, 83, nullptr, nullptr,
                               kCheckStyle | kNoDrawStyle));
    for (int i = 0; i < 20; ++i) menu->addEntry(("preset " + std::to_string(i)).c_str());
    menu->setNbItemsPerColumn(16);
    idle();
  }
  // The reverse of entryAt: integer division gives the column and the remainder the row, and 5
  // pixels lead into the cell. Index 17 is column 1, row 1. The list is placed within the frame's
  // size, as when it opens.
  CPoint entryPoint(long index) const {
    const CRect list = menu->listRect(frame->getViewSize());
    return CPoint(list.left + (index / 16) * COptionMenu::kColumnWidth + 5,
                  list.top + (index % 16) * COptionMenu::kRowHeight + 5);
  }
  COptionMenu* menu = nullptr;
};

TEST_F(Menu, ListsInColumnsOfSixteen) {
  // Bounds this large leave the list its full size.
  const CRect list = menu->listRect(CRect(0, 0, 1000, 1000));
  EXPECT_EQ(list.getWidth(), 2 * COptionMenu::kColumnWidth);
  EXPECT_EQ(list.getHeight(), 16 * COptionMenu::kRowHeight);
  EXPECT_EQ(menu->entryAt(list, CPoint(list.left + COptionMenu::kColumnWidth + 3, list.top + 3)),
            16);
  // Row 5 of the second column would be index 21, but the last entry is 19.
  EXPECT_EQ(menu->entryAt(list, CPoint(list.left + COptionMenu::kColumnWidth + 3,
                                       list.top + 5 * COptionMenu::kRowHeight + 3)),
            -1);  // below the last entry of the second column
}

TEST_F(Menu, ReleaseOnAnEntryChoosesIt) {
  const CPoint at = entryPoint(17);
  // The button stays down from the menu to the entry, and letting go there chooses.
  polls->step(at);
  polls->release(at);
  press(CPoint(15, 15));
  EXPECT_EQ(menu->getCurrent(), 17);
  EXPECT_EQ(log, (Log{"host begin 83", changed(83, 17), "host end 83"}));
  EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(Menu, AClickOnTheMenuWaitsForTheNextClick) {
  const CPoint at = entryPoint(3);
  // Letting go on the menu itself keeps the list open. The pointer then travels with no button
  // down, and a second press and release on the entry make the choice.
  polls->release(CPoint(15, 15));
  polls->step(at, 0);
  polls->step(at);
  polls->release(at);
  press(CPoint(15, 15));
  EXPECT_EQ(menu->getCurrent(), 3);
}

TEST_F(Menu, ReleaseOutsideChoosesNothing) {
  polls->step(CPoint(390, 5));
  polls->release(CPoint(390, 5));
  press(CPoint(15, 15));
  EXPECT_EQ(menu->getCurrent(), 0);
  // Without a choice there is not even a bracket.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(Gen3Test, TextEditCommitsOnReturnAndGivesUpOnEscape) {
  auto* edit = add(new CTextEdit(CRect(0, 0, 100, 20), &listener, 71, "old"));
  input->click(CPoint(5, 5));
  EXPECT_TRUE(edit->isTyping());
  input->key(0, kKeyBack);
  input->type("ñ!");
  input->returnKey();
  // getText copies into the caller's buffer, which has to hold kTextSize characters.
  char text[CParamDisplay::kTextSize];
  edit->getText(text);
  // Backspace takes the 'd' before the new characters are added.
  EXPECT_STREQ(text, "olñ!");
  EXPECT_EQ(log, (Log{"host begin 71", changed(71, 0), "host end 71"}));
  log.clear();
  input->click(CPoint(5, 5));
  input->type("x");
  input->key(0, kKeyEscape);
  edit->getText(text);
  // Escape returns to the last committed text, not to the one the control was made with.
  EXPECT_STREQ(text, "olñ!");
  EXPECT_TRUE(log.empty());
}

TEST_F(Gen3Test, SplashOpensAViewThatAClickTakesAway) {
  addStrip(30020, 50, 30, 1);
  auto* picture = new CBitmap(30020);
  auto* splash = add(new CSplashScreen(CRect(150, 80, 170, 90), &listener, 70, picture,
                                       CRect(0, 0, 50, 30), CPoint()));
  // The control keeps its own reference to the picture, which it still draws later.
  picture->forget();
  input->click(CPoint(155, 85));
  EXPECT_EQ(splash->getValue(), 1.f);
  ASSERT_NE(frame->getModalView(), nullptr);
  idle();
  EXPECT_EQ(stripIndexOf(pixel(10, 10)), 0);
  // The modal view swallows the click without closing.
  input->click(CPoint(190, 95));  // outside the view: nothing
  EXPECT_NE(frame->getModalView(), nullptr);
  input->click(CPoint(10, 10));
  EXPECT_EQ(splash->getValue(), 0.f);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(log, (Log{changed(70, 1), changed(70, 0)}));
}

TEST_F(Gen3Test, WheelAddsTheIncrementAndATenthWithShift) {
  auto* knob = add(new CKnob(CRect(0, 0, 40, 40), &listener, 2, nullptr, nullptr, CPoint()));
  knob->setValue(0.5f);
  idle();
  input->wheel(CPoint(10, 10), 1.f);
  EXPECT_NEAR(knob->getValue(), 0.6f, 1e-6);
  polls->step(CPoint(10, 10), 0, kModShift);
  frame->pumpEvents();
  input->wheel(CPoint(10, 10), -1.f, kModShift);
  // The default increment is 0.1, so with Shift a notch takes 0.01 off 0.6.
  EXPECT_NEAR(knob->getValue(), 0.59f, 1e-6);
}

}  // namespace
}  // namespace qrv::gui::test3
