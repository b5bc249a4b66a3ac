/*
 * Turns a resource id or name into a cairo image surface that a CBitmap holds one reference to. An
 * id is first resolved to the first resource name that exists, then the PNG bytes are decoded
 * through a process-wide cache, so bitmaps of the same resource share one surface. A failure at
 * any step ends as a null image, which reports size 0 and is skipped when drawn. Bitmaps made by
 * size get a surface of their own.
 */
#include "platform/gui/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/gui/drawcontext.h"
#include "platform/gui/resource.h"

namespace qrv::gui {
namespace {

struct PngReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos = 0;
};

// Refuses a read past the end instead of shortening it, since cairo expects exactly length bytes.
// Comparing with the remaining size avoids the overflow that pos + length could have.
cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->size - r->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(r->data + r->pos, length, out);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// Embedded images never change and are only ever read, so each is decoded once per process
// and shared: opening an editor then costs no decoding (the panel has over fifty images).
class DecodedImages {
 public:
  ~DecodedImages() {
    for (auto& entry : images)
      if (entry.second) cairo_surface_destroy(entry.second);
  }
  cairo_surface_t* get(const Resource& res) {
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(res.data, res.size);
    auto it = images.find(key);
    // A failed decode is cached as null too, so the same bytes are not tried again. Decoding
    // happens under the lock, so two threads never decode one image twice.
    if (it == images.end()) it = images.emplace(key, decodePng(res.data, res.size)).first;
    // The cache keeps its own reference; the caller must destroy the one returned here.
    return it->second ? cairo_surface_reference(it->second) : nullptr;
  }

 private:
  std::mutex mutex;
  std::map<std::pair<const unsigned char*, std::size_t>, cairo_surface_t*> images;
};

cairo_surface_t* decodeOnce(const Resource& res) {
  static DecodedImages decoded;  // released at exit; bitmaps still alive keep their references
  return decoded.get(res);
}

cairo_surface_t* loadNamed(std::string_view name) {
  const Resource* res = findResource(name);
  if (!res) return nullptr;
  // The match is case-sensitive and needs at least one character before the extension.
  const bool png = name.size() > 4 && name.substr(name.size() - 4) == ".png";
  return png ? decodeOnce(*res) : nullptr;
}

cairo_surface_t* loadById(std::int32_t id) {
  const std::string base = bitmapBaseName(id);
  constexpr std::array<std::string_view, 4> extensions = {".png", ".bmp", ".jpg", ".pict"};
  for (std::string_view ext : extensions) {
    const std::string name = base + std::string(ext);
    // The first type present decides, whether or not it can be decoded.
    if (findResource(name)) return loadNamed(name);
  }
  return nullptr;
}

}  // namespace

std::string bitmapBaseName(std::int32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, "bmp%05d", static_cast<int>(id));
  return name;
}

cairo_surface_t* decodePng(const unsigned char* data, std::size_t size) {
  if (!data || size < 8) return nullptr;
  PngReader reader{data, size};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // On error cairo returns an error surface, not null.
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace qrv::gui

CBitmap::CBitmap(const CResourceDescription& description) : description(description) {
  if (description.type == CResourceDescription::kIntegerType) {
    image = qrv::gui::loadById(description.id);
  } else if (description.type == CResourceDescription::kStringType) {
    image = qrv::gui::loadNamed(description.name);
  }
}

CBitmap::CBitmap(CCoord width, CCoord height) {
  // Rounds to whole pixels: 10.5 becomes 11, while 0.4 becomes 0 and leaves image null.
  const int w = std::max(0, static_cast<int>(std::lround(width)));
  const int h = std::max(0, static_cast<int>(std::lround(height)));
  if (w > 0 && h > 0) {
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      image = nullptr;
    }
  }
}

CBitmap::~CBitmap() {
  if (image) cairo_surface_destroy(image);
}

CCoord CBitmap::getWidth() const { return image ? cairo_image_surface_get_width(image) : 0; }
CCoord CBitmap::getHeight() const { return image ? cairo_image_surface_get_height(image) : 0; }

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
  if (context) context->drawBitmap(this, rect, offset, alpha);
}
