/*
 * Reads out what lies under the pointer in the profile window and draws the exclusive-or outlines
 * used while dragging. ShowSectionCursorInfo scores topography points, vertices and pivots by a
 * weighted page distance (Nearest), then asks for the edge and the body at the pointer, and writes
 * the first matching case into status parts 1 to 5. ShowDataCursorInfo does the same for the
 * nearest station of a data pane. Both share the StatusReadout record, which tells later calls
 * what parts 3 to 5 hold, so a station or box read-out is rewritten only when needed. The message
 * boxes and the rubber outlines are separate one-shot calls.
 */
#include "display/ProfileReadouts.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "store/ModelIndexGuards.h"
#include "store/ModelPicking.h"
#include "store/BodyLocks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace korveld {

namespace {

// Cursor shapes of the read-outs.
constexpr int CURSOR_ARROW = 0;
constexpr int CURSOR_CROSS = 3;
constexpr int CURSOR_EDGE = 11;

// Texts of the status bar are formed in 30 characters.
constexpr std::size_t STATUS_WIDTH = 30;

// Pick radius of the section, and of a station in a data pane, in page units.
constexpr REAL SECTION_PICK = 0.075f;
constexpr REAL STATION_PICK = 0.1f;

// A text longer than 30 characters is cut to its first 30; a shorter one passes unchanged.
std::string cut30(std::string s) {
  if (s.size() > STATUS_WIDTH) s.resize(STATUS_WIDTH);
  return s;
}

// Every status-bar text goes through here, so no part ever receives more than 30 characters.
void status(int part, std::string s) { KitStatusBarText(part, cut30(std::move(s))); }

// The zoom box's size is in parts 3 and 4 until the pointer leaves it.
void clearBoxSize(StatusReadout& R) {
  // Part 5 is blanked as well, and the flag is reset so that a later move does not clear the parts
  // again.
  status(3, " ");
  status(4, " ");
  status(5, " ");
  R.LBOXSHOWN = false;
}

// Runs of blanks shrunk to one blank (a leading run included).
std::string collapsed(std::string s) {
  // The text is cut to 30 characters before blanks are collapsed, so the result can be shorter
  // than 30. An empty text returns at once, so NODOUBLEBLANK is never called with length 0.
  s = cut30(std::move(s));
  if (s.empty()) return s;
  NODOUBLEBLANK(s.data(), static_cast<int>(s.size()));
  return s;
}

// Leading blanks removed.
std::string leftJustified(std::string s) {
  // An empty or all-blank text gives an empty string.
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Only trailing blanks go, so a unit word "M       " becomes "M" while leading blanks stay.
std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string I5(INTEGER n) { return KitFormatInt("(I5)", n); }
std::string I7(INTEGER n) { return KitFormatInt("(I7)", n); }
std::string F81(REAL v) { return KitFormatReal("(F8.1)", v); }
std::string F91(REAL v) { return KitFormatReal("(F9.1)", v); }
const char* yesNo(bool b) { return b ? "YES" : "NO"; }

// " Layer: " or " Body: " and the body number in five places.
std::string bodyText(const Model& M, INTEGER b) {
  // A number outside LAYER's range counts as a body. For example, b = 2 of a non-layer gives "
  // Body: " followed by "    2".
  const bool layer = b >= 1 && b <= M.LAYER.size() && M.LAYER(b);
  return (layer ? " Layer: " : " Body: ") + I5(b);
}

// "dens: 2.67": the label without trailing blanks and the number text; a
// blank for a value of 1e10 or more.
std::string propertyText(const FixedText<6>& label, REAL value, int decimals) {
  if (!isPresent(value)) return " ";
  return collapsed(trimmed(label.view()) + " " + ReadoutNumber(value, decimals));
}

// 0 means the background (DBKG), and a body within DENS gives its density. A negative number
// (outside the model) or one beyond DENS gives MISSING.
REAL propertyOf(const Model& M, INTEGER body) {
  if (body == 0) return M.DBKG;
  if (body > 0 && body <= M.DENS.size()) return M.DENS(body);
  return MISSING;
}

// Distance on the page, weighted, against the best so far.
struct Nearest {
  // The best distance starts at the pick radius, so only a weighted distance under 0.075 is taken.
  // The strict < keeps the first of equal candidates.
  REAL best = SECTION_PICK;
  bool take(REAL px, REAL pz, REAL cx, REAL cz, REAL weight) {
    // The weight scales the page distance. For example, a locked vertex of a following body has
    // weight 1.02 x 1.02 = 1.0404: at 0.07 it scores 0.0728 and is picked, but at 0.073 it scores
    // 0.0759 and is not.
    const REAL d = std::sqrt((px - cx) * (px - cx) + 1.0e-30f + (pz - cz) * (pz - cz)) * weight;
    if (d < best) {
      best = d;
      return true;
    }
    return false;
  }
};

}  // namespace

// A candidate's distance is weighted x0.99 for a topography point while the
// pointer is in the background and for a vertex of the body holding the
// pointer, x1.02 for a vertex of a body that follows another body and x1.02
// more for a locked vertex; the first of equal candidates stays (topography,
// then bodies in order, each body's pivot after its vertices).
void ShowSectionCursorInfo(INTEGER X, INTEGER Y, const Model& MODEL, const GraphFrame& F, INTEGER& IBODY,
                           INTEGER& IVERT, INTEGER& IVOFF, INTEGER& IEBODY, INTEGER& IEVERT, INTEGER& IBUNDER,
                           INTEGER& IPIVOT, const FixedText<6>& PROPLABEL, REAL& PROPVAL, int PROPDECIMALS,
                           const FixedText<8>& CXUNIT, const FixedText<8>& CZUNIT, const Settings& S,
                           const SectionEditState& E, StatusReadout& R) {
  // Returning before any output is touched leaves the hover state exactly as it was when the drag
  // began.
  if (E.dragging()) return;

  // --- what lies under the pointer ------------------------------------------
  const REAL pageX = PageXOfWindow(X), pageY = PageYOfWindow(Y);
  // Offsets from the frame origin, the same reference PLOFX and PLOFY positions are compared in
  // below.
  const REAL px = pageX - F.XORG, pz = pageY - F.YORG;
  // These are reset before the search. IVOFF is not, so it keeps its old value unless something is
  // picked.
  IBODY = -1;
  IPIVOT = 0;
  IVERT = 0;
  const REAL xw = XOFPL(pageX, F), zw = YOFPL(pageY, F);
  IBUNDER = BodyAtPoint(xw, zw, MODEL);

  Nearest near;
  const INTEGER ntopo = guard::groundCount(MODEL);
  // Topography points are favoured only while the pointer lies in the background.
  const REAL topoWeight = IBUNDER == 0 ? 0.99f : 1.0f;
  for (INTEGER i = 1; i <= ntopo; ++i) {
    if (near.take(px, pz, PLOFX(MODEL.XTOPO(i), F), PLOFY(MODEL.ZTOPO(i), F), topoWeight)) {
      IBODY = 0;
      IVERT = i;
      IVOFF = 0;
      IPIVOT = 0;
    }
  }
  const INTEGER nb = guard::bodyCount(MODEL);
  const INTEGER npivot = std::min(MODEL.XPIVOT.size(), MODEL.ZPIVOT.size());
  for (INTEGER b = 1; b <= nb; ++b) {
    const guard::Ring r = guard::ring(MODEL, b);
    // A body whose ring the model does not hold is skipped.
    if (!r.held) continue;
    REAL bodyWeight = b == IBUNDER ? 0.99f : 1.0f;
    if (BodyFollowsOthers(MODEL, b)) bodyWeight *= 1.02f;
    for (INTEGER v = r.first; v <= r.last; ++v) {
      // A vertex whose lock word points elsewhere is locked, and weighting it up lets an unlocked
      // vertex at the same spot win.
      const REAL w = guard::lockOf(MODEL, v) != v ? bodyWeight * 1.02f : bodyWeight;
      if (near.take(px, pz, PLOFX(MODEL.XVRT(v), F), PLOFY(MODEL.ZVRT(v), F), w)) {
        IBODY = b;
        IVERT = v;
        IVOFF = r.first - 1;
        IPIVOT = 0;
      }
    }
    // A pivot is weighed at 1.0 against the best so far, after its body's vertices. It needs both
    // coordinates present and the body within both pivot arrays.
    if (S.LVIEWPIVOT && b <= npivot && isPresent(MODEL.XPIVOT(b)) && isPresent(MODEL.ZPIVOT(b)) &&
        near.take(px, pz, PLOFX(MODEL.XPIVOT(b), F), PLOFY(MODEL.ZPIVOT(b), F), 1.0f)) {
      IPIVOT = b;
      IBODY = b;
      IVERT = 0;
    }
  }
  // This is the property at the pointer. The vertex and topography branches below replace it with
  // the picked item's property.
  PROPVAL = propertyOf(MODEL, IBUNDER);
  {
    // Copies are handed to PickPivotPoint so that xw and zw keep the pointer's world position for
    // the read-out texts.
    REAL ex = xw, ez = zw, dist = 0;
    PickPivotPoint(ex, ez, IEBODY, IEVERT, F, dist, MODEL);
  }

  // --- the read-out ------------------------------------------------------------
  // Parts 3 to 5 are written here: the data read-out's last station is gone.
  R.ISTATSHOWN = 0;
  const int xd = UnitDecimals(CXUNIT.view()), zd = UnitDecimals(CZUNIT.view());
  const std::string xText = ReadoutNumber(xw, xd) + " " + trimmed(CXUNIT.view());
  const std::string zText = ReadoutNumber(zw, zd) + " " + trimmed(CZUNIT.view());
  // The pivot case is tested first because a picked pivot also sets IBODY to its body.
  if (IPIVOT > 0) {
    WCursorShape(CURSOR_CROSS);
    status(1, bodyText(MODEL, IBODY));
    status(2, "Pivot Point");
    status(3, " ");
    status(4, " ");
  } else if (IBODY > 0) {
    WCursorShape(CURSOR_CROSS);
    const guard::Ring r = guard::ring(MODEL, IBODY);
    status(1, collapsed(bodyText(MODEL, IBODY)));
    // The vertex number within its ring is IVERT - IVOFF. For example, IV1 = 10 gives IVOFF 9, so
    // IVERT 12 shows as " Vrtx: 3 of" the ring's count.
    status(2, collapsed(" Vrtx: " + I5(IVERT - IVOFF) + " of " + I5(r.count())));
    status(3, " Dist: " + ReadoutNumber(MODEL.XVRT(IVERT), xd));
    status(4, " Elev: " + ReadoutNumber(MODEL.ZVRT(IVERT), zd));
    PROPVAL = propertyOf(MODEL, IBODY);
    status(5, propertyText(PROPLABEL, PROPVAL, PROPDECIMALS));
  } else if (IBODY == 0) {
    WCursorShape(CURSOR_CROSS);
    status(1, " Background");
    status(2, collapsed(" Vrtx: " + I5(IVERT) + " of " + I5(MODEL.NTOPO)));
    status(3, " Dist: " + ReadoutNumber(MODEL.XTOPO(IVERT), xd));
    status(4, " Elev: " + ReadoutNumber(MODEL.ZTOPO(IVERT), zd));
    PROPVAL = MODEL.DBKG;
    status(5, propertyText(PROPLABEL, PROPVAL, PROPDECIMALS));
  } else if (IEBODY > 0) {
    WCursorShape(CURSOR_EDGE);
    const guard::Ring r = guard::ring(MODEL, IEBODY);
    // IVOFF now refers to the edge's body, so the caller's vertex numbers match this read-out.
    IVOFF = r.first - 1;
    status(1, leftJustified(xText));
    status(2, leftJustified(zText));
    if (isPresent(PROPVAL)) {
      const bool free = IEBODY < MODEL.LVFIX.size() && MODEL.LVFIX(IEBODY);
      // The label is used with its padding here, before collapsed shrinks the blank runs.
      status(3, collapsed(std::string(PROPLABEL.view()) + " " + ReadoutNumber(PROPVAL, PROPDECIMALS) + (free ? " Free" : " Fixed")));
    } else {
      status(3, " ");
    }
    const INTEGER a = IEVERT - IVOFF;
    // The edge runs from IEVERT to the next vertex, wrapping at the ring's end. For example, ring
    // 10..16 with IEVERT 16 gives a = 7 and b = 1.
    const INTEGER b = IEVERT == r.last ? 1 : a + 1;
    status(4, collapsed("Vertices: " + I5(a) + ", " + I5(b)));
    status(5, " ");
  } else {
    WCursorShape(CURSOR_ARROW);
    status(1, leftJustified(xText));
    status(2, leftJustified(zText));
    // Part 3 is left as it was in this case.
    if (IBUNDER > 0) {
      const guard::Ring r = guard::ring(MODEL, IBUNDER);
      status(4, collapsed(bodyText(MODEL, IBUNDER) + ", " + I5(r.count()) + " Vertices"));
    } else {
      status(4, IBUNDER == 0 ? "Background" : " ");
    }
    PROPVAL = propertyOf(MODEL, IBUNDER);
    status(5, propertyText(PROPLABEL, PROPVAL, PROPDECIMALS));
  }
}

void ShowDataCursorInfo(REAL PX, REAL PY, const Profile& P, const GraphFrame& F, bool LRUBBERBOX, INTEGER& ISTATHIT,
                        INTEGER NXANCHOR, INTEGER NYANCHOR, const FixedText<8>& CXUNIT, StatusReadout& R) {
  const REAL xw = XOFPL(PX, F), yw = YOFPL(PY, F);
  const std::string dunit = trimmed(P.DUNITS(1).view());
  // Outside the pane's axis ranges only parts 1 and 2 are written.
  if (!LINGRAPH(xw, yw, F)) {
    ISTATHIT = 0;
    WCursorShape(CURSOR_ARROW);
    status(1, leftJustified(I5(P.NSTAT) + " Points"));
    // No misfit without valid synthetic values.
    status(2, P.LSYN ? leftJustified(ReadoutNumber(P.RMS, MisfitDecimals(P)) + " " + dunit) : " ");
    // The zoom-box size is cleared only when no box is being dragged.
    if (R.LBOXSHOWN && !LRUBBERBOX) clearBoxSize(R);
    return;
  }

  ISTATHIT = 0;
  // The search is limited to stations that also have a datum in column 1.
  const INTEGER ns = std::min(UsableStations(P), StationsIn(P.PLINDAT, 1, UsableStations(P)));
  REAL best = STATION_PICK;
  for (INTEGER i = 1; i <= ns; ++i) {
    // PX and PY are page positions, so the frame origin is added to the plotted offsets.
    const REAL dx = F.XORG + PLOFX(P.PLINSTAT(i), F) - PX;
    const REAL dy = F.YORG + PLOFY(P.PLINDAT(i, 1), F) - PY;
    const REAL d = std::sqrt(dx * dx + 1.0e-20f + dy * dy);
    if (d < best) {
      best = d;
      ISTATHIT = i;
    }
  }

  // Width and height are world differences between the pointer and the press anchor converted from
  // window units.
  if (LRUBBERBOX) {
    const REAL xa = XOFPL(PageXOfWindow(NXANCHOR), F), ya = YOFPL(PageYOfWindow(NYANCHOR), F);
    status(3, F91(std::fabs(xw - xa)) + " Wide");
    status(4, F91(std::fabs(yw - ya)) + " High");
    status(5, " ");
    R.LBOXSHOWN = true;
    R.ISTATSHOWN = 0;  // a station's read-out is written anew afterwards
  } else if (ISTATHIT > 0) {
    R.LBOXSHOWN = false;
    // Parts 3 to 5 are rewritten only when the nearest station changes. R.ISTATSHOWN records the
    // one last written.
    if (ISTATHIT != R.ISTATSHOWN) {
      status(3, I7(ISTATHIT) + " Point");
      status(4, ReadoutNumber(P.PLINSTAT(ISTATHIT), UnitDecimals(CXUNIT.view())) + " " + trimmed(CXUNIT.view()));
      status(5, ReadoutNumber(P.PLINDAT(ISTATHIT, 1), DataDecimals(P)) + " " + dunit);
      WCursorShape(CURSOR_CROSS);
      R.ISTATSHOWN = ISTATHIT;
    }
  } else {
    status(3, " ");
    status(4, " ");
    status(5, " ");
    R.LBOXSHOWN = false;
    R.ISTATSHOWN = 0;
    WCursorShape(CURSOR_ARROW);
  }

  // Part 1 is the pointer's distance along the profile in F8.1 with the unit word.
  status(1, leftJustified(F81(xw) + " " + trimmed(CXUNIT.view())));
  // The datum at the pointer in a field of 12 characters, its zeros kept.
  std::string number;
  // A negative decimal count or a value at or beyond MISSING_ABOVE falls through to FMTFN's
  // 12-character form.
  if (const int d = DataDecimals(P); d >= 0 && std::fabs(yw) < MISSING_ABOVE) {
    number = FixedNumber(yw, d);
    if (number.size() < 12) number.resize(12, ' ');
  } else {
    char buf[12];
    int nch = 0;
    FMTFN(buf, 12, yw, nch);
    number.assign(buf, 12);
  }
  std::string y = cut30(number + " " + std::string(P.DUNITS(1).view()));
  // Each " (" and ") " is replaced by one blank, so a padded unit " (mgal) " reads " mgal ". The
  // search resumes one place after the replacement.
  for (const char* pat : {" (", ") "}) {
    for (std::size_t at = y.find(pat); at != std::string::npos; at = y.find(pat, at + 1)) y.replace(at, 2, " ");
  }
  status(2, leftJustified(y));
}

void ShowStationInfo(const Profile& P, INTEGER I) {
  // Numbers of 0 or less show nothing.
  if (I <= 0) return;
  const INTEGER ns = UsableStations(P);
  // The station must lie within every array read below, or no box appears.
  if (I > ns || I > P.PLINEAST.size() || I > P.PLINNORT.size() || I > P.PLINELEV.size() ||
      I > StationsIn(P.PLINDAT, 1, ns))
    return;
  // A station beyond the synthetic array shows the missing value.
  const REAL syn = I <= StationsIn(P.PLINSYN, 1, ns) ? P.PLINSYN(I, 1) : MISSING;
  // Only bit 1 of the mask word marks the station as masked.
  const bool masked = I <= StationsIn(P.PLINMASK, 1, ns) && (P.PLINMASK(I, 1) & 1) != 0;
  // "\r\n" puts the datum, synthetic and mask on a second line of the box.
  const std::string text = "East: " + F91(P.PLINEAST(I)) + " North: " + F91(P.PLINNORT(I)) + " Station: " +
                           F91(P.PLINSTAT(I)) + "  Elevation: " + F91(P.PLINELEV(I)) + "\r\n" + "Data: " +
                           F91(P.PLINDAT(I, 1)) + " Synthetic:" + F91(syn) + " Mask: " + yesNo(masked);
  WINMSG(text);
  WCursorShape(CURSOR_ARROW);
}

void ShowVertexInfo(Model& MODEL, INTEGER IB, INTEGER IV, INTEGER IVOFF, bool MAGNETIC) {
  if (IV <= 0 || IB < 1 || IB > guard::bodyCount(MODEL) || IV > guard::coordCount(MODEL)) return;
  bool locked = false;
  if (IV <= MODEL.IPOINT.size()) {
    // The repair writes into the model, which is why MODEL is taken non-const.
    if (MODEL.IPOINT(IV) <= 0) MODEL.IPOINT(IV) = IV;
    locked = MODEL.IPOINT(IV) != IV;
  }
  const bool layer = IB <= MODEL.LAYER.size() && MODEL.LAYER(IB);
  const REAL prop = IB <= MODEL.DENS.size() ? MODEL.DENS(IB) : MISSING;
  const bool freeProp = IB < MODEL.LVFIX.size() && MODEL.LVFIX(IB);
  const bool freeX = IV <= MODEL.LXFIX.size() && MODEL.LXFIX(IV);
  const bool freeZ = IV <= MODEL.LZFIX.size() && MODEL.LZFIX(IV);
  const std::string text = std::string(layer ? "Layer: " : "Body: ") + I7(IB) + " Vertex: " + I7(IV - IVOFF) +
                           " Position: " + F91(MODEL.XVRT(IV)) + "  Elevation: " + F91(MODEL.ZVRT(IV)) + "\r\n" +
                           (MAGNETIC ? "Susceptibility: " : "Density: ") + F91(prop) + "  Free: " + yesNo(freeProp) +
                           "  Free in X: " + yesNo(freeX) + "  Free in Z: " + yesNo(freeZ) + "  Lock: " +
                           yesNo(locked);
  WINMSG(text);
  WCursorShape(CURSOR_ARROW);
}

namespace {

// A chain of world points as pen moves and draws from frame F's origin; a
// point beyond 1e10 breaks the line.
void xorChain(const REAL* X, const REAL* Z, INTEGER N, GraphFrame& F) {
  // The pen moves to the frame origin first (pen 3 moves, pen 2 draws), so every point is plotted
  // relative to it.
  PLOTXY(F.XORG, F.YORG, -3);
  SET_COL(EDIT_COLOUR);
  // The caller's exclusive-or setting is saved here and restored by XOR_REST at the end.
  XOR_SAVE();
  XOR_ON();
  int pen = 3;
  for (INTEGER i = 0; i < N; ++i) {
    // A missing coordinate resets the pen to 3, so the next present point starts a new line.
    if (!(isPresent(std::fabs(X[i])) && isPresent(std::fabs(Z[i])))) {
      pen = 3;
      continue;
    }
    PLOTXY(PLOFX(X[i], F), PLOFY(Z[i], F), pen);
    pen = 2;
  }
  XOR_REST();
}

}  // namespace

void RubberBody(INTEGER IB, REAL DX, REAL DZ, const Model& MODEL, GraphFrame& F) {
  const guard::Ring r = guard::ring(MODEL, IB);
  if (!r.held) return;
  std::vector<REAL> x, z;
  for (INTEGER v = r.first; v <= r.last; ++v) {
    x.push_back(MODEL.XVRT(v) + DX);
    z.push_back(MODEL.ZVRT(v) + DZ);
  }
  // Repeating the first point closes the ring.
  x.push_back(x.front());
  z.push_back(z.front());
  xorChain(x.data(), z.data(), static_cast<INTEGER>(x.size()), F);
}

void RubberEdge(INTEGER IV, INTEGER IB, REAL DX, REAL DZ, const Model& MODEL, GraphFrame& F) {
  const guard::Ring r = guard::ring(MODEL, IB);
  if (!r.held || IV < r.first || IV > r.last) return;
  // The neighbours wrap around the ring. For example, ring 5..8 with IV = 8 gives prev 7, next 5
  // and after 6.
  const INTEGER prev = IV == r.first ? r.last : IV - 1;
  const INTEGER next = IV == r.last ? r.first : IV + 1;
  const INTEGER after = next == r.last ? r.first : next + 1;
  // Only IV and next are displaced, so the two neighbouring edges stretch to the unmoved prev and
  // after.
  const REAL x[4] = {MODEL.XVRT(prev), MODEL.XVRT(IV) + DX, MODEL.XVRT(next) + DX, MODEL.XVRT(after)};
  const REAL z[4] = {MODEL.ZVRT(prev), MODEL.ZVRT(IV) + DZ, MODEL.ZVRT(next) + DZ, MODEL.ZVRT(after)};
  xorChain(x, z, 4, F);
}

void NearestStationAtAnchor(const Profile& P, const FixedArray1<GraphFrame, 2>& FRAMES, INTEGER IPANE,
                            INTEGER NXANCHOR, INTEGER& ISTAT) {
  ISTAT = 0;
  // Only panes 1 and 2 exist, so any other pane leaves ISTAT 0.
  if (IPANE < 1 || IPANE > 2) return;
  const GraphFrame& F = FRAMES(IPANE);
  const REAL ax = PageXOfWindow(NXANCHOR);
  REAL best = STATION_PICK;
  const INTEGER ns = UsableStations(P);
  for (INTEGER i = 1; i <= ns; ++i) {
    // Only the horizontal page distance counts, so a station can be found at any height in the
    // pane.
    const REAL d = std::fabs(F.XORG + PLOFX(P.PLINSTAT(i), F) - ax);
    if (d < best) {
      best = d;
      ISTAT = i;
    }
  }
  WCursorShape(ISTAT > 0 ? CURSOR_CROSS : CURSOR_ARROW);
}

}  // namespace korveld
