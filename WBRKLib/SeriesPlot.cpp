// Series plotting in world units: lines with breaks, symbols, masks, layers,
// dashes, fills and the cross-hair.
#include "WBRKLib/SeriesPlot.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "WBRKLib/WorldTransforms.h"
#include "kit/Kit.h"
#include "kit/ScreenGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korveld {

namespace {

// Options of the series plot, set by the entry used.
struct SeriesOptions {
  // Only in exclusive-or mode: at each turning point the rest of the series moves by one pixel row
  // and switches colour. The first turn gives offset +1 in the neighbouring colour, the next gives
  // -1 in the caller's colour, and so on alternately.
  bool shiftAtTurns = false;  // exclusive-or: shift and swap colours at turning points
  // Lines join only inside points, through PLOTXY rather than PLOTCP, and an outside point breaks
  // the line. Symbols drawn with this option leave the clip window unset.
  bool unclipped = false;     // lines only between inside points, unclipped
  bool noTurnBreaks = false;  // no breaks where x turns back or repeats
  // Lines switch to the neighbouring colour at the first negative Y and back at the next positive
  // one; a zero keeps the colour in use. Symbols take their colour from their own shape flag.
  bool signColours = false;   // neighbouring colour for negative values
};

// The shift option as the previous series call left it (GNPLOT3 keeps it).
bool lastShiftOption = false;

// Cross-hair colour and arm half-lengths.
INTEGER cursorColour = 0;
// Half-lengths in page units of the cross-hair's horizontal and vertical arms.
REAL cursorArmX = 0.3f, cursorArmY = 0.3f;

// GN_MOVE / GN_DRAW were last given a point they could not reach.
bool worldPenLost = false;

// Upper bound of a series symbol's half-size in page units, however large the window.
constexpr REAL kSymbolCap = 0.03f;

// A series is long on screen above this many points per pixel column.
constexpr double kPointsPerColumn = 4;

// Read only when a PenPixels is built, so a change affects later plots only.
bool screenResolution = true;

// The screen pixels that pen positions reach, for a long series drawn now in
// normal mode; off (on() false) on paper, in exclusive-or mode and for a
// series of N points that is not long.
class PenPixels {
public:
  // Nothing is thinned on paper, in exclusive-or mode (a point drawn twice would cancel) or when
  // the kit gives no screen grid. With a grid 1000 pixels wide, a series is long above 4000
  // points.
  explicit PenPixels(INTEGER N) {
    if (!screenResolution || L_XOR() || !KitScreenPixels(grid_)) return;
    on_ = static_cast<double>(N) > kPointsPerColumn * grid_.width;
    // A copy taken now, so column() and row() use the origin and factors in force at construction.
    pen_ = penState();
  }
  bool on() const { return on_; }
  // As the pen converts its positions (Plotxy) before the kit does.
  int column(REAL x) const { return grid_.column((x + pen_.PXORG) * pen_.PFX); }
  int row(REAL y) const { return grid_.row((y + pen_.PYORG) * pen_.PFY); }
  int width() const { return static_cast<int>(grid_.width); }
  int height() const { return static_cast<int>(grid_.height); }

private:
  KitScreenGrid grid_;
  PenState pen_;
  bool on_ = false;
};

// A line through the clipped pen at the screen's resolution: of each run of
// points inside the clip window that fall into one pixel column, the first,
// the lowest and the highest (in the order they come) and the last are
// drawn. The points between draw only pixels of that column between the
// lowest and the highest, which the line through those four covers.
class ColumnLine {
public:
  explicit ColumnLine(INTEGER N) : pixels_(N) {}
  // The held run is drawn even when the owner returns early; copying is deleted so that one run
  // cannot be flushed by two objects.
  ~ColumnLine() { flush(); }
  ColumnLine(const ColumnLine&) = delete;
  ColumnLine& operator=(const ColumnLine&) = delete;

  // A point is absorbed only when it is a draw, inside the clip window and in the column of the
  // open run. It then updates the lowest, highest and last points and is not drawn now. Any other
  // point first draws the held run, then goes to PLOTCP and may open a new run whose first point
  // (index 0) is already drawn.
  void to(REAL px, REAL py, INTEGER ipen) {
    if (!pixels_.on()) {
      PLOTCP(px, py, ipen);
      return;
    }
    const ClipState& c = clipState();
    const bool inside = !c.on || (c.XMIN <= px && px <= c.XMAX && c.YMIN <= py && py <= c.YMAX);
    const int col = inside ? pixels_.column(px) : KitScreenGrid::kNoPixel;
    if (ipen == 2 && inside && open_ && col == column_ && col != KitScreenGrid::kNoPixel) {
      const int row = pixels_.row(py);
      const Point q{px, py, row, ++count_};
      // Strict comparisons keep the first of several points on the same row.
      if (row < low_.row) low_ = q;
      if (row > high_.row) high_ = q;
      last_ = q;
      return;
    }
    flush();
    PLOTCP(px, py, ipen);
    open_ = inside && col != KitScreenGrid::kNoPixel;
    if (open_) {
      column_ = col;
      count_ = 0;
      low_ = high_ = last_ = Point{px, py, pixels_.row(py), 0};
    }
  }

