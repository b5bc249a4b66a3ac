/*
 * Checks two switches that turn the mouse position into one of n steps. The horizontal one follows
 * a drag and produces k / (n - 1), so its last step is 1; the vertical one acts on the press alone
 * and produces k / n, so its last step stays below 1. Both must also show the right image for
 * values they do not produce themselves, such as step centres. Numbered solid images make the
 * chosen step readable from a pixel, and the last test repeats the check with the real panel art.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "editor/widgets/qrvswitch.h"
#include "editor/widgets/qrvswitchvert.h"
#include "platform/gui/resource.h"
#include "resources/panel_art.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

using gui::kMouseRight;

// The left range switch (3 images of 27 x 13) and the LFO wave switch (5 images of 20 x 56) as
// the editor places them.
constexpr CRect kRangeRect(122, 25, 149, 38);
constexpr CRect kWaveRect(370, 81, 390, 137);

class Switch : public PanelTest {
 protected:
  QRVSwitch* addRange() {
    return add(new QRVSwitch(kRangeRect, &listener, 30, 3, 13, 3, strip(1153, 27, 13, 3)));
  }
  QRVSwitchVert* addWave(CBitmap* bitmap) {
    return add(new QRVSwitchVert(kWaveRect, &listener, 9, 5, 56, 5, bitmap));
  }
  QRVSwitchVert* addWave() { return addWave(strip(1174, 20, 56, 5)); }
};

TEST_F(Switch, HorizontalBandUnderTheMouseGivesStepStarts) {
  struct Case {
    CCoord dx;
    float value;
  };
  // Three bands of 9 pixels share the 27 pixels: 8.9 is still band 0, 9 starts band 1 with 1 / 2,
  // and 18 starts band 2 with 2 / 2.
  const Case cases[] = {{0, 0}, {8.9, 0}, {9, 0.5f}, {17.9, 0.5f}, {18, 1}, {26.9, 1}, {4, 0}};
  auto* sw = addRange();
  for (const Case& c : cases) {
    input->click({kRangeRect.left + c.dx, 30});
    EXPECT_EQ(sw->getValue(), c.value) << c.dx;
  }
}

TEST_F(Switch, HorizontalDragReportsEachChangeInOneBracket) {
  addRange();
  idle();
  // The press falls into band 0, where the value already is, so it reports no change.
  input->press({124, 30});
  input->move({133, 30});
  // Still in band 1, so nothing is reported again.
  input->move({135, 30});
  // Far beyond the right edge the last band holds, which gives 1.
  input->move({300, 30});
  input->release({300, 30});
  EXPECT_EQ(log, bracket(30, {changed(30, 0.5f), changed(30, 1)}));
}

TEST_F(Switch, HorizontalPictureIsTheStepOfTheValue) {
  struct Case {
    float value;
    int image;
  };
  // Step starts k / (n - 1), step centres (k + 0.5) / n and values inside a step.
  const Case cases[] = {{0, 0},    {0.5f, 1}, {1, 2},       {1.f / 6, 0}, {5.f / 6, 2},
                        {0.3f, 0}, {0.7f, 2}, {1.f / 3, 1}, {0.66f, 1}};
  auto* sw = addRange();
  for (const Case& c : cases) {
    sw->setValue(c.value);
    idle();
    EXPECT_EQ(imageAt(124, 27), c.image) << c.value;
    EXPECT_EQ(imageAt(147, 36), c.image) << c.value;
  }
}

TEST_F(Switch, TwoPositionPictureSplitsAtOneHalf) {
  auto* sw =
      add(new QRVSwitch(CRect(87, 25, 117, 38), &listener, 24, 2, 13, 2, strip(1150, 30, 13, 2)));
  struct Case {
    float value;
    int image;
  };
  const Case cases[] = {{0, 0}, {0.25f, 0}, {0.49f, 0}, {0.5f, 1}, {0.75f, 1}, {1, 1}};
  for (const Case& c : cases) {
    sw->setValue(c.value);
    idle();
    EXPECT_EQ(imageAt(100, 30), c.image) << c.value;
  }
  // The point is 23 pixels in; with bands of 15 that is band 1 of two, so the value is 1 / 1.
  input->click({110, 30});
  EXPECT_EQ(sw->getValue(), 1.f);
}

TEST_F(Switch, OnlyTheLeftButtonSwitches) {
  auto* sw = addRange();
  // Both test points lie in a last band, so a press wrongly taken would move the value away from
  // 0.
  CPoint p(140, 30);
  EXPECT_EQ(frame->onMouseDown(p, kRButton), kMouseEventNotHandled);
  input->click({140, 30}, kMouseRight);
  auto* wave = addWave();
  CPoint q(380, 130);
  EXPECT_EQ(frame->onMouseDown(q, kRButton), kMouseEventNotHandled);
  input->click({380, 130}, kMouseRight);
  EXPECT_EQ(sw->getValue(), 0.f);
  EXPECT_EQ(wave->getValue(), 0.f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Switch, VerticalPressGivesKOverNAndShowsImageK) {
  struct Case {
    CCoord dy;
    float value;
    int image;
  };
  // A band is 56 / 5 = 11.2 pixels high: 11 is still band 0, 12 is band 1, 34 is just inside band
  // 3 and 45 just inside band 4. The lowest band gives 4 / 5 = 0.8 and not 1.
  const Case cases[] = {{0, 0, 0},     {11, 0, 0},    {12, 0.2f, 1},   {30, 0.4f, 2},
                        {34, 0.6f, 3}, {45, 0.8f, 4}, {55.9, 0.8f, 4}, {5, 0, 0}};
  auto* sw = addWave();
  for (const Case& c : cases) {
    input->click({380, kWaveRect.top + c.dy});
    EXPECT_FLOAT_EQ(sw->getValue(), c.value) << c.dy;
    idle();
    EXPECT_EQ(imageAt(375, 85), c.image) << c.dy;
    EXPECT_EQ(imageAt(388, 135), c.image) << c.dy;
  }
}

TEST_F(Switch, VerticalPressReportsOnlyAChangeButAlwaysBrackets) {
  auto* sw = addWave();
  idle();
  CPoint p(380, 111);  // 30 below the top
  EXPECT_EQ(frame->onMouseDown(p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  // Again in the same band, before or after the next drawing.
  input->click({380, 105});
  idle();
  input->click({380, 110});
  EXPECT_FLOAT_EQ(sw->getValue(), 0.4f);
  // The later clicks, 24 and 29 pixels below the top, fall into band 2 again, so each leaves a
  // bracket with nothing in it.
  EXPECT_EQ(log, (Log{"begin 9", "host begin 9", changed(9, 0.4f), "host end 9", "end 9", "begin 9",
                      "host begin 9", "host end 9", "end 9", "begin 9", "host begin 9",
                      "host end 9", "end 9"}));
}

TEST_F(Switch, VerticalSwitchDoesNotFollowADrag) {
  auto* sw = addWave();
  idle();
  input->press({380, 111});
  // The two moves pass over bands 4 and 0, which would give 0.8 and 0 if the switch followed them.
  input->move({380, 130});
  input->move({380, 85});
  input->release({380, 85});
  EXPECT_FLOAT_EQ(sw->getValue(), 0.4f);
  EXPECT_EQ(log, bracket(9, {changed(9, 0.4f)}));
}

TEST_F(Switch, VerticalPictureIsTheStepOfTheValue) {
  auto* sw = addWave();
  for (int k = 0; k < 5; ++k) {
    // The step start the switch produces and the step centre the parameter model stores.
    for (float v : {static_cast<float>(k) / 5.f, (static_cast<float>(k) + 0.5f) / 5.f}) {
      sw->setValue(v);
      idle();
      EXPECT_EQ(imageAt(380, 100), k) << v;
    }
  }
}

// The wave switch on the real panel art: the image drawn is image k of bitmap 174.
TEST_F(Switch, WaveSwitchOnThePanelArtShowsTheChosenImage) {
  gui::registerResources(panelArtResources());
  auto* art = new CBitmap(CResourceDescription(174));
  ASSERT_TRUE(art->isLoaded());
  // The art must hold exactly five images of 56 rows, or the row offsets used below would run past
  // it.
  ASSERT_EQ(art->getHeight(), 5 * 56);
  auto* sw = addWave(art);
  // The test gives up its own reference here, so the pixel data read below stays valid only as
  // long as the switch holds the bitmap.
  art->forget();
  cairo_surface_t* s = art->getSurface();
  // Cairo asks for a flush before a surface's memory is read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  auto artPixel = [&](int x, int y) {
    std::uint32_t v;
    // Rows are found by the stride, since cairo may pad them. Copying the four bytes avoids
    // reading them through a pointer of another type.
    std::memcpy(&v, data + y * stride + x * 4, 4);
    return v;
  };
  // Over the frame's opaque black, a premultiplied pixel shows as itself made opaque.
  auto showsImage = [&](int k) {
    for (int y = 0; y < 56; ++y) {
      for (int x = 0; x < 20; ++x) {
        const std::uint32_t want = 0xff000000U | (artPixel(x, k * 56 + y) & 0x00ffffffU);
        if (pixel(370 + x, 81 + y) != want) return false;
      }
    }
    return true;
  };
  input->click({380, 111});
  idle();
  EXPECT_FLOAT_EQ(sw->getValue(), 0.4f);
  EXPECT_TRUE(showsImage(2));
  // Shows that the comparison can tell neighbouring images apart, so the match above means
  // something.
  EXPECT_FALSE(showsImage(3));
  sw->setValue(0.7f);  // the centre of step 3
  idle();
  EXPECT_TRUE(showsImage(3));
}

}  // namespace
}  // namespace qrv::widgets::test
