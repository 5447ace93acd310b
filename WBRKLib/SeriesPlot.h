// Data in world units drawn into a graph described by a GraphFrame: series as
// clipped polylines or as symbols, with breaks at missing values and where x
// turns back; masked, sized and layer-coloured symbols; dashed lines; filled
// polygons; single moves, draws and symbols in world units; a cross-hair.
//
// World arrays are passed as pointers to element 1 with a count N. A value
// above 1.0e10 in X or Y is missing: a line breaks there and no symbol is
// drawn. The series routines read the frame's transform words, its clip
// window (XCLIPMIN .. YCLIPMAX, derived by FINDAS), ISYMB, YLOG, LSYMOPT and
// LNOBREAK; FINDAS must have run on the frame and the caller has made its
// origin the pen origin (PLOTXY(XORG, YORG, -3, G)).
//
// Masks are stored logicals or the stations' mask words: bit 0 set means
// masked.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

// ---------------------------------------------------------------------------
// Symbols

// One symbol of kind ISYMB around the plot point (X, Y) with half-sizes HX,
// HY, drawn with the pen (PLOTXY); the pen ends on (X, Y).
//   1 square            2 diamond             3 plus
//   4 cross (diagonals) 5 square and cross    6 diamond and square
//   7 plus and diamond  8 star (cross and plus)
//   9 triangle up (base HY below, apex HY above the point)
//  10 triangle down with its apex on the point (top side 2 HY above)
//  11 triangle pointing right with its apex on the point (back side 2 HX left)
//  any other kind: a diamond when L is set, else a square.
void BOX(REAL X, REAL Y, REAL HX, REAL HY, bool L, const GraphFrame& G);
// The same through the clipped pen (PLOTCP), except kind 10, which is
// centred on the point (top side HY above, apex HY below).
void BOX_CP(REAL X, REAL Y, REAL HX, REAL HY, bool L, const GraphFrame& G);
// G.ISYMB = I.
void SET_SYMB(INTEGER I, GraphFrame& G);

// ---------------------------------------------------------------------------
// Series

// X(1..N), Y(1..N) as a line (LSYM false) or as symbols (LSYM true):
//  - Nothing is drawn when the clip window's area is 0 or not a number.
//  - Symbols: kind ISYMB, half-size BOXSIZE * sqrt(area), at most 0.03 (the
//    pen's symbol size BOXSIZE becomes 0.01 when it is 0 or less); a
//    diamond for kinds outside 1..11 when the value is negative on a
//    logarithmic y axis or LSYMOPT is set. Only points inside the clip window
//    (with 1 % tolerance) get one; symbols are not clipped.
//  - Lines go through the clipped pen (the clip window of G). A missing value
//    breaks the line, as does a point whose plot position is not a finite
//    number (a damaged frame). Unless LNOBREAK is set, the line also breaks
//    after a turning point (a local maximum of x when x rises from X(1) to
//    X(N), a local minimum when it falls) and between two interior points of
//    equal x.
void GNPLOT(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G);
// GNPLOT that, in exclusive-or mode, moves the line after each turning
// point one pixel row up or down (alternately) and swaps between the pen
// colour and its neighbour, so that a line folding back over itself does not
// cancel itself out.
void GNPLOT2(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G);
// GNPLOT with unclipped lines drawn only between consecutive points inside
// the clip window (with symbols the clipped pen's window is left alone). The
// exclusive-or shift of GNPLOT2 stays as the previous series call left it.
void GNPLOT3(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G);
// GNPLOT without breaks where x turns back or repeats (body outlines and other
// closed or folded lines); it still breaks at missing values. In
// exclusive-or mode its colour does not alternate (no turning points are
// looked for).
void GNPLOT4(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G);
// GNPLOT with lines in the neighbouring colour where y is negative and
// symbols in the neighbouring colour where the diamond flag holds.
void GNPLOT5(const REAL* X, const REAL* Y, INTEGER N, bool LSYM, const GraphFrame& G);

// Symbols of kind ISYMB at N points (GNPLOT with LSYM set).
void GN_SYMB(const REAL* X, const REAL* Y, INTEGER N, const GraphFrame& G);
// One symbol of kind ISYMB at the world point (X, Y).
void GN_BOX(REAL X, REAL Y, const GraphFrame& G);

// Move to / draw to the world point (X, Y), unclipped. A missing point (or
// one whose plot position is not finite) is not reached: nothing is drawn,
// and the next GN_DRAW starts a new line there instead of drawing across the
// gap.
void GN_MOVE(REAL X, REAL Y, const GraphFrame& G);
void GN_DRAW(REAL X, REAL Y, const GraphFrame& G);