  // Draws what the run of the current column still holds.
  void flush() {
    // Closing the run first makes a second flush, such as the destructor's after seriesPlot's own,
    // do nothing.
    if (!open_) return;
    open_ = false;
    // Only the run's first point came, and it is already drawn.
    if (last_.index == 0) return;
    const Point* a = &low_;
    const Point* b = &high_;
    // Lowest and highest are drawn in the order they came. For run indices 0..5 with the lowest at
    // 2 and the highest at 4, the draws go to 2, 4 and then 5.
    if (b->index < a->index) std::swap(a, b);
    for (const Point* q : {a, b})
      if (q->index != 0 && q->index != last_.index && (q == a || a->index != b->index)) PLOTCP(q->x, q->y, 2);
    PLOTCP(last_.x, last_.y, 2);
  }

private:
  struct Point {
    REAL x = 0, y = 0;
    int row = 0;
    long index = 0;  // within the run; 0 is its first point
  };
  PenPixels pixels_;
  bool open_ = false;
  int column_ = 0;
  long count_ = 0;
  Point low_, high_, last_;
};

// Adapters that give the unclipped pen and the clipped pen the one Pen signature the symbol shapes
// take.
void penTo(REAL x, REAL y, INTEGER ipen) { PLOTXY(x, y, ipen); }
void clippedPenTo(REAL x, REAL y, INTEGER ipen) { PLOTCP(x, y, ipen); }

using Pen = void (*)(REAL, REAL, INTEGER);

// The product of the clip window's sides; it may be negative, and callers take its magnitude.
REAL clipArea(const GraphFrame& G) {
  return (G.XCLIPMAX - G.XCLIPMIN) * (G.YCLIPMAX - G.YCLIPMIN);
}

// An empty window (a frame that could not be scaled) shows nothing.
bool emptyWindow(REAL area) { return LEQNAN(area) || area == 0; }

// Bounds are inclusive, so points on the window's edge count as inside.
bool insideClip(REAL px, REAL py, const GraphFrame& G) {
  return G.XCLIPMIN <= px && px <= G.XCLIPMAX && G.YCLIPMIN <= py && py <= G.YCLIPMAX;
}

// The neighbouring colour used for alternation.
INTEGER alternateColour(INTEGER c) { return c < 11 ? c + 1 : c - 1; }

// Only the lowest bit of a mask entry marks a point; a null mask marks none.
bool masked(const INTEGER* MASK, INTEGER i) { return MASK && (MASK[i] & 1) != 0; }

// The first point moves the pen, and each later one draws to it.
void path(Pen pen, std::initializer_list<std::pair<REAL, REAL>> points) {
  INTEGER ipen = 3;
  for (const auto& [x, y] : points) {
    pen(x, y, ipen);
    ipen = 2;
  }
}

void square(Pen pen, REAL X, REAL Y, REAL HX, REAL HY) {
  path(pen, {{X - HX, Y - HY}, {X + HX, Y - HY}, {X + HX, Y + HY}, {X - HX, Y + HY}, {X - HX, Y - HY}});
}
void diamond(Pen pen, REAL X, REAL Y, REAL HX, REAL HY) {
  path(pen, {{X - HX, Y}, {X, Y - HY}, {X + HX, Y}, {X, Y + HY}, {X - HX, Y}});
}
void plus(Pen pen, REAL X, REAL Y, REAL HX, REAL HY) {
  path(pen, {{X - HX, Y}, {X + HX, Y}});
  path(pen, {{X, Y - HY}, {X, Y + HY}});
}
void cross(Pen pen, REAL X, REAL Y, REAL HX, REAL HY) {
  path(pen, {{X - HX, Y - HY}, {X + HX, Y + HY}});
  path(pen, {{X - HX, Y + HY}, {X + HX, Y - HY}});
}

// Kinds 1 to 8 are squares, diamonds, plus and cross signs and their pairs. Kind 9 is a triangle
// pointing up. Kind 10 points down, centred or with its tip on the point, and kind 11 points right
// with its tip on the point. Other kinds give a diamond when L is set and a square otherwise.
void symbol(Pen pen, INTEGER kind, REAL X, REAL Y, REAL HX, REAL HY, bool L, bool centredDownTriangle) {
  switch (kind) {
    case 1: square(pen, X, Y, HX, HY); break;
    case 2: diamond(pen, X, Y, HX, HY); break;
    case 3: plus(pen, X, Y, HX, HY); break;
    case 4: cross(pen, X, Y, HX, HY); break;
    case 5: square(pen, X, Y, HX, HY); cross(pen, X, Y, HX, HY); break;
    case 6: diamond(pen, X, Y, HX, HY); square(pen, X, Y, HX, HY); break;
    case 7: plus(pen, X, Y, HX, HY); diamond(pen, X, Y, HX, HY); break;
    case 8: cross(pen, X, Y, HX, HY); plus(pen, X, Y, HX, HY); break;
    case 9: path(pen, {{X - HX, Y - HY}, {X + HX, Y - HY}, {X, Y + HY}, {X - HX, Y - HY}}); break;
    case 10:
      if (centredDownTriangle)
        path(pen, {{X - HX, Y + HY}, {X + HX, Y + HY}, {X, Y - HY}, {X - HX, Y + HY}});
      else
        path(pen, {{X - HX, Y + 2 * HY}, {X + HX, Y + 2 * HY}, {X, Y}, {X - HX, Y + 2 * HY}});
      break;
    case 11: path(pen, {{X - 2 * HX, Y + HY}, {X - 2 * HX, Y - HY}, {X, Y}, {X - 2 * HX, Y + HY}}); break;
    default:
      if (L)
        diamond(pen, X, Y, HX, HY);
      else
        square(pen, X, Y, HX, HY);
  }
  // The pen ends on the symbol's centre, so a following draw starts from the point itself.
  pen(X, Y, 3);
}

// The page height of one pixel row of the current window.
REAL pixelHeight() {
  // Two pixels one row apart at column 1, converted through XYIPIX, so the pen origin, factors and
  // text scale in force all apply.
  REAL x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  XYIPIX(x1, y1, 1, 1);
  XYIPIX(x2, y2, 1, 2);
  return y1 - y2;
}

void seriesPlot(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G, SeriesOptions opt) {
  // Kept even when the window is empty, for GNPLOT3 to pick up.
  lastShiftOption = opt.shiftAtTurns;
  const REAL area = clipArea(G);
  // Returns before PCLIP, so an empty window leaves the clip setting unchanged.
  if (emptyWindow(area)) return;
  if (GET_BOX() <= 0) SET_BOX(0.01f);
  // With box 0.01 and an 80-unit window, 0.01 * sqrt(80) = 0.089 is capped at 0.03; a window of
  // area 4 gives 0.02.
  const REAL size = std::min(kSymbolCap, GET_BOX() * std::sqrt(std::fabs(area) + 1e-30f));
  const REAL dy = L_XOR() ? pixelHeight() : 0.0f;
  if (!(opt.unclipped && LSYM)) PCLIP(G.XCLIPMIN, G.XCLIPMAX, G.YCLIPMIN, G.YCLIPMAX);

  // Lines in two colours and the unclipped lines keep every point.
  ColumnLine line(opt.signColours || opt.unclipped || LSYM ? 0 : N);
  ScreenMarks marks(opt.signColours || !LSYM ? 0 : N);

  INTEGER shift = 0;
  const bool colours = opt.shiftAtTurns || opt.signColours;
  // The caller's colour and its neighbour; for example 11 gives 10 and 4 gives 5.
  const INTEGER c1 = GET_COL(), c2 = alternateColour(c1);
  INTEGER ipen = 3;
  int sign = 0;
  for (INTEGER i = 0; i < N; ++i) {
    if (isMissing(X[i]) || isMissing(Y[i])) {
      ipen = 3;
      continue;
    }
    const REAL px = PLOFX(X[i], G);
    // dy is zero outside exclusive-or mode, so the turning-point shift only moves exclusive-or
    // lines.
    const REAL py = PLOFY(Y[i], G) + dy * static_cast<REAL>(shift);
    // A frame that cannot place the point breaks the line like a missing value.
    if (!std::isfinite(px) || !std::isfinite(py)) {
      ipen = 3;
      continue;
    }
    // The 0.99 factors loosen the test near the limits. With a window 0..10, px = 10.05 still
    // counts as inside, since 10.05 * 0.99 = 9.95.
    const bool inside = G.XCLIPMIN * 0.99f <= px && px * 0.99f <= G.XCLIPMAX && G.YCLIPMIN * 0.99f <= py &&
                        py * 0.99f <= G.YCLIPMAX;
    if (!inside) {
      // Plain lines keep going to outside points through the ColumnLine and PLOTCP; symbols and
      // unclipped lines only break there.
      if (!LSYM && !opt.unclipped) {
        line.to(px, py, ipen);
        ipen = 2;
      } else {
        ipen = 3;
      }
    } else if (!LSYM) {
      if (opt.unclipped) {
        PLOTXY(px, py, ipen);
      } else {
        if (opt.signColours) {
          if (Y[i] < 0 && sign >= 0) {
            SET_COL(c2);
            sign = -1;
          } else if (Y[i] > 0 && sign <= 0) {
            SET_COL(c1);
            sign = 1;
          }
        }
        line.to(px, py, ipen);
      }
      ipen = 2;
    } else {
      // The shape flag marks negative values on a logarithmic y axis, or every point when the
      // frame asks for it.
      const bool L = (Y[i] < 0 && G.YLOG) || G.LSYMOPT;
      if (opt.signColours) SET_COL(L ? c2 : c1);
      // A false answer means the same shape is already drawn at this pixel, so the symbol is
      // skipped.
      if (marks.draw(G.ISYMB, L, px, py)) BOX(px, py, size, size, L, G);
    }
    // The series direction comes from its first and last x. For rising X = 1, 2, 3, 2.5, 4, the
    // peak at 3 is a turn: the next point starts a new line.
    if (i > 0 && i < N - 1 && !G.LNOBREAK && !opt.noTurnBreaks) {
      const bool rising = X[0] < X[N - 1], falling = X[N - 1] < X[0];
      if ((rising && X[i] > X[i - 1] && X[i] > X[i + 1]) || (falling && X[i] < X[i - 1] && X[i] < X[i + 1])) {
        ipen = 3;
        if (L_XOR() && opt.shiftAtTurns) {
          if (shift < 1) {
            shift = 1;
            SET_COL(c2);
          } else {
            shift = -1;
            SET_COL(c1);
          }
        }
      }
      // A repeated x also starts a new line at the following point.
      if (X[i] == X[i + 1]) ipen = 3;
    }
  }
  // The held run is drawn in the series' last colour before the caller's colour comes back.
  line.flush();
  if (colours) SET_COL(c1);
}

// The world point's plot position, when it has one.
bool plotPoint(REAL X, REAL Y, const GraphFrame& G, REAL& px, REAL& py) {
  // Missing values and positions the frame cannot give a finite value for have no plot position.
  if (isMissing(X) || isMissing(Y)) return false;
  px = PLOFX(X, G);
  py = PLOFY(Y, G);
  return std::isfinite(px) && std::isfinite(py);
}

// Symbols at the inside points in the colours of their layers (CYCLE colours;
// no colours when KOLORS is null).
void layeredSymbols(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* ILAYS, const INTEGER* KOLORS,
                    INTEGER cycle, const INTEGER* MASK, const GraphFrame& G) {
  const REAL area = clipArea(G);
  if (emptyWindow(area)) return;
  const REAL size = std::min(kSymbolCap, 0.01f * std::sqrt(std::fabs(area) + 1e-30f));
  // Symbols in the colours of their layers keep every point.
  ScreenMarks marks(KOLORS ? 0 : N);
  for (INTEGER i = 0; i < N; ++i) {
    REAL px = 0, py = 0;
    if (!plotPoint(X[i], Y[i], G, px, py) || !insideClip(px, py, G)) continue;
    // A negative layer keeps the current colour. Otherwise the layer picks its colour modulo the
    // cycle, so with 15 colours layer 17 takes KOLORS[2]; ILAYS must then be given.
    if (KOLORS && ILAYS[i] >= 0) SET_COL(KOLORS[ILAYS[i] % cycle]);
    // Masked points get a cross and the others a square.
    const INTEGER kind = masked(MASK, i) ? 4 : 1;
    if (marks.draw(kind, false, px, py)) symbol(penTo, kind, px, py, size, size, false, false);
  }
}

}  // namespace

