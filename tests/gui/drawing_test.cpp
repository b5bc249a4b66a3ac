/*
 * Draws with a CDrawContext on a small cairo image and checks the resulting pixels. The surface
 * starts transparent, so a nonzero pixel means that something was drawn there; inkIn counts such
 * pixels to test text, whose exact shape depends on the font. The context is made on the surface
 * and released before it.
 */
#include <gtest/gtest.h>

#include "platform/gui/drawcontext.h"

namespace {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
    context = new CDrawContext(surface);
  }
  void TearDown() override {
    context->forget();
    cairo_surface_destroy(surface);
  }
  std::uint32_t at(int x, int y) {
    // Cairo may hold drawing back, so it must be flushed before the pixels are read directly. The
    // stride is in bytes, hence the row offset is added before the cast.
    cairo_surface_flush(surface);
    const unsigned char* d = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const std::uint32_t*>(d +
                                                  y * cairo_image_surface_get_stride(surface))[x];
  }
  int inkIn(const CRect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.top); y < r.bottom; ++y) {
      for (int x = static_cast<int>(r.left); x < r.right; ++x) n += at(x, y) != 0;
    }
    return n;
  }
  cairo_surface_t* surface = nullptr;
  CDrawContext* context = nullptr;
};

TEST_F(Drawing, StrokedRectangleLiesOnItsInnerPixels) {
  context->setFrameColor(kRedCColor);
  context->setLineWidth(1);
  context->drawRect(CRect(2, 2, 8, 8), kDrawStroked);
  // The line lies inside the rectangle: right and bottom 8 are exclusive, so the last pixel
  // painted is 7,7.
  EXPECT_EQ(at(2, 2), 0xffff0000u);
  EXPECT_EQ(at(7, 7), 0xffff0000u);
  EXPECT_EQ(at(7, 4), 0xffff0000u);
  EXPECT_EQ(at(3, 3), 0u);
  EXPECT_EQ(at(8, 8), 0u);
  EXPECT_EQ(at(1, 2), 0u);
}

TEST_F(Drawing, OffsetMovesTheOriginAndTheClipFollowsIt) {
  context->setOffset(CPoint(10, 5));
  context->setClipRect(CRect(0, 0, 2, 2));  // 10,5 .. 12,7 on the surface
  CRect clip;
  EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 2, 2));
  context->setFillColor(kBlueCColor);
  context->drawRect(CRect(0, 0, 5, 5), kDrawFilled);
  EXPECT_EQ(at(10, 5), 0xff0000ffu);
  EXPECT_EQ(at(11, 6), 0xff0000ffu);
  // The fill alone would reach 14,9 on the surface; the clip ends before 12,7.
  EXPECT_EQ(at(12, 6), 0u);
  EXPECT_EQ(at(9, 5), 0u);
}

TEST_F(Drawing, TextStaysInItsRectangle) {
  context->setFont(kNormalFont, 12);
  context->setFontColor(kWhiteCColor);
  const CRect box(0, 0, 14, 20);
  context->drawString("WWWWWWWW", box, kLeftText);
  EXPECT_GT(inkIn(box), 10);
  EXPECT_EQ(inkIn(CRect(14, 0, 40, 20)), 0);
  EXPECT_GT(context->getStringWidth("WW"), context->getStringWidth("W"));
}

// Texts from files and hosts may be in other encodings; malformed bytes must not stop the
// context from drawing what follows.
TEST_F(Drawing, MalformedTextDoesNotStopLaterDrawing) {
  for (const char* text : {"Caf\x8e", "\xff\xfe", "\xe0\x80\xaf", "\xed\xa0\x80", "\xc3"}) {
    context->setFontColor(kWhiteCColor);
    context->drawString(text, CRect(0, 0, 40, 10), kLeftText);
    EXPECT_GE(context->getStringWidth(text), 0);
    context->setFillColor(kRedCColor);
    context->drawRect(CRect(30, 12, 34, 16), kDrawFilled);
    EXPECT_EQ(at(31, 13), 0xffff0000u) << text;
    // Cairo keeps a context in its first error and ignores later drawing. The pixel may still be
    // red from an earlier round, so the status is checked for each text.
    EXPECT_EQ(cairo_status(context->getCairo()), CAIRO_STATUS_SUCCESS) << text;
  }
}

TEST_F(Drawing, GlobalAlphaScalesFills) {
  context->setGlobalAlpha(0.5f);
  context->setFillColor(kWhiteCColor);
  context->drawRect(CRect(0, 0, 1, 1), kDrawFilled);
  // Half of 255 is 127.5, so either rounding passes.
  EXPECT_NEAR(static_cast<int>(at(0, 0) >> 24), 128, 1);
}

}  // namespace
