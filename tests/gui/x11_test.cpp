// The X11 back end against a real X server: Xvfb started by the test (or the one in DISPLAY).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/xserver.h"
#include "host/xwindows.h"
#include "tests/gui/support.h"

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

extern char** environ;

namespace qrv::gui::test {
namespace {

// Shared by all tests of the suite, since starting a server for each would be slow.
qrv::host::PrivateXServer* gServer = nullptr;

// Plays the plug-in's part: the pointer passed to open carries the parent's window id, and the
// frame becomes a child of that window.
class Editor : public AEffGUIEditor {
 public:
  Editor() : AEffGUIEditor(nullptr) {}
  bool open(void* ptr) override {
    AEffGUIEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, 875, 171), ptr, this);
    frame->setBackgroundColor(kRedCColor);
    return true;
  }
  CFrame* f() { return frame; }
};

class X11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gServer = new qrv::host::PrivateXServer(1024, 768);
    // Must happen before the first XOpenDisplay(nullptr), which reads DISPLAY. With no private
    // server the variable stays as it was, so a server already named there is used.
    if (!gServer->display().empty()) setenv("DISPLAY", gServer->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete gServer;
    gServer = nullptr;
  }
  void SetUp() override {
    x = XOpenDisplay(nullptr);
    // Skips the test body but not TearDown, which therefore checks for null.
    if (!x) GTEST_SKIP() << "no X server (neither Xvfb nor DISPLAY)";
  }
  void TearDown() override {
    if (x) XCloseDisplay(x);
  }
  Window makeParent() { return qrv::host::createParentWindow(x, 875, 171); }
  std::vector<Window> children(Window parent) { return qrv::host::childWindows(x, parent); }
  void sendButton(Window w, int type, unsigned button, int px, int py, Time time,
                  unsigned state = 0) {
    qrv::host::sendButton(x, w, type, button, px, py, time, state);
  }
  void click(Window w, int px, int py, Time time) {
    sendButton(w, ButtonPress, Button1, px, py, time);
    // An X event's state tells which buttons were down just before it, so the release still
    // carries Button1Mask. The times are the caller's, not the wall clock's.
    sendButton(w, ButtonRelease, Button1, px, py, time + 50, Button1Mask);
    // Flushes the requests and waits until the server has handled them.
    XSync(x, False);
  }
  // Idles until `done` holds; events from another connection take a moment to arrive.
  static bool idleUntil(AEffGUIEditor& editor, const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      editor.idle();
      if (!done()) usleep(2000);
    }
    return done();
  }

  Display* x = nullptr;
};

TEST_F(X11, EditorWindowIsTheParentsOnlyChildAtTheOriginAndGoesOnClose) {
  const Window parent = makeParent();
  Editor editor;
  editor.open(reinterpret_cast<void*>(parent));
  ASSERT_TRUE(editor.f()->platformFrame().hasWindow());
  const std::vector<Window> kids = children(parent);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0], editor.f()->platformFrame().windowId());
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(x, kids[0], &a));
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.width, 875);
  EXPECT_EQ(a.height, 171);
  EXPECT_EQ(a.map_state, IsViewable);
  // Closing takes away the editor's own window; the parent belongs to the test, which destroys it
  // afterwards.
  editor.close();
  EXPECT_TRUE(children(parent).empty());
  XDestroyWindow(x, parent);
}

TEST_F(X11, ClicksAndWheelReachControlsAtTheIdleCall) {
  const Window parent = makeParent();
  Editor editor;
  editor.open(reinterpret_cast<void*>(parent));
  Log log;
  RecordingListener listener(log);
  auto* button = new COnOffButton(CRect(10, 10, 30, 20), &listener, 5, nullptr);
  auto* knob = new CAnimKnob(CRect(100, 100, 120, 120), &listener, 6, 101, 20, nullptr);
  editor.f()->addView(button);
  editor.f()->addView(knob);
  // The window exists from open on, and events are sent to it rather than to the parent.
  const Window w = editor.f()->platformFrame().windowId();
  click(w, 15, 15, 1000);
  EXPECT_TRUE(idleUntil(editor, [&] { return button->getValue() == 1.f; }));
  // X reports a wheel notch as a press of button 4 or 5, so the press alone is enough.
  sendButton(w, ButtonPress, Button4, 110, 110, 3000);  // wheel up
  XSync(x, False);
  EXPECT_TRUE(idleUntil(editor, [&] { return knob->getValue() > 0; }));
  // The knob starts at 0 and no increment was set, so one notch adds the default 0.1.
  EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
  editor.close();
  XDestroyWindow(x, parent);
}

