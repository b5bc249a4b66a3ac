/*
 * Checks that timers fire when the run loop is asked to fire the due ones, directly or through an
 * editor's idle call. A fake clock stands in for real time, so each test sets or advances it and
 * then runs the loop by hand. The loop is shared by all these tests, so a timer left running in
 * one would be seen by the next.
 */
#include "platform/gui/runloop.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/clock.h"
#include "platform/gui/gen4/aeffguieditor.h"
#include "platform/gui/gen4/cvstguitimer.h"

namespace qrv::gui {
namespace {

TEST(RunLoop, RepeatingTimerFiresOnceItsIntervalHasPassed) {
  FakeClock clock(1000);
  int calls = 0;
  RepeatingTimer timer([&] { ++calls; }, 100);
  timer.start();
  struct Step {
    std::uint64_t at;
    int calls;
  };
  // Not before 1100; once per firing however late; the next interval counts from the call.
  const Step steps[] = {{1099, 0}, {1100, 1}, {1150, 1}, {1199, 1},
                        {1200, 2}, {1500, 3}, {1599, 3}};
  for (const Step& s : steps) {
    clock.set(s.at);
    RunLoop::current().fireDueTimers();
    EXPECT_EQ(calls, s.calls) << "at " << s.at;
  }
  timer.stop();
  clock.advance(1000);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(calls, 3);
}

TEST(RunLoop, TimerDestroyedRightAfterStartNeverFires) {
  FakeClock clock;
  int calls = 0;
  {
    RepeatingTimer timer([&] { ++calls; }, 10);
    timer.start();
  }
  clock.advance(100);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(RunLoop::current().runningTimers(), 0u);
}

TEST(RunLoop, CallbackMayStopAndDeleteOtherTimers) {
  FakeClock clock;
  int second = 0;
  auto other = std::make_unique<RepeatingTimer>([&] { ++second; }, 10);
  // Both timers are due in the same pass and this one was started first. Its callback destroys the
  // other while the loop is at work, so the loop must not call a timer it had merely noted as due.
  RepeatingTimer first([&] { other.reset(); }, 10);
  first.start();
  other->start();
  clock.advance(10);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(second, 0);
  first.stop();
}

TEST(VstguiTimer, FiresFromTheEditorIdle) {
  FakeClock clock;
  int calls = 0;
  // The last argument starts the timer at once; there is no call to start here.
  auto* timer = new CVSTGUITimer([&](CVSTGUITimer*) { ++calls; }, 33, true);
  AEffGUIEditor editor(nullptr);
  clock.advance(32);
  editor.idle();
  EXPECT_EQ(calls, 0);
  clock.advance(1);
  editor.idle();
  EXPECT_EQ(calls, 1);
  timer->forget();
  clock.advance(100);
  editor.idle();
  EXPECT_EQ(calls, 1);
}

TEST(VstguiTimer, NotifiesItsTargetAndMayBeReleasedFromTheCall) {
  struct Target : CBaseObject {
    CMessageResult notify(CBaseObject* sender, const char* message) override {
      ++calls;
      EXPECT_STREQ(message, CVSTGUITimer::kMsgTimer);
      // Drops the last reference in the middle of the timer's own call. The timer must outlive the
      // call and not fire again, and the test's pointer is dead from here on.
      static_cast<CVSTGUITimer*>(sender)->forget();
      return kMessageNotified;
    }
    int calls = 0;
  };
  FakeClock clock;
  Target target;
  auto* timer = new CVSTGUITimer(&target, 50);
  timer->start();
  clock.advance(50);
  RunLoop::current().fireDueTimers();
  clock.advance(50);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(target.calls, 1);
}

}  // namespace
}  // namespace qrv::gui
