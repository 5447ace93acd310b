// Shared display routines: pane layout, frame checks, titles and grid lines.
#include "display/DisplayCommon.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace korveld {

namespace {

constexpr const char* START_PROPTITLE = "Suscept. (cgs)";
FixedText<40> propTitle{START_PROPTITLE};

constexpr REAL kBothPanesHeight = 3.0f;
constexpr REAL kOnePaneHeight = 6.0f;
constexpr REAL kUpperPaneOrigin = 4.25f;
constexpr REAL kLowerPaneOrigin = 1.25f;
constexpr REAL kClipMargin = 0.01f;

bool countUsable(INTEGER n) { return n >= 1 && n <= MAX_FRAME_DIVISIONS; }

// TEXT with the first FROM replaced by TO.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

void line(REAL x1, REAL y1, REAL x2, REAL y2) {
  PLOTXY(x1, y1, 3);
  PLOTXY(x2, y2, 2);
}

// Grid lines across one direction of a frame. ALONG: the axis whose
// divisions are walked (count N, length per division LEN, logarithmic LOG,
// minor count MINOR); ACROSS: the extent of each line. VERTICAL: lines of
// constant x.
void gridLines(INTEGER N, REAL LEN, bool LOG, INTEGER MINOR, REAL ACROSS, INTEGER MINCOL, bool VERTICAL,
               INTEGER KGRID) {
  auto draw = [&](REAL at) {
    if (VERTICAL)
      line(at, 0, at, ACROSS);
    else
      line(0, at, ACROSS, at);
  };
  for (INTEGER i = 2; i <= N + 1; ++i) {
    const REAL at = static_cast<REAL>(i - 1) * LEN;
    if (MINCOL > 0) {
      SET_COL(MINCOL);
      if (LOG) {
        for (int j = 2; j <= 9; ++j) draw(at - LEN + LEN * std::log10(static_cast<REAL>(j)));
      } else if (MINOR <= MAX_MINOR_TICKS) {
        for (INTEGER j = 1; j <= MINOR - 1; ++j)
          draw(at - LEN + static_cast<REAL>(j) * LEN / static_cast<REAL>(MINOR));
      }
    }
    if (i <= N) {
      SET_COL(KGRID);
      draw(at);
    }
  }
}

}  // namespace

bool ColourFillShown(const Settings& S) { return S.LCOLFILL && S.FILLMIN <= S.FILLMAX; }

REAL ProfilePaneWidth(const Settings& S) { return ColourFillShown(S) ? 8.0f : 8.5f; }

REAL ColourLegendWidth(const Settings& S) {
  // The legend's strip (0.1), its ticks and labels (the frame's drawing
  // gives the legend ticks of 0.12 and labels 1.5 times as high, set off by
  // 1.1 ticks) over the nice divisions of the range, and the upright title
  // (its height and descent) beyond them.
  constexpr REAL strip = 0.1f, tick = 0.12f, descent = 0.25f;
  REAL start = 0, step = 0;
  INTEGER n = 0, minor = 0;
  LINNX(S.FILLMIN, S.FILLMAX, start, step, n, minor);
  return strip + 1.1f * tick + LinearYLabelWidth(start, step, tick, minor, n) + S.OFFDATV +
         (1.0f + descent) * S.HIDATV;
}

REAL ProfilePaneWidth(const Settings& S, const Profile& P) {
  REAL W = (S.LVIEWDATA && DataPanesShown(P) == 2) ? 8.0f : ProfilePaneWidth(S);
  if (!ColourFillShown(S)) return W;
  // The legend stands right of the panes: they give way where its labels and
  // title would otherwise reach past the window's right edge (page x 10).
  const REAL room = 10.0f - 0.03f - P.PFLSAXIS(1).XORG - kClipMargin - ColourLegendWidth(S);
  return std::clamp(room, 6.0f, W);
}

INTEGER DataPanesShown(const Profile& P) { return (P.NPANE >= 2 && P.NCOMP >= 2) ? 2 : 1; }

REAL DataPaneHeight(const Settings& S) { return S.LVIEWMODEL ? kBothPanesHeight : kOnePaneHeight; }

REAL SectionPaneHeight(const Settings& S) { return S.LVIEWDATA ? kBothPanesHeight : kOnePaneHeight; }

void PlaceDataPane(GraphFrame& F, const Settings& S) {
  if (!countUsable(F.NY)) return;
  const REAL h = DataPaneHeight(S);
  F.YLEN = h / static_cast<REAL>(F.NY);
  F.YCLIPMAX = h + kClipMargin;
  F.LXLABBOT = !S.LVIEWMODEL;
  F.YORG = S.LVIEWMODEL ? kUpperPaneOrigin : kLowerPaneOrigin;
}

