// What the DXF, CGM and WMF writers share: the output file that replaces its
// target only when complete, the text of a primitive as code points, the runs
// of equal cells of a colour raster, the paper sizes of lines and text, and
// the rectangle a clipped figure shows in.
#pragma once

#include "kit/Canvas.h"
#include "kit/ReplacingFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit::hardcopy {

// One drawing unit is taken as one inch on paper: the 10 x 8 picture page
// then fills a landscape sheet, and line widths in tenths of a millimetre
// keep their size relative to the picture.
inline double lineWidthUnits(int tenthsMm) { return std::max(1, tenthsMm) / 254.0; }

// Average character width of the text faces as a fraction of the character
// height at their natural proportions; a font whose width differs from it is
// condensed or expanded by the ratio.
constexpr double kNaturalCharWidth = 0.44;

// Horizontal stretch of a text style on a WIDTH x HEIGHT page (1 when the
// style gives no width, limited to 0.25..4).
inline double textStretch(const TextStyle& f, double width, double height) {
  if (!(f.width > 0) || !(f.height > 0)) return 1.0;
  const double r = (f.width * width) / (f.height * height) / kNaturalCharWidth;
  return std::clamp(r, 0.25, 4.0);
}

// Device units per drawing unit for the formats with 16-bit coordinates:
// 1000, or less when the page would not fit in 32000 units.
inline double deviceScale(double width, double height) {
  const double m = std::max(width, height);
  return m > 32.0 ? 32000.0 / m : 1000.0;
}

// A device coordinate, rounded and kept within 16 bits.
inline std::int16_t clamp16(double v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// The rectangle a clipped figure shows in, in drawing units on a WIDTH x
// HEIGHT page: its clip rectangle less half a line of 0.2 mm on every side,
// as on the printer, so that nothing clipped covers a frame drawn along the
// edge. Empty when the rectangle has no inside or is not finite.
struct ClipBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x0 < x1 && y0 < y1); }
  bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

inline ClipBox clipBox(const Primitive& p, double width, double height) {
  const double in = lineWidthUnits(2) / 2;
  const ClipBox b{std::min(p.clipFrom.x, p.clipTo.x) * width + in, std::min(p.clipFrom.y, p.clipTo.y) * height + in,
                  std::max(p.clipFrom.x, p.clipTo.x) * width - in, std::max(p.clipFrom.y, p.clipTo.y) * height - in};
  if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1)) return {};
  return b;
}

inline bool finitePoints(const Primitive& p) {
  for (const PointF& q : p.points)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  return std::isfinite(p.radius);
}

// The code points of TEXT: UTF-8 when it is valid UTF-8, else Latin-1 bytes.
inline std::u32string codePoints(std::string_view text) {
  std::u32string out;
  bool valid = true;
  for (std::size_t i = 0; i < text.size() && valid;) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    if (b < 0x80) c = b;
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else valid = false;
    if (i + extra >= text.size()) valid = false;
    for (std::size_t k = 1; k <= extra && valid; ++k) {
      const auto n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) valid = false;
      else c = (c << 6) | (n & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (valid && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    if (valid) out += c;
    i += 1 + extra;
  }
  if (valid) return out;
  out.clear();
  for (char ch : text) out += static_cast<char32_t>(static_cast<unsigned char>(ch));
  return out;
}

// The byte of character C in the Windows-1252 code page, or -1.
inline int cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
  return -1;
}

// Single-byte text: Windows-1252 (ANSI1252 true) or Latin-1. Control
// characters become blanks, characters the code page lacks '?'.
inline std::string singleByteText(std::string_view text, bool ansi1252) {
  std::string s;
  for (char32_t c : codePoints(text)) {
    const int b = ansi1252 ? cp1252Byte(c) : (c <= 0xFF ? static_cast<int>(c) : -1);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) s += ' ';
    else if (b < 0) s += '?';
    else s += static_cast<char>(static_cast<unsigned char>(b));
  }
  return s;
}

// One run of equal painted cells in a row of a raster, as fractions of the page.
struct RasterRun {
  std::uint32_t rgb = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // opposite corners
};

// Calls F(RasterRun) for every run of equal painted cells of raster P, row by row.
template <class F>
void forEachRasterRun(const Primitive& p, F&& f) {
  if (p.points.size() < 2 || p.columns <= 0 || p.rows <= 0) return;
  const auto cols = static_cast<std::size_t>(p.columns), rows = static_cast<std::size_t>(p.rows);
  if (p.cells.size() < cols * rows) return;
  const PointF a = p.points[0], b = p.points[1];
  const double dx = (b.x - a.x) / static_cast<double>(cols), dy = (b.y - a.y) / static_cast<double>(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::int32_t* row = &p.cells[r * cols];
    for (std::size_t c = 0; c < cols;) {
      if (row[c] < 0) {
        ++c;
        continue;
      }
      std::size_t e = c + 1;
      while (e < cols && row[e] == row[c]) ++e;
      RasterRun run;
      run.rgb = static_cast<std::uint32_t>(row[c]) & 0xFFFFFF;
      run.x0 = a.x + dx * static_cast<double>(c);
      run.x1 = a.x + dx * static_cast<double>(e);
      run.y0 = a.y + dy * static_cast<double>(r);
      run.y1 = a.y + dy * static_cast<double>(r + 1);
      f(run);
      c = e;
    }
  }
}

// The file being written (see kit/ReplacingFile.h).
using OutputFile = ReplacingFile;

}  // namespace kit::hardcopy
