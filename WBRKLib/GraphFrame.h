// The graph descriptor: where a graph sits on the 10 x 8 page, how world
// values map to page units, which divisions and labels its axes carry and how
// its curves are clipped. 37 four-byte words in their stored order; the
// database keeps the record as one 148-byte block, so the layout must not
// change (guarded below).
//
// Logical words are LogicalWord: 32 bits as stored (true = -1, read as true
// when the lowest bit is set). In code they behave as bool: `if (G.XLOG)`,
// `G.XLOG = true` (stores -1). `word` is the raw stored value.
#pragma once

#include "WBRKLib/Conventions.h"

#include <cstddef>
#include <type_traits>

namespace korveld {

// A 32-bit stored logical.
struct LogicalWord {
  INTEGER word = LFALSE;

  constexpr LogicalWord() = default;
  constexpr LogicalWord(bool b) : word(b ? LTRUE : LFALSE) {}  // NOLINT: converts like a LOGICAL
  constexpr operator bool() const { return (word & 1) != 0; }  // NOLINT
  constexpr LogicalWord& operator=(bool b) {
    word = b ? LTRUE : LFALSE;
    return *this;
  }
};
static_assert(sizeof(LogicalWord) == 4 && std::is_trivially_copyable_v<LogicalWord>);

// Plot units are page units measured from the graph origin.
struct GraphFrame {
  REAL XORG = 0;      //  1 x of the graph origin on the page (PLOTXY with a negative pen writes it)
  REAL YORG = 0;      //  2 y of the graph origin
  REAL XLEN = 0;      //  3 plot units per major x division (per decade when logarithmic); < 0: towards -x
  REAL YLEN = 0;      //  4 plot units per major y division; < 0: towards -y
  REAL XMIN = 0;      //  5 world x at the axis origin (linear axes)
  REAL YMIN = 0;      //  6 world y at the axis origin
  REAL XSTEP = 0;     //  7 world units per major x division; 0 marks a logarithmic axis; < 0 reversed
  REAL YSTEP = 0;     //  8 world units per major y division
  REAL XINT = 0;      //  9 derived: plot x of world 0 (or of exponent 0 when logarithmic)
  REAL YINT = 0;      // 10 derived: plot y of world 0
  REAL XSCL = 0;      // 11 derived: plot units per world unit (XLEN / XSTEP; 1 when logarithmic)
  REAL YSCL = 0;      // 12 derived, y
  REAL TICKMAX = 0;   // 13 upper limit of the tick length when LTICKMAX is set
  REAL XDRAWMIN = 0;  // 14 leftmost x reached by frame and y labels (widened by the grid drawing)
  REAL XDRAWMAX = 0;  // 15 rightmost x reached by frame and y labels
  REAL LABELEXT = 0;  // 16 lowest y reached by the x-axis labels
  REAL XCLIPMIN = 0;  // 17 clip window, left edge (plot units from the origin)
  REAL XCLIPMAX = 0;  // 18 clip window, right edge
  REAL YCLIPMIN = 0;  // 19 clip window, bottom edge
  REAL YCLIPMAX = 0;  // 20 clip window, top edge
  INTEGER NX = 0;       // 21 major x divisions (decades when logarithmic); <= 0 suppresses horizontal frame lines
  INTEGER NY = 0;       // 22 major y divisions; < 0 keeps only bottom and top lines
  INTEGER NXMINOR = 0;  // 23 minor divisions per major (<= 0: ratio labels); logarithmic: first decade's exponent
  INTEGER NYMINOR = 0;  // 24 y counterpart
  INTEGER ISYMB = 0;    // 25 kind of data-point symbol
  INTEGER RESV26 = 0;   // 26 no meaning; carried and stored unchanged
  INTEGER RESV27 = 0;   // 27 no meaning; carried and stored unchanged
  LogicalWord XLOG;        // 28 logarithmic x axis
  LogicalWord YLOG;        // 29 logarithmic y axis
  LogicalWord LTICKMAX;    // 30 cap the tick length at TICKMAX
  LogicalWord LSYMOPT;     // 31 symbol option of the series plot
  LogicalWord LNOBREAK;    // 32 a plotted curve does not break where x turns back
  LogicalWord LTHIN;       // 33 single (thin) frame lines
  LogicalWord LXLABBOT;    // 34 x ticks and labels below the graph
  LogicalWord LYLABLEFT;   // 35 y ticks and labels left of the graph
  LogicalWord LYLABRIGHT;  // 36 y ticks and labels right of the graph
  LogicalWord LXLABTOP;    // 37 x ticks and labels above the graph
};

inline constexpr int GRAPHFRAME_WORDS = 37;
inline constexpr int GRAPHFRAME_BYTES = 148;
static_assert(sizeof(GraphFrame) == GRAPHFRAME_BYTES, "GraphFrame is 37 stored words");
static_assert(std::is_standard_layout_v<GraphFrame> && std::is_trivially_copyable_v<GraphFrame>,
              "GraphFrame is copied to and from files as one block");

}  // namespace korveld
