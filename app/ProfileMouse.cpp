#include "app/ProfileMouse.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/LabelMouse.h"
#include "app/MapMouse.h"
#include "app/PickModes.h"
#include "app/ProfileWindowShell.h"
#include "app/RubberFigures.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/WorldTransforms.h"
#include "WBRKLib/ZoomBox.h"
#include "display/DataPane.h"
#include "display/DisplayCommon.h"
#include "display/MapView.h"
#include "display/ProfileReadouts.h"
#include "display/SectionPane.h"
#include "editing/VertexMoves.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionDriver.h"
#include "engine/ModelError.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/ProfileStorage.h"
#include "store/ReadoutFormats.h"
#include "store/VertexLocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korveld {
namespace {

constexpr INTEGER CLICK_MS = 300;  // a release sooner than this after its press is a click
constexpr INTEGER HOLD_MS = 200;   // a button held longer than this starts the waiting drags and boxes
constexpr INTEGER BOX_MIN = 50;    // a box this small (window units) in either direction is dropped
constexpr int CURSOR_ARROW = 0;
constexpr int CURSOR_NO_ENTRY = 5;


// HOV.IPANE: 0 no pane, 1 and 2 the data panes, SECTION_PANE + k section pane k.
constexpr INTEGER SECTION_PANE = 2;

bool inProfileWindow(const AppState& A) { return A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF; }
bool pressedInProfileWindow(const AppState& A) { return A.IWINPROF > 0 && A.PRESS.IPRESSWIN == A.IWINPROF; }

void selectProfileWindow(const AppState& A) {
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

// --- model queries that tolerate a hover state older than the model ----------

bool isBody(const Model& M, INTEGER b) {
  return b >= 1 && b <= M.NBOD && b <= M.IV1.size() && b <= M.IV2.size();
}

// Vertex V lies in body B's ring and the vertex arrays hold it.
bool vertexOfBody(const Model& M, INTEGER b, INTEGER v) {
  if (!isBody(M, b)) return false;
  const INTEGER n = std::min({M.XVRT.size(), M.ZVRT.size(), M.IPOINT.size()});
  return v >= M.IV1(b) && v <= M.IV2(b) && v <= n;
}

// The vertex after V in body B's ring (the first after the last).
INTEGER nextInRing(const Model& M, INTEGER b, INTEGER v) { return v >= M.IV2(b) ? M.IV1(b) : v + 1; }

bool hasPivot(const Model& M, INTEGER b) {
  return b <= M.XPIVOT.size() && b <= M.ZPIVOT.size() && isPresent(M.XPIVOT(b) + M.ZPIVOT(b));
}

// --- panes ---------------------------------------------------------------------

INTEGER dataPaneCount(const AppState& A) { return A.S.LVIEWDATA ? DataPanesShown(A.WP) : 0; }
INTEGER sectionPaneCount(const AppState& A) { return A.S.LVIEWMODEL ? std::clamp(A.WP.NSPANE, 1, 2) : 0; }

// The pointer (window units) lies within the axis ranges of F. A frame that
// was never laid out holds nothing.
bool pointerInFrame(const GraphFrame& F, INTEGER X, INTEGER Y) {
  if (!FrameXAxisUsable(F) || !FrameYAxisUsable(F)) return false;
  return LINGRAPH(XOFPL(PageXOfWindow(X), F), YOFPL(PageYOfWindow(Y), F), F);
}

// The pane under (X, Y): data pane k before section pane k, k rising.
INTEGER paneAt(const AppState& A, INTEGER X, INTEGER Y) {
  const INTEGER nd = dataPaneCount(A), ns = sectionPaneCount(A);
  for (INTEGER k = 1; k <= std::max(nd, ns); ++k) {
    if (k <= nd && pointerInFrame(A.WP.PFLSAXIS(k), X, Y)) return k;
    if (k <= ns && pointerInFrame(A.WP.PFLEAXIS(k), X, Y)) return SECTION_PANE + k;
  }
  return 0;
}

bool isSectionPane(INTEGER pane) { return pane > SECTION_PANE && pane <= SECTION_PANE + 2; }

GraphFrame& paneFrame(AppState& A, INTEGER pane) {
  return isSectionPane(pane) ? A.WP.PFLEAXIS(pane - SECTION_PANE) : A.WP.PFLSAXIS(pane);
}

// The section pane whose scales a drag uses: the one under the pointer at
// the press, else the first.
GraphFrame& dragFrame(AppState& A) {
  return isSectionPane(A.HOV.IPANE) ? A.WP.PFLEAXIS(A.HOV.IPANE - SECTION_PANE) : A.WP.PFLEAXIS(1);
}

void worldOfPointer(const GraphFrame& F, INTEGER X, INTEGER Y, REAL& x, REAL& z) {
  x = XOFPL(PageXOfWindow(X), F);
  z = YOFPL(PageYOfWindow(Y), F);
}

// The pointer's movement since the anchor in model units; the anchor moves
// to the pointer, so that each step adds only the latest movement.
void stepFromAnchor(AppState& A, REAL& dx, REAL& dz) {
  const GraphFrame& F = dragFrame(A);
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  dx = dz = 0;
  if (std::isfinite(F.XSCL) && F.XSCL != 0) dx = static_cast<REAL>(X - A.NXANCHOR) / (1000.0f * F.XSCL);
  if (std::isfinite(F.YSCL) && F.YSCL != 0) dz = -static_cast<REAL>(Y - A.NYANCHOR) / (1250.0f * F.YSCL);
  A.NXANCHOR = X;
  A.NYANCHOR = Y;
}

// --- hover state -----------------------------------------------------------------

// Nothing of the section lies under the pointer.
void clearSectionHover(HoverState& H) {
  H.IBODYHOV = -1;
  H.IVERTHOV = 0;
  H.IEDGEBODY = 0;
  H.IEDGEVERT = 0;
  H.IPIVOTHOV = 0;
}

// --- the model copy of a drag ---------------------------------------------------

// ModelBackup becomes the working model (its topography is not needed).
bool keepBackup(AppState& A) { return CopyModel(A.ModelBackup, A.WP.MODEL, false); }

void releaseBackup(AppState& A) { A.ModelBackup = Model(); }

// After a step left the model illegal: the last legal model comes back and
// the model-error flag goes, so that the calculations run on it again. The
// synthetic values an illegal step showed (as those of a bad model) were
// calculated for an earlier model: without a calculation now they do not
// count.
void restoreBackup(AppState& A) {
  if (A.ModelBackup.NBOD >= 1) CopyModel(A.WP.MODEL, A.ModelBackup, false);
  LMODELERR = false;
  releaseBackup(A);
  if (A.S.LCALCMOVE) ForwardProfile(A.WP, 0);
  else A.WP.LSYN = false;
}

// A legal step: nesting follows the new positions, the synthetic values
// follow the bodies that moved (when recalculated while moving), the backup
// follows the model, and a model that moved counts as changed.
void keepLegalStep(AppState& A, bool moved) {
  bool changed = false;
  UpdateNesting(A.WP.MODEL, changed);
  if (A.S.LCALCMOVE) A.DragForward.step(A.WP);
  keepBackup(A);
  if (moved) A.WP.LUNCHANGED = false;
}

void clearDragPress(PressState& P) {
  P.LSECTVERT = false;
  P.IDRAGVERT = P.IDRAGBODY = 0;
  P.IEDGEV1 = P.IEDGEV2 = 0;
  P.LDRAGLEADER = P.LLEADS = P.LFOLLOWS = false;
}

// Keeps the pressed vertex and its body with their lock questions and the
// backup; false (nothing kept) when the hover names no vertex of the model
// or the backup is refused memory.
bool grabVertex(AppState& A) {
  PressState& P = A.PRESS;
  const Model& M = A.WP.MODEL;
  const INTEGER v = A.HOV.IVERTHOV, b = A.HOV.IBODYHOV;
  if (!vertexOfBody(M, b, v) || !keepBackup(A)) return false;
  A.DragForward.stop();
  P.IDRAGVERT = v;
  P.IDRAGBODY = b;
  P.LDRAGLEADER = VertexIsLeader(M, v);
  P.LLEADS = BodyLeadsOthers(M, b);
  P.LFOLLOWS = BodyFollowsOthers(M, b);
  return true;
}

// --- drag steps ---------------------------------------------------------------

// What follows every step of a vertex, edge or body drag: the cursor and the
// synthetic-values flag by legality, the backup, the recalculation while
// moving and the quick redraws (the data pane only when recalculated, unless
// DATAPANE).
void afterStep(AppState& A, INTEGER body, bool moved, bool keepOnLegal, bool dataPane) {
  bool recalculated = false;
  if (LMODELERR) {
    WCursorShape(CURSOR_NO_ENTRY);
    A.WP.LSYN = true;
  } else if (keepOnLegal) {
    WCursorShape(CURSOR_ARROW);
    keepLegalStep(A, moved);
    recalculated = true;
  }
  if (A.S.LCALCMOVE) {
    if (!recalculated) {
      // Sums kept for the steps would no longer belong to the model.
      A.DragForward.stop();
      ForwardProfile(A.WP, 0);
    }
    dataPane = true;
  }
  if (dataPane) PlotDataPane(A.WP, A.S);
  PlotModelPane(A.WP, A.WP.MODEL, body, A.S, A.editState());
}

// Vertex IV moved by (dx, dz): with its followers through MoveVertex when it
// leads others, else alone with the check of its two edges.
void moveOneVertex(Model& M, INTEGER v, REAL dx, REAL dz, bool leader) {
  if (leader) {
    MoveVertex(M, v, dx, dz);
    return;
  }
  M.XVRT(v) += dx;
  M.ZVRT(v) += dz;
  LMODELERR = CheckVertex(v, 0, M);
}

void vertexStep(AppState& A) {
  selectProfileWindow(A);
  REAL dx = 0, dz = 0;
  stepFromAnchor(A, dx, dz);
  A.WP.LSYN = false;
  Model& M = A.WP.MODEL;
  const PressState& P = A.PRESS;
  if (vertexOfBody(M, P.IDRAGBODY, P.IDRAGVERT)) moveOneVertex(M, P.IDRAGVERT, dx, dz, P.LDRAGLEADER);
  afterStep(A, P.IDRAGBODY, dx != 0 || dz != 0, true, false);
}

// Both vertices of the edge move by the same step, and with them (when the
// edge leads others) every vertex locked to either, each once. The model is
// judged once all have moved: every vertex that moved is checked.
void edgeStep(AppState& A) {
  selectProfileWindow(A);
  REAL dx = 0, dz = 0;
  stepFromAnchor(A, dx, dz);
  A.WP.LSYN = false;
  Model& M = A.WP.MODEL;
  const PressState& P = A.PRESS;
  if (vertexOfBody(M, P.IDRAGBODY, P.IEDGEV1) && vertexOfBody(M, P.IDRAGBODY, P.IEDGEV2)) {
    const INTEGER v1 = P.IEDGEV1, v2 = P.IEDGEV2;
    const INTEGER n = std::min({ModelVertexCount(M), M.XVRT.size(), M.ZVRT.size(), M.IPOINT.size()});
    // The edge's ends, and with a leading edge every vertex locked to either.
    auto moves = [&](INTEGER i) {
      if (i == v1 || i == v2) return true;
      return P.LDRAGLEADER && (MovesWith(i, M.IPOINT(i), v1) || MovesWith(i, M.IPOINT(i), v2));
    };
    for (INTEGER i = 1; i <= n; ++i) {
      if (!moves(i)) continue;
      M.XVRT(i) += dx;
      M.ZVRT(i) += dz;
    }
    bool bad = false;
    for (INTEGER i = 1; i <= n && !bad; ++i)
      if (moves(i)) bad = CheckVertex(i, 0, M);
    LMODELERR = bad;
  }
  afterStep(A, P.IDRAGBODY, dx != 0 || dz != 0, true, false);
}

void bodyStep(AppState& A) {
  selectProfileWindow(A);
  REAL dx = 0, dz = 0;
  stepFromAnchor(A, dx, dz);
  A.WP.LSYN = false;
  Model& M = A.WP.MODEL;
  const PressState& P = A.PRESS;
  if (A.drag == Drag::LDRAGROT) {
    RotateOptions opt;
    opt.LLEADS = P.LLEADS;
    opt.LPIVOTROT = A.LPIVOTROT;
    RotateBody(M, P.IDRAGBODY, P.IDRAGVERT, dx, dz, opt);
  } else {
    TranslateBody(M, P.IDRAGBODY, dx, dz);
  }
  afterStep(A, P.IDRAGBODY, dx != 0 || dz != 0, P.LSECTVERT, true);
}

// The pivot mark follows the pointer (exclusive-or: drawn again where it
// was, which removes it, then at the new place).
void pivotStep(AppState& A) {
  selectProfileWindow(A);
  Model& M = A.WP.MODEL;
  const INTEGER b = A.PRESS.IDRAGBODY;
  if (!isBody(M, b) || !hasPivot(M, b)) return;
  const GraphFrame& F = dragFrame(A);
  HighlightVertex(M, b, true, F);
  REAL x = 0, z = 0;
  worldOfPointer(F, A.MAINMSG.X, A.MAINMSG.Y, x, z);
  if (x != M.XPIVOT(b) || z != M.ZPIVOT(b)) A.WP.LUNCHANGED = false;
  M.XPIVOT(b) = x;
  M.ZPIVOT(b) = z;
  HighlightVertex(M, b, true, F);
}

// --- rubber figures ----------------------------------------------------------------

// The selection or zoom box from the press to the pointer.
void rubberBoxTo(AppState& A, INTEGER X, INTEGER Y) {
  if (A.IWINPROF > 0) RubberBoxTo(A, A.IWINPROF, X, Y);
}

// The map shows the profile line last found nearest the pointer highlighted;
// over the profile window it goes.
void removeMapHighlight(AppState& A) {
  if (A.IHILITE <= 0) return;
  if (A.IHILITE <= A.PL.NPROF) DrawProfileOnMap(A.PL.PROFILES(A.IHILITE), A.MapView, 3);
  A.IHILITE = 0;
  selectProfileWindow(A);
}

// --- the button held -------------------------------------------------------------

// The left button held on a body vertex that the press did not grab.
void lateVertexDrag(AppState& A) {
  if (!grabVertex(A)) return;
  A.drag = Drag::LDRAGVERT;
}

void buttonHeld(AppState& A) {
  PressState& P = A.PRESS;
  if (!P.LBUTTONDOWN || !pressedInProfileWindow(A)) return;
  if (A.MAINMSG.TIME - P.TPRESS <= HOLD_MS) return;
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  if (P.IPRESSBUTTON == KitRightButton) {
    if (P.IPRESSBODY > 0) {
      A.IXEND = X;
      A.IYEND = Y;
      // A body grabbed at the press starts turning now (a translating drag runs already).
      if (P.IDRAGBODY > 0 && P.LSECTVERT && A.drag == Drag::LDRAGROT) A.LTURNING = true;
    } else {
      rubberBoxTo(A, X, Y);
    }
  } else if (P.IPRESSBUTTON == KitLeftButton) {
    if (P.LSECTVERT && A.mode != Mode::LSPLIT) {
      lateVertexDrag(A);
    } else if (!StartLabelDrag(A) && A.S.LZOOM && P.IPRESSBODY < 0 && A.drag != Drag::LDRAGEDGE &&
               A.drag != Drag::LDRAGPIVOT) {
      rubberBoxTo(A, X, Y);
    }
  }
}

// --- read-outs -------------------------------------------------------------------------

std::string collapsedText(std::string s) {
  if (!s.empty()) NODOUBLEBLANK(s.data(), static_cast<int>(s.size()));
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Over no pane: the station count and the misfit (none without valid
// synthetic values).
void showProfileSummary(const AppState& A) {
  WCursorShape(CURSOR_ARROW);
  KitStatusBarText(1, collapsedText(KitFormatInt("(I5)", A.WP.NSTAT) + " Points"));
  KitStatusBarText(2, A.WP.LSYN ? MisfitStatusText(A.WP) : " ");
  KitStatusBarText(3, " ");
}

void readouts(AppState& A) {
  selectProfileWindow(A);
  HoverState& H = A.HOV;
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  const bool dragging = A.modelDragRunning();
  const INTEGER pane = paneAt(A, X, Y);
  if (pane == 0) {
    showProfileSummary(A);
    if (!dragging) {
      clearSectionHover(H);
      H.IREGION = -1;
      H.ISTATHOV = 0;
      H.IPANE = 0;
    }
    return;
  }
  if (isSectionPane(pane)) {
    ShowSectionCursorInfo(X, Y, A.WP.MODEL, paneFrame(A, pane), H.IBODYHOV, H.IVERTHOV, H.IVOFFHOV, H.IEDGEBODY,
                          H.IEDGEVERT, H.IREGION, H.IPIVOTHOV, A.PROPWORD, H.PROPHOV,
                          UnitDecimals(PropertyUnitWord(A.WP)), A.CXUNIT, A.CZUNIT, A.S, A.editState(),
                          A.READOUT);
    if (!dragging) {
      H.IPANE = pane;
      H.ISTATHOV = 0;
    }
  } else {
    ShowDataCursorInfo(PageXOfWindow(X), PageYOfWindow(Y), A.WP, paneFrame(A, pane), A.rubber.shows(Rubber::LRUBBERBOX), H.ISTATHOV,
                       A.NXANCHOR, A.NYANCHOR, A.CXUNIT, A.READOUT);
    if (!dragging) {
      clearSectionHover(H);
      H.IPANE = pane;
    }
  }
  if (!dragging) LabelHover(A);
}

// --- ends of drags ---------------------------------------------------------------

// At the release the synthetic values are calculated in full again when the
// steps updated them body by body, so that no rounding of the steps remains.
void recalculateOnDetach(AppState& A) {
  const bool stepped = A.DragForward.active();
  A.DragForward.stop();
  if (A.S.LCALCDET || (stepped && A.S.LCALCMOVE)) ForwardProfile(A.WP, 0);
}

// After a drag the read-outs describe the model as it is now at the
// release, as a move of the pointer there would (the section read-out
// stands still while a drag runs).
void readoutsAfterDrag(AppState& A) {
  ClearProfileStatus(A, A);
  readouts(A);
}

void endVertexDrag(AppState& A) {
  A.endDrag(Drag::LDRAGVERT);
  if (LMODELERR) restoreBackup(A);
  releaseBackup(A);
  recalculateOnDetach(A);
  RedrawProfile(A);
  clearDragPress(A.PRESS);
  readoutsAfterDrag(A);
}

void endPivotDrag(AppState& A) {
  Model& M = A.WP.MODEL;
  const INTEGER b = A.PRESS.IDRAGBODY;
  A.endDrag(Drag::LDRAGPIVOT);
  if (isBody(M, b) && hasPivot(M, b)) {
    REAL x = 0, z = 0;
    worldOfPointer(dragFrame(A), A.MAINMSG.X, A.MAINMSG.Y, x, z);
    if (x != M.XPIVOT(b) || z != M.ZPIVOT(b)) A.WP.LUNCHANGED = false;
    M.XPIVOT(b) = x;
    M.ZPIVOT(b) = z;
  }
  RedrawProfile(A);
  clearDragPress(A.PRESS);
  readoutsAfterDrag(A);
}

void endBodyDrag(AppState& A) {
  if (LMODELERR) restoreBackup(A);
  releaseBackup(A);
  recalculateOnDetach(A);
  A.endDrag(A.drag);
  RedrawProfile(A);
  clearDragPress(A.PRESS);
  readoutsAfterDrag(A);
}

void endEdgeDrag(AppState& A) {
  if (LMODELERR) restoreBackup(A);
  releaseBackup(A);
  recalculateOnDetach(A);
  A.endDrag(Drag::LDRAGEDGE);
  A.HOV.IEDGEBODY = 0;
  A.HOV.IEDGEVERT = 0;
  clearDragPress(A.PRESS);
  RedrawProfile(A);
  readoutsAfterDrag(A);
}

// --- boxes and pop-up menus -----------------------------------------------------------

// The zoomed pane's distance axis goes to every other pane.
void shareZoomedAxis(AppState& A, INTEGER pane) {
  Profile& P = A.WP;
  const GraphFrame Z = paneFrame(A, pane);
  const INTEGER nd = std::clamp(P.NPANE, 1, 2), ns = std::clamp(P.NSPANE, 1, 2);
  for (INTEGER j = 1; j <= 2; ++j) COPYXAXIS(P.PFLMAXIS(j), Z);
  for (INTEGER j = 1; j <= ns; ++j)
    if (pane != SECTION_PANE + j) COPYXAXIS(P.PFLEAXIS(j), Z);
  for (INTEGER j = 1; j <= nd; ++j)
    if (pane != j) COPYXAXIS(P.PFLSAXIS(j), Z);
}

// A release with a selection or zoom box shown (the box is already erased):
// a box of some size over a pane opens the selection pop-up (right button)
// or zooms the pane (left button).
void boxReleased(AppState& A) {
  if (std::abs(A.NXANCHOR - A.IXEND) <= BOX_MIN || std::abs(A.NYANCHOR - A.IYEND) <= BOX_MIN) return;
  const INTEGER pane = paneAt(A, (A.NXANCHOR + A.IXEND) / 2, (A.NYANCHOR + A.IYEND) / 2);
  if (pane == 0) return;
  GraphFrame& F = paneFrame(A, pane);
  const int button = A.MAINMSG.VALUE1;
  if (button == KitRightButton) {
    REAL x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    LINEBACK(A.NXANCHOR, A.NYANCHOR, A.IXEND, A.IYEND, x1, z1, x2, z2, F);
    PickState& K = A.PICK;
    K.XBOX1 = std::min(x1, x2);
    K.XBOX2 = std::max(x1, x2);
    K.ZBOX1 = std::min(z1, z2);
    K.ZBOX2 = std::max(z1, z2);
    selectProfileWindow(A);
    WMenuFloating(isSectionPane(pane) ? POPUP_SECTION_BOX : POPUP_DATA_BOX, A.IXEND, A.IYEND, 0);
  } else if (button == KitLeftButton) {
    RememberPaneZoom(A, A);
    ZOOMBOX(A.NXANCHOR, A.NYANCHOR, A.IXEND, A.IYEND, F);
    FINDAS(F);
    shareZoomedAxis(A, pane);
  } else {
    return;
  }
  selectProfileWindow(A);
  PLOTXY(0.0f, 0.0f, 1);
  RedrawProfile(A);
  A.WP.LUNCHANGED = false;
  // The box's size goes; what lies under the pointer on the new scales is shown.
  if (button == KitLeftButton) {
    ClearProfileStatus(A, A);
    readouts(A);
  }
}

void popup(const AppState& A, int menu) {
  selectProfileWindow(A);
  WMenuFloating(menu, A.MAINMSG.X, A.MAINMSG.Y, 0);
}

// The right click on a section pane: the pop-up of the vertex, edge, body,
// background or outside under the pointer, with the pick state its commands
// read.
void sectionPopup(AppState& A, INTEGER pane, INTEGER cx, INTEGER cy) {
  HoverState& H = A.HOV;
  PickState& K = A.PICK;
  const Model& M = A.WP.MODEL;
  const GraphFrame& F = paneFrame(A, pane);
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  if (H.IBODYHOV > 0 && vertexOfBody(M, H.IBODYHOV, H.IVERTHOV)) {
    const INTEGER v = H.IVERTHOV;
    K.IPICKBODY = H.IBODYHOV;
    K.IPICKVERT = v;
    const int menu = VertexIsLeader(M, v) ? POPUP_LEADER : (M.IPOINT(v) != v ? POPUP_FOLLOWER : POPUP_VERTEX);
    H.IBODYHOV = -1;
    H.IVERTHOV = 0;
    popup(A, menu);
  } else if (H.IEDGEBODY > 0 && vertexOfBody(M, H.IEDGEBODY, H.IEDGEVERT)) {
    K.IPICKBODY = H.IEDGEBODY;
    K.IPICKVERT = H.IEDGEVERT;
    K.IPICKVERT2 = nextInRing(M, H.IEDGEBODY, H.IEDGEVERT);
    worldOfPointer(F, cx, cy, K.XPICK, K.ZPICK);
    popup(A, POPUP_EDGE);
  } else if (H.IREGION > 0) {
    K.IPICKBODY = H.IREGION;
    K.IPICKVERT = 0;
    worldOfPointer(F, X, Y, K.XPIVPICK, K.ZPIVPICK);
    popup(A, A.WP.DTYPE.view().find("ravi") != std::string_view::npos ? POPUP_BODY_DENS : POPUP_BODY_SUSC);
  } else if (H.IREGION == 0) {
    K.IPICKBODY = 0;
    K.IPICKVERT = 0;
    popup(A, POPUP_BACKGROUND);
  } else {
    K.IPICKBODY = H.IBODYHOV;
    K.IPICKVERT = H.IVERTHOV;
    worldOfPointer(F, X, Y, K.XPIVPICK, K.ZPIVPICK);
    popup(A, POPUP_OUTSIDE);
  }
}

// A right click in the profile window: the pane under the middle of the
// press and the release decides.
void rightClick(AppState& A) {
  selectProfileWindow(A);
  const INTEGER cx = (A.NXANCHOR + A.MAINMSG.X) / 2, cy = (A.NYANCHOR + A.MAINMSG.Y) / 2;
  const INTEGER nd = dataPaneCount(A), ns = sectionPaneCount(A);
  for (INTEGER k = 1; k <= std::max(nd, ns); ++k) {
    if (k <= nd && pointerInFrame(A.WP.PFLSAXIS(k), cx, cy)) {
      INTEGER station = 0;
      NearestStationAtAnchor(A.WP, A.WP.PFLSAXIS, k, A.NXANCHOR, station);
      if (station > 0) {
        A.PICK.IPICKSTAT = station;
        popup(A, POPUP_STATION);
      } else {
        popup(A, POPUP_DATA);
      }
      return;
    }
    if (k <= ns && pointerInFrame(A.WP.PFLEAXIS(k), cx, cy)) {
      sectionPopup(A, SECTION_PANE + k, cx, cy);
      return;
    }
  }
}

// --- the current drag ------------------------------------------------------------------

void keepPointer(AppState& A) {
  A.IXCUR = A.MAINMSG.X;
  A.IYCUR = A.MAINMSG.Y;
}

// The move goes to the mode's rubber line, or moves the rubber line shown:
// true when it was taken.
bool lineMove(AppState& A) {
  const ModeHandlers& M = HandlersOf(A.mode);
  if (M.profileMove) {
    M.profileMove(A);
    return true;
  }
  if (A.rubber.shows(Rubber::LRUBBERLINE) && !M.ownsRubberLine) {
    RubberLineTo(A, A.IWINPROF, A.MAINMSG.X, A.MAINMSG.Y);
    return true;
  }
  return false;
}

// The pointer with no drag step: the map highlight goes, the drags and boxes
// that wait for the button to be held start, the read-outs follow.
void hover(AppState& A) {
  removeMapHighlight(A);
  buttonHeld(A);
  readouts(A);
}

// A move after the drag's own step (or with none): the rubber lines first.
void freeMove(AppState& A) {
  keepPointer(A);
  if (!lineMove(A)) hover(A);
}

// The end of a release that ends no drag. False when the mode took the
// release (no box or click handling follows).
bool noDragReleased(AppState& A) {
  const ModeHandlers& M = HandlersOf(A.mode);
  if (M.profileRelease && inProfileWindow(A)) {
    A.IXEND = A.MAINMSG.X;
    A.IYEND = A.MAINMSG.Y;
    M.profileRelease(A);
    return false;
  }
  if (!M.ownsRubberLine) A.rubber.erase(Rubber::LRUBBERLINE);
  return true;
}

// The moves of the drags in the profile window.
void vertexMove(AppState& A) {
  // Nothing else runs while a vertex is dragged.
  vertexStep(A);
  keepPointer(A);
}
void edgeMove(AppState& A) {
  edgeStep(A);
  freeMove(A);
}
void bodyMove(AppState& A) {
  keepPointer(A);
  if (lineMove(A)) return;
  removeMapHighlight(A);
  bodyStep(A);
  buttonHeld(A);
  readouts(A);
}
void pivotMove(AppState& A) {
  keepPointer(A);
  if (!lineMove(A)) pivotStep(A);
}
void labelMove(AppState& A) {
  keepPointer(A);
  if (!lineMove(A)) LabelDragStep(A);
}

// A body grabbed for turning but released before it turned.
bool turnNotStarted(AppState& A) {
  A.endDrag(Drag::LDRAGROT);
  releaseBackup(A);
  return noDragReleased(A);
}

// A drag's end after which the box or click handling follows.
template <void (*End)(AppState&)>
bool thenClick(AppState& A) {
  End(A);
  return true;
}

// What each drag does with a move and a release in the profile window. A
// release handler returns false when no box or click handling follows.
struct DragHandlers {
  void (*move)(AppState&);
  bool (*release)(AppState&);
};

DragHandlers dragHandlers(const AppState& A) {
  switch (A.drag) {
    case Drag::LDRAGVERT: return {vertexMove, thenClick<endVertexDrag>};
    case Drag::LDRAGEDGE: return {edgeMove, thenClick<endEdgeDrag>};
    case Drag::LDRAGBODY: return {bodyMove, thenClick<endBodyDrag>};
    case Drag::LDRAGROT:
      return A.LTURNING ? DragHandlers{bodyMove, thenClick<endBodyDrag>} : DragHandlers{freeMove, turnNotStarted};
    case Drag::LDRAGPIVOT: return {pivotMove, thenClick<endPivotDrag>};
    case Drag::LLABELDRAG: return {labelMove, thenClick<LabelDragReleased>};
    case Drag::NONE: break;
  }
  return {freeMove, noDragReleased};
}

}  // namespace

// ---------------------------------------------------------------------------------

void ProfileMousePressed(AppState& A) {
  if (!inProfileWindow(A) || A.modelDragRunning()) return;
  PressState& P = A.PRESS;
  const HoverState& H = A.HOV;
  const int button = A.MAINMSG.VALUE1;
  const bool pickMode = A.pickModeOn();
  clearDragPress(P);
  A.endDrag(Drag::LDRAGROT);
  LabelPressed(A);

  P.LSECTVERT = H.IVERTHOV > 0 && H.IBODYHOV > 0;
  const bool edgeUnder = H.IEDGEVERT > 0 && H.IEDGEBODY > 0;

  // A vertex press drags the vertex (true) or its body (false).
  bool dragWait = true;
  bool edgeDrag = false;
  if (button == KitLeftButton && !pickMode) {
    if (edgeUnder && H.IBODYHOV <= 0) {
      edgeDrag = true;
    } else if (H.IPIVOTHOV > 0 && isBody(A.WP.MODEL, H.IPIVOTHOV) && hasPivot(A.WP.MODEL, H.IPIVOTHOV)) {
      A.drag = Drag::LDRAGPIVOT;
      P.IDRAGBODY = H.IPIVOTHOV;
      selectProfileWindow(A);
      HighlightVertex(A.WP.MODEL, P.IDRAGBODY, true, dragFrame(A));
      dragWait = false;
    }
  } else if (button == KitRightButton) {
    dragWait = H.IBODYHOV <= 0;
  }

  if (A.mode != Mode::LSPLIT) {
    if (P.LSECTVERT) {
      if (grabVertex(A)) {
        if (dragWait) A.drag = Drag::LDRAGVERT;
        else if (A.S.LVIEWPIVOT && hasPivot(A.WP.MODEL, P.IDRAGBODY)) A.drag = Drag::LDRAGROT;
        else A.drag = Drag::LDRAGBODY;
      } else {
        P.LSECTVERT = false;
      }
    } else if (edgeDrag) {
      const Model& M = A.WP.MODEL;
      const INTEGER b = H.IEDGEBODY, v1 = H.IEDGEVERT;
      if (vertexOfBody(M, b, v1) && keepBackup(A)) {
        A.DragForward.stop();
        P.IDRAGBODY = b;
        P.IEDGEV1 = v1;
        P.IEDGEV2 = nextInRing(M, b, v1);
        P.LDRAGLEADER = VertexIsLeader(M, P.IEDGEV1) || VertexIsLeader(M, P.IEDGEV2);
        A.drag = Drag::LDRAGEDGE;
      }
    }
  }
  P.IPRESSBODY = H.IBODYHOV;
}

void MouseMoved(AppState& A) {
  if (!inProfileWindow(A)) {
    if (A.IMSGWIN == 0) MapMouseMoved(A);
    return;
  }
  dragHandlers(A).move(A);
}

void ProfileReadouts(AppState& A) { readouts(A); }

void MouseReleased(AppState& A) {
  const bool profile = inProfileWindow(A);
  A.PRESS.IPRESSBODY = -1;
  if (!profile && !A.modelDragRunning() && A.drag != Drag::LLABELDRAG) {
    if (A.IMSGWIN == 0) MapMouseReleased(A);
    return;
  }
  // Boxes and lines are erased where they were drawn before their end takes
  // the release position.
  const bool box = A.rubber.shows(Rubber::LRUBBERBOX);
  A.rubber.erase(Rubber::LRUBBERBOX);
  if (!dragHandlers(A).release(A)) return;
  A.IXEND = A.MAINMSG.X;
  A.IYEND = A.MAINMSG.Y;
  if (!profile) return;
  if (box) {
    boxReleased(A);
    return;
  }
  // The click: a release of the left or right button soon after its press
  // in this window.
  if (!pressedInProfileWindow(A) || A.MAINMSG.TIME - A.PRESS.TPRESS >= CLICK_MS) return;
  if (A.MAINMSG.VALUE1 == KitRightButton) {
    // A right press on a label opened the label's own pop-up already.
    if (!A.pickModeOn() && A.LAB.ILABPRESS < 1) rightClick(A);
  } else if (A.MAINMSG.VALUE1 == KitLeftButton) {
    if (auto click = HandlersOf(A.mode).profileLeftClick) click(A);
  }
}

}  // namespace korveld
