// The built 32-bit plug-in's editor in a real X11 window: loaded from qrv27_i386.so, opened as
// the only child of a window of the test's own, a knob dragged with the server's pointer while
// the button is held, the rocker clicked, closed leaving no child, opened and closed a hundred
// times. Uses DISPLAY when set, else an Xvfb started here; skipped when neither exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "effect/params.h"
#include "host/harness.h"
#include "host/xserver.h"
#include "host/xwindows.h"
#include "tests/common/temphome.h"
#include "tests/common/testdisplay.h"
#include "util/fontconfigleaks.h"

// Last: Xlib's macros clash with names in the headers above.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace qrv::editor::test3 {
namespace {

using host::HostEvent;
using host::Plugin;
using host::TestHost;

class Plugin32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    x = qrv::test::openTestDisplay();
    if (!x) GTEST_SKIP() << "no X server (neither DISPLAY nor Xvfb)";
    std::string error;
    plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host, &error);
    ASSERT_NE(plugin, nullptr) << error;
    parent = host::createParentWindow(x, 875, 171);
    plugin->open();
    plugin->setBlockSize(512);
    plugin->setSampleRate(44100.f);
    plugin->resume();
  }
  void TearDown() override {
    if (!x) return;
    plugin.reset();
    XDestroyWindow(x, parent);
    XCloseDisplay(x);
  }
  Window child() {
    const std::vector<Window> kids = host::childWindows(x, parent);
    return kids.size() == 1 ? kids[0] : 0;
  }
  bool idleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      plugin->idleEditor();
      if (!done()) usleep(2000);
    }
    return done();
  }

  qrv::test::TempHome home{"qrv-editor32-x11"};
  Display* x = nullptr;
  TestHost host;
  std::unique_ptr<Plugin> plugin;
  Window parent = 0;
};

TEST_F(Plugin32Window, AKnobDraggedWithTheServersPointerIsAutomatedInsideItsBracket) {
  ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
  const Window w = child();
  ASSERT_NE(w, 0u);
  for (int i = 0; i < 3; ++i) plugin->idleEditor();
  const float before = plugin->getParameter(kMainIn);
  host.clearEvents();
  // The input knob sits at (672, 29); its centre is about 20 pixels in.
  const int cx = 692;
  const int cy = 49;
  XWarpPointer(x, 0, w, 0, 0, 0, 0, cx, cy);
  host::sendButton(x, w, ButtonPress, Button1, cx, cy, 1000, 0);
  XSync(x, False);
  // While the editor's loop holds the button, another connection moves the pointer up and lets
  // go; the loop reads the pointer from the server at every turn.
  std::thread hand([] {
    Display* y = XOpenDisplay(nullptr);
    usleep(50000);
    for (int i = 1; i <= 20; ++i) {
      XWarpPointer(y, 0, 0, 0, 0, 0, 0, 0, -1);
      XSync(y, False);
      usleep(5000);
    }
    XCloseDisplay(y);
  });
  std::atomic<bool> released{false};
  std::thread letGo([&] {
    hand.join();
    Display* y = XOpenDisplay(nullptr);
    host::sendButton(y, w, ButtonRelease, Button1, cx, cy - 20, 2000, Button1Mask);
    XSync(y, False);
    XCloseDisplay(y);
    released = true;
  });
  ASSERT_TRUE(idleUntil([&] { return released.load() && plugin->getParameter(kMainIn) > before; }));
  plugin->idleEditor();
  letGo.join();
  std::vector<HostEvent> own;
  for (const HostEvent& e : host.events())
    if (e.index == kMainIn && e.kind != HostEvent::Kind::UpdateDisplay) own.push_back(e);
  ASSERT_GE(own.size(), 3u);
  EXPECT_EQ(own.front().kind, HostEvent::Kind::BeginEdit);
  EXPECT_EQ(own.back().kind, HostEvent::Kind::EndEdit);
  EXPECT_GT(plugin->getParameter(kMainIn), before);
  plugin->closeEditor();
  EXPECT_EQ(host::childWindows(x, parent).size(), 0u);
}

TEST_F(Plugin32Window, AClickOnTheRockerSelectsTheNextPreset) {
  ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
  const Window w = child();
  ASSERT_NE(w, 0u);
  for (int i = 0; i < 3; ++i) plugin->idleEditor();
  char name[64] = {};
  plugin->dispatch(effGetProgramName, 0, 0, name);
  const std::string first = name;
  XWarpPointer(x, 0, w, 0, 0, 0, 0, 275, 163);
  host::sendButton(x, w, ButtonPress, Button1, 275, 163, 1000, 0);
  host::sendButton(x, w, ButtonRelease, Button1, 275, 163, 1100, Button1Mask);
  XSync(x, False);
  ASSERT_TRUE(idleUntil([&] {
    char now[64] = {};
    plugin->dispatch(effGetProgramName, 0, 0, now);
    return first != now;
  }));
  plugin->closeEditor();
  EXPECT_EQ(host::childWindows(x, parent).size(), 0u);
}

TEST_F(Plugin32Window, AHundredOpeningsAndClosingsLeaveNoChild) {
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
    ASSERT_EQ(host::childWindows(x, parent).size(), 1u) << i;
    plugin->idleEditor();
    plugin->closeEditor();
    ASSERT_EQ(host::childWindows(x, parent).size(), 0u) << i;
  }
}

}  // namespace
}  // namespace qrv::editor::test3
