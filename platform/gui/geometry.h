// Points and rectangles of the toolkit, in floating-point pixels (fractions allowed).
#pragma once

#include <algorithm>

using CCoord = double;

struct CRect;

struct CPoint {
  CCoord x = 0;
  CCoord y = 0;

  constexpr CPoint() = default;
  constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

  CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }
  CPoint& operator+=(const CPoint& p) { return offset(p.x, p.y); }
  CPoint& operator-=(const CPoint& p) { return offset(-p.x, -p.y); }
  friend CPoint operator+(CPoint a, const CPoint& b) { return a += b; }
  friend CPoint operator-(CPoint a, const CPoint& b) { return a -= b; }
  bool operator==(const CPoint&) const = default;

  bool isInside(const CRect& r) const;
};

struct CRect {
  CCoord left = 0;
  CCoord top = 0;
  CCoord right = 0;
  CCoord bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
      : left(left), top(top), right(right), bottom(bottom) {}
  constexpr CRect(const CPoint& origin, const CPoint& size)
      : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

  CCoord getWidth() const { return right - left; }
  CCoord getHeight() const { return bottom - top; }
  CRect& setWidth(CCoord w) {
    right = left + w;
    return *this;
  }
  CRect& setHeight(CCoord h) {
    bottom = top + h;
    return *this;
  }

  CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  CRect& offset(const CPoint& p) { return offset(p.x, p.y); }
  // Positive values shrink the rectangle on both sides.
  CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
  CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
  // Keeps the size, moves the top-left corner to 0,0.
  CRect& originize() { return moveTo(0, 0); }

  CPoint getTopLeft() const { return {left, top}; }
  CPoint getTopRight() const { return {right, top}; }
  CPoint getBottomLeft() const { return {left, bottom}; }
  CPoint getBottomRight() const { return {right, bottom}; }
  CPoint getCenter() const { return {(left + right) / 2, (top + bottom) / 2}; }
  CPoint getSize() const { return {getWidth(), getHeight()}; }
  CRect& setTopLeft(const CPoint& p) {
    left = p.x;
    top = p.y;
    return *this;
  }
  CRect& setBottomRight(const CPoint& p) {
    right = p.x;
    bottom = p.y;
    return *this;
  }

  bool isEmpty() const { return right <= left || bottom <= top; }
  // Left and top edges inside, right and bottom edges outside.
  bool pointInside(const CPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // Rectangles that only touch at an edge count as overlapping.
  bool rectOverlap(const CRect& r) const {
    return right >= r.left && left <= r.right && bottom >= r.top && top <= r.bottom;
  }
  // Intersection in place; without overlap the result is empty (zero width or height).
  CRect& bound(const CRect& r) {
    left = std::max(left, r.left);
    top = std::max(top, r.top);
    right = std::min(right, r.right);
    bottom = std::min(bottom, r.bottom);
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    return *this;
  }
  // Smallest rectangle holding both; an empty rectangle adds nothing.
  CRect& unite(const CRect& r) {
    if (r.isEmpty()) return *this;
    if (isEmpty()) return *this = r;
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
    return *this;
  }

  bool operator==(const CRect&) const = default;
};

inline bool CPoint::isInside(const CRect& r) const { return r.pointInside(*this); }
