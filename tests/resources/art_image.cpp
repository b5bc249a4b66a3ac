/*
 * Turns embedded PNG resources into plain pixel arrays and measures them for the art tests. load
 * finds a resource by its generated name and has cairo decode it; sameFrame and glowOf then read
 * the image as frames of equal height stacked from top to bottom. readLabels and readLegends parse
 * tab-separated ink boxes from a directory on disk. Callers keep frame numbers and rectangles
 * inside the image.
 */
#include "tests/resources/art_image.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qrv::art::test {

std::string nameOf(int id) {
  char name[32];
  // Pads the id to five digits: 128 gives "bmp00128.png".
  std::snprintf(name, sizeof name, "bmp%05d.png", id);
  return name;
}

const gui::Resource* findIn(std::span<const gui::Resource> table, const std::string& name) {
  for (const auto& r : table) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

namespace {

struct Reader {
  const unsigned char* data;
  std::size_t size, pos;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // pos never passes size, so the unsigned subtraction cannot wrap. Data that ends early becomes a
  // read error, which makes decode return false.
  if (r->size - r->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool decode(const gui::Resource& res, Image& img) {
  Reader reader{res.data, res.size, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readChunk, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // On failure cairo returns an error surface, not null, and it is destroyed like any other.
    cairo_surface_destroy(s);
    return false;
  }
  const cairo_format_t format = cairo_image_surface_get_format(s);
  img.width = cairo_image_surface_get_width(s);
  img.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  img.px.clear();
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      std::uint32_t v;
      std::memcpy(&v, data + y * stride + x * 4, 4);
      // Cairo leaves the top byte of RGB24 pixels undefined, so they count as opaque.
      const int a = format == CAIRO_FORMAT_RGB24 ? 255 : static_cast<int>(v >> 24);
      // Cairo stores colours multiplied by alpha; this divides it out again. A stored 64 at alpha
      // 128 gives 64 * 255 / 128 = 127, and alpha 0 gives 0 instead of a division by zero.
      auto un = [a](std::uint32_t c) { return a == 0 ? 0 : static_cast<int>(c * 255 / a); };
      img.px.push_back({un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), a});
    }
  }
  cairo_surface_destroy(s);
  return true;
}

Image load(std::span<const gui::Resource> table, int id) {
  Image img;
  const auto* res = findIn(table, nameOf(id));
  // The failure is not fatal, so callers test px.empty() before they read pixels.
  if (!res || !decode(*res, img)) ADD_FAILURE() << "bitmap " << id << " missing or not a PNG";
  return img;
}

bool sameFrame(const Image& img, int h, int a, int b) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const Pixel& p = img.at(x, a * h + y);
      const Pixel& q = img.at(x, b * h + y);
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
    }
  }
  return true;
}

Glow glowOf(const Image& img, int h, int frame) {
  Glow g;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const double l = img.at(x, frame * h + y).lit();
      g.total += l;
      g.x += l * x;
      g.y += l * y;
    }
  }
  // Turns the weighted sums into a centre of light; a frame without any keeps 0, 0.
  if (g.total > 0) {
    g.x /= g.total;
    g.y /= g.total;
  }
  return g;
}

namespace {

bool readBox(std::istream& fields, LabelBox& l) {
  std::getline(fields, l.text, '\t');
  fields >> l.box.left >> l.box.top >> l.box.right >> l.box.bottom;
  return static_cast<bool>(fields);
}

}  // namespace

std::vector<LabelBox> readLabels(const std::string& dir) {
  std::vector<LabelBox> labels;
  std::ifstream in(dir + "/labels.tsv");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    LabelBox l;
    if (readBox(fields, l)) labels.push_back(l);
  }
  return labels;
}

std::vector<Legend> readLegends(const std::string& dir) {
  std::vector<Legend> legends;
  std::ifstream in(dir + "/legends.tsv");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Legend l{};
    fields >> l.id >> l.frame;
    // Skips the tab after the frame number, which would otherwise end the label text at once as
    // empty.
    fields.ignore(1);
    if (readBox(fields, l.label)) legends.push_back(l);
  }
  return legends;
}

double meanLuma(const Image& img, const Rect& r) {
  double sum = 0;
  int n = 0;
  // Counts whole pixels inside the box: edges 1.2 and 4.7 cover pixels 2 and 3.
  for (int y = static_cast<int>(std::ceil(r.top)); y < static_cast<int>(r.bottom); ++y) {
    for (int x = static_cast<int>(std::ceil(r.left)); x < static_cast<int>(r.right); ++x) {
      sum += img.at(x, y).luma();
      ++n;
    }
  }
  return n ? sum / n : 0;
}

double contrast(double lumaA, double lumaB) {
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double a = linear(lumaA) + 0.05, b = linear(lumaB) + 0.05;
  // Larger over smaller, so the argument order is free; white on black gives 1.05 / 0.05 = 21.
  return std::max(a, b) / std::min(a, b);
}

}  // namespace qrv::art::test