void SetScreenResolution(bool on) { screenResolution = on; }

bool ScreenResolution() { return screenResolution; }

// Of each pixel of the window, the symbol shapes (kind and shape flag, up to
// eight) drawn there.
struct ScreenMarks::Seen {
  // taken holds one byte per window pixel, whose bit k is set once the k-th shape in shapes has
  // been drawn there.
  explicit Seen(INTEGER N) : pixels(N) {}
  PenPixels pixels;
  int width = 0, height = 0;
  std::vector<std::uint8_t> taken;
  std::vector<std::pair<INTEGER, bool>> shapes;
};

// A count of 0 or less, or a series that is not long on screen, leaves seen_ null and every symbol
// is drawn. seen_ is owned and freed by the destructor.
ScreenMarks::ScreenMarks(INTEGER N) {
  if (N <= 0) return;
  seen_ = new Seen(N);
  if (!seen_->pixels.on()) {
    delete seen_;
    seen_ = nullptr;
    return;
  }
  seen_->width = seen_->pixels.width();
  seen_->height = seen_->pixels.height();
  seen_->taken.assign(static_cast<std::size_t>(seen_->width) * static_cast<std::size_t>(seen_->height), 0);
}

ScreenMarks::~ScreenMarks() { delete seen_; }

bool ScreenMarks::draw(INTEGER kind, bool L, REAL X, REAL Y) {
  if (!seen_) return true;
  Seen& s = *seen_;
  const int col = s.pixels.column(X), row = s.pixels.row(Y);
  // Centred off the picture: drawn as it is (a part may show).
  if (col < 0 || col >= s.width || row < 0 || row >= s.height) return true;
  std::size_t shape = 0;
  while (shape < s.shapes.size() && s.shapes[shape] != std::pair<INTEGER, bool>(kind, L)) ++shape;
  if (shape == s.shapes.size()) {
    // A ninth distinct shape is drawn every time without being recorded.
    if (shape == 8) return true;
    s.shapes.emplace_back(kind, L);
  }
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(col);
  std::uint8_t& taken = s.taken[at];
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << shape);
  // For the shape at position 2 the bit is 4; once set, later symbols of that shape on the same
  // pixel are refused.
  if (taken & bit) return false;
  taken |= bit;
  return true;
}

