// The X11 back end: a child window of the host's window on a connection of its own. Events are
// read only when the editor's idle call pumps them; nothing runs on another thread.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <poll.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/gui/nativewindow.h"

// When a connection breaks inside a call, Xlib runs our exit handler, which returns so the host
// lives on, and then unlocks the display lock a second time on its way out. Only the thread
// sanitizer minds; the display is dead and never locked again.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "mutex:libX11.so\n"; }
#endif

namespace qrv::gui {
namespace {

// XSetErrorHandler is process-wide: one tolerant handler, installed once, counts the errors of
// our connections (a stale window id must not abort the host) and hands others to the handler
// that was there before. The same goes for a broken connection (XSetIOErrorHandler, whose
// default ends the process): ours is only marked dead by its exit handler.
struct ErrorTrap {
  std::mutex mutex;
  std::vector<std::pair<Display*, unsigned long>> displays;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIO = nullptr;
  std::once_flag installed;
};

ErrorTrap& trap() {
  static ErrorTrap t;
  return t;
}

int tolerantErrorHandler(Display* display, XErrorEvent* event) {
  ErrorTrap& t = trap();
  XErrorHandler previous = nullptr;
  {
    std::lock_guard lock(t.mutex);
    for (auto& [d, count] : t.displays) {
      if (d == display) {
        ++count;
        return 0;
      }
    }
    previous = t.previous;
  }
  return previous ? previous(display, event) : 0;
}

int tolerantIOErrorHandler(Display* display) {
  ErrorTrap& t = trap();
  XIOErrorHandler previous = nullptr;
  {
    std::lock_guard lock(t.mutex);
    for (const auto& entry : t.displays) {
      if (entry.first == display) return 0;
    }
    previous = t.previousIO;
  }
  return previous ? previous(display) : 0;
}

void watchDisplay(Display* display) {
  ErrorTrap& t = trap();
  std::call_once(t.installed, [&t] {
    XErrorHandler old = XSetErrorHandler(tolerantErrorHandler);
    XIOErrorHandler oldIO = XSetIOErrorHandler(tolerantIOErrorHandler);
    std::lock_guard lock(t.mutex);
    t.previous = old;
    t.previousIO = oldIO;
  });
  std::lock_guard lock(t.mutex);
  t.displays.emplace_back(display, 0);
}

void unwatchDisplay(Display* display) {
  ErrorTrap& t = trap();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.displays, [display](const auto& e) { return e.first == display; });
}

unsigned long errorCount(Display* display) {
  ErrorTrap& t = trap();
  std::lock_guard lock(t.mutex);
  for (const auto& [d, count] : t.displays) {
    if (d == display) return count;
  }
  return 0;
}

unsigned buttonsOf(unsigned state) {
  unsigned b = 0;
  if (state & Button1Mask) b |= kMouseLeft;
  if (state & Button2Mask) b |= kMouseMiddle;
  if (state & Button3Mask) b |= kMouseRight;
  return b;
}

unsigned modifiersOf(unsigned state) {
  unsigned m = 0;
  if (state & ShiftMask) m |= kModShift;
  if (state & ControlMask) m |= kModControl;
  if (state & Mod1Mask) m |= kModAlt;
  if (state & Mod4Mask) m |= kModSuper;
  return m;
}

unsigned buttonBit(unsigned xbutton) {
  switch (xbutton) {
    case Button1:
      return kMouseLeft;
    case Button2:
      return kMouseMiddle;
    case Button3:
      return kMouseRight;
    default:
      return 0;
  }
}

unsigned char virtualKeyOf(KeySym sym) {
  switch (sym) {
    case XK_BackSpace:
      return kKeyBack;
    case XK_Tab:
      return kKeyTab;
    case XK_Return:
      return kKeyReturn;
    case XK_KP_Enter:
      return kKeyEnter;
    case XK_Escape:
      return kKeyEscape;
    case XK_space:
      return kKeySpace;
    case XK_End:
      return kKeyEnd;
    case XK_Home:
      return kKeyHome;
    case XK_Left:
      return kKeyLeft;
    case XK_Up:
      return kKeyUp;
    case XK_Right:
      return kKeyRight;
    case XK_Down:
      return kKeyDown;
    case XK_Page_Up:
      return kKeyPageUp;
    case XK_Page_Down:
      return kKeyPageDown;
    case XK_Insert:
      return kKeyInsert;
    case XK_Delete:
      return kKeyDelete;
    default:
      return kKeyNone;
  }
}

std::int32_t characterOf(KeySym sym, const char* text, int length) {
  if (sym >= 0x20 && sym <= 0xff) return static_cast<std::int32_t>(sym);  // Latin-1
  if ((sym & 0xff000000UL) == 0x01000000UL) return static_cast<std::int32_t>(sym & 0xffffff);
  if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x20) {
    return static_cast<unsigned char>(text[0]);
  }
  return 0;
}

