#pragma once
// Plain value types of the drawing interface: integer points, sizes and
// rectangles in logical or device units, and RGB colours.

#include <algorithm>
#include <cstdint>

namespace qv {

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// RGB(r, g, b); components are clamped to 0..255.
constexpr Colour Rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return Colour{c(r), c(g), c(b)};
}

inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
inline constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its edges.  Like the platform's rectangles it is not
// normalised on its own: in a y-up mapping `top` is usually the larger y.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr qv::Size Size() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Point BottomRight() const { return {right, bottom}; }
  // Integer centre, halves truncated towards zero.
  constexpr Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // left <= right and top <= bottom.
  constexpr Rect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }
  // True when it has no area (width or height not positive).
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  // Point inside the normalised rectangle; right and bottom edges excluded.
  constexpr bool Contains(Point p) const {
    Rect n = Normalized();
    return p.x >= n.left && p.x < n.right && p.y >= n.top && p.y < n.bottom;
  }
  constexpr Rect Offset(Point d) const { return {left + d.x, top + d.y, right + d.x, bottom + d.y}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Intersection of two normalised rectangles; an empty rectangle (all zero)
// when they do not overlap.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

}  // namespace qv