void PlaceSectionPane(GraphFrame& F, const Settings& S) {
  if (!countUsable(F.NY)) return;
  const REAL h = SectionPaneHeight(S);
  F.YLEN = h / static_cast<REAL>(F.NY);
  F.YCLIPMAX = h + kClipMargin;
  if (S.LVIEWDATA) {
    F.LXLABBOT = true;
    F.YORG = kLowerPaneOrigin;
  } else if (!(F.YORG >= 0.25f && F.YORG + h <= 8.0f)) {
    // Never placed on the page: put it where the layout puts a lower pane.
    F.LXLABBOT = true;
    F.YORG = kLowerPaneOrigin;
  }
}

bool FrameXAxisUsable(const GraphFrame& F) {
  if (!countUsable(F.NX)) return false;
  if (F.XLOG) return true;
  return std::isfinite(F.XMIN) && std::isfinite(F.XSTEP) && F.XSTEP != 0;
}

bool FrameYAxisUsable(const GraphFrame& F) {
  if (!countUsable(F.NY)) return false;
  if (F.YLOG) return true;
  return std::isfinite(F.YMIN) && std::isfinite(F.YSTEP) && F.YSTEP != 0;
}

FixedText<40>& PROPTITLE() { return propTitle; }
void ResetPropertyTitle() { propTitle = START_PROPTITLE; }

INTEGER PropertyKind(const Profile& P) {
  return P.DTYPE.view().find("ravi") != std::string_view::npos ? 1 : 2;
}

FixedText<40> PropertyTitle(const Profile& P, const Settings& S) {
  if (P.DTYPE.view().find("ravi") != std::string_view::npos) {
    std::string t = S.AXTITLE(AX_DENS).trimmed();
    if (P.DENUNIT == 2) t = replaced(t, "(gm/cc)", "(kg/cu m)");
    return FixedText<40>(t);
  }
  std::string t = S.AXTITLE(AX_SUSC).trimmed();
  if (P.SUSUNIT == 2) t = replaced(t, "(cgs)", "(ucgs)");
  if (P.SUSUNIT == 3) t = replaced(t, "(cgs)", "(SI)");
  return FixedText<40>(t);
}

INTEGER DataAxisTitleEntry(const FixedText<20>& DTYPE, INTEGER IPANE, INTEGER NPANE) {
  if (DTYPE == "VLF In-Phase/Quad") return AX_VLF;
  if (DTYPE == "Gravity Data" || DTYPE == "Gravity Gradient") return AX_MGAL;
  if (DTYPE == "Microgravity Data") return AX_UGAL;
  if (DTYPE == "Gravity/Mag Data") return (IPANE == 1 || NPANE == 1) ? AX_MGAL : AX_MAG;
  static constexpr std::string_view magnetic[] = {
      "Magnetics Data",    "Magnetics Total Fld", "Magnetics Vert Grad", "Magnetics X-Comp.", "Magnetics Y-Ccomp",
      "Magnetics Z-Comp",  "Magnetics X-V Grad",  "Magnetics Y-V Grad",  "Magnetics Z-V Grad"};
  for (std::string_view m : magnetic)
    if (DTYPE == m) return AX_MAG;
  return 0;
}

void DrawGraphGrid(GraphFrame* FRAMES, bool MAJOR, INTEGER MINCOLX, INTEGER MINCOLY, INTEGER /*SPARE*/, INTEGER N,
                   const Settings& S) {
  if (!FRAMES) return;
  for (INTEGER k = 0; k < N; ++k) {
    GraphFrame& F = FRAMES[k];
    PLOTXY(F.XORG, F.YORG, -3, F);
    if (!MAJOR) continue;
    if (!countUsable(F.NX) || !countUsable(F.NY)) continue;
    const REAL width = static_cast<REAL>(F.NX) * F.XLEN;
    const REAL height = static_cast<REAL>(F.NY) * F.YLEN;
    if (!std::isfinite(width) || !std::isfinite(height)) continue;
    gridLines(F.NX, F.XLEN, F.XLOG, F.NXMINOR, height, MINCOLX, true, S.K_GRID);
    gridLines(F.NY, F.YLEN, F.YLOG, F.NYMINOR, width, MINCOLY, false, S.K_GRID);
  }
}

INTEGER UsableStations(const Profile& P) {
  if (P.NSTAT < 1) return 0;
  return P.PLINSTAT.size() < P.NSTAT ? P.PLINSTAT.size() : P.NSTAT;
}

}  // namespace korveld
