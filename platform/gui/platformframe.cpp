/*
 * Carries input and drawing between a client and its image: pumpEvents() delivers one scheduled
 * event and then the window's own, invalidate() collects areas, and update() has the client paint
 * them and copies the result to the window. Offscreen the same path ends at the image, and pointer
 * and buttons come from the last input delivered.
 */
#include "platform/gui/platformframe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qrv::gui {
namespace {

// Rectangles grown to whole pixels, so that edges are drawn once and fully.
CRect integral(const CRect& r) {
  // Rounds outwards: an edge pair of 10.2 and 19.5 becomes 10 and 20.
  return CRect(std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom));
}

// The comparisons are strict, so areas that only share an edge stay separate, unlike in
// CRect::rectOverlap.
bool overlapsInside(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

PlatformFrame::PlatformFrame(FrameClient& client, int width, int height, void* parentWindow)
    : client(client),
      w(std::max(1, width)),
      h(std::max(1, height)),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
  // Opening may yield nullptr; the frame then works offscreen.
  if (parentWindow) {
    window = openX11ChildWindow(reinterpret_cast<std::uintptr_t>(parentWindow), w, h);
  }
  invalidate(CRect(0, 0, w, h));
}

std::unique_ptr<PlatformFrame> PlatformFrame::forRect(FrameClient& client, const CRect& size,
                                                      void* parentWindow) {
  // lround takes halves away from zero, so 300.5 becomes 301; an empty size still gives one pixel
  // through the constructor's minimum.
  return std::make_unique<PlatformFrame>(client, static_cast<int>(std::lround(size.getWidth())),
                                         static_cast<int>(std::lround(size.getHeight())),
                                         parentWindow);
}

PlatformFrame::~PlatformFrame() {
  window.reset();
  cairo_surface_destroy(surface);
}

void PlatformFrame::deliver(const InputEvent& event) {
  if (event.type != InputEvent::Type::key && event.type != InputEvent::Type::leave) {
    lastInput = event.where;
    haveInput = true;
    // A release still lists the button being let go, so its buttons cannot be stored as held.
    heldButtons = event.type == InputEvent::Type::release ? 0 : event.buttons;
    heldModifiers = event.modifiers;
  }
  client.platformInput(event);
}

void PlatformFrame::pumpEvents() {
  if (!scheduled.empty()) {
    // Copied and removed before delivery, so that a client pumping again from its handler gets the
    // following event.
    const InputEvent next = scheduled.front();
    scheduled.pop_front();
    deliver(next);
  } else if (!window) {
    // Reached one turn after the last scheduled event, so the client sees that event's buttons
    // first.
    heldButtons = 0;
  }
  if (!window) return;
  std::vector<CRect> exposed;
  window->pump(*this, exposed);
  // The image still holds what was lost: copy it again, nothing is redrawn.
  for (const CRect& r : exposed) {
    if (window) window->present(surface, r);
  }
}

void PlatformFrame::invalidate(const CRect& area) {
  CRect r = integral(area);
  r.bound(CRect(0, 0, w, h));
  if (r.isEmpty()) return;
  // Overlapping areas merge, so that a whole-frame invalidation is drawn once.
  bool merged = true;
  // A merged area may reach others it missed before, so the search starts over. With (0,0,10,30)
  // and (12,20,20,30) waiting, adding (5,0,15,10) first grows to (0,0,15,30), then takes in the
  // second: (0,0,20,30).
  while (merged) {
    merged = false;
    for (auto it = invalidAreas.begin(); it != invalidAreas.end(); ++it) {
      if (overlapsInside(*it, r)) {
        r.unite(*it);
        invalidAreas.erase(it);
        merged = true;
        break;
      }
    }
  }
  invalidAreas.push_back(r);
}

void PlatformFrame::update() {
  if (invalidAreas.empty()) return;
  // Invalidations made while drawing wait for the next update.
  const std::vector<CRect> areas = std::move(invalidAreas);
  invalidAreas.clear();
  auto* context = new CDrawContext(surface);
  for (const CRect& r : areas) {
    // Set anew for each area, as painting the previous one may have changed offset and clip.
    context->setOffset(CPoint(0, 0));
    context->setClipRect(r);
    client.platformPaint(context, r);
    paintedAreas.push_back(r);
  }
  context->forget();
  // Completes pending cairo drawing before the window reads the image.
  cairo_surface_flush(surface);
  if (window) {
    for (const CRect& r : areas) window->present(surface, r);
  }
}

bool PlatformFrame::mouseLocation(CPoint& where) const {
  if (window) return window->pointer(where);
  if (!haveInput) return false;
  where = lastInput;
  return true;
}

bool PlatformFrame::mouseState(CPoint& where, unsigned& buttons, unsigned& modifiers) const {
  if (window) return window->pointerState(where, buttons, modifiers);
  where = lastInput;
  buttons = heldButtons;
  modifiers = heldModifiers;
  // Unlike mouseLocation(), this succeeds offscreen even before any input, giving 0,0 and no
  // buttons.
  return true;
}

bool PlatformFrame::expectsInput() const {
  CPoint where;
  if (window) return window->pointer(where);
  // Offscreen, input ends with the script.
  return heldButtons != 0 || !scheduled.empty();
}

void PlatformFrame::focusKeys() {
  if (window) window->focusKeys();
}

std::uint32_t PlatformFrame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The stride counts bytes, so it is applied before the cast to 32-bit pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
  return row[x];
}

bool PlatformFrame::writePng(const char* path) const {
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}

std::vector<CRect> PlatformFrame::takePaintedAreas() {
  std::vector<CRect> out = std::move(paintedAreas);
  paintedAreas.clear();
  return out;
}

}  // namespace qrv::gui
