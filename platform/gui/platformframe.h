// The window-system side of a frame: the image the frame draws into, the areas waiting to be
// drawn, and the back end it shows in (an X11 child window, or none: offscreen). A toolkit
// generation's frame implements FrameClient and owns one PlatformFrame.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/gui/drawcontext.h"
#include "platform/gui/input.h"
#include "platform/gui/nativewindow.h"

namespace qrv::gui {

class FrameClient {
 public:
  virtual ~FrameClient() = default;
  virtual void platformInput(const InputEvent& event) = 0;
  // Draws `area` (frame coordinates); the context is clipped to it.
  virtual void platformPaint(CDrawContext* context, const CRect& area) = 0;
};

class PlatformFrame final : public InputSink {
 public:
  // parentWindow: the host's window (an X11 window id), or nullptr for an offscreen frame.
  PlatformFrame(FrameClient& client, int width, int height, void* parentWindow);
  // A frame as large as `size`, rounded to whole pixels.
  static std::unique_ptr<PlatformFrame> forRect(FrameClient& client, const CRect& size,
                                                void* parentWindow);
  ~PlatformFrame() override;
  PlatformFrame(const PlatformFrame&) = delete;
  PlatformFrame& operator=(const PlatformFrame&) = delete;

  int width() const { return w; }
  int height() const { return h; }

  // Input from any source: remembered as the pointer position, then handed to the client.
  void deliver(const InputEvent& event) override;
  // Window-system events (nothing for an offscreen frame), after the next scheduled input.
  void pumpEvents();
  // Input a test lines up for a control that polls the mouse: each pump delivers one event,
  // so a polling loop sees one step per turn. An offscreen frame whose queue has run dry lets
  // go of every button, so that no loop waits for a release that will never come.
  void schedule(const InputEvent& event) { scheduled.push_back(event); }
  std::size_t scheduledEvents() const { return scheduled.size(); }

  void invalidate(const CRect& area);
  bool hasInvalidAreas() const { return !invalidAreas.empty(); }
  // Draws every invalid area into the image and shows it in the window.
  void update();

  // The pointer in frame coordinates: the window system's, or for an offscreen frame the place
  // of the last input; false when unknown.
  bool mouseLocation(CPoint& where) const;
  // The pointer, the buttons held and the modifiers now (core bits): the window system's, or
  // for an offscreen frame those of the last input. False when the window is gone.
  bool mouseState(CPoint& where, unsigned& buttons, unsigned& modifiers) const;
  // False once no more input can come: the window is gone, or offscreen the script has ended
  // with every button up.
  bool expectsInput() const;
  // Waits up to `ms` milliseconds for a window-system event (none offscreen or with input
  // scheduled).
  void waitForInput(int ms) {
    if (window && scheduled.empty()) window->waitForEvents(ms);
  }
  void focusKeys();

  bool hasWindow() const { return window != nullptr; }
  // Destroys the window (the frame goes on offscreen).
  void closeWindow() { window.reset(); }
  unsigned long windowId() const { return window ? window->windowId() : 0; }

  // The frame's image, for tests and screenshots.
  cairo_surface_t* image() const { return surface; }
  // 0xAARRGGBB of one pixel (premultiplied as stored), 0 outside the image.
  std::uint32_t pixel(int x, int y) const;
  bool writePng(const char* path) const;
  // Areas drawn since the last call, in drawing order.
  std::vector<CRect> takePaintedAreas();

 private:
  FrameClient& client;
  int w;
  int h;
  cairo_surface_t* surface;
  std::unique_ptr<NativeWindow> window;
  std::vector<CRect> invalidAreas;
  std::vector<CRect> paintedAreas;
  CPoint lastInput;
  bool haveInput = false;
  unsigned heldButtons = 0;  // offscreen
  unsigned heldModifiers = 0;
  std::deque<InputEvent> scheduled;
};

}  // namespace qrv::gui