void BOX(REAL X, REAL Y, REAL HX, REAL HY, bool L, const GraphFrame& G) {
  symbol(penTo, G.ISYMB, X, Y, HX, HY, L, false);
}

// Clipped, with kind 10 centred on the point.
void BOX_CP(REAL X, REAL Y, REAL HX, REAL HY, bool L, const GraphFrame& G) {
  symbol(clippedPenTo, G.ISYMB, X, Y, HX, HY, L, true);
}

void SET_SYMB(INTEGER I, GraphFrame& G) { G.ISYMB = I; }

void GNPLOT(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G) {
  seriesPlot(X, Y, N, LSYM, G, {});
}

void GNPLOT2(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G) {
  SeriesOptions o;
  o.shiftAtTurns = true;
  seriesPlot(X, Y, N, LSYM, G, o);
}

void GNPLOT3(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G) {
  SeriesOptions o;
  o.unclipped = true;
  // GNPLOT3 continues in the shift mode of the previous series call.
  o.shiftAtTurns = lastShiftOption;
  seriesPlot(X, Y, N, LSYM, G, o);
}

void GNPLOT4(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G) {
  SeriesOptions o;
  o.shiftAtTurns = true;
  o.noTurnBreaks = true;
  seriesPlot(X, Y, N, LSYM, G, o);
}

