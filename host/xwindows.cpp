/*
 * Creates a parent window, lists a window's children and sends button events, using a Display the
 * caller has opened.
 */
#include "host/xwindows.h"

namespace qrv::host {

Window createParentWindow(Display* display, unsigned width, unsigned height) {
  const Window w =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
  XMapWindow(display, w);
  XSync(display, False);
  return w;
}

std::vector<Window> childWindows(Display* display, Window parent) {
  XSync(display, False);
  Window root = 0;
  Window up = 0;
  Window* list = nullptr;
  unsigned n = 0;
  std::vector<Window> out;
  // A failed query returns an empty vector. Xlib allocates the list, so it goes back through XFree
  // once copied.
  if (XQueryTree(display, parent, &root, &up, &list, &n)) out.assign(list, list + n);
  if (list) XFree(list);
  return out;
}

void sendButton(Display* display, Window window, int type, unsigned button, int x, int y, Time time,
                unsigned state) {
  XEvent e{};
  e.xbutton.type = type;
  e.xbutton.window = window;
  e.xbutton.root = DefaultRootWindow(display);
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.time = time;
  e.xbutton.state = state;
  e.xbutton.button = button;
  e.xbutton.same_screen = True;
  // With this mask the event reaches each client that selected that type on the window; an empty
  // mask would address only the window's creator.
  XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
}

}  // namespace qrv::host