class X11Window final : public NativeWindow {
 public:
  X11Window(Display* display, Window window, Visual* visual, int width, int height)
      : display(display),
        window(window),
        xsurface(cairo_xlib_surface_create(display, window, visual, width, height)) {
    // A server that goes away must not end the host: the connection is only marked dead.
    XSetIOErrorExitHandler(display, connectionLost, this);
  }

  ~X11Window() override {
    cairo_surface_finish(xsurface);
    cairo_surface_destroy(xsurface);
    if (!dead) {
      XDestroyWindow(display, window);
      XSync(display, False);  // errors of a window the host already destroyed land in the trap
    }
    // Closed while still watched: a connection that broke meanwhile must not end the host.
    XCloseDisplay(display);
    unwatchDisplay(display);
  }

  void pump(InputSink& sink, std::vector<CRect>& exposed) override {
    while (!dead && XPending(display) > 0) {
      XEvent ev;
      XNextEvent(display, &ev);
      if (ev.xany.window != window) continue;
      switch (ev.type) {
        case Expose:
          exposed.emplace_back(ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                               ev.xexpose.y + ev.xexpose.height);
          break;
        case ButtonPress:
        case ButtonRelease:
          button(ev.xbutton, ev.type == ButtonPress, sink);
          break;
        case MotionNotify:
          motion(ev, sink);
          break;
        case KeyPress:
          key(ev.xkey, sink);
          break;
        case LeaveNotify:
          // Another client took the pointer: the release will not reach us.
          if (ev.xcrossing.mode == NotifyGrab) held = 0;
          if (ev.xcrossing.mode == NotifyNormal) {
            InputEvent e;
            e.type = InputEvent::Type::leave;
            e.buttons = buttonsOf(ev.xcrossing.state);
            sink.deliver(e);
          }
          break;
        case DestroyNotify:
          alive = false;
          break;
        default:
          break;
      }
    }
  }

  void present(cairo_surface_t* image, const CRect& area) override {
    if (!alive || dead) return;
    cairo_t* cr = cairo_create(xsurface);
    cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(xsurface);
    XFlush(display);
  }

  bool pointer(CPoint& where) const override {
    unsigned mask = 0;
    return query(where, mask);
  }

  // The buttons are those our events pressed and did not release (a test server's synthetic
  // presses never reach the server's own state); a real press whose button the server no
  // longer holds lost its release elsewhere.
  bool pointerState(CPoint& where, unsigned& buttons, unsigned& modifiers) const override {
    unsigned mask = 0;
    buttons = 0;
    modifiers = 0;
    if (!query(where, mask)) {
      held = 0;
      return false;
    }
    if (realPress) held &= buttonsOf(mask);
    buttons = held;
    modifiers = realPress ? modifiersOf(mask) : heldModifiers;
    return true;
  }

  void waitForEvents(int ms) override {
    if (dead || XPending(display) > 0) return;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    ::poll(&fd, 1, ms);
  }

  void focusKeys() override {
    if (!alive) return;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
  }

  unsigned long windowId() const override { return window; }

