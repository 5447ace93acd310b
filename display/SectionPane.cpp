// The model-section pane: drawing, locks, free vertices, the pivot mark and
// the elevation-axis scaling.
#include "display/SectionPane.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ColourFill.h"
#include "display/DisplayCommon.h"
#include "display/PlotLabels.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "store/ModelIndexGuards.h"
#include "store/ModelPicking.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korveld {

namespace {

constexpr REAL kEmptyLow = 1.0e30f;
constexpr REAL kEmptyHigh = -1.0e30f;

// TITLE with its "(m)" replaced by "(UNIT)"; a blank unit code keeps "(m)".
std::string titleWithUnit(const FixedText<40>& title, const FixedText<8>& unit) {
  char buf[64];
  std::fill(buf, buf + sizeof buf, ' ');
  std::copy(title.data(), title.data() + title.size(), buf);
  if (!unit.blank()) {
    const std::string r = "(" + unit.trimmed() + ")";
    IRPLPT(buf, static_cast<int>(sizeof buf), "(m)", 3, r.data(), static_cast<int>(r.size()));
  }
  return std::string(buf, static_cast<std::size_t>(INDSTR(buf, static_cast<int>(sizeof buf))));
}

void centredText(REAL X, REAL Y, REAL H, const std::string& text, REAL angle) {
  CENTSY(X, Y, H, text.data(), angle, static_cast<INTEGER>(text.size()));
}

// World x at the end of the axis.
REAL axisEndX(const GraphFrame& F) { return F.XMIN + static_cast<REAL>(F.NX) * F.XSTEP; }

// A straight line between two world points, clipped to F's clip window.
void clippedLine(REAL X1, REAL Z1, REAL X2, REAL Z2, const GraphFrame& F) {
  const REAL x[2] = {X1, X2}, z[2] = {Z1, Z2};
  GNPLOT4(x, z, 2, false, F);
}

bool isLayer(const Model& M, INTEGER b) { return b <= M.LAYER.size() && M.LAYER(b); }

// The vertices of a body that lie in the section: a layer's without its four
// closing vertices.
INTEGER realLast(const Model& M, INTEGER b, const guard::Ring& r) { return isLayer(M, b) ? r.last - 4 : r.last; }

// The pivot mark of body B (a star in colour 13), F's symbol kind kept.
void pivotMark(const Model& M, INTEGER b, const GraphFrame& F) {
  if (b < 1 || b > std::min(M.XPIVOT.size(), M.ZPIVOT.size())) return;
  SET_COL(EDIT_COLOUR);
  GraphFrame G = F;
  G.ISYMB = 8;
  GN_BOX(M.XPIVOT(b), M.ZPIVOT(b), G);
}

// The outline of body B: the ring closed from its last vertex back to its
// first; a layer's top surface carried horizontally to the axis ends.
void bodyOutline(const Model& M, INTEGER b, const guard::Ring& r, const GraphFrame& F) {
  const REAL* x = &M.XVRT(r.first);
  const REAL* z = &M.ZVRT(r.first);
  const INTEGER n = r.count();
  if (isLayer(M, b)) {
    GNPLOT4(x, z, n, false, F);
    const INTEGER last = r.last - 4;
    if (last < r.first) return;
    if (M.XVRT(r.first) > F.XMIN) clippedLine(F.XMIN, M.ZVRT(r.first), M.XVRT(r.first), M.ZVRT(r.first), F);
    if (axisEndX(F) > M.XVRT(last)) clippedLine(axisEndX(F), M.ZVRT(last), M.XVRT(last), M.ZVRT(last), F);
    return;
  }
  std::vector<REAL> cx(x, x + n), cz(z, z + n);
  cx.push_back(x[0]);
  cz.push_back(z[0]);
  GNPLOT4(cx.data(), cz.data(), n + 1, false, F);
}

// Clears the inside of the pane to white; the frame lines stay.
void clearPaneInside(const GraphFrame& F) {
  REAL x1 = 0.02f, y1 = 0.02f;
  REAL x2 = static_cast<REAL>(F.NX) * F.XLEN - 0.02f, y2 = static_cast<REAL>(F.NY) * F.YLEN - 0.02f;
  REAL w = 0;
  GNFILL(x1, y1, x2, y2, w, 15, F);
}

// Nice divisions of LO..HI into F's elevation axis, at most 5 of them.
void layOutElevation(GraphFrame& F, REAL lo, REAL hi) {
  LINNX(lo, hi, F.YMIN, F.YSTEP, F.NY, F.NYMINOR);
  const REAL span = static_cast<REAL>(F.NY) * F.YSTEP;
  while (F.NY > 5) {
    F.NY /= 2;
    F.YSTEP *= 2;
    if (static_cast<REAL>(F.NY) * F.YSTEP < span) ++F.NY;
  }
  F.YLOG = false;
  F.LYLABLEFT = true;
}

// Widens LO..HI over the elevations of every body's vertices (a layer's
// without its closing four).
void widenOverVertices(const Model& M, REAL& lo, REAL& hi) {
  for (INTEGER b = 1; b <= guard::bodyCount(M); ++b) {
    const guard::Ring r = guard::ring(M, b);
    if (!r.held) continue;
    const INTEGER n = realLast(M, b, r) - r.first + 1;
    if (n > 0) FINDNX(&M.ZVRT(r.first), n, lo, hi);
  }
}

}  // namespace

