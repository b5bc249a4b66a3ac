/*
 * Pins down the rectangle arithmetic with plain values and no frame: which edges count, what
 * intersection and union do with empty rectangles, and how the in-place calls combine. Hit testing
 * is half-open while overlap is closed, so two rectangles that share an edge overlap although no
 * point is inside both.
 */
#include "platform/gui/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, PointInsideExcludesRightAndBottomEdges) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    CPoint p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},  {{29.5, 39.5}, true}, {{30, 25}, false},
      {{15, 40}, false}, {{9.9, 25}, false},   {{15, 19.9}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(Rect, OverlapCountsTouchingEdges) {
  const CRect r(0, 0, 10, 10);
  struct Case {
    CRect other;
    bool overlaps;
  };
  const Case cases[] = {
      {{10, 0, 20, 10}, true},  // touches the right edge
      {{0, 10, 10, 20}, true},  // touches the bottom edge
      {{10.5, 0, 20, 10}, false}, {{-5, -5, -0.5, 5}, false}, {{2, 2, 3, 3}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(r.rectOverlap(c.other), c.overlaps) << c.other.left;
}

TEST(Rect, BoundIntersectsAndLeavesEmptyWithoutOverlap) {
  CRect a(0, 0, 10, 10);
  // The larger left and top win, and the smaller right and bottom: max(0, 5), max(0, -5), min(10,
  // 20), min(10, 7).
  a.bound(CRect(5, -5, 20, 7));
  EXPECT_EQ(a, CRect(5, 0, 10, 7));
  CRect b(0, 0, 10, 10);
  b.bound(CRect(20, 20, 30, 30));
  EXPECT_TRUE(b.isEmpty());
}

TEST(Rect, UniteIgnoresEmptyRectangles) {
  CRect a;
  a.unite(CRect(2, 3, 4, 5));
  EXPECT_EQ(a, CRect(2, 3, 4, 5));
  a.unite(CRect(50, 50, 50, 60));  // no width
  EXPECT_EQ(a, CRect(2, 3, 4, 5));
  a.unite(CRect(0, 4, 3, 9));
  EXPECT_EQ(a, CRect(0, 3, 4, 9));
}

TEST(Rect, OffsetInsetMoveKeepSizes) {
  CRect r(1, 2, 11, 22);
  // The offset gives (6, 0, 16, 20). The inset then takes 1 off the left and right and 2 off the
  // top and bottom, so 10 by 20 becomes 8 by 16.
  r.offset(5, -2).inset(1, 2);
  EXPECT_EQ(r, CRect(7, 2, 15, 18));
  r.moveTo(CPoint(0, 0));
  EXPECT_EQ(r, CRect(0, 0, 8, 16));
  EXPECT_EQ(r.getCenter(), CPoint(4, 8));
}

}  // namespace
