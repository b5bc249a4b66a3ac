#include "host/editorshot.h"

#include <cairo.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "host/cli.h"
#include "host/xserver.h"

// Last: Xlib's macros (None, Bool, Status) clash with names in the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace qrv::host {

namespace {

constexpr int kIdleCalls = 30;
constexpr useconds_t kIdleIntervalUs = 10000;  // about a host's idle rate

// A failed request on our connection (a plug-in that destroys windows early) is no reason to
// end the process, which is what Xlib's default handler does.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The display the editor opens on: a private Xvfb if it starts, else DISPLAY.
std::string chooseDisplay() {
  static PrivateXServer server;
  if (!server.display().empty()) {
    setenv("DISPLAY", server.display().c_str(), 1);
    return server.display();
  }
  const char* env = std::getenv("DISPLAY");
  if (env && *env) return env;
  throw UsageError("--editor-png needs Xvfb or an X display (DISPLAY)");
}

int shiftOf(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }

void writePng(XImage* image, int width, int height, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      std::uint32_t rgb = 0;
      for (int c = 0; c < 3; ++c) {
        const unsigned long m = masks[c];
        const unsigned long v = m ? (p & m) >> shiftOf(m) : 0;
        const unsigned long max = m ? m >> shiftOf(m) : 1;
        rgb = (rgb << 8) | static_cast<std::uint32_t>(v * 255 / max);
      }
      row[x] = rgb;
    }
  }
  cairo_surface_mark_dirty(s);
  const cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (status != CAIRO_STATUS_SUCCESS) throw UsageError(path + ": cannot be written");
}

}  // namespace

void writeEditorPng(Plugin& plugin, const std::string& path) {
  if (!(plugin.flags() & effFlagsHasEditor)) throw UsageError("the plug-in has no editor");
  const std::string name = chooseDisplay();
  std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(name.c_str()), XCloseDisplay);
  if (!x) throw UsageError("cannot open the X display " + name);
  XSetErrorHandler(ignoreError);

  const auto size = [&](int& w, int& h) {
    const std::optional<ERect> r = plugin.editorRect();
    if (!r || r->right - r->left <= 0 || r->bottom - r->top <= 0) return false;
    w = r->right - r->left;
    h = r->bottom - r->top;
    return true;
  };
  int width = 640;
  int height = 480;
  size(width, height);
  const Window root = DefaultRootWindow(x.get());
  const Window parent = XCreateSimpleWindow(x.get(), root, 0, 0, static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), 0, 0, 0);
  XMapWindow(x.get(), parent);
  // The pointer away from the editor, so that nothing shows a hover.
  XWarpPointer(x.get(), 0, root, 0, 0, 0, 0, DisplayWidth(x.get(), 0) - 1,
               DisplayHeight(x.get(), 0) - 1);
  XSync(x.get(), False);

  plugin.openEditor(static_cast<std::uintptr_t>(parent));
  if (size(width, height)) {
    XResizeWindow(x.get(), parent, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  for (int i = 0; i < kIdleCalls; ++i) {
    plugin.idleEditor();
    XSync(x.get(), False);
    usleep(kIdleIntervalUs);
  }
  XImage* image = XGetImage(x.get(), parent, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  plugin.closeEditor();
  XDestroyWindow(x.get(), parent);
  XSync(x.get(), False);
  if (!image) throw UsageError("the editor's window could not be read");
  try {
    writePng(image, width, height, path);
  } catch (...) {
    XDestroyImage(image);
    throw;
  }
  XDestroyImage(image);
}

}  // namespace qrv::host
