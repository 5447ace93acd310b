// Graphics and hard copy: user units, palette, pen, fills, text and the
// colour raster, sent as device-independent primitives to the current
// window's canvas or to the running hard copy.
#include "kit/KitCore.h"
#include "kit/ReplacingFile.h"
#include "kit/ScreenGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace kit {

namespace {

// Turns the kit's drawing calls into Primitive records whose points are fractions of the window
// with y upward, using the user units, graphics area, colour index, plot mode, line width, clip
// and font held in the shared graphics state. Consecutive line segments gather in one pending
// polyline that flushGraphics sends out; drawing anything else, and calls that change units, area,
// colour, mode or line width, flush it first so figures keep their call order. Each primitive goes
// either to the running hard copy and its record, or to the current window's RecordingCanvas and
// backend canvas. A window's record prunes itself: a repeated exclusive-or figure cancels the
// first, and a large filled rectangle removes what it fully hides, so redraws replace figures
// rather than pile them up.
struct Extent {
  double x0, y0, x1, y1;
};

// A rectangle that holds every point P may paint, in fractions of the window.
Extent extentOf(const Primitive& p) {
  // Starts inverted so that the first point sets every edge; a primitive with no points keeps this
  // inverted box, which makeRoom skips.
  Extent e{1e300, 1e300, -1e300, -1e300};
  for (const PointF& q : p.points) {
    e.x0 = std::min(e.x0, q.x);
    e.y0 = std::min(e.y0, q.y);
    e.x1 = std::max(e.x1, q.x);
    e.y1 = std::max(e.y1, q.y);
  }
  double rx = 0, ry = 0;
  if (p.kind == Primitive::Kind::Circle) {
    // The radius is a fraction of the width; the height may be smaller.
    rx = p.radius;
    // Four radii of height covers a window up to four times as wide as it is tall.
    ry = 4.0 * p.radius;
  } else if (p.kind == Primitive::Kind::Text) {
    // Any direction from the reference point, and wide characters.
    const double size = std::max(p.font.width, p.font.height);
    // A generous bound: a font size of 0.02 and 4 characters give 2 * 0.02 * 5 = 0.2 each way,
    // whatever the angle and justification.
    rx = ry = 2.0 * size * (static_cast<double>(p.text.size()) + 1.0);
  }
  e.x0 -= rx;
  e.x1 += rx;
  e.y0 -= ry;
  e.y1 += ry;
  // The clip corners are ordered here, so clipFrom and clipTo may be any two opposite corners.
  if (p.clipped) {
    e.x0 = std::max(e.x0, std::min(p.clipFrom.x, p.clipTo.x));
    e.x1 = std::min(e.x1, std::max(p.clipFrom.x, p.clipTo.x));
    e.y0 = std::max(e.y0, std::min(p.clipFrom.y, p.clipTo.y));
    e.y1 = std::min(e.y1, std::max(p.clipFrom.y, p.clipTo.y));
  }
  return e;
}

// Coordinates are compared exactly and in order; the same points in another order are not equal.
bool samePoints(const std::vector<PointF>& a, const std::vector<PointF>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// A key of P's kind, colour, mode and points (equal for twins).
std::uint64_t keyOf(const Primitive& p) {
  // FNV-1a: the 64-bit offset basis and prime. Radius, text, font and clip are left out, so
  // different figures can share a key; twins() decides.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(p.kind));
  mix(p.rgb);
  mix(p.xorMode);
  mix(static_cast<std::uint64_t>(p.lineWidth));
  for (const PointF& q : p.points) {
    std::uint64_t x = 0, y = 0;
    // The double's bit pattern is copied, so the key depends on the exact coordinate values.
    std::memcpy(&x, &q.x, sizeof x);
    std::memcpy(&y, &q.y, sizeof y);
    mix(x);
    mix(y);
  }
  return h;
}

// Figures that draw the same pixels.
bool twins(const Primitive& a, const Primitive& b) {
  // The colour index is not compared, only its rgb, so two indices holding the same colour count
  // as twins; clip corners matter only when clipped.
  return a.xorMode == b.xorMode && a.kind == b.kind && a.rgb == b.rgb && a.lineWidth == b.lineWidth &&
         a.radius == b.radius && a.text == b.text && a.font.family == b.font.family &&
         a.font.width == b.font.width && a.font.height == b.font.height &&
         a.font.justification == b.font.justification && a.font.angle == b.font.angle &&
         a.clipped == b.clipped && (!a.clipped || (a.clipFrom.x == b.clipFrom.x && a.clipFrom.y == b.clipFrom.y &&
                                                   a.clipTo.x == b.clipTo.x && a.clipTo.y == b.clipTo.y)) &&
         samePoints(a.points, b.points);
}

}  // namespace

// Returns false when P must not be added because it cancelled an earlier figure, true when draw()
// should append it.
bool RecordingCanvas::makeRoom(const Primitive& p) {
  // Pages keep their figures; only a window's single picture is kept current.
  if (!shownOnly || pageList.size() > 1) return true;
  // Exclusive-or twice restores the pixels: the newest matching exclusive-or twin is removed and P
  // dropped, so a figure drawn twice leaves nothing in the record.
  if (p.xorMode) {
    for (std::size_t i = primitives.size(); i-- > 0;)
      if (primitives[i].xorMode && twins(primitives[i], p)) {
        primitives.erase(primitives.begin() + static_cast<std::ptrdiff_t>(i));
        return false;
      }
    return true;
  }
  // overlapped_ holds keys of figures partly under the last large fill. When one of them is drawn
  // again, its newest older twin (searched from the end), which the fill partly hid, is removed so
  // the new copy takes its place on top.
  if (!overlapped_.empty()) {
    const std::uint64_t key = keyOf(p);
    const auto k = std::find(overlapped_.begin(), overlapped_.end(), key);
    if (k != overlapped_.end()) {
      // Each key is used once; a further copy drawn later is kept.
      overlapped_.erase(k);
      for (std::size_t i = primitives.size(); i-- > 0;)
        if (twins(primitives[i], p)) {
          primitives.erase(primitives.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    }
  }
  // Only a Rect with both corners can clear what lies under it.
  if (p.kind != Primitive::Kind::Rect || p.points.size() < 2) return true;
  const Extent fill = extentOf(p);
  Extent cover = fill;
  // Only the fill of a pane or of a larger part of the window is taken for a
  // redraw of what lies under it: a small rectangle (a mark, a legend cell)
  // is a figure like any other, and is not worth a pass over the picture.
  if ((cover.x1 - cover.x0) * (cover.y1 - cover.y0) < 1.0 / 64.0) return true;
  // Half a percent of the fill's size on each side: a fill 0.5 wide gets 0.0025, so figures
  // reaching a hair past its edge still count as under it.
  const double gx = 0.005 * (cover.x1 - cover.x0), gy = 0.005 * (cover.y1 - cover.y0);
  cover = {cover.x0 - gx, cover.y0 - gy, cover.x1 + gx, cover.y1 + gy};
  // The keys describe only what lies under this fill; those of earlier fills go.
  overlapped_.clear();
  std::erase_if(primitives, [&](const Primitive& q) {
    // No points gives an inverted extent; such figures stay.
    if (q.points.empty()) return false;
    const Extent e = extentOf(q);
    if (e.x0 >= cover.x0 && e.x1 <= cover.x1 && e.y0 >= cover.y0 && e.y1 <= cover.y1) {
      // A line along the fill's edge (a frame drawn round it) still shows:
      // only lines with a point inside the fill go.
      if (q.kind != Primitive::Kind::Polyline && q.kind != Primitive::Kind::Polygon) return true;
      for (const PointF& v : q.points)
        if (v.x > fill.x0 && v.x < fill.x1 && v.y > fill.y0 && v.y < fill.y1) return true;
    }
    // A figure partly under the cover, and a line inside it with no point strictly inside the
    // fill, is kept and remembered (at most 256 keys) so that drawing it again removes this copy.
    if (e.x0 < cover.x1 && e.x1 > cover.x0 && e.y0 < cover.y1 && e.y1 > cover.y0 && overlapped_.size() < 256)
      overlapped_.push_back(keyOf(q));
    return false;
  });
  return true;
}

void RecordingCanvas::draw(const Primitive& p) {
  // A cancelled exclusive-or figure adds nothing.
  if (!makeRoom(p)) return;
  // Past the cap figures are dropped and overflowed is set; only clear() resets it.
  if (primitives.size() >= kMaxPrimitives) {
    overflowed = true;
    return;
  }
  // A page entry holds the index of its first figure and the orientation at that time; it opens
  // with the first figure after the previous page ended.
  if (pageList.empty() || pageEnded_) pageList.push_back({primitives.size(), portrait});
  pageEnded_ = false;
  primitives.push_back(p);
}

// Empties figures, pages and the remembered keys and sets the background; clears counts how often
// this happened.
void RecordingCanvas::clear(std::uint32_t rgb) {
  primitives.clear();
  pageList.clear();
  pageEnded_ = false;
  background = rgb;
  overflowed = false;
  overlapped_.clear();
  ++clears;
}

// Converts kit hue (degrees) with lightness and saturation (0..100, clamped) to 0xRRGGBB.
std::uint32_t hlsToRgb(int kitHue, int lightness, int saturation) {
  // The kit's hue circle starts at blue: standard hue = kit hue - 120.
  double h = std::fmod(static_cast<double>(kitHue) - 120.0, 360.0);
  // Example: kit hue 0 gives -120, then 240: pure blue; kit hue 120 gives 0: red.
  if (h < 0) h += 360.0;
  const double l = std::clamp(lightness, 0, 100) / 100.0;
  const double s = std::clamp(saturation, 0, 100) / 100.0;
  // Zero saturation leaves a grey at the lightness.
  double r = l, g = l, b = l;
  if (s > 0) {
    // q and p are the top and bottom of each channel's range.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    // Example: kit hue 120, lightness 50, saturation 100 give q = 1, p = 0; red = channel(120) =
    // 1, green = channel(0) = 0, blue = channel(240) = 0, so 0xFF0000.
    auto channel = [&](double t) {
      t = std::fmod(t + 360.0, 360.0);
      if (t < 60) return p + (q - p) * t / 60.0;
      if (t < 180) return q;
      if (t < 240) return p + (q - p) * (240.0 - t) / 60.0;
      return p;
    };
    r = channel(h + 120);
    g = channel(h);
    b = channel(h - 120);
  }
  // Each channel is clamped and rounded to the nearest of 0..255.
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

std::array<std::uint32_t, 256> defaultPalette() {
  // The sixteen standard colours, then a grey ramp.
  static const std::uint32_t base[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xE0E0E0, 0xFFFFFF,
  };
  std::array<std::uint32_t, 256> p{};
  for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = base[i];
  for (int i = 16; i < 256; ++i) {
    // Integer division: index 16 gives 0, 255 gives 255, 135 gives 119 * 255 / 239 = 126.
    const std::uint32_t v = static_cast<std::uint32_t>((i - 16) * 255 / 239);
    p[static_cast<std::size_t>(i)] = (v << 16) | (v << 8) | v;
  }
  return p;
}

namespace {

State::Graphics& g() { return state().gfx; }

bool drawingToHardcopy() { return state().hardcopy != nullptr; }

// User units to fractions of the window (y up).
PointF toFrac(float x, float y) {
  // The result depends on the units and area at call time; points already stored do not move when
  // they change.
  const auto& s = g();
  return {unitToFrac(x, s.ux1, s.ux2, s.ax1, s.ax2), unitToFrac(y, s.uy1, s.uy2, s.ay1, s.ay2)};
}


// The index is clamped so the palette lookup stays in 0..255.
std::uint32_t currentRgb() { return state().palette[static_cast<std::size_t>(std::clamp(g().colour, 0, 255))]; }

Primitive start(Primitive::Kind kind) {
  Primitive p;
  p.kind = kind;
  p.colour = g().colour;
  p.rgb = currentRgb();
  // Exclusive-or applies only on screen; a hard copy draws such figures plainly.
  p.xorMode = g().xorMode && !drawingToHardcopy();
  p.lineWidth = g().lineWidth;
  // The clip is copied in window fractions, as KitClipRect stored it.
  p.clipped = g().clipped;
  p.clipFrom = g().clipFrom;
  p.clipTo = g().clipTo;
  return p;
}

// Sends one finished primitive to where drawing goes now.
void emit(const Primitive& p) {
  State& st = state();
  // During hard copy a figure goes to the output canvas and to hardcopyRecord; no window is needed
  // and window records are left alone.
  if (st.hardcopy) {
    st.hardcopy->draw(p);
    st.hardcopyRecord.draw(p);
    return;
  }
  Window* w = findWindow(st.currentWindow);
  // Without a current window the figure is lost after the error.
  if (!w) {
    error("graphics", "no current window");
    return;
  }
  RecordingCanvas& shown = st.records[w->id];
  // Marks the record as a window's, which switches on pruning in makeRoom.
  shown.shownOnly = true;
  shown.draw(p);
  // The record is kept even without a backend.
  if (backend())
    if (Canvas* c = backend()->windowCanvas(w->id)) c->draw(p);
}

void submit(const Primitive& p) {
  // The pending polyline goes out first, so figures reach the canvas in call order.
  flushGraphics();
  emit(p);
}

}  // namespace

// Sends the pending polyline, then tells the backend that every window has been drawn.
void flushGraphics() {
  State& st = state();
  if (st.hasPending) {
    st.hasPending = false;
    if (st.pending.points.size() >= 2) emit(st.pending);
    // The points are cleared but their storage is kept for KitLineTo to reuse.
    st.pending.points.clear();
  }
  // Windows are told only on screen; during hard copy nothing is reported.
  if (backend() && !st.hardcopy)
    for (auto& [id, w] : st.windows) backend()->windowDrawn(id);
}

}  // namespace kit

using kit::state;

// ---------------------------------------------------------------------------
// Units, area, clearing, pixels

void IGrUnits(float x1, float y1, float x2, float y2) {
  // Ends the pending line: the pen, kept in user units, would map elsewhere under new units.
  kit::flushGraphics();
  // A zero range is refused; IGrCircle divides by the x range.
  if (x1 == x2 || y1 == y2) {
    kit::error("IGrUnits", "empty range");
    return;
  }
  auto& s = kit::g();
  s.ux1 = x1;
  s.uy1 = y1;
  s.ux2 = x2;
  s.uy2 = y2;
}

void IGrArea(float x1, float y1, float x2, float y2) {
  kit::flushGraphics();
  auto& s = kit::g();
  // Each edge is clamped to 0..1 but the pair is not ordered; font sizes set earlier keep their
  // window fractions.
  s.ax1 = std::clamp(x1, 0.0f, 1.0f);
  s.ay1 = std::clamp(y1, 0.0f, 1.0f);
  s.ax2 = std::clamp(x2, 0.0f, 1.0f);
  s.ay2 = std::clamp(y2, 0.0f, 1.0f);
}

void KitClipRect(float x1, float y1, float x2, float y2) {
  kit::flushGraphics();
  auto& s = kit::g();
  s.clipped = true;
  // Stored as window fractions, so later unit or area changes do not move the clip.
  s.clipFrom = kit::toFrac(std::min(x1, x2), std::min(y1, y2));
  s.clipTo = kit::toFrac(std::max(x1, x2), std::max(y1, y2));
}

void KitClipOff() {
  // No flush when clipping is already off, so repeated calls keep a polyline joined.
  if (!kit::g().clipped) return;
  kit::flushGraphics();
  kit::g().clipped = false;
}

void KitClearArea() { KitClearArea(0xFFFFFF); }

void KitClearArea(int rgb) {
  kit::flushGraphics();
  // Clearing during hard copy leaves the paper or file as it is.
  if (kit::drawingToHardcopy()) return;
  kit::Window* w = kit::findWindow(state().currentWindow);
  if (!w) {
    kit::error("KitClearArea", "no current window");
    return;
  }
  // Only the low 24 bits are a colour.
  const std::uint32_t c = static_cast<std::uint32_t>(rgb) & 0xFFFFFF;
  state().records[w->id].clear(c);
  if (kit::backend())
    if (kit::Canvas* cv = kit::backend()->windowCanvas(w->id)) cv->clear(c);
}

void KitPixelToUser(int px, int py, float& x, float& y) {
  // KitWindowInfo codes 1 and 2 serve as pixel width and height, at least 1 so the divisions below
  // cannot be by zero.
  const int w = std::max(1, KitWindowInfo(1));
  const int h = std::max(1, KitWindowInfo(2));
  const auto& s = kit::g();
  // Pixel centres; rows count downwards.
  const double fx = (px + 0.5) / w, fy = 1.0 - (py + 0.5) / h;
  // Undoes the area; a zero-width area gives 0. Example: width 200, px 49 gives 0.2475; area
  // 0..0.5 gives 0.495; units 0..100 give 49.5.
  const double ax = (s.ax2 != s.ax1) ? (fx - s.ax1) / (s.ax2 - s.ax1) : 0.0;
  const double ay = (s.ay2 != s.ay1) ? (fy - s.ay1) / (s.ay2 - s.ay1) : 0.0;
  x = static_cast<float>(s.ux1 + ax * (s.ux2 - s.ux1));
  y = static_cast<float>(s.uy1 + ay * (s.uy2 - s.uy1));
}

void KitUserToPixel(float x, float y, int& px, int& py) {
  const int w = std::max(1, KitWindowInfo(1));
  const int h = std::max(1, KitWindowInfo(2));
  const kit::PointF f = kit::toFrac(x, y);
  // floor picks the pixel holding the point; rows count down, hence 1 - y.
  px = static_cast<int>(std::floor(f.x * w));
  py = static_cast<int>(std::floor((1.0 - f.y) * h));
}

bool KitScreenPixels(KitScreenGrid& grid) {
  // False on hard copy, without backend or window, or when the backend cannot report a size; GRID
  // is then left as it was.
  if (kit::drawingToHardcopy() || !kit::backend()) return false;
  const kit::Window* w = kit::findWindow(state().currentWindow);
  int width = 0, height = 0;
  if (!w || !kit::backend()->windowPixels(w->id, width, height)) return false;
  const auto& s = kit::g();
  grid.ux1 = s.ux1;
  grid.uy1 = s.uy1;
  grid.ux2 = s.ux2;
  grid.uy2 = s.uy2;
  grid.ax1 = s.ax1;
  grid.ay1 = s.ay1;
  grid.ax2 = s.ax2;
  grid.ay2 = s.ay2;
  grid.width = width;
  grid.height = height;
  return true;
}

float KitGraphicsInfoReal(int code) {
  const auto& s = kit::g();
  switch (code) {
    // Code 4 scales the font height by the user y span; negative when y units run downwards. Other
    // codes give an error and 0.
    case 4: return static_cast<float>(s.font.height * (s.uy2 - s.uy1));
    default: kit::error("KitGraphicsInfoReal", "unknown code"); return 0.0f;
  }
}

// ---------------------------------------------------------------------------
// Colours and modes

void KitDefineColourHls(int index, int hue, int lightness, int saturation) {
  if (index < 0 || index > 255) {
    kit::error("KitDefineColourHls", "index outside 0..255");
    return;
  }
  kit::flushGraphics();
  // A pending line keeps the rgb start() captured; recorded figures keep theirs, so the new colour
  // shows only in later figures.
  state().palette[static_cast<std::size_t>(index)] = kit::hlsToRgb(hue, lightness, saturation);
}

void KitHlsToRgb(int hue, int lightness, int saturation, int& r, int& gr, int& b) {
  const std::uint32_t c = kit::hlsToRgb(hue, lightness, saturation);
  r = static_cast<int>((c >> 16) & 0xFF);
  gr = static_cast<int>((c >> 8) & 0xFF);
  b = static_cast<int>(c & 0xFF);
}

void KitDefineColourRgb(int index, int r, int gr, int b) {
  if (index < 0 || index > 255) {
    kit::error("KitDefineColourRgb", "index outside 0..255");
    return;
  }
  kit::flushGraphics();
  // Each channel is clamped: 300 gives 255, -5 gives 0.
  auto c8 = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  state().palette[static_cast<std::size_t>(index)] = (c8(r) << 16) | (c8(gr) << 8) | c8(b);
}

void IGrColourN(int index) {
  if (index < 0 || index > 255) {
    kit::error("IGrColourN", "index outside 0..255");
    return;
  }
  // Flushes only on a change, so setting the same colour keeps a polyline joined.
  if (index != kit::g().colour) kit::flushGraphics();
  kit::g().colour = index;
}

void IGrColour(std::string_view name) {
  std::string n;
  // Spaces are dropped anywhere and letters uppercased: " White " becomes "WHITE".
  for (char c : name)
    if (c != ' ') n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The named colours are the standard palette entries.
  if (n == "WHITE") IGrColourN(15);
  else if (n == "BLACK") IGrColourN(0);
  else kit::error("IGrColour", "unknown colour " + n);
}

void KitPlotMode(std::string_view mode) {
  // A first letter E or e selects exclusive-or; an empty or other mode draws normally.
  const bool x = !mode.empty() && (mode[0] == 'E' || mode[0] == 'e');
  if (x != kit::g().xorMode) kit::flushGraphics();
  kit::g().xorMode = x;
}

void KitLineStyle(int width, int) {
  kit::flushGraphics();
  // The second argument is ignored; a width of 0 or less becomes 1.
  kit::g().lineWidth = std::max(1, width);
}

void KitFillPattern(int, int, int) {}

// ---------------------------------------------------------------------------
// Pen

void KitMoveTo(float x, float y) {
  auto& s = kit::g();
  // A move to the current pen position, or while no line is pending, does not end the polyline.
  if (state().hasPending && (x != s.penX || y != s.penY)) kit::flushGraphics();
  s.penX = x;
  s.penY = y;
}

void KitLineTo(float x, float y) {
  auto& st = state();
  auto& s = kit::g();
  if (!st.hasPending) {
    // The points' storage is kept from one line to the next: most lines are
    // short (a mark's outline), and growing a fresh list costs more than
    // drawing them.
    std::vector<kit::PointF> points = std::move(st.pending.points);
    points.clear();
    // start() takes colour, mode, width and clip once, at the line's first segment.
    st.pending = kit::start(kit::Primitive::Kind::Polyline);
    st.pending.points = std::move(points);
    // The line starts at the pen position.
    st.pending.points.push_back(kit::toFrac(s.penX, s.penY));
    st.hasPending = true;
  }
  st.pending.points.push_back(kit::toFrac(x, y));
  s.penX = x;
  s.penY = y;
  // An exclusive-or figure ends where it closes, so that the same figure drawn
  // again right after it is a figure of its own and removes the first.
  const auto& pts = st.pending.points;
  // Example: (0,0) to (1,0) to (1,1) to (0,0) holds 4 points with the last equal to the first, so
  // the figure is sent at once.
  if (st.pending.xorMode && pts.size() > 2 && pts.back().x == pts.front().x && pts.back().y == pts.front().y)
    kit::flushGraphics();
}

// ---------------------------------------------------------------------------
// Fills

void IGrTrapezium(float xa, float ya, float xb, float yb, float, int) {
  // The two points are opposite corners of a Rect, which makeRoom may treat as a fill covering the
  // picture; the last two arguments are ignored.
  kit::Primitive p = kit::start(kit::Primitive::Kind::Rect);
  p.points = {kit::toFrac(xa, ya), kit::toFrac(xb, yb)};
  kit::submit(p);
}

void KitPolygonFill(const float* x, const float* y, int n) {
  // Fewer than three points draw nothing; X and Y must hold N values.
  if (n < 3) return;
  kit::Primitive p = kit::start(kit::Primitive::Kind::Polygon);
  for (int i = 0; i < n; ++i) p.points.push_back(kit::toFrac(x[i], y[i]));
  kit::submit(p);
}

void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float x[3] = {x1, x2, x3}, y[3] = {y1, y2, y3};
  KitPolygonFill(x, y, 3);
}

void IGrCircle(float x, float y, float radius) {
  kit::Primitive p = kit::start(kit::Primitive::Kind::Circle);
  p.points = {kit::toFrac(x, y)};
  const auto& s = kit::g();
  // The radius becomes a fraction of the window width: units 0..100, area 0..0.5 and radius 10
  // give 0.05; fabs covers reversed units or area.
  p.radius = std::fabs(radius / (s.ux2 - s.ux1) * (s.ax2 - s.ax1));
  kit::submit(p);
}

// ---------------------------------------------------------------------------
// Text

void WGrTextFont(int family, int, float width, float height, int, int, int) {
  kit::flushGraphics();
  auto& s = kit::g();
  // Family 0 keeps the current family; the other integer arguments are ignored.
  if (family != 0) s.font.family = family;
  // Sizes are fractions of the graphics area; the primitives use the window.
  s.font.width = std::fabs(width) * (s.ax2 - s.ax1);
  s.font.height = std::fabs(height) * (s.ay2 - s.ay1);
}

void KitTextSettings(int justification, float angle) {
  auto& s = kit::g();
  // No flush: only later text uses these; justification is clamped to 0..2.
  s.font.justification = std::clamp(justification, 0, 2);
  s.font.angle = angle;
}

void KitStrokeText(float x, float y, std::string_view text) {
  if (text.empty()) return;
  kit::Primitive p = kit::start(kit::Primitive::Kind::Text);
  p.points = {kit::toFrac(x, y)};
  p.text = std::string(text);
  // The font is copied as it is now.
  p.font = kit::g().font;
  kit::submit(p);
}

float KitTextLength(std::string_view text, int) {
  // Without a backend the length is the byte count.
  if (!kit::backend()) return static_cast<float>(text.size());
  return static_cast<float>(kit::backend()->textLength(kit::g().font, std::string(text)));
}

void KitCharFontNumber(int) {}
void KitCharKind(std::string_view) {}
void KitCharAttributes(int, int, int, int) {}

// Positions run 0..10000 across the window with rows downward, ignoring units and area: (5000,
// 2500) gives (0.5, 0.75).
void KitGraphicsTextAt(int x, int y, std::string_view text) {
  if (text.empty()) return;
  kit::Primitive p = kit::start(kit::Primitive::Kind::Text);
  p.points = {{x / 10000.0, 1.0 - y / 10000.0}};
  p.text = std::string(text);
  p.font = kit::g().font;
  // This text is always left-justified and unrotated.
  p.font.justification = 0;
  p.font.angle = 0;
  kit::submit(p);
}

// ---------------------------------------------------------------------------
// Colour raster

void KitPgNewGraph(int, int, int columns, int rows, int) {
  auto& s = kit::g();
  // Negative counts are stored as 0.
  s.pgColumns = std::max(0, columns);
  s.pgRows = std::max(0, rows);
}

void IPgArea(float x1, float y1, float x2, float y2) { IGrArea(x1, y1, x2, y2); }

// Raster corners as fractions of the graphics area, used by KitPgBars.
void KitPgPlotFractions(float xFirst, float yFirst, float xLast, float yLast) {
  auto& s = kit::g();
  s.pgX1 = xFirst;
  s.pgY1 = yFirst;
  s.pgX2 = xLast;
  s.pgY2 = yLast;
}

void KitPgBars(const int* indices, int columns, int rows) {
  // An empty raster draws nothing; INDICES must hold columns * rows values.
  if (columns <= 0 || rows <= 0) return;
  const auto& s = kit::g();
  kit::Primitive p = kit::start(kit::Primitive::Kind::Raster);
  // Area fractions go straight to window fractions, not through user units: area 0.1..0.9 and
  // fraction 0.5 give 0.5.
  auto frac = [&](float fx, float fy) {
    return kit::PointF{s.ax1 + fx * (s.ax2 - s.ax1), s.ay1 + fy * (s.ay2 - s.ay1)};
  };
  p.points = {frac(s.pgX1, s.pgY1), frac(s.pgX2, s.pgY2)};
  p.columns = columns;
  p.rows = rows;
  p.cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (std::size_t i = 0; i < p.cells.size(); ++i) {
    const int c = indices[i];
    // Colours are read from the palette now; an index outside 0..255 becomes -1, which no 24-bit
    // colour equals.
    p.cells[i] = (c < 0 || c > 255) ? -1 : static_cast<std::int32_t>(state().palette[static_cast<std::size_t>(c)]);
  }
  kit::submit(p);
}

// ---------------------------------------------------------------------------
// Hard copy

namespace {

// Flushes first so the pending line reaches the hard copy; the canvas is moved out, so drawing
// returns to the screen even when finish fails.
void endHardcopy() {
  auto& st = state();
  kit::flushGraphics();
  if (!st.hardcopy) return;
  std::string why;
  std::unique_ptr<kit::Canvas> c = std::move(st.hardcopy);
  st.hardcopyComplete = c->finish(why);
  if (!st.hardcopyComplete) kit::error("KitHardCopy", why.empty() ? std::string("output failed") : why);
}

// Resets every graphics setting except the font.
void resetGraphics() {
  auto& s = kit::g();
  const kit::TextStyle font = s.font;
  s = kit::State::Graphics{};
  s.font = font;
}

}  // namespace

void KitHardcopyDriver(int, int driver) {
  // Only drivers 8 to 11 are accepted; otherwise the previous driver stays.
  if (driver != 8 && driver != 9 && driver != 10 && driver != 11) {
    kit::error("KitHardcopyDriver", "unknown driver");
    return;
  }
  state().hardcopyDriver = driver;
}

void KitHardcopyOption(int code, int value) {
  // Only code 5, the orientation: value 2 is portrait, any other landscape.
  if (code != 5) return;
  auto& st = state();
  st.portrait = value == 2;
  // A hard copy in progress takes the orientation from its next page on.
  if (st.hardcopy) {
    kit::flushGraphics();
    st.hardcopy->setPortrait(st.portrait);
    st.hardcopyRecord.setPortrait(st.portrait);
  }
}

void WHardcopyOptions() {
  // lastCommonAnswer is 1 when the backend's dialog succeeds, 0 otherwise or without a backend.
  const bool ok = kit::backend() && kit::backend()->printerOptions(state().currentWindow);
  state().lastCommonAnswer = ok ? 1 : 0;
}

void KitHardCopy(std::string_view arg) {
  auto& st = state();
  std::string a(arg);
  while (!a.empty() && a.back() == ' ') a.pop_back();
  // "S", with trailing spaces dropped, ends the hard copy without starting another.
  if (a == "S" || a == "s") {
    endHardcopy();
    return;
  }
  kit::flushGraphics();
  // Any running hard copy ends before a new one starts with a fresh record.
  endHardcopy();
  st.hardcopyComplete = false;
  st.hardcopyRecord = kit::RecordingCanvas{};
  st.hardcopyRecord.portrait = st.portrait;
  const int d = st.hardcopyDriver;
  st.hardcopyFile = kit::trimmedName(a);
  // Driver 10 prints through the backend; an empty name falls back to printerPdf, and the file
  // name reported is the backend's.
  if (d == 10) {
    const std::string pdf = a.empty() ? st.printerPdf : a;
    if (kit::backend()) {
      st.hardcopyFile = kit::backend()->printerFile(pdf);
      st.hardcopy = kit::backend()->printerCanvas(st.portrait, pdf);
    }
    if (!st.hardcopy)
      kit::error("KitHardCopy", st.hardcopyFile.empty() ? std::string("no printer") : "cannot write " + st.hardcopyFile);
  } else if (a.empty()) {
    kit::error("KitHardCopy", "a file driver needs a file name");
  } else {
    // Driver 8 writes DXF, 9 CGM, and the remaining accepted driver, 11, WMF.
    if (d == 8) st.hardcopy = kit::makeDxfCanvas(a, 10.0, 8.0);
    else if (d == 9) st.hardcopy = kit::makeCgmCanvas(a, 10.0, 8.0);
    else st.hardcopy = kit::makeWmfCanvas(a, 10.0, 8.0);
    if (!st.hardcopy) kit::error("KitHardCopy", "cannot write " + a);
  }
}

// True only after a hard copy finished successfully; starting the next sets it false.
bool KitHardcopyComplete() { return state().hardcopyComplete; }

void KitHardcopyFile(std::string& name) { name = state().hardcopyFile; }

void KitGraphicsInit(std::string_view options) {
  std::string o(options);
  // An option containing P or p also ends a running hard copy.
  if (o.find('P') != std::string::npos || o.find('p') != std::string::npos) endHardcopy();
  kit::flushGraphics();
  resetGraphics();
}

void IGrEndPage() {
  kit::flushGraphics();
  // Pages exist only in hard copy; the flush puts the pending line on the page being ended.
  if (state().hardcopy) {
    state().hardcopy->endPage();
    state().hardcopyRecord.endPage();
  }
}
