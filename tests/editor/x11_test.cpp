// The built plug-in's editor in a real X11 window: loaded from its .so, opened as the only child
// of a window of the test's own, clicked through the X server, closed again; and qrvhost's
// drawing of it. Uses DISPLAY when set, else an Xvfb started here; skipped when neither exists.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/harness.h"
#include "host/xserver.h"
#include "host/xwindows.h"
#include "tests/editor/support.h"

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace qrv::editor::test {
namespace {

namespace fs = std::filesystem;
using host::Plugin;
using host::TestHost;

host::PrivateXServer* gServer = nullptr;
int gErrors = 0;

int countError(Display*, XErrorEvent*) {
  ++gErrors;
  return 0;
}

class PluginWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    gServer = new host::PrivateXServer;
    if (!gServer->display().empty()) setenv("DISPLAY", gServer->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete gServer;
    gServer = nullptr;
  }
  void SetUp() override {
    x = XOpenDisplay(nullptr);
    if (!x) GTEST_SKIP() << "no X server (neither DISPLAY nor Xvfb)";
    XSetErrorHandler(countError);
    gErrors = 0;
    home = std::make_unique<TempHome>();
    std::string error;
    plugin = Plugin::fromLibrary(QRV_PLUGIN_PATH, host, &error);
    ASSERT_NE(plugin, nullptr) << error;
    plugin->open();
    plugin->setSampleRate(44100.f);
    plugin->setBlockSize(512);
    plugin->resume();
  }
  void TearDown() override {
    plugin.reset();
    home.reset();
    if (x) XCloseDisplay(x);
  }

  Window makeParent() { return host::createParentWindow(x, 875, 171); }
  std::vector<Window> children(Window parent) { return host::childWindows(x, parent); }
  void sendButton(Window w, int type, int px, int py, unsigned state) {
    host::sendButton(x, w, type, Button1, px, py, 1000, state);
  }
  // Idles the editor until `done` holds: events from another connection take a moment.
  bool idleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      plugin->idleEditor();
      if (!done()) usleep(2000);
    }
    return done();
  }
  std::vector<host::HostEvent> edits() const {
    std::vector<host::HostEvent> out;
    for (const host::HostEvent& e : host.events())
      if (e.kind != host::HostEvent::Kind::UpdateDisplay) out.push_back(e);
    return out;
  }

  Display* x = nullptr;
  std::unique_ptr<TempHome> home;
  TestHost host;
  std::unique_ptr<Plugin> plugin;
};

TEST_F(PluginWindow, OpensAsTheOnlyChildReactsToAClickAndClosesLeavingNoChild) {
  const std::optional<ERect> before = plugin->editorRect();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->right - before->left, 875);
  EXPECT_EQ(before->bottom - before->top, 171);

  const Window parent = makeParent();
  ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
  std::vector<Window> kids = children(parent);
  ASSERT_EQ(kids.size(), 1u);
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(x, kids[0], &a));
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.width, 875);
  EXPECT_EQ(a.height, 171);
  EXPECT_EQ(a.map_state, IsViewable);
  const std::optional<ERect> after = plugin->editorRect();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->right - after->left, 875);
  for (int i = 0; i < 3; ++i) plugin->idleEditor();

  // The bypass button, pressed and released through the server.
  const float bypass = plugin->getParameter(kMainBypass);
  const float expected = bypass < 0.5f ? 0.75f : 0.25f;
  host.clearEvents();
  sendButton(kids[0], ButtonPress, 835, 55, 0);
  sendButton(kids[0], ButtonRelease, 835, 55, Button1Mask);
  XSync(x, False);
  ASSERT_TRUE(idleUntil([&] { return plugin->getParameter(kMainBypass) == expected; }));
  EXPECT_EQ(edits(), within(kMainBypass, {automated(kMainBypass, expected)}));

  plugin->closeEditor();
  EXPECT_TRUE(children(parent).empty());
  plugin->idleEditor();  // idle and close without an open editor are harmless
  plugin->closeEditor();
  // Opened again in the same parent: again exactly one child.
  ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
  EXPECT_EQ(children(parent).size(), 1u);
  plugin->closeEditor();
  EXPECT_TRUE(children(parent).empty());
  XDestroyWindow(x, parent);
  XSync(x, False);
  EXPECT_EQ(gErrors, 0);
}

