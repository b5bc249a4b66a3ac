/*
 * Builds PNG images in memory and registers them as resources for the GUI tests. A paint callback
 * draws on a cairo surface, the encoded bytes go into a process-wide store, and strips give each
 * sub-image a colour from which a drawn pixel's index can be recovered.
 */
#include "tests/gui/bitmaps.h"

#include <deque>
#include <mutex>

#include "platform/gui/bitmap.h"
#include "platform/gui/resource.h"

namespace qrv::gui::test {
namespace {

// Each entry points into names and bytes. A deque keeps existing elements in place on push_back,
// whereas a growing vector could move short strings and leave registered name pointers dangling.
struct Store {
  std::mutex mutex;
  std::deque<std::vector<unsigned char>> bytes;
  std::deque<std::string> names;
  std::deque<Resource> entries;
};

Store& store() {
  static Store s;
  return s;
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<unsigned char> pngBytes(int w, int h, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  paint(cr);
  cairo_destroy(cr);
  std::vector<unsigned char> out;
  cairo_surface_write_to_png_stream(s, appendPng, &out);
  cairo_surface_destroy(s);
  return out;
}

void addResource(const std::string& name, std::vector<unsigned char> bytes) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.bytes.push_back(std::move(bytes));
  s.names.push_back(name);
  s.entries.push_back({s.names.back().c_str(), s.bytes.back().data(), s.bytes.back().size()});
  registerResources(std::span<const Resource>(&s.entries.back(), 1));
}

CColor stripColor(int index) { return CColor(static_cast<std::uint8_t>(index * 2), 100, 50, 255); }

// Inverts stripColor: 0xff0a6432 has red 10 and gives index 5. Indices must stay within 0 to 127,
// since red is twice the index in eight bits.
int stripIndexOf(std::uint32_t argbValue) {
  const auto red = static_cast<int>((argbValue >> 16) & 0xff);
  if ((argbValue & 0xff00ffffU) != (0xff000000U | (100U << 8) | 50U) || red % 2) return -1;
  return red / 2;
}

void addStrip(int id, int w, int imageHeight, int count) {
  addResource(bitmapBaseName(id) + ".png", pngBytes(w, imageHeight * count, [&](cairo_t* cr) {
                for (int i = 0; i < count; ++i) {
                  const CColor c = stripColor(i);
                  cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
                  // Images stack downwards: at height 10, image 2 fills rows 20 to 29.
                  cairo_rectangle(cr, 0, i * imageHeight, w, imageHeight);
                  cairo_fill(cr);
                }
              }));
}

}  // namespace qrv::gui::test