void GNPLOT5(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G) {
  SeriesOptions o;
  o.signColours = true;
  seriesPlot(X, Y, N, LSYM, G, o);
}

void GN_SYMB(const REAL* X, const REAL* Y, INTEGER N, const GraphFrame& G) { GNPLOT(X, Y, N, true, G); }

void GN_BOX(REAL X, REAL Y, const GraphFrame& G) { GNPLOT(&X, &Y, 1, true, G); }

void GN_MOVE(REAL X, REAL Y, const GraphFrame& G) {
  REAL px = 0, py = 0;
  // GN_MOVE moves only when the point can be placed; a point that cannot be placed only marks the
  // pen as lost.
  worldPenLost = !plotPoint(X, Y, G, px, py);
  if (!worldPenLost) PLOTXY(px, py, 3);
}

void GN_DRAW(REAL X, REAL Y, const GraphFrame& G) {
  REAL px = 0, py = 0;
  if (!plotPoint(X, Y, G, px, py)) {
    worldPenLost = true;
    return;
  }
  // After a lost point the next reachable point is a move, so no line joins across the unreachable
  // one.
  PLOTXY(px, py, worldPenLost ? 3 : 2);
  worldPenLost = false;
}

void GNPLTM(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* MASK, const GraphFrame& G) {
  layeredSymbols(X, Y, N, nullptr, nullptr, 1, MASK, G);
}