// Sets the left and bottom clip edges of the section frames, NSPANE 1,
// PROPTITLE (with the susceptibility unit) when colour fill is on, the width
// (8.0 with colour fill, 8.5 without) and, when the section is shown, its
// height and place under the data pane (or alone) with the data pane's x
// axis; then PlotSection with P's unit codes, the pick tolerances and the
// station elevation line.
void PlotModelPane(Profile& P, Model& MODEL, INTEGER IDRAGBODY, Settings& S, const SectionEditState& E) {
  S.LCOLFILL = S.LCOLFILL && S.FILLMIN <= S.FILLMAX;
  if (S.LCOLFILL && IDRAGBODY <= 0) FitFillRangeToModel(MODEL, PropertyKind(P), S);
  GraphFrame& F = P.PFLEAXIS(1);
  for (GraphFrame* g : {&P.PFLEAXIS(1), &P.PFLMAXIS(1), &P.PFLMAXIS(2)}) g->XCLIPMIN = g->YCLIPMIN = -0.01f;
  P.NSPANE = 1;

  const REAL W = ColourFillShown(S) ? std::min(ProfilePaneWidth(S), ProfilePaneWidth(S, P)) : ProfilePaneWidth(S);
  if (S.LCOLFILL) PROPTITLE() = PropertyTitle(P, S);
  if (F.NX >= 1) F.XLEN = W / static_cast<REAL>(F.NX);
  F.XCLIPMAX = W + 0.01f;

  if (!S.LVIEWMODEL) return;
  if (!FrameYAxisUsable(F)) AutoScaleSectionZ(F, MODEL, P);
  PlaceSectionPane(F, S);
  COPYXAXIS(F, P.PFLSAXIS(1));

  PlotSection(F, MODEL, P.LABELS, IDRAGBODY, P.XUNIT, P.ZUNIT, S, E);

  REAL SX = 0, SZ = 0;
  GET_WSCL(SX, SZ, F);
  SetPickTolerance(0.25f * SX, 0.25f * SZ, 1250.0f * SX);

  SET_COL(S.K_ELEV);
  const INTEGER n = StationsIn(P.PLINELEV, UsableStations(P));
  if (n > 0) GNPLOT4(P.PLINSTAT.data(), P.PLINELEV.data(), n, false, F);
}

