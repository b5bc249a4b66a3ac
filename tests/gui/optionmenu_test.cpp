/*
 * Opens an option menu's popup by a click and checks its column layout, its ways of closing and
 * what the menu reports. The fixture swaps the standard small frame for a wide, low one, in which
 * a single column of all entries would not fit. Each test opens the popup itself and may use the
 * pointer until a choice, a cancel or the frame's close takes the popup away.
 */
#include <gtest/gtest.h>

#include "platform/gui/gen4/optionmenupopup.h"
#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

// The preset panel's case: 61 entries in columns of 16, in a frame 171 high.
class OptionMenu : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The base fixture's frame is 200 by 100. The scripted input has to be made anew as well,
    // since the old one is bound to the closed frame's platform frame.
    frame->close();
    frame = new CFrame(CRect(0, 0, 875, 171), nullptr, &editor);
    input = std::make_unique<ScriptedInput>(frame->platformFrame());
    menu = add(new COptionMenu(CRect(322, 157, 335, 169), &listener, 83, nullptr, nullptr,
                               kPopupStyle | kCheckStyle | kNoTextStyle | kNoDrawStyle));
    for (int i = 0; i < 61; ++i) menu->addEntry(("Preset " + std::to_string(i)).c_str());
    menu->setNbItemsPerColumn(16);
    menu->setCurrent(5);
  }
  // Clicks inside the menu's rectangle. The result is null if nothing popped up, so callers assert
  // on it before use.
  qrv::gui::OptionMenuPopup* open() {
    input->click({325, 160});
    return menu->getPopup();
  }
  COptionMenu* menu = nullptr;
};

TEST_F(OptionMenu, PopsUpItsEntriesInColumnsInsideTheFrame) {
  auto* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(frame->getModalView(), popup);
  // 61 entries at 16 per column fill three columns and leave 13 for the fourth.
  EXPECT_EQ(popup->getColumns(), 4);
  EXPECT_EQ(popup->getRows(), 16);
  CRect list = popup->getListRect();
  CRect inside = list;
  // Intersecting with the frame leaves the list unchanged just when it lies wholly inside.
  inside.bound(frame->getViewSize());
  EXPECT_EQ(inside, list);
  // Entry 17 is the second of the second column.
  const CRect e16 = popup->entryRect(16);
  const CRect e17 = popup->entryRect(17);
  EXPECT_GT(e16.left, popup->entryRect(15).left);
  EXPECT_EQ(e17.left, e16.left);
  EXPECT_EQ(e17.top, e16.bottom);
  EXPECT_EQ(popup->entryAt(e17.getCenter()), 17);
}

TEST_F(OptionMenu, PickingAnEntrySetsTheValueReportsAndCloses) {
  auto* popup = open();
  ASSERT_NE(popup, nullptr);
  // Taken before the click, because the click closes the popup and the pointer must not be used
  // after that.
  const CPoint at = popup->entryRect(17).getCenter();
  input->move(at);
  EXPECT_EQ(popup->getHighlight(), 17);
  input->click(at);
  EXPECT_EQ(menu->getPopup(), nullptr);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(menu->getValue(), 17.f);
  EXPECT_EQ(menu->getCurrentIndex(), 17);
  EXPECT_EQ(menu->getLastResult(), 17);
  // The reported value is the entry's index itself, not a fraction of the range.
  EXPECT_EQ(log, (Log{"begin 83", "host begin 83", changed(83, 17), "host end 83", "end 83"}));
}

TEST_F(OptionMenu, AClickOutsideTheListOrEscapeChoosesNothing) {
  ASSERT_NE(open(), nullptr);
  input->click({5, 5});
  EXPECT_EQ(menu->getPopup(), nullptr);
  ASSERT_NE(open(), nullptr);
  input->key(0, kKeyEscape);
  EXPECT_EQ(menu->getPopup(), nullptr);
  EXPECT_EQ(menu->getValue(), 5.f);
  // Cancelling leaves no trace at all, not even an empty begin and end pair.
  EXPECT_TRUE(log.empty());
}

TEST_F(OptionMenu, TheCurrentEntryCarriesTheCheckMark) {
  auto* popup = open();
  ASSERT_NE(popup, nullptr);
  idle();
  // Counts the pixels in the square at the row's left end, as wide as the row is high, that differ
  // from a reference pixel in its top row. A row without a mark is one flat colour there and gives
  // 0.
  auto inkInTickSquare = [&](long index) {
    const CRect r = popup->entryRect(index);
    int n = 0;
    for (int y = static_cast<int>(r.top); y < r.bottom; ++y) {
      for (int x = static_cast<int>(r.left); x < r.left + r.getHeight(); ++x) {
        n += pixel(x, y) != pixel(static_cast<int>(r.left) + 1, static_cast<int>(r.top));
      }
    }
    return n;
  };
  EXPECT_GT(inkInTickSquare(5), 3);
  EXPECT_EQ(inkInTickSquare(6), 0);
}

TEST_F(OptionMenu, RenamedEntriesAndTheCurrentEntry) {
  menu->getCurrent()->setTitle("Renamed");
  EXPECT_STREQ(menu->getEntry(5)->getTitle(), "Renamed");
  // A value beyond the end is clamped to the last entry, 60, whereas setCurrent refuses an index
  // out of range.
  menu->setValue(99);
  EXPECT_EQ(menu->getCurrentIndex(), 60);
  EXPECT_FALSE(menu->setCurrent(61));
}

TEST_F(OptionMenu, FrameClosedWhileThePopupIsUpReleasesBoth) {
  ASSERT_NE(open(), nullptr);
  frame->close();
  // Also keeps TearDown from closing the frame a second time.
  frame = nullptr;  // LeakSanitizer checks the rest
}

}  // namespace
}  // namespace qrv::gui::test