// Each symbol keeps a half-width of 0.025, and its half-height grows with S. On a linear axis S is
// scaled by YSCL; on a log axis it becomes YLEN * log10(1 + S/100), so S = 10 gives 0.041 * YLEN
// before YSCL. The height never drops below 0.025.
void GNPLTS(const REAL* X, const REAL* Y, const REAL* S, INTEGER N, const INTEGER* MASK, const GraphFrame& G) {
  constexpr REAL kHalf = 0.025f;
  if (emptyWindow(clipArea(G))) return;
  for (INTEGER i = 0; i < N; ++i) {
    REAL px = 0, py = 0;
    if (!plotPoint(X[i], Y[i], G, px, py) || !insideClip(px, py, G)) continue;
    REAL h = kHalf;
    if (S[i] > 0) {
      REAL s;
      if (!G.YLOG) {
        s = S[i] * G.YSCL;
      } else {
        s = G.YLEN * std::log10(1 + S[i] * 0.01f);
        if (G.YSCL > 0) s *= G.YSCL;
      }
      h = std::max(kHalf, s);
    }
    symbol(penTo, masked(MASK, i) ? 4 : G.ISYMB, px, py, kHalf, h, false, false);
  }
}

void GNPLTL(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* ILAYS, const INTEGER* KOLORS, bool LSYM,
            const GraphFrame& G) {
  const REAL area = clipArea(G);
  if (emptyWindow(area)) return;
  const REAL size = std::min(kSymbolCap, 0.01f * std::sqrt(std::fabs(area) + 1e-30f));
  INTEGER ipen = 3;
  for (INTEGER i = 0; i < N; ++i) {
    REAL px = 0, py = 0;
    // Skipped points do not break the line: it joins each inside point to the previous inside one.
    if (!plotPoint(X[i], Y[i], G, px, py) || !insideClip(px, py, G)) continue;
    // Five colours cycle over the layers; a negative layer keeps the current colour.
    if (ILAYS[i] >= 0) SET_COL(KOLORS[ILAYS[i] % 5]);
    if (LSYM) {
      BOX(px, py, size, size, false, G);
    } else {
      PLOTXY(px, py, ipen);
      ipen = 2;
    }
  }
}

void GNPLTLM(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* ILAYS, const INTEGER* KOLORS,
             const INTEGER* MASK, const GraphFrame& G) {
  layeredSymbols(X, Y, N, ILAYS, KOLORS, 15, MASK, G);
}

void GNPOLYFILL(const REAL* X, const REAL* Y, INTEGER N, INTEGER ICOL, const GraphFrame& G) {
  if (N <= 0) return;
  std::vector<float> xs(static_cast<std::size_t>(N)), ys(static_cast<std::size_t>(N));
  // Pulls vertices on or beyond the window's edges back inside by about 0.01, so the fill stays
  // within the window.
  auto hold = [](REAL v, REAL lo, REAL hi) {
    if (v > hi - 0.01f) v = hi - 0.01f;
    if (v < lo + 0.001f) v = lo + 0.01f;
    return v;
  };
  for (INTEGER i = 0; i < N; ++i) {
    // The frame origin is added because the kit fills page positions directly and the pen origin
    // does not apply.
    xs[static_cast<std::size_t>(i)] = hold(PLOFX(X[i], G), G.XCLIPMIN, G.XCLIPMAX) + G.XORG;
    ys[static_cast<std::size_t>(i)] = hold(PLOFY(Y[i], G), G.YCLIPMIN, G.YCLIPMAX) + G.YORG;
  }
  KitPlotMode("N");
  IGrColourN(ICOL);
  KitFillPattern(4, 1, 1);
  KitPolygonFill(xs.data(), ys.data(), N);
  // The fill is always drawn in normal mode, after which the kit's mode returns to the pen
  // state's.
  KitPlotMode(L_XOR() ? "E" : "N");
}

// The series is cut into runs in which x keeps moving one way, each drawn dashed on its own; the
// step between runs is not drawn. For X = 1, 2, 3, 2, 1 the runs are points 0..2 and then 3..4,
// the last fewer than three.
void DSPLOT(const REAL* X, const REAL* Y, INTEGER N, REAL DASH, REAL GAP, const GraphFrame& G) {
  INTEGER start = 0;
  while (N - start >= 3) {
    const REAL x0 = X[start], x1 = X[start + 1];
    const int dir = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    INTEGER end = start + 1;
    while (dir != 0 && end + 1 < N && (dir > 0 ? X[end + 1] > X[end] : X[end + 1] < X[end])) ++end;
    DS_PLOT(X + start, Y + start, end - start + 1, DASH, GAP, G);
    start = end + 1;
  }
  if (N - start > 0) DS_PLOT(X + start, Y + start, N - start, DASH, GAP, G);
}

