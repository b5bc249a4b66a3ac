// Bitmaps from the embedded resources. An integer id n names the resource "bmp%05d" with the
// first of the extensions png, bmp, jpg, pict that exists; only PNG is decoded, so any other
// type, or a PNG that does not decode, is a missing bitmap: size 0, draws nothing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/gui/baseobject.h"
#include "platform/gui/geometry.h"

class CDrawContext;

class CResourceDescription {
 public:
  enum Type { kUnknownType, kIntegerType, kStringType };

  CResourceDescription() = default;
  CResourceDescription(std::int32_t id) : type(kIntegerType), id(id) {}  // NOLINT: ids convert
  CResourceDescription(const char* name) : type(kStringType), name(name ? name : "") {}  // NOLINT

  Type type = kUnknownType;
  std::int32_t id = 0;
  std::string name;  // a full resource name, for example "knob.png"
};

class CBitmap : public CBaseObject {
 public:
  explicit CBitmap(const CResourceDescription& description);
  // An empty, fully transparent bitmap of that size.
  CBitmap(CCoord width, CCoord height);
  ~CBitmap() override;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // Draws the part of the bitmap that starts at `offset` into `rect`, at opacity `alpha`.
  virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f);

  CCoord getWidth() const;
  CCoord getHeight() const;
  bool isLoaded() const { return image != nullptr; }
  const CResourceDescription& getResourceDescription() const { return description; }
  // The decoded image (ARGB32), or nullptr when the bitmap is missing.
  cairo_surface_t* getSurface() const { return image; }

  bool isTypeOf(const char* n) const override {
    return std::strcmp(n, "CBitmap") == 0 || CBaseObject::isTypeOf(n);
  }
  const char* getClassName() const override { return "CBitmap"; }

 private:
  CResourceDescription description;
  cairo_surface_t* image = nullptr;
};

namespace qrv::gui {
// The resource name an integer id stands for, without extension: "bmp00128".
std::string bitmapBaseName(std::int32_t id);
// Decodes PNG bytes; nullptr when they are not a PNG image.
cairo_surface_t* decodePng(const unsigned char* data, std::size_t size);
}  // namespace qrv::gui
