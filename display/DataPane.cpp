// The data panes: frame, axes, titles, observations, synthetic and regional
// curves, labels; autoscaling of their axes.
#include "display/DataPane.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "display/PlotLabels.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korveld {

namespace {

constexpr REAL kAxisOrigin = 1.25f;
constexpr REAL kAutoWidth = 8.0f;
constexpr REAL kAutoHeight = 6.0f;
constexpr REAL kClipEdge = -0.01f;
constexpr REAL kClearInset = 0.02f;
constexpr REAL kSymbolCap = 0.03f;

// A text field up to its first zero byte, without trailing blanks (records
// never filled hold zero bytes).
template <int N>
std::string textOf(const FixedText<N>& t) {
  std::string s(t.data(), static_cast<std::size_t>(N));
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Widens LO..HI over the first N values of component C of A.
template <class T>
void widenOver(const StationArray2<T>& A, INTEGER C, INTEGER N, REAL& LO, REAL& HI) {
  const INTEGER n = StationsIn(A, C, N);
  if (n > 0) FINDNX(&A(1, C), n, LO, HI);
}

// Nice divisions of exactly N steps covering LO..HI: the step is 1, 2, 2.5, 4
// or 5 times a power of ten, the start a whole multiple of the step. False
// when there are none within two decades of the smallest step (then the
// caller lays the axis out freely).
bool alignedDivisions(REAL LO, REAL HI, INTEGER N, REAL& START, REAL& STEP) {
  if (N < 1 || !(LO < HI) || !std::isfinite(LO) || !std::isfinite(HI)) return false;
  const double lo = LO, hi = HI;
  const double raw = (hi - lo) / N;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  static constexpr double mantissa[] = {1.0, 2.0, 2.5, 4.0, 5.0};
  for (int k = 0; k <= 2; ++k)
    for (double m : mantissa) {
      const double s = m * decade * std::pow(10.0, k);
      if (s < raw * (1 - 1e-9)) continue;
      const double start = std::floor(lo / s + 1e-9) * s;
      if (start + N * s >= hi - 1e-9 * s) {
        START = static_cast<REAL>(start);
        STEP = static_cast<REAL>(s);
        return true;
      }
    }
  return false;
}

void scaleStations(GraphFrame& F, const Profile& P, REAL& LO, REAL& HI) {
  F.XORG = kAxisOrigin;
  const INTEGER n = UsableStations(P);
  if (n > 0) FINDNX(P.PLINSTAT.data(), n, LO, HI);
  F.LNOBREAK = false;
  LINNX(LO, HI, F.XMIN, F.XSTEP, F.NX, F.NXMINOR);
  F.XLEN = kAutoWidth / static_cast<REAL>(F.NX);
  F.XLOG = false;
  F.LXLABBOT = true;
  F.XCLIPMIN = kClipEdge;
  F.XCLIPMAX = kAutoWidth + 0.01f;
}

void scaleData(GraphFrame& F, const Profile& P, INTEGER IPANE, REAL& LO, REAL& HI) {
  const INTEGER n = UsableStations(P);
  if (IPANE == 1) {
    widenOver(P.PLINDAT, 1, n, LO, HI);
    if (P.NREG > 0) FINDNX(P.REGY.data(), std::min<INTEGER>(P.NREG, 5), LO, HI);
    if (P.NCOMP > 1 && DataPanesShown(P) == 1) widenOver(P.PLINDAT, 2, n, LO, HI);
    if (P.LSYN) {
      widenOver(P.PLINSYN, 1, n, LO, HI);
      if (P.NREG > 0) {
        const INTEGER nr = StationsIn(P.PCREG, n);
        if (nr > 0) FINDNX(P.PCREG.data(), nr, LO, HI);
      }
    }
  } else {
    widenOver(P.PLINDAT, 2, n, LO, HI);
  }
  const GraphFrame& first = P.PFLSAXIS(1);
  REAL start = 0, step = 0;
  if (IPANE != 1 && FrameYAxisUsable(first) && first.NY <= 10 && alignedDivisions(LO, HI, first.NY, start, step)) {
    F.YMIN = start;
    F.YSTEP = step;
    F.NY = first.NY;
    F.NYMINOR = 5;
  } else {
    LINNX(LO, HI, F.YMIN, F.YSTEP, F.NY, F.NYMINOR);
  }
  F.YLEN = kAutoHeight / static_cast<REAL>(F.NY);
  F.YLOG = false;
  // Pane 1 is labelled on the left, pane 2 (drawn over it) on the right.
  F.LYLABRIGHT = IPANE != 1;
  F.LYLABLEFT = IPANE == 1;
  F.YORG = kAxisOrigin;
  F.YCLIPMIN = kClipEdge;
  F.YCLIPMAX = kAutoHeight + 0.01f;
}

// Lays out again, from the profile, the axes of a frame that cannot be laid
// out as they stand (damaged or never set), without touching the running
// ranges of the autoscaling. True when anything changed.
bool repairFrame(GraphFrame& F, const Profile& P, INTEGER IPANE) {
  bool changed = false;
  if (!FrameXAxisUsable(F)) {
    REAL lo = 1.0e30f, hi = -1.0e30f;
    scaleStations(F, P, lo, hi);
    changed = true;
  }
  if (!FrameYAxisUsable(F)) {
    REAL lo = 1.0e30f, hi = -1.0e30f;
    scaleData(F, P, IPANE, lo, hi);
    changed = true;
  }
  return changed;
}

// The width and the vertical place of a data frame of P in the profile window.
void placeDataFrame(GraphFrame& F, const Profile& P, const Settings& S) {
  const REAL W = ProfilePaneWidth(S, P);
  F.XLEN = W / static_cast<REAL>(F.NX);
  F.XCLIPMAX = W + 0.01f;
  PlaceDataPane(F, S);
}

// Pane 2 lies over pane 1: the same distance axis and box, its own value
// axis, labelled on the right.
void overlaySecondPane(GraphFrame& F2, const GraphFrame& F1) {
  COPYXAXIS(F2, F1);
  F2.YORG = F1.YORG;
  F2.YLEN = static_cast<REAL>(F1.NY) * F1.YLEN / static_cast<REAL>(F2.NY);
  F2.XCLIPMIN = F1.XCLIPMIN;
  F2.XCLIPMAX = F1.XCLIPMAX;
  F2.YCLIPMIN = F1.YCLIPMIN;
  F2.YCLIPMAX = F1.YCLIPMAX;
  F2.LXLABBOT = false;
  F2.LXLABTOP = false;
  F2.LYLABLEFT = false;
  F2.LYLABRIGHT = true;
}

// The observations of pane 2: a diamond at each station inside the clip
// window, a cross where the station is masked; missing values get none.
void secondPaneSymbols(const REAL* X, const REAL* Y, INTEGER N, const INTEGER* MASK, const GraphFrame& F) {
  const REAL area = (F.XCLIPMAX - F.XCLIPMIN) * (F.YCLIPMAX - F.YCLIPMIN);
  if (!(area > 0)) return;
  const REAL size = std::min(kSymbolCap, 0.01f * std::sqrt(area));
  GraphFrame mark = F;
  ScreenMarks marks(N);
  for (INTEGER i = 0; i < N; ++i) {
    if (!std::isfinite(X[i]) || !std::isfinite(Y[i]) || isMissingOrAt(X[i]) || isMissingOrAt(Y[i])) continue;
    REAL px = 0, py = 0;
    PLOF_XY(X[i], Y[i], px, py, F);
    if (!(F.XCLIPMIN <= px && px <= F.XCLIPMAX && F.YCLIPMIN <= py && py <= F.YCLIPMAX)) continue;
    mark.ISYMB = (MASK && (MASK[i] & 1) != 0) ? 4 : 2;
    if (marks.draw(mark.ISYMB, false, px, py)) BOX(px, py, size, size, false, mark);
  }
}

// The titles of a pane after its frame was drawn.
void paneTitles(const GraphFrame& F, const Profile& P, INTEGER IPANE, INTEGER NPANE, const Settings& S) {
  const REAL M = 0.5f * static_cast<REAL>(F.NY) * F.YLEN;
  const INTEGER entry = DataAxisTitleEntry(P.DTYPE, IPANE, NPANE);
  auto yTitle = [&](REAL x, REAL y) {
    if (entry == 0) {
      WINWRN("UNKNOWN GRAPH TYPE IN SUBROUTINE PLOT_Prof: \"" + textOf(P.DTYPE) + "\"");
      return;
    }
    CENTSY(x, y, S.HIDATV, S.AXTITLE(entry).trimmedView(), 90.0f);
  };
  if (F.LYLABLEFT) yTitle(F.XDRAWMIN - 0.5f * S.HIDATV + S.OFFDATV, M);
  // A title turned a quarter anticlockwise stands to the left of its
  // baseline: on the right-hand side the baseline goes one text height
  // further out, so that the title clears the axis labels.
  if (F.LYLABRIGHT) yTitle(F.XDRAWMAX + 1.5f * S.HIDATV, M - S.OFFDATV);
  if (F.LXLABBOT) {
    std::string title = S.CLPDIS().trimmed();
    const std::string unit = textOf(P.XUNIT);
    const std::size_t at = title.find("(m)");
    if (at != std::string::npos && !unit.empty()) title.replace(at, 3, "(" + unit + ")");
    CENTSY(0.5f * static_cast<REAL>(F.NX) * F.XLEN, F.LABELEXT - 1.5f * S.HIDATH + S.OFFDATH, S.HIDATH, title,
           0.0f);
  }
}

}  // namespace

void AutoScaleStations(GraphFrame& F, const Profile& P, ScaleRange& R) { scaleStations(F, P, R.MIN, R.MAX); }

void AutoScaleStations(GraphFrame& F, const Profile& P) {
  ScaleRange R;
  AutoScaleStations(F, P, R);
}

void AutoScaleData(GraphFrame& F, const Profile& P, ScaleRange& R, INTEGER IPANE) {
  scaleData(F, P, IPANE == 2 ? 2 : 1, R.MIN, R.MAX);
}

void AutoScaleData(GraphFrame& F, const Profile& P, INTEGER IPANE) {
  ScaleRange R;
  AutoScaleData(F, P, R, IPANE);
}

void PLOT_Prof(FixedArray1<GraphFrame, 2>& FRAMES, Profile& P, bool LFULL, const Settings& S) {
  const INTEGER n = UsableStations(P);
  if (n <= 0) return;
  const INTEGER npane = DataPanesShown(P);

  GraphFrame& F1 = FRAMES(1);
  if (repairFrame(F1, P, 1)) placeDataFrame(F1, P, S);
  if (npane == 2) {
    repairFrame(FRAMES(2), P, 2);
    overlaySecondPane(FRAMES(2), F1);
    F1.LYLABRIGHT = false;
  }

  // Clear the inside of the pane; the frame lines lie outside and stay.
  PLOTXY(F1.XORG, F1.YORG, -3, F1);
  {
    REAL x1 = kClearInset, y1 = kClearInset;
    REAL x2 = static_cast<REAL>(F1.NX) * F1.XLEN - kClearInset;
    REAL y2 = static_cast<REAL>(F1.NY) * F1.YLEN - kClearInset;
    REAL r = x2 - x1;
    if (x2 > x1 && y2 > y1) GNFILL(x1, y1, x2, y2, r, 15, F1);
  }
  WGrTextFont(102, 1, 0.013f, 0.04f);

  for (INTEGER ip = 1; ip <= npane; ++ip) {
    GraphFrame& F = FRAMES(ip);
    const INTEGER c = ip;  // the data component the pane shows
    PLOTXY(F.XORG, F.YORG, -3, F);
    if (LFULL) {
      F.LTICKMAX = true;
      F.TICKMAX = 0.12f;
      F.XDRAWMIN = F.XDRAWMAX = F.LABELEXT = 0;
      SET_COL(S.K_GRID);
      GNGRID(F);
      if (ip == 1) SYMBOL(0.0f, static_cast<REAL>(F.NY) * F.YLEN + 0.75f * S.HICNAME, S.HICNAME, textOf(P.PNAME), 0.0f);
      FINDAS(F);
      paneTitles(F, P, ip, npane, S);
    } else {
      FINDAS(F);
    }

    // Observations: squares (pane 2: diamonds), crosses where masked.
    SET_COL(S.K_DATA);
    const INTEGER nd = StationsIn(P.PLINDAT, c, n);
    const INTEGER* mask = StationsIn(P.PLINMASK, c, n) >= nd && nd > 0 ? &P.PLINMASK(1, c) : nullptr;
    if (nd > 0) {
      if (ip == 1)
        GNPLTM(P.PLINSTAT.data(), &P.PLINDAT(1, c), nd, mask, F);
      else
        secondPaneSymbols(P.PLINSTAT.data(), &P.PLINDAT(1, c), nd, mask, F);
    }

    if (ip == 1) {
      // Synthetic curve, broken at missing values.
      SET_COL(LMODELERR ? S.K_BADB : S.K_SYNT);
      const INTEGER ns = StationsIn(P.PLINSYN, 1, n);
      if (P.LSYN && ns > 0) GNPLOT(P.PLINSTAT.data(), &P.PLINSYN(1, 1), ns, false, F);

      // Regional curve and control points.
      if (S.LVIEWREG && P.NREG > 0) {
        SET_COL(S.K_REG);
        const INTEGER nr = StationsIn(P.PCREG, n);
        if (P.LSYN && nr > 0) GNPLOT(P.PLINSTAT.data(), P.PCREG.data(), nr, false, F);
        GNPLOT(P.REGX.data(), P.REGY.data(), std::min<INTEGER>(P.NREG, 5), true, F);
      }
    }
    F.ISYMB = 0;

    if (S.LVLabels) DrawWindowLabels(P.LABELS, ip, F, S);
  }
}

void PlotDataPane(Profile& P, const Settings& S) {
  if (!S.LVIEWDATA) return;
  GraphFrame& F = P.PFLSAXIS(1);
  if (repairFrame(F, P, 1))
    placeDataFrame(F, P, S);
  else
    PlaceDataPane(F, S);
  PLOT_Prof(P.PFLSAXIS, P, false, S);
}

}  // namespace korveld