void DS_PLOT(const REAL* X, const REAL* Y, INTEGER N, REAL DASH, REAL GAP, const GraphFrame& G) {
  // The dash pattern must be finite and have a positive period, or nothing is drawn.
  if (N <= 0 || !std::isfinite(DASH) || !std::isfinite(GAP) || !(DASH + GAP > 0)) return;
  REAL wx1 = G.XCLIPMIN, wx2 = G.XCLIPMAX, wy1 = G.YCLIPMIN, wy2 = G.YCLIPMAX;
  const ClipState& clip = clipState();
  // Dashes are drawn only where they end inside a window. That window is effectively unbounded
  // when the clip state is unbounded, the clip state's window when clipping is on, and the frame's
  // clip window otherwise.
  if (clip.unbounded) {
    wx1 = wy1 = -1.0e10f;
    wx2 = wy2 = 1.0e10f;
  } else if (clip.on) {
    wx1 = clip.XMIN;
    wx2 = clip.XMAX;
    wy1 = clip.YMIN;
    wy2 = clip.YMAX;
  }
  auto inWindow = [&](REAL x, REAL y) { return wx1 <= x && x <= wx2 && wy1 <= y && y <= wy2; };
  auto ends = [](REAL x, REAL y) { return std::isnan(x) || std::isnan(y) || isMissing(x) || isMissing(y); };

  if (ends(X[0], Y[0])) return;
  double ax = PLOFX(X[0], G), ay = PLOFY(Y[0], G);
  if (!std::isfinite(ax) || !std::isfinite(ay)) return;
  PLOTXY(static_cast<REAL>(ax), static_cast<REAL>(ay), 3);
  bool dash = true;
  // The pattern runs on across segment ends: remain is what is left of the current dash or gap,
  // and dash says which of the two it is.
  double remain = DASH;
  long pieces = 0;
  constexpr long kMaxPieces = 100000;
  for (INTEGER i = 1; i < N; ++i) {
    // A missing or NaN point, a point without a plot position or a zero-length segment stops the
    // rest of the series.
    if (ends(X[i], Y[i])) return;
    const double bx = PLOFX(X[i], G), by = PLOFY(Y[i], G);
    if (!std::isfinite(bx) || !std::isfinite(by)) return;
    const double d = std::hypot(bx - ax, by - ay);
    if (d <= 1e-20) return;
    double t = 0;
    // Pieces that end within this segment.
    while (d - t > remain) {
      // Bounds the work for a tiny pattern over a long path: after 100000 pieces the series stops.
      if (++pieces > kMaxPieces) return;
      t += remain;
      const REAL ex = static_cast<REAL>(ax + (bx - ax) * t / d), ey = static_cast<REAL>(ay + (by - ay) * t / d);
      PLOTXY(ex, ey, dash && inWindow(ex, ey) ? 2 : 3);
      dash = !dash;
      remain = dash ? DASH : GAP;
    }
    // The piece running on into the next segment.
    remain -= d - t;
    const REAL ex = static_cast<REAL>(bx), ey = static_cast<REAL>(by);
    PLOTXY(ex, ey, dash && inWindow(ex, ey) ? 2 : 3);
    ax = bx;
    ay = by;
  }
}

void DRAWANGLINE(const GraphFrame& G, REAL SLOPE) {
  const REAL nx = static_cast<REAL>(G.NX), ny = static_cast<REAL>(G.NY);
  // For gentle slopes the line crosses the frame's y range, its x ends at minus and plus half the
  // x range times SLOPE. With NX 10, XSTEP 1 and SLOPE 0.5, x runs from -2.5 to 2.5. Steeper
  // slopes cross the x range with y ends of minus and plus half the y range divided by SLOPE.
  if (std::fabs(SLOPE) <= 1) {
    const REAL h = nx * 0.5f * G.XSTEP;
    GN_MOVE(-h * SLOPE, G.YMIN, G);
    GN_DRAW(h * SLOPE, G.YMIN + ny * G.YSTEP, G);
  } else {
    const REAL v = ny * 0.5f * G.YSTEP;
    GN_MOVE(G.XMIN, -v / SLOPE, G);
    GN_DRAW(G.XMIN + nx * G.XSTEP, v / SLOPE, G);
  }
}

void PAGECLEAR() {
  KitFillPattern(4, 1, 1);
  // The whole 10 by 8 page in white, through FIL_RECT, so the pen origin and factors apply.
  FIL_RECT(0, 0, 10, 8, 10, 15);
}

// Widens VMIN and VMAX (in/out) over magnitudes strictly between 1e-15 and 1e15, so -5 counts as
// 5. Zeros, NaNs and infinities are left out.
void GETNX(const REAL* V, INTEGER N, REAL& VMIN, REAL& VMAX) {
  for (INTEGER i = 0; i < N; ++i) {
    const REAL a = std::fabs(V[i]);
    if (V[i] == 0 || std::isnan(V[i]) || !(a > 1e-15f && a < 1e15f)) continue;
    VMIN = std::min(VMIN, a);
    VMAX = std::max(VMAX, a);
  }
}

