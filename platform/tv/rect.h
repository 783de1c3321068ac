#pragma once

#include <algorithm>

#include "platform/tv/terminal/terminal.h"

namespace tv {

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point& operator+=(Point& a, Point b) {
  a.x += b.x;
  a.y += b.y;
  return a;
}
inline Point& operator-=(Point& a, Point b) {
  a.x -= b.x;
  a.y -= b.y;
  return a;
}

// A rectangle of cells: `a` is the top-left corner, `b` the cell just beyond
// the bottom-right one, so (0,0)-(80,25) is the whole 80 x 25 screen.
struct Rect {
  Point a;
  Point b;

  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  Rect(Point pa, Point pb) : a(pa), b(pb) {}

  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  Point Size() const { return {b.x - a.x, b.y - a.y}; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

  Rect& Move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Grows every side outwards by dx / dy (negative values shrink).
  Rect& Grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  Rect& Intersect(const Rect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
  Rect& Union(const Rect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tv
