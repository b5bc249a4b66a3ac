// The polling model against a real X server (Xvfb started by the test, or the one in DISPLAY):
// a press starts a control's loop at the idle call, the release ends it, and a window that
// goes away during the loop ends it too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "host/xserver.h"
#include "host/xwindows.h"
#include "tests/common/testdisplay.h"
#include "tests/gui3/support.h"

// Last: Xlib's macros clash with names in the headers above.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace qrv::gui::test3 {
namespace {

class X11Polling : public ::testing::Test {
 protected:
  void SetUp() override {
    x = qrv::test::openTestDisplay();
    if (!x) GTEST_SKIP() << "no X server (neither Xvfb nor DISPLAY)";
    parent = qrv::host::createParentWindow(x, 400, 200);
    effect = new HostedEffect(log);
    editor = new TestEditor(effect);
    editor->open(reinterpret_cast<void*>(parent));
    ASSERT_TRUE(editor->f()->platformFrame().hasWindow());
    kick = new CKickButton(CRect(10, 10, 30, 30), &listener, 5, 20, nullptr, CPoint());
    editor->f()->addView(kick);
  }
  void TearDown() override {
    if (!x) return;
    editor->close();
    delete effect;
    XDestroyWindow(x, parent);
    XCloseDisplay(x);
  }
  // A press or release on the button, with the real pointer put there first (a sent event
  // does not move it).
  void send(int type, Time time, unsigned state = 0) {
    const Window w = editor->f()->platformFrame().windowId();
    XWarpPointer(x, 0, w, 0, 0, 0, 0, 15, 15);
    qrv::host::sendButton(x, w, type, Button1, 15, 15, time, state);
    XSync(x, False);
  }
  bool idleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      editor->idle();
      if (!done()) usleep(2000);
    }
    return done();
  }

  Display* x = nullptr;
  Window parent = 0;
  Log log;
  RecordingListener listener{log};
  HostedEffect* effect = nullptr;
  TestEditor* editor = nullptr;
  CKickButton* kick = nullptr;
};

TEST_F(X11Polling, TheReleaseEndsTheLoop) {
  send(ButtonPress, 1000);
  send(ButtonRelease, 1100, Button1Mask);
  EXPECT_TRUE(idleUntil([&] { return log.size() >= 4; }));
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), "host end 5"}));
  EXPECT_GE(effect->hostIdles, 1);
}

TEST_F(X11Polling, AWindowDestroyedDuringTheLoopEndsIt) {
  effect->onHostIdle = [&] {
    if (parent) {
      XDestroyWindow(x, parent);  // the host closes its window while the button is held
      XSync(x, False);
      parent = 0;
    }
  };
  send(ButtonPress, 1000);
  EXPECT_TRUE(idleUntil([&] { return log.size() >= 4; }));
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), "host end 5"}));
  parent = qrv::host::createParentWindow(x, 10, 10);  // for TearDown
}

TEST(X11PollingLostServer, AConnectionThatBreaksDuringTheLoopEndsItAndSparesTheHost) {
  auto* own = new qrv::host::PrivateXServer(400, 200);
  if (own->display().empty()) {
    delete own;
    GTEST_SKIP() << "no Xvfb";
  }
  Display* y = XOpenDisplay(own->display().c_str());
  ASSERT_NE(y, nullptr);
  const Window parent = qrv::host::createParentWindow(y, 400, 200);
  const char* before = getenv("DISPLAY");
  const std::string saved = before ? before : "";
  setenv("DISPLAY", own->display().c_str(), 1);
  Log log;
  RecordingListener listener(log);
  auto* effect = new HostedEffect(log);
  auto* editor = new TestEditor(effect);
  editor->open(reinterpret_cast<void*>(parent));
  if (before) setenv("DISPLAY", saved.c_str(), 1);
  ASSERT_TRUE(editor->f()->platformFrame().hasWindow());
  editor->f()->addView(new CKickButton(CRect(10, 10, 30, 30), &listener, 5, 20, nullptr, CPoint()));
  effect->onHostIdle = [&] {
    delete own;  // the server goes away while the button is held
    own = nullptr;
  };
  const Window w = editor->f()->platformFrame().windowId();
  XWarpPointer(y, 0, w, 0, 0, 0, 0, 15, 15);
  qrv::host::sendButton(y, w, ButtonPress, Button1, 15, 15, 1000, 0);
  XSync(y, False);
  for (int i = 0; i < 500 && log.size() < 4; ++i) {
    editor->idle();
    usleep(2000);
  }
  EXPECT_EQ(log, (Log{"host begin 5", changed(5, 1), changed(5, 0), "host end 5"}));
  editor->idle();  // a dead connection is left alone
  editor->close();
  delete effect;
  delete own;
  // y stays open: closing a connection to a server that is gone would end the test program.
  // A static root keeps it reachable, so the leak checker does not count it.
  static Display* const keptOpen = y;
  (void)keptOpen;
}

}  // namespace
}  // namespace qrv::gui::test3