 private:
  void button(const XButtonEvent& b, bool pressed, InputSink& sink) {
    InputEvent e;
    e.where = CPoint(b.x, b.y);
    e.modifiers = modifiersOf(b.state);
    e.buttons = buttonsOf(b.state);
    if (b.button >= 4 && b.button <= 7) {
      if (!pressed) return;  // a wheel step is its press
      e.type = InputEvent::Type::wheel;
      e.wheelDistance = (b.button == 4 || b.button == 6) ? 1.f : -1.f;
      e.wheelHorizontal = b.button >= 6;
      sink.deliver(e);
      return;
    }
    const unsigned bit = buttonBit(b.button);
    if (!bit) return;
    e.buttons |= bit;
    heldModifiers = e.modifiers;
    if (pressed) {
      held |= bit;
      realPress = !b.send_event;
    } else {
      held &= ~bit;
    }
    if (pressed) {
      e.type = InputEvent::Type::press;
      e.clickCount = clicks.press(bit, e.where, b.time);
    } else {
      e.type = InputEvent::Type::release;
    }
    sink.deliver(e);
  }

  void motion(XEvent& ev, InputSink& sink) {
    // Only runs of moves are merged, so that presses and releases keep their order.
    while (XPending(display) > 0) {
      XEvent next;
      XPeekEvent(display, &next);
      if (next.type != MotionNotify || next.xany.window != window) break;
      XNextEvent(display, &ev);
    }
    InputEvent e;
    e.type = InputEvent::Type::move;
    e.where = CPoint(ev.xmotion.x, ev.xmotion.y);
    e.buttons = buttonsOf(ev.xmotion.state);
    e.modifiers = modifiersOf(ev.xmotion.state);
    heldModifiers = e.modifiers;
    sink.deliver(e);
  }

  void key(XKeyEvent& k, InputSink& sink) {
    char text[16] = {};
    KeySym sym = 0;
    const int length = XLookupString(&k, text, sizeof text - 1, &sym, nullptr);
    InputEvent e;
    e.type = InputEvent::Type::key;
    e.modifiers = modifiersOf(k.state);
    e.virtualKey = virtualKeyOf(sym);
    e.character =
        e.virtualKey == kKeyNone || e.virtualKey == kKeySpace ? characterOf(sym, text, length) : 0;
    if (e.virtualKey == kKeyNone && e.character == 0) return;
    sink.deliver(e);
  }

  bool query(CPoint& where, unsigned& mask) const {
    Window root = 0;
    Window child = 0;
    int rx = 0;
    int ry = 0;
    int wx = 0;
    int wy = 0;
    if (!alive || dead ||
        !XQueryPointer(display, window, &root, &child, &rx, &ry, &wx, &wy, &mask) || dead) {
      return false;
    }
    where = CPoint(wx, wy);
    return true;
  }

  static void connectionLost(Display* /*display*/, void* self) {
    static_cast<X11Window*>(self)->dead = true;
  }

  Display* display;
  Window window;
  cairo_surface_t* xsurface;
  ClickCounter clicks;
  bool alive = true;
  bool dead = false;  // the connection broke
  mutable unsigned held = 0;
  unsigned heldModifiers = 0;
  bool realPress = false;
};

}  // namespace

std::unique_ptr<NativeWindow> openX11ChildWindow(unsigned long parent, int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  watchDisplay(display);
  auto fail = [display]() -> std::unique_ptr<NativeWindow> {
    XSync(display, False);
    unwatchDisplay(display);
    XCloseDisplay(display);
    return nullptr;
  };
  XWindowAttributes parentAttributes;
  if (!XGetWindowAttributes(display, parent, &parentAttributes)) return fail();

  const unsigned long errorsBefore = errorCount(display);
  XSetWindowAttributes a{};
  a.background_pixel = 0;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                 KeyPressMask | KeyReleaseMask | LeaveWindowMask | StructureNotifyMask;
  const Window window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWBackPixel | CWEventMask, &a);
  XMapWindow(display, window);
  XSync(display, False);
  XWindowAttributes own;
  if (errorCount(display) != errorsBefore || !XGetWindowAttributes(display, window, &own)) {
    XDestroyWindow(display, window);
    return fail();
  }
  return std::make_unique<X11Window>(display, window, own.visual, width, height);
}

}  // namespace qrv::gui
