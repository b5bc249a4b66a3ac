// Small X11 helpers for tests that play the host's side of an editor window: a parent window,
// its children, and button events sent through the server.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace qrv::host {

// A mapped top-level window of that size, synced to the server.
Window createParentWindow(Display* display, unsigned width, unsigned height);
// The direct children of a window, after a sync.
std::vector<Window> childWindows(Display* display, Window parent);
// A ButtonPress or ButtonRelease sent to the window at (x, y) in its coordinates.
void sendButton(Display* display, Window window, int type, unsigned button, int x, int y, Time time,
                unsigned state);

}  // namespace qrv::host
