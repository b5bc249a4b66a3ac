/*
 * Checks two steps of the input path without a window: counting presses into multiple clicks, and
 * turning scripted actions into input events. The scripted input delivers straight into a sink
 * that stores the events, so each test acts first and then reads the stored events by index.
 */
#include "platform/gui/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/scriptedinput.h"

namespace qrv::gui {
namespace {

TEST(ClickCounter, CountsClicksCloseInTimeAndPlace) {
  struct Press {
    unsigned button;
    CPoint where;
    std::uint64_t time;
    int count;
  };
  // Time and distance are measured from the previous press, not from the first: the press at 1700
  // is 700 ms after the first but exactly 400 after the second, and still counts. Both limits are
  // inclusive, as the last row shows with 400 ms and 4 px.
  const Press presses[] = {
      {kMouseLeft, {10, 10}, 1000, 1},  {kMouseLeft, {12, 13}, 1300, 2},  // within 400 ms, 4 px
      {kMouseLeft, {14, 13}, 1700, 3},                                    // a triple click
      {kMouseLeft, {14, 13}, 2101, 1},                                    // 401 ms later
      {kMouseLeft, {19, 13}, 2200, 1},                                    // 5 px away
      {kMouseRight, {19, 13}, 2300, 1},                                   // another button
      {kMouseRight, {19, 17}, 2700, 2},
  };
  ClickCounter counter;
  for (const Press& p : presses) {
    EXPECT_EQ(counter.press(p.button, p.where, p.time), p.count) << "at " << p.time;
  }
}

struct Recorder : InputSink {
  void deliver(const InputEvent& e) override { events.push_back(e); }
  std::vector<InputEvent> events;
};

TEST(ScriptedInput, TypedTextBecomesOneKeyPerCharacter) {
  Recorder r;
  ScriptedInput in(r);
  // Seven UTF-8 bytes (1 + 1 + 2 + 3) have to come out as four events.
  in.type("a \xc3\xa9\xe2\x82\xac");  // a, space, e acute, euro sign
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].character, 'a');
  EXPECT_EQ(r.events[1].virtualKey, kKeySpace);
  EXPECT_EQ(r.events[2].character, 0xe9);
  EXPECT_EQ(r.events[3].character, 0x20ac);
}

TEST(ScriptedInput, HeldButtonsGoWithMovesAndReleases) {
  Recorder r;
  ScriptedInput in(r);
  in.press({1, 1}, kMouseLeft);
  in.press({1, 1}, kMouseRight);
  in.move({5, 5}, kModShift);
  // Names no button, yet it ends both presses: the move after it carries none.
  in.release({5, 5});
  in.move({6, 6});
  ASSERT_EQ(r.events.size(), 5u);
  EXPECT_EQ(r.events[1].buttons, kMouseLeft | kMouseRight);
  EXPECT_EQ(r.events[2].buttons, kMouseLeft | kMouseRight);
  EXPECT_EQ(r.events[2].modifiers, kModShift);
  EXPECT_EQ(r.events[3].type, InputEvent::Type::release);
  EXPECT_EQ(r.events[4].buttons, 0u);
}

}  // namespace
}  // namespace qrv::gui
