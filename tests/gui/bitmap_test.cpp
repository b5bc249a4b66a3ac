/*
 * Checks how bitmaps are found by id, decoded, shared, drawn and reference counted. Images are
 * painted with cairo, registered as PNG resources under the name derived from an id, then loaded
 * through CBitmap and drawn into an in-memory surface whose pixels are compared exactly or within
 * a rounding margin. Registered resources outlive the test that adds them, so each test that
 * registers images uses ids of its own.
 */
#include "platform/gui/bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/drawcontext.h"
#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

std::vector<unsigned char> solidPng(int w, int h) {
  return pngBytes(w, h, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  });
}

const std::vector<unsigned char> kNotAnImage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};

TEST(Bitmap, NameOfAnIdHasFiveDigits) {
  EXPECT_EQ(bitmapBaseName(128), "bmp00128");
  EXPECT_EQ(bitmapBaseName(7), "bmp00007");
}

TEST(Bitmap, ExtensionsAreTriedInOrderAndOnlyPngDecodes) {
  // id 601: png and bmp both present, the png (3 wide) wins.
  addResource("bmp00601.png", solidPng(3, 2));
  addResource("bmp00601.bmp", kNotAnImage);
  // id 602: no png; the bmp comes first and cannot be decoded, so the jpg is never tried.
  addResource("bmp00602.bmp", kNotAnImage);
  addResource("bmp00602.jpg", solidPng(5, 5));
  // id 603: a png that does not decode.
  addResource("bmp00603.png", kNotAnImage);
  // id 604: only a pict.
  addResource("bmp00604.pict", solidPng(4, 4));
  // A width of 0 also means isLoaded must be false. Id 699 is not registered here and covers the
  // case with no resource at all.
  struct Case {
    int id;
    CCoord width;
    CCoord height;
  };
  const Case cases[] = {{601, 3, 2}, {602, 0, 0}, {603, 0, 0}, {604, 0, 0}, {699, 0, 0}};
  for (const Case& c : cases) {
    auto* b = new CBitmap(CResourceDescription(c.id));
    EXPECT_EQ(b->getWidth(), c.width) << c.id;
    EXPECT_EQ(b->getHeight(), c.height) << c.id;
    EXPECT_EQ(b->isLoaded(), c.width > 0) << c.id;
    b->forget();
  }
}

TEST(Bitmap, MissingBitmapDrawsNothing) {
  // Cairo clears a new image surface to zero, so any opaque pixel drawn would show up. Both ways
  // of having no image are tried: a bitmap whose resource is missing and a null bitmap pointer.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  auto* context = new CDrawContext(s);
  auto* missing = new CBitmap(CResourceDescription(698));
  missing->draw(context, CRect(0, 0, 8, 8));
  context->drawBitmap(nullptr, CRect(0, 0, 8, 8));
  cairo_surface_flush(s);
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
  // A row of 8 four-byte pixels needs no padding, so the surface can be read as one flat array.
  for (int i = 0; i < 8 * 8; ++i) ASSERT_EQ(data[i], 0u);
  missing->forget();
  context->forget();
  cairo_surface_destroy(s);
}

// Draws a four-colour 4 x 4 image onto an opaque black 20 x 20 canvas, so untouched pixels read
// 0xff000000.
class BitmapDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // 4 x 4 in quadrants: red, green (top), blue, white (bottom).
    static const bool registered = [] {
      addResource("bmp00610.png", pngBytes(4, 4, [](cairo_t* cr) {
                    const double q[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
                    for (int i = 0; i < 4; ++i) {
                      cairo_set_source_rgb(cr, q[i][0], q[i][1], q[i][2]);
                      // Column is i % 2 and row is i / 2: i = 2 lands at x 0, y 2, the bottom
                      // left, in blue.
                      cairo_rectangle(cr, (i % 2) * 2, (i / 2) * 2, 2, 2);
                      cairo_fill(cr);
                    }
                  }));
      return true;
    }();
    (void)registered;
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    context = new CDrawContext(surface);
    context->setFillColor(kBlackCColor);
    context->drawRect(CRect(0, 0, 20, 20), kDrawFilled);
    bitmap = new CBitmap(CResourceDescription(610));
  }
  void TearDown() override {
    bitmap->forget();
    // The context draws on the surface, so it is released before the surface is destroyed.
    context->forget();
    cairo_surface_destroy(surface);
  }
  std::uint32_t at(int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* d = cairo_image_surface_get_data(surface);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels; x then
    // counts pixels.
    return reinterpret_cast<const std::uint32_t*>(d +
                                                  y * cairo_image_surface_get_stride(surface))[x];
  }

  cairo_surface_t* surface = nullptr;
  CDrawContext* context = nullptr;
  CBitmap* bitmap = nullptr;
};