// The pane's inside is cleared first. A full drawing then draws the colour
// fill (when switched on and the model is not empty), frame and axes over it
// and the titles (the right-hand elevation title only without colour fill); a
// model without bodies and topography stops there. Then the topography, the
// bodies (a ring closed, a layer's top carried to the axis ends), vertex
// symbols and pivot marks, the digitised vertices, locks (leaving F.ISYMB 1),
// free vertices and the labels, in that order.
void PlotSection(GraphFrame& F, Model& MODEL, const PlotLabels& LABELS, INTEGER IDRAGBODY,
                 const FixedText<8>& XUNIT, const FixedText<8>& ZUNIT, Settings& S, const SectionEditState& E) {
  F.LTICKMAX = true;
  F.TICKMAX = 0.12f;
  PLOTXY(F.XORG, F.YORG, -3, F);
  KitCharFontNumber(1);
  KitCharKind("F");
  clearPaneInside(F);
  SET_COL(S.K_GRID);

  if (IDRAGBODY <= 0) {
    F.XDRAWMIN = F.XDRAWMAX = F.LABELEXT = 0;
    WGrTextFont(102, 1, 0.013f, 0.04f);
    // The colour fill first, so that the frame, its ticks and the model's
    // lines all lie over it.
    const bool emptyModel = MODEL.NBOD <= 0 && MODEL.NTOPO <= 0;
    if (!emptyModel) {
      S.LCOLFILL = S.LCOLFILL && S.FILLMIN <= S.FILLMAX;
      if (S.LCOLFILL) {
        INTEGER status = 0;
        ColorFillSection(F, MODEL, status, S);
        SET_COL(S.K_GRID);
      }
    }
    GNGRID(F);
    const REAL mid = 0.5f * static_cast<REAL>(F.NY) * F.YLEN;
    const std::string ztitle = titleWithUnit(S.AXTITLE(AX_CLELEV), ZUNIT);
    if (F.LYLABLEFT) centredText(F.XDRAWMIN - 0.5f * S.HIMODV + S.OFFMODV, mid, S.HIMODV, ztitle, 90.0f);
    if (F.LYLABRIGHT && !S.LCOLFILL)
      centredText(F.XDRAWMAX + 2.5f * S.HIMODV + S.OFFMODV, mid, S.HIMODV, ztitle, 90.0f);
    if (F.LXLABBOT)
      centredText(0.5f * static_cast<REAL>(F.NX) * F.XLEN, F.LABELEXT - 1.5f * S.HIDATH + S.OFFDATH, S.HIDATH,
                  titleWithUnit(S.AXTITLE(AX_CLPDIS), XUNIT), 0.0f);
    if (emptyModel) return;
  }

  FINDASX(F);
  FINDASY(F);
  PLOTXY(0, 0, 3);

  // Topography.
  const INTEGER nt = guard::groundCount(MODEL);
  if (nt > 0) {
    SET_COL(S.K_ELEV);
    GNPLOT(MODEL.XTOPO.data(), MODEL.ZTOPO.data(), nt, false, F);
    if (S.LVIEWTOPO) GNPLOT(MODEL.XTOPO.data(), MODEL.ZTOPO.data(), nt, true, F);
  }

  // Bodies and layers, each in the next of the ten body colours.
  const bool dragging = E.dragging();
  for (INTEGER b = 1; b <= guard::bodyCount(MODEL); ++b) {
    const INTEGER colour =
        b == IDRAGBODY ? (LMODELERR ? S.K_BADB : EDIT_COLOUR) : S.K_BODY(((b - 1) % 10) + 1);
    const guard::Ring r = guard::ring(MODEL, b);
    if (!r.held) continue;
    SET_COL(colour);
    bodyOutline(MODEL, b, r, F);
    if (dragging) continue;
    if (S.LVIEWVERT) GNPLOT4(&MODEL.XVRT(r.first), &MODEL.ZVRT(r.first), r.count(), true, F);
    if (S.LVIEWPIVOT) pivotMark(MODEL, b, F);
  }

  // The vertices being digitised.
  if (E.NDIG > 0 && E.XDIG && E.ZDIG) {
    SET_COL(EDIT_COLOUR);
    GNPLOT4(E.XDIG, E.ZDIG, E.NDIG, false, F);
    GNPLOT4(E.XDIG, E.ZDIG, E.NDIG, true, F);
  }

  if (S.LVIEWLOCK) {
    DrawLocks(MODEL, F, S, E);
    F.ISYMB = 1;
  }
  if (S.LVIEWFREE) DrawFreeVertices(MODEL, F, S, E);
  if (S.LVLabels) DrawWindowLabels(LABELS, 3, F, S);

  SET_COL(S.K_GRID);
  PLOTXY(0, 0, 3);
}

void DrawLocks(Model& MODEL, GraphFrame& F, const Settings& S, const SectionEditState& E) {
  if (MODEL.NBOD <= 0 || E.dragging()) return;
  const INTEGER nb = guard::bodyCount(MODEL);
  if (nb <= 0) return;
  const INTEGER vertices = MODEL.IV2(nb);
  const INTEGER nv = std::min(vertices, MODEL.IPOINT.size());
  const INTEGER held = guard::coordCount(MODEL);
  for (INTEGER v = 1; v <= nv; ++v) {
    const INTEGER L = MODEL.IPOINT(v);
    if (L <= 0 || L > vertices) {
      MODEL.IPOINT(v) = v;
      continue;
    }
    if (L == v || v > held || L > held) continue;
    const REAL x = MODEL.XVRT(v), z = MODEL.ZVRT(v);
    if (!LINGRAPH(x, z, F)) continue;
    SET_COL(S.K_LOCK);
    F.ISYMB = 2;
    GN_BOX(x, z, F);
    GN_MOVE(x, z, F);
    GN_DRAW(MODEL.XVRT(L), MODEL.ZVRT(L), F);
    F.ISYMB = 1;
    const REAL px = PLOFX(MODEL.XVRT(L), F), py = PLOFY(MODEL.ZVRT(L), F);
    BOX(px, py, 0.05f, 0.05f, false, F);
    SET_COL(EDIT_COLOUR);
    BOX(px, py, 0.03f, 0.03f, false, F);
  }
}