// Every value counts; nothing is excluded.
void IFNDNX(const INTEGER* IV, INTEGER N, INTEGER& IMIN, INTEGER& IMAX) {
  for (INTEGER i = 0; i < N; ++i) {
    IMIN = std::min(IMIN, IV[i]);
    IMAX = std::max(IMAX, IV[i]);
  }
}

void FIGLIM(REAL XMIN, REAL XMAX, REAL& XSTART, REAL& XSTEP, INTEGER& NMINOR, INTEGER& N) {
  // Finds a tick start, a step of the form 1, 1.5, 2, 2.5, 3, 4, 5 or 8 times a power of ten, and
  // a minor count so that N steps cover XMIN to XMAX. A non-positive count becomes 2.
  if (N < 1) N = 2;
  double lo = XMIN, hi = XMAX;
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  }
  // An all-negative range is solved as its positive mirror image and turned back at the end.
  const bool mirrored = hi <= 0;
  const double n = N;
  double f = 1;
  double start = 0, step = 1;
  int minor = 5;
  // Each repeat widens the step by half a division; the count of repeats is
  // bounded so that no rounding can keep it going.
  for (int repeat = 0; repeat < 1000; ++repeat) {
    double a = mirrored ? -hi : lo, b = mirrored ? -lo : hi;
    double d = b - a;
    if (std::fabs(d) < 1e-20) d = 2 * b;
    // A range starting near zero is widened down to zero. For 2..10 with N 5: a/d = 0.25, so a = 0
    // and d = 10. The raw step is 2, so the step is 2 with 4 minor divisions, the start is 0 and 0
    // + 5 * 2 covers 10.
    if (a > 0 && a / d < 0.35) {
      d = b;
      a = 0;
    } else if (b < 0 && -b / d < 0.35) {
      d = -a;
      b = 0;
    }
    if (d == 0) d = 1;
    const double raw = f * std::fabs(d) / n;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    double s = raw / decade;  // 1 <= s < 10
    static constexpr double kNice[] = {1.5, 2, 2.5, 3, 4, 5, 8, 10};
    static constexpr int kMinor[] = {3, 4, 5, 6, 4, 5, 4, 5};
    minor = 5;
    // A raw step exactly at a power of ten is kept, with 5 minor divisions.
    if (s != 1 && s != 10) {
      for (int k = 0; k < 8; ++k)
        if (kNice[k] >= s) {
          s = kNice[k];
          minor = kMinor[k];
          break;
        }
    }
    step = s * decade;
    start = 0;
    // A negative start goes one step below: a = -3 with step 2 gives -(1 + 1) * 2 = -4.
    if (a < 0) start = -(std::trunc(-a / step) + 1) * step;
    if (step < a) start = std::trunc(a / step) * step;
    if (!(b > start + n * step)) break;
    f += 0.5 / n;
  }
  // The mirrored axis's top becomes the real axis's bottom.
  if (mirrored) start = -(start + n * step);
  XSTART = static_cast<REAL>(start);
  XSTEP = static_cast<REAL>(step);
  NMINOR = minor;
}

// Exclusive-or mode makes a second call at the same point remove the cross-hair. The caller's mode
// and colour are restored, and a point without a plot position draws nothing.
void GRFCUR(REAL X, REAL Y, const GraphFrame& G) {
  REAL px = 0, py = 0;
  if (!plotPoint(X, Y, G, px, py)) return;
  XOR_SAVE();
  XOR_ON();
  const INTEGER caller = GET_COL();
  SET_COL(cursorColour);
  PLOTXY(px, py - cursorArmY, 3);
  PLOTXY(px, py + cursorArmY, 2);
  PLOTXY(px - cursorArmX, py, 3);
  PLOTXY(px + cursorArmX, py, 2);
  XOR_REST();
  SET_COL(caller);
}

void GRFCURCOL(INTEGER I) { cursorColour = I; }

void GRFCURSIZE(REAL SX, REAL SY) {
  // A non-positive size selects the 0.3 default.
  cursorArmX = SX > 0 ? SX : 0.3f;
  cursorArmY = SY > 0 ? SY : 0.3f;
}

// Clears the cross-hair settings, the lost pen and the kept shift option.
void resetSeriesPlotState() {
  cursorColour = 0;
  cursorArmX = cursorArmY = 0.3f;
  worldPenLost = false;
  lastShiftOption = false;
}

}  // namespace korveld