// Every editor opening loads the same images again; they are decoded once and shared, and a
// bitmap going away leaves the shared image intact for the others.
TEST_F(BitmapDrawing, BitmapsOfOneIdShareTheDecodedImage) {
  auto* again = new CBitmap(CResourceDescription(610));
  EXPECT_EQ(again->getSurface(), bitmap->getSurface());
  // Only the second bitmap's reference goes; the first must still draw from the shared surface.
  again->forget();
  context->drawBitmap(bitmap, CRect(0, 0, 4, 4), CPoint(0, 0), 1.f);
  EXPECT_EQ(at(0, 0), 0xffff0000u);
  EXPECT_EQ(at(3, 3), 0xffffffffu);
}

TEST_F(BitmapDrawing, SourceOffsetPicksThePartDrawn) {
  // Offset (2, 0) maps canvas (10, 10) to image (2, 0), so canvas (11, 13) shows image (3, 3). The
  // right edge, x = 12, is excluded.
  bitmap->draw(context, CRect(10, 10, 12, 14), CPoint(2, 0));
  EXPECT_EQ(at(10, 10), 0xff00ff00u);  // green quadrant
  EXPECT_EQ(at(11, 13), 0xffffffffu);  // white quadrant below it
  EXPECT_EQ(at(12, 10), 0xff000000u);  // right of the rectangle: untouched
  EXPECT_EQ(at(9, 10), 0xff000000u);
}

TEST_F(BitmapDrawing, OpacityBlendsOverWhatIsThere) {
  bitmap->draw(context, CRect(0, 0, 2, 2), CPoint(2, 2), 0.5f);  // white at half opacity
  const std::uint32_t p = at(1, 1);
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((p >> shift) & 0xff);
    // Half of 255 over black is 127.5, so either rounding passes. Alpha must stay full because the
    // canvas is opaque.
    EXPECT_NEAR(channel, 128, 1);
  }
  EXPECT_EQ(p >> 24, 0xffu);
}

TEST_F(BitmapDrawing, ClipRectLimitsDrawing) {
  context->setClipRect(CRect(0, 0, 1, 20));
  bitmap->draw(context, CRect(0, 0, 2, 2));
  EXPECT_EQ(at(0, 0), 0xffff0000u);
  EXPECT_EQ(at(1, 0), 0xff000000u);
}

// A view adds a reference to its background and drops it when the background is replaced or the
// view goes. The creator's own reference remains throughout, so both bitmaps still need a final
// forget.
TEST(BitmapReferences, ViewsHoldTheirOwnReferences) {
  auto* b = new CBitmap(CCoord{4}, CCoord{4});
  EXPECT_EQ(b->getNbReference(), 1);
  auto* v = new CView(CRect(0, 0, 4, 4));
  v->setBackground(b);
  EXPECT_EQ(b->getNbReference(), 2);
  auto* other = new CBitmap(CCoord{2}, CCoord{2});
  v->setBackground(other);
  EXPECT_EQ(b->getNbReference(), 1);
  EXPECT_EQ(other->getNbReference(), 2);
  v->forget();
  EXPECT_EQ(other->getNbReference(), 1);
  other->forget();
  b->forget();
}

}  // namespace
}  // namespace qrv::gui::test
