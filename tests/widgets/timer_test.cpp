/*
 * Runs the editor's idle timer on a fake clock, so the tests set the time themselves. Each step
 * moves the clock, has the run loop fire what is due and then counts the idle() calls that reached
 * the editor.
 */
#include <gtest/gtest.h>

#include "editor/widgets/qrvtimer.h"
#include "editor/widgets/qrvtimerlistener.h"
#include "platform/gui/clock.h"
#include "platform/gui/runloop.h"

namespace qrv::widgets::test {
namespace {

using gui::FakeClock;
using gui::RunLoop;

struct CountingEditor : AEffGUIEditor {
  CountingEditor() : AEffGUIEditor(nullptr) {}
  void idle() override { ++idles; }
  int idles = 0;
};

TEST(IdleTimer, CallsTheEditorsIdleThirtyTimesASecond) {
  FakeClock clock;
  CountingEditor editor;
  void* timer = createTimer(&editor);
  ASSERT_NE(timer, nullptr);
  // One millisecond short of the 33 ms period, so the first call may come only after the next
  // advance.
  clock.advance(32);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(editor.idles, 0);
  clock.advance(1);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(editor.idles, 1);
  // The rest of the second, fired every millisecond.
  for (int ms = 34; ms <= 1000; ++ms) {
    clock.advance(1);
    RunLoop::current().fireDueTimers();
  }
  // A period of 33 ms fits 30 times into 1000 ms, with the last call at 990.
  EXPECT_EQ(editor.idles, 30);
  destroyTimer(timer);
}

TEST(IdleTimer, IsDrivenByAnotherEditorsIdleCall) {
  FakeClock clock;
  CountingEditor idled;
  AEffGUIEditor host(nullptr);  // its idle fires the run loop's due timers
  void* timer = createTimer(&idled);
  clock.advance(33);
  host.idle();
  EXPECT_EQ(idled.idles, 1);
  destroyTimer(timer);
}

TEST(IdleTimer, DestroyedRightAfterCreationItNeverCalls) {
  FakeClock clock;
  CountingEditor editor;
  const std::size_t before = RunLoop::current().runningTimers();
  destroyTimer(createTimer(&editor));
  // Compared with the earlier count, not with zero, so timers that others left running do not
  // matter.
  EXPECT_EQ(RunLoop::current().runningTimers(), before);
  clock.advance(1000);
  RunLoop::current().fireDueTimers();
  EXPECT_EQ(editor.idles, 0);
  destroyTimer(nullptr);
}

TEST(IdleTimer, ADetachedListenerCallsNothing) {
  CountingEditor editor;
  auto* listener = (new QRV_TQ5N_TimerListener)->setEditor(&editor);
  EXPECT_EQ(listener->notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
  EXPECT_EQ(listener->notify(nullptr, "something else"), kMessageUnknown);
  EXPECT_EQ(editor.idles, 1);
  // Detaching must silence both ways in, the direct timerProc() and the notification.
  listener->setEditor(nullptr);
  listener->timerProc(nullptr);
  listener->notify(nullptr, CVSTGUITimer::kMsgTimer);
  EXPECT_EQ(editor.idles, 1);
  listener->forget();
}

}  // namespace
}  // namespace qrv::widgets::test