// Symbols at the points inside the clip window (edges included, missing
// values skipped): a cross (kind 4) where MASK(i) is set, else a square
// (kind 1); half-size min(0.03, 0.01 * sqrt(area)). G's ISYMB is not changed.
// Like the series, these symbol routines draw nothing in an empty window.
void GNPLTM(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* MASK, const GraphFrame& G);
// Symbols with a per-point height at the points inside the clip window: a
// cross where MASK(i) is set, else kind ISYMB; half-width 0.025, half-height
// the larger of 0.025 and S(i) in plot units (linear y: S * YSCL;
// logarithmic: YLEN * log10(1 + S * 0.01), times YSCL when positive) when
// S(i) > 0.
void GNPLTS(const REAL* X, const REAL* Y, const REAL* S, INTEGER N, const INTEGER* MASK, const GraphFrame& G);
// Line (LSYM false) or symbols of kind ISYMB at the points inside the clip
// window, each in the colour KOLORS(k) of its layer, k = ILAYS(i) mod 5 + 1
// (a negative layer keeps the colour). The line is unclipped and joins the
// inside points (the ones outside are skipped without a break).
void GNPLTL(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* ILAYS, const INTEGER* KOLORS, bool LSYM,
            const GraphFrame& G);
// GNPLTM with each symbol in the colour KOLORS(k) of its layer, k = ILAYS(i)
// mod 15 + 1 (KOLORS has 15 entries).
void GNPLTLM(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* ILAYS, const INTEGER* KOLORS,
             const INTEGER* MASK, const GraphFrame& G);

// Filled polygon in colour ICOL of the world points, each held 0.01 inside
// the clip window. Fills in normal mode; the pen's plot mode is selected
// again afterwards.
void GNPOLYFILL(const REAL* X, const REAL* Y, INTEGER N, INTEGER ICOL, const GraphFrame& G);

// Dashed line (dashes of DASH, gaps of GAP plot units), split into runs of
// strictly rising or falling x; the segment across a turn is not drawn.
void DSPLOT(const REAL* X, const REAL* Y, INTEGER N, REAL DASH, REAL GAP, const GraphFrame& G);
// Dashed line of one run, starting with a dash; the pattern goes on across
// the points. A dash piece is drawn only when its end lies in the window
// (unbounded after NOCLIP until the next PCLIP, else the clipped pen's
// window while clipping is on, else G's clip window). A NaN or missing
// coordinate, or a point on the previous one, ends the line. Nothing is
// drawn when DASH + GAP is not positive; at most 100000 pieces are drawn.
void DS_PLOT(const REAL* X, const REAL* Y, INTEGER N, REAL DASH, REAL GAP, const GraphFrame& G);

// Straight line of the given slope across the graph (GN_MOVE, GN_DRAW).
void DRAWANGLINE(const GraphFrame& G, REAL SLOPE);

// White page: the whole 10 x 8 page filled in colour 15.
void PAGECLEAR();

// ---------------------------------------------------------------------------
// Long series on screen
//
// A series of more than 4 points per pixel column of the window is drawn at
// the screen's resolution: a line keeps, of each run of points that fall into
// one pixel column, the first, the lowest, the highest and the last; a
// symbol is drawn once for each pixel it is centred on. Exclusive-or
// drawing, lines and symbols in more than one colour, hard copies (printing,
// picture files) and shorter series keep every point.

// Drawing at the screen's resolution on or off (on at program start; off
// draws every point, for comparisons).
void SetScreenResolution(bool on);
bool ScreenResolution();

// The symbols of one series (in one colour): MARKS(N) for N symbols drawn
// now; draw(kind, L, X, Y) is false for a symbol
// at plot position (X, Y) (kind and L as BOX takes them) centred on the pixel
// of one of the same kind and L drawn before, which is then left out.
class ScreenMarks {
public:
  explicit ScreenMarks(INTEGER N);
  ~ScreenMarks();
  ScreenMarks(const ScreenMarks&) = delete;
  ScreenMarks& operator=(const ScreenMarks&) = delete;
  bool draw(INTEGER kind, bool L, REAL X, REAL Y);

private:
  struct Seen;
  Seen* seen_ = nullptr;  // null: every symbol is drawn
};

// ---------------------------------------------------------------------------
// Ranges

// Widens VMIN / VMAX (preset by the caller) by the magnitudes of the values
// of V(1..N) that are not 0, not NaN and between 1e-15 and 1e15.
void GETNX(const REAL* V, INTEGER N, REAL& VMIN, REAL& VMAX);
// Widens IMIN / IMAX by the values of IV(1..N).
void IFNDNX(const INTEGER* IV, INTEGER N, INTEGER& IMIN, INTEGER& IMAX);
// Nice limits for N divisions (N below 1 becomes 2) covering XMIN..XMAX:
// start XSTART, step XSTEP (1, 1.5, 2, 2.5, 3, 4, 5 or 8 times a power of
// ten) and NMINOR minor divisions. A range on one side of zero reaches zero
// when it lies close to it. A range that is not finite is laid out as 0..1.
void FIGLIM(REAL XMIN, REAL XMAX, REAL& XSTART, REAL& XSTEP, INTEGER& NMINOR, INTEGER& N);

// ---------------------------------------------------------------------------
// Cross-hair

// Cross-hair at the world point (X, Y) in exclusive-or mode (drawing it twice
// removes it); the caller's mode and colour are kept.
void GRFCUR(REAL X, REAL Y, const GraphFrame& G);
// Colour of the cross-hair (initially 0).
void GRFCURCOL(INTEGER I);
// Half-lengths of its arms (initially 0.3 and 0.3; 0 or less means 0.3).
void GRFCURSIZE(REAL SX, REAL SY);
// Cross-hair colour and arms back to their initial values (tests).
void resetSeriesPlotState();

}  // namespace korveld