// The view stores the button state of each press, so the double-click flag can be checked press by
// press.
TEST_F(X11, RepeatedPressesCloseInTimeAndPlaceAreDoubleClicks) {
  class Probe : public CView {
   public:
    using CView::CView;
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& b) override {
      presses.push_back(b);
      return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    std::vector<CButtonState> presses;
  };
  const Window parent = makeParent();
  Editor editor;
  editor.open(reinterpret_cast<void*>(parent));
  auto* probe = new Probe(CRect(0, 0, 200, 100));
  editor.f()->addView(probe);
  const Window w = editor.f()->platformFrame().windowId();
  // The second press comes 200 ms later and at most 2 px away. The third is close in place but 9.8
  // s later, the fourth 100 ms later but 39 px away. All this is judged by the times in the
  // events, so a slow machine does not change the result.
  click(w, 50, 50, 10000);
  click(w, 51, 52, 10200);  // second click of a double click
  click(w, 51, 52, 20000);  // much later: a single click
  click(w, 90, 52, 20100);  // too far away
  ASSERT_TRUE(idleUntil(editor, [&] { return probe->presses.size() == 4; }));
  EXPECT_EQ(probe->presses,
            (std::vector<CButtonState>{kLButton, kLButton | kDoubleClick, kLButton, kLButton}));
  editor.close();
  XDestroyWindow(x, parent);
}

TEST_F(X11, DrawingReachesTheWindowAndThePointerIsReadFromTheServer) {
  const Window parent = makeParent();
  Editor editor;
  editor.open(reinterpret_cast<void*>(parent));
  const Window w = editor.f()->platformFrame().windowId();
  // Reads one pixel back from the server. A failed read counts as not red, so the wait simply
  // tries again. The comparison expects a visual with red in the third byte and nothing above it.
  auto redAt = [&](int px, int py) {
    XImage* image = XGetImage(x, w, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return p == 0xff0000;
  };
  // Points near two opposite corners show that the drawing covers the whole window.
  EXPECT_TRUE(idleUntil(editor, [&] { return redAt(5, 5) && redAt(870, 165); }));
  XWarpPointer(x, None, w, 0, 0, 0, 0, 40, 30);
  // The server must have moved the pointer before the editor asks for it. No idle call lies
  // between, so the position cannot come from a motion event handled there.
  XSync(x, False);
  CPoint where;
  ASSERT_TRUE(editor.f()->getCurrentMouseLocation(where));
  EXPECT_EQ(where, CPoint(40, 30));
  editor.close();
  XDestroyWindow(x, parent);
}

TEST_F(X11, SeveralEditorsOpenAndCloseInAnyOrder) {
  const Window p1 = makeParent();
  const Window p2 = makeParent();
  Editor a;
  Editor b;
  a.open(reinterpret_cast<void*>(p1));
  b.open(reinterpret_cast<void*>(p2));
  auto* button = new COnOffButton(CRect(10, 10, 30, 20), nullptr, 5, nullptr);
  b.f()->addView(button);
  // Closing one editor must leave whatever it shares with the other in working order, which the
  // click on the second one then proves.
  a.close();
  EXPECT_TRUE(children(p1).empty());
  EXPECT_EQ(children(p2).size(), 1u);
  click(b.f()->platformFrame().windowId(), 15, 15, 1000);
  EXPECT_TRUE(idleUntil(b, [&] { return button->getValue() == 1.f; }));
  // The same editor object can be opened again on the same parent.
  a.open(reinterpret_cast<void*>(p1));
  EXPECT_EQ(children(p1).size(), 1u);
  b.close();
  EXPECT_TRUE(children(p2).empty());
  a.close();
  EXPECT_TRUE(children(p1).empty());
  XDestroyWindow(x, p1);
  XDestroyWindow(x, p2);
}

TEST_F(X11, StaleWindowIdsDoNotAbortTheProcess) {
  // A parent that does not exist: the frame goes on without a window.
  Editor ghost;
  // Xlib's default error handler ends the process on a bad window id, so the failure has to be
  // caught during open.
  ghost.open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x3ffffe)));
  EXPECT_FALSE(ghost.f()->platformFrame().hasWindow());
  ghost.idle();
  ghost.close();
  // The host destroys its window before closing the editor.
  const Window parent = makeParent();
  Editor editor;
  editor.open(reinterpret_cast<void*>(parent));
  // Destroying a parent destroys its children too, so the editor's window is gone while the frame
  // still holds its id.
  XDestroyWindow(x, parent);
  XSync(x, False);
  // Makes the frame try to draw to the vanished window.
  editor.f()->setDirty(true);
  // X errors arrive some time after the request that caused them; several rounds give them a
  // chance to come in.
  for (int i = 0; i < 5; ++i) editor.idle();
  editor.close();
  SUCCEED();
}

}  // namespace
}  // namespace qrv::gui::test
