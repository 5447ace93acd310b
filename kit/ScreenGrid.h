// The pixels of the current window as its picture draws lines on them, for
// drawing long series at the screen's resolution.
#pragma once

#include <cmath>

namespace kit {

// The pixel (column from the left, or row from the top) whose centre a line
// end at V pixels from the left or top of a picture SIZE pixels across is
// drawn to on screen. A thousandth of a pixel of slack keeps a point computed
// onto a pixel boundary (1 - 0.8 is a hair below 0.2) on the same pixel; the
// right and bottom edges belong to the last column and row.
inline double screenPixel(double v, double size) {
  if (!std::isfinite(v)) return v;
  v = std::floor(v + 1e-3);
  if (v >= size && v < size + 1) v = size - 1;
  return v;
}

// A user coordinate V to a fraction of the window, for units U1..U2 over the
// area A1..A2 (the one conversion of the primitives and of the screen grid).
inline double unitToFrac(float v, float u1, float u2, float a1, float a2) {
  const double u = (u2 != u1) ? (v - u1) / static_cast<double>(u2 - u1) : 0.0;
  return a1 + u * (a2 - a1);
}

}  // namespace kit

// column(x) and row(y) are the pixel (from the left, from the top) whose
// centre a line end at the user point (x, y) goes to, with the units and area
// as they were when the grid was taken; kNoPixel for a point that is no
// number or lies far out.
struct KitScreenGrid {
  static constexpr int kNoPixel = -2147483647 - 1;
  float ux1 = 0, uy1 = 0, ux2 = 1, uy2 = 1;  // user units
  float ax1 = 0, ay1 = 0, ax2 = 1, ay2 = 1;  // graphics area, fractions of the window
  double width = 0, height = 0;               // pixels of the window's picture
  int column(float x) const { return pixel(kit::unitToFrac(x, ux1, ux2, ax1, ax2) * width, width); }
  int row(float y) const { return pixel((1.0 - kit::unitToFrac(y, uy1, uy2, ay1, ay2)) * height, height); }

private:
  static int pixel(double v, double size) {
    v = kit::screenPixel(v, size);
    return std::fabs(v) < 1e9 ? static_cast<int>(v) : kNoPixel;
  }
};

// The grid of the current window; false while a hard copy runs (paper and
// picture files keep every point) or when the window has no pixels (the
// scripted backend only records).
bool KitScreenPixels(KitScreenGrid& grid);
