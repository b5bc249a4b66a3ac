// A window system back end of a frame: the window it shows in, its events and its pointer.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/input.h"

namespace qrv::gui {

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // Delivers every pending event; areas the window system lost go to `exposed`.
  virtual void pump(InputSink& sink, std::vector<CRect>& exposed) = 0;
  // Copies `area` of the frame's image to the window.
  virtual void present(cairo_surface_t* image, const CRect& area) = 0;
  // The pointer in window coordinates; false when it is not on the window's screen.
  virtual bool pointer(CPoint& where) const = 0;
  // The pointer with the buttons held and the modifiers (core bits) as they are now; false
  // (and no buttons) when the window or its connection is gone.
  virtual bool pointerState(CPoint& where, unsigned& buttons, unsigned& modifiers) const {
    buttons = 0;
    modifiers = 0;
    return pointer(where);
  }
  // Waits up to `ms` milliseconds for an event, so that a loop polling the mouse does not spin.
  virtual void waitForEvents(int /*ms*/) {}
  // Asks for the keyboard (a text field starts editing).
  virtual void focusKeys() = 0;
  virtual unsigned long windowId() const = 0;
};

// The editor window as the only child of `parent` at 0,0, on an X connection of its own;
// nullptr when there is no X server or the parent does not exist.
std::unique_ptr<NativeWindow> openX11ChildWindow(unsigned long parent, int width, int height);

}  // namespace qrv::gui
