// Decoding and measuring the embedded panel art, shared by the tests of both panels.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/resource.h"
#include "resources/art/panel_layout.h"

namespace qrv::art::test {

std::string nameOf(int id);

const gui::Resource* findIn(std::span<const gui::Resource> table, const std::string& name);

// Unpremultiplied 8-bit channels of one decoded image.
struct Pixel {
  int r, g, b, a;
  double luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
  // Bright, saturated colour: a lit lamp, LED or segment.
  double lit() const {
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    return a / 255.0 * (hi - lo) * hi / 255.0;
  }
};

struct Image {
  int width = 0, height = 0;
  std::vector<Pixel> px;
  const Pixel& at(int x, int y) const {
    return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)];
  }
};

// Decodes an embedded PNG; false when it is not a valid PNG.
bool decode(const gui::Resource& res, Image& img);

// The bitmap of that id among `table`'s resources, decoded; an empty image (and a test failure)
// when it is missing or not a PNG.
Image load(std::span<const gui::Resource> table, int id);

bool sameFrame(const Image& img, int h, int a, int b);

// Sum of lit() over a frame, and where it lies.
struct Glow {
  double total = 0, x = 0, y = 0;
};

Glow glowOf(const Image& img, int h, int frame);

// Ink boxes the generator recorded: of the background's legends (labels.tsv) and of the
// legends printed on the buttons (legends.tsv), by bitmap and frame.
struct LabelBox {
  std::string text;
  Rect box;
};
std::vector<LabelBox> readLabels(const std::string& dir);

struct Legend {
  int id, frame;
  LabelBox label;
};
std::vector<Legend> readLegends(const std::string& dir);

double meanLuma(const Image& img, const Rect& r);
// Contrast ratio of two lumas (sRGB, as the web's readability rule counts it).
double contrast(double lumaA, double lumaB);

}  // namespace qrv::art::test