void DrawFreeVertices(const Model& MODEL, const GraphFrame& F, const Settings& S, const SectionEditState& E) {
  if (MODEL.NBOD <= 0 || E.dragging()) return;
  const INTEGER nb = guard::bodyCount(MODEL);
  if (nb <= 0) return;
  const INTEGER nv =
      std::min({MODEL.IV2(nb), guard::coordCount(MODEL), MODEL.LXFIX.size(), MODEL.LZFIX.size()});
  SET_COL(S.K_FREE);
  for (INTEGER v = 1; v <= nv; ++v) {
    const bool fx = MODEL.LXFIX(v), fz = MODEL.LZFIX(v);
    if (!fx && !fz) continue;
    const REAL px = PLOFX(MODEL.XVRT(v), F), py = PLOFY(MODEL.ZVRT(v), F);
    if (!(F.XCLIPMIN <= px && px <= F.XCLIPMAX && F.YCLIPMIN <= py && py <= F.YCLIPMAX)) continue;
    BOX(px, py, fx ? 0.09f : 0.03f, fz ? 0.09f : 0.03f, false, F);
  }
}

void HighlightVertex(const Model& MODEL, INTEGER IBODY, bool LXOR, const GraphFrame& F) {
  if (IBODY < 1 || IBODY > std::min({guard::bodyCount(MODEL), MODEL.XPIVOT.size(), MODEL.ZPIVOT.size()})) return;
  PLOTXY(F.XORG, F.YORG, -3);
  SET_COL(EDIT_COLOUR);
  if (LXOR) {
    XOR_SAVE();
    XOR_ON();
  }
  pivotMark(MODEL, IBODY, F);
  if (LXOR) XOR_REST();
}

void AutoScaleSectionZ(GraphFrame& F, const Model& MODEL, const Profile& P) {
  F.NY = 1;
  if (MODEL.NBOD <= 0 && MODEL.NTOPO <= 0) return;
  REAL lo = kEmptyLow, hi = kEmptyHigh;
  const INTEGER ns = std::max<INTEGER>(0, std::min(P.NSTAT, P.PLINELEV.size()));
  if (ns > 0) FINDNX(P.PLINELEV.data(), ns, lo, hi);
  const INTEGER nt = guard::groundCount(MODEL);
  if (MODEL.NBOD <= 0) {
    // An empty model is drawn in: the section reaches half the profile's
    // length below its lowest ground, and its top lies just above the
    // highest.
    REAL groundLo = lo, groundHi = hi;
    if (nt > 0) FINDNX(MODEL.ZTOPO.data(), nt, groundLo, groundHi);
    REAL first = kEmptyLow, last = kEmptyHigh;
    const INTEGER nd = std::max<INTEGER>(0, std::min(P.NSTAT, P.PLINSTAT.size()));
    if (nd > 0) FINDNX(P.PLINSTAT.data(), nd, first, last);
    else if (nt > 0) FINDNX(MODEL.XTOPO.data(), nt, first, last);
    const REAL length = last - first;
    if (groundLo <= groundHi && length > 0 && std::isfinite(length)) {
      const REAL bottom = groundLo - 0.5f * length;
      layOutElevation(F, bottom, groundHi + 0.05f * (groundHi - bottom));
      return;
    }
  }
  if (MODEL.NBOD > 0) {
    widenOverVertices(MODEL, lo, hi);
  } else if (lo <= hi) {
    lo -= 0.25f * (hi - lo);
  }
  if (nt > 0) FINDNX(MODEL.ZTOPO.data(), nt, lo, hi);
  // With topography points, and (for want of them) over the stations and
  // vertices alone: a quarter of the range above and below.
  if (lo <= hi) {
    const REAL r = hi - lo;
    hi += 0.25f * r;
    lo -= 0.25f * r;
  }
  layOutElevation(F, lo, hi);
}

void SectionZTakesInBodies(GraphFrame& F, const Model& MODEL, const Profile& P) {
  REAL lo = kEmptyLow, hi = kEmptyHigh;
  widenOverVertices(MODEL, lo, hi);
  if (lo > hi) return;  // no vertex to take in
  if (FrameYAxisUsable(F)) {
    const REAL end = F.YMIN + static_cast<REAL>(F.NY) * F.YSTEP;
    if (lo >= std::min(F.YMIN, end) && hi <= std::max(F.YMIN, end)) return;
  }
  AutoScaleSectionZ(F, MODEL, P);
}

void DeepenModelScale(GraphFrame& F, const Model& MODEL) {
  const REAL bottom = F.YMIN - 0.5f * static_cast<REAL>(F.NY) * F.YSTEP;
  REAL lo = bottom, hi = bottom;
  const INTEGER nt = guard::groundCount(MODEL);
  if (nt > 0) {
    FINDNX(MODEL.ZTOPO.data(), nt, lo, hi);
    hi += 0.1f * (hi - lo);
  } else {
    // Without topography points the top of the section stays where it is.
    hi = std::max(bottom, F.YMIN + static_cast<REAL>(F.NY) * F.YSTEP);
  }
  layOutElevation(F, lo, hi);
}

}  // namespace korveld