// Without a window to show it in the editor answers 0 and builds nothing: no parent, a parent
// that no longer exists, no X server. Afterwards it opens as usual.
TEST_F(PluginWindow, RefusesToOpenWithoutAWindowToShowItIn) {
  const Window gone = makeParent();
  XDestroyWindow(x, gone);
  XSync(x, False);
  const Window parent = makeParent();
  const std::string display = std::getenv("DISPLAY");
  struct Case {
    const char* what;
    std::uintptr_t parent;
    const char* display;
  };
  const Case cases[] = {
      {"no parent window", 0, nullptr},
      {"a window id that does not exist", static_cast<std::uintptr_t>(gone), nullptr},
      {"no reachable X server", static_cast<std::uintptr_t>(parent), ":997"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.display) setenv("DISPLAY", c.display, 1);
    EXPECT_EQ(plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(c.parent)), 0);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(children(parent).empty());
    plugin->idleEditor();
    plugin->closeEditor();
  }
  ASSERT_TRUE(plugin->openEditor(static_cast<std::uintptr_t>(parent)));
  EXPECT_EQ(children(parent).size(), 1u);
  plugin->closeEditor();
  XDestroyWindow(x, parent);
  XSync(x, False);
  EXPECT_EQ(gErrors, 0);
}

// qrvhost's drawing of the editor is what the editor itself draws, pixel for pixel.
TEST_F(PluginWindow, QrvhostDrawsTheEditorAsItIsAfterSetUp) {
  const fs::path png =
      fs::temp_directory_path() / ("qrv-editor-" + std::to_string(getpid()) + ".png");
  const std::string command = std::string(QRVHOST_PATH) + " info " + QRV_PLUGIN_PATH +
                              " --param 'Main Mix=0.25' --editor-png " + png.string() +
                              " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
  fs::remove(png);
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(shot), 875);
  ASSERT_EQ(cairo_image_surface_get_height(shot), 171);

  // The same state in this process, drawn offscreen, the pointer away from the panel.
  plugin.reset();
  gui::FakeClock clock;
  TempHome here;
  TestHost local;
  std::unique_ptr<QRV> effect;
  {
    TestHost::Scope scope(local);
    effect = std::make_unique<QRV>(TestHost::callback());
  }
  local.attach(effect->getAeffect());
  effect->setParameter(kMainMix, 0.25f);
  auto* editor = dynamic_cast<Editor*>(effect->getEditor());
  ASSERT_NE(editor, nullptr);
  editor->open(nullptr);
  gui::PlatformFrame& frame = editor->getFrame()->platformFrame();
  gui::ScriptedInput(frame).move(CPoint(5000, 5000));
  editor->idle();
  editor->idle();

  cairo_surface_flush(shot);
  const unsigned char* data = cairo_image_surface_get_data(shot);
  const int stride = cairo_image_surface_get_stride(shot);
  int differing = 0;
  for (int py = 0; py < 171; ++py) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + py * stride);
    for (int px = 0; px < 875; ++px)
      if ((row[px] & 0xffffff) != (frame.pixel(px, py) & 0xffffff)) ++differing;
  }
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(shot);
  editor->close();
  local.detach(effect->getAeffect());
}

// qrvhost draws other plug-ins' editors too: the window is the plug-in's own size and shows a
// picture, not an empty window.
TEST_F(PluginWindow, QrvhostDrawsAnotherMakersEditor) {
  std::string other;
  for (const char* p :
       {"/usr/lib/vst/ZamDelay-vst.so", "/usr/lib/lxvst/DragonflyRoomReverb-vst.so"})
    if (fs::exists(p)) other = p;
  if (other.empty()) GTEST_SKIP() << "no third-party plug-in installed";
  TestHost otherHost;
  host::LoadChecks checks;
  checks.requireObject = false;
  auto probe = Plugin::fromLibrary(other, otherHost, nullptr, checks);
  ASSERT_NE(probe, nullptr);
  probe->open();
  const std::optional<ERect> r = probe->editorRect();
  ASSERT_TRUE(r);
  probe.reset();

  const fs::path png =
      fs::temp_directory_path() / ("qrv-other-" + std::to_string(getpid()) + ".png");
  // What another maker's editor leaks (its GL and font libraries, unloaded by then) and the
  // races the sanitizer sees between its GL driver's threads are not ours to check.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0 " +
                              std::string(QRVHOST_PATH) + " info " + other + " --editor-png " +
                              png.string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
  fs::remove(png);
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(shot);
  const int h = cairo_image_surface_get_height(shot);
  EXPECT_EQ(w, r->right - r->left);
  EXPECT_EQ(h, r->bottom - r->top);
  const unsigned char* data = cairo_image_surface_get_data(shot);
  std::set<std::uint32_t> colours;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      colours.insert(reinterpret_cast<const std::uint32_t*>(
                         data + py * cairo_image_surface_get_stride(shot))[px] &
                     0xffffff);
  EXPECT_GT(colours.size(), 50u);
  cairo_surface_destroy(shot);
}

}  // namespace
}  // namespace qrv::editor::test
