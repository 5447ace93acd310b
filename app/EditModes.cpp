#include "app/EditModes.h"

#include "app/AppState.h"
#include "app/LabelMouse.h"
#include "app/MenuState.h"
#include "app/ModelessDialogs.h"
#include "app/ProfileMouse.h"
#include "app/ProfileWindowShell.h"
#include "app/RubberFigures.h"
#include "app/ViewCalculateCommands.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "dialogs/prompts/Prompts.h"
#include "display/DisplayCommon.h"
#include "display/ProfileReadouts.h"
#include "engine/ForwardCalc.h"
#include "kit/Kit.h"
#include "store/BodyRings.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/VertexLocks.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace korveld {
namespace {

constexpr int ENTERING_FIELD = 1251;  // dialog 121: "Entering body N"

// --- the model and its picks --------------------------------------------------

Model& model(AppState& A) { return A.WP.MODEL; }

bool isBody(const Model& M, INTEGER b) { return b >= 1 && b <= M.NBOD; }
bool isVertex(const Model& M, INTEGER v) { return v >= 1 && v <= ModelVertexCount(M); }
bool unlocked(const Model& M, INTEGER v) { return M.IPOINT(v) == v; }

bool gravity(const AppState& A) { return A.WP.DTYPE.view().find("ravi") != std::string_view::npos; }
bool magnetic(const AppState& A) { return A.WP.DTYPE.view().find("Mag") != std::string_view::npos; }

void selectProfileWindow(const Views& V) {
  if (V.IWINPROF > 0) KitSelectWindow(V.IWINPROF);
}

// The working profile was edited.
void edited(AppState& A) { A.WP.LUNCHANGED = false; }

// The body vertex the pointer is nearest, 0 when none (a pivot, a ground
// point or nothing is nearest).
INTEGER vertexUnderPointer(const AppState& A) {
  const HoverState& H = A.HOV;
  const Model& M = A.WP.MODEL;
  if (!isBody(M, H.IBODYHOV) || H.IVERTHOV < M.IV1(H.IBODYHOV) || H.IVERTHOV > M.IV2(H.IBODYHOV)) return 0;
  return H.IVERTHOV;
}

// A lock request whose follower leads others or whose leader follows
// another would make a chain: refused with the prompt's own words.
void refuseLeaderAsFollower() {
  KitAlarm(" ");
  WINMSG("Target vertex is a Leader!");
}
void refuseFollowerAsLeader() {
  KitAlarm(" ");
  WINMSG("Target Leader is already a Follower!");
}

// --- rubber line ------------------------------------------------------------------

void eraseRubberLine(AppState& A) { A.rubber.erase(Rubber::LRUBBERLINE); }

// The profile window drawn anew, the rubber line removed first.
void redraw(AppState& A) {
  eraseRubberLine(A);
  RedrawProfile(A);
}

// --- end of the modes ------------------------------------------------------------

void endDigitising(AppState& A) {
  A.endMode(Mode::LDIGMODE);
  A.DIG.DIGLAYER = false;
  A.DIG.NDIG = 0;
}

// --- the picks of the lock modes ---------------------------------------------------

// Leader mode: the clicked vertex C becomes the leader of the picked vertex.
void leaderPicked(AppState& A, INTEGER c) {
  Model& M = model(A);
  const INTEGER f = A.PICK.IPICKVERT;
  if (!unlocked(M, c)) {
    ReshowSelectLeader(A, A);
    return;
  }
  if (isVertex(M, f) && c != f) {
    M.IPOINT(f) = c;
    edited(A);
  }
  CloseSelectLeader(A);
  A.endMode(Mode::LLEADMODE);
  EnableMenusAfterMode(A);
  A.S.LVIEWLOCK = true;
  redraw(A);
}

// Followers mode: the clicked vertex C follows the chosen leader.
void followerPicked(AppState& A, INTEGER c) {
  Model& M = model(A);
  const INTEGER lead = A.PICK.ILEADVERT;
  if (ProfileVertexIsLeader(A.WP, c)) {
    ReshowSelectFollowers(A, A);
    return;
  }
  if (isVertex(M, lead) && c != lead && M.IPOINT(c) != lead) {
    M.IPOINT(c) = lead;
    edited(A);
  }
  A.S.LVIEWLOCK = true;
  redraw(A);
  CloseSelectFollowers(A);
  ShowSelectFollowers(A, A);
}

// Pair mode: the first click picks the vertex that will follow, the second
// its leader.
void pairPicked(AppState& A, INTEGER c) {
  Model& M = model(A);
  PickState& K = A.PICK;
  if (A.mode == Mode::LPAIRMODE) {
    if (VertexIsLeader(M, c)) {
      refuseLeaderAsFollower();
      return;
    }
    K.IPAIRVERT = c;
    A.mode = Mode::LPAIRLINE;
    A.NXANCHOR = A.IXEND = A.MAINMSG.X;
    A.NYANCHOR = A.IYEND = A.MAINMSG.Y;
    SET_COL(RUBBER_COLOUR);
    PromptPairLeader(A);
    return;
  }
  {
    if (c == K.IPAIRVERT) return;  // the same vertex again: still waiting for its leader
    if (!unlocked(M, c)) {
      refuseFollowerAsLeader();
      return;
    }
    if (isVertex(M, K.IPAIRVERT) && M.IPOINT(K.IPAIRVERT) != c) {
      M.IPOINT(K.IPAIRVERT) = c;
      edited(A);
    }
    PromptPairFollower(A);
    A.mode = Mode::LPAIRMODE;
    A.S.LVIEWLOCK = true;
    redraw(A);
  }
}

// --- digitising --------------------------------------------------------------------

// Vertex K of the buffer (1-based) as pointers to element 1 of the lists.
REAL* xdig(AppState& A) { return A.DIG.XDIG.data(); }
REAL* zdig(AppState& A) { return A.DIG.ZDIG.data(); }

INTEGER lastModelVertex(const Model& M) { return M.NBOD >= 1 ? M.IV2(M.NBOD) : 0; }

// Draws the new edge (from the second vertex on) and the new vertex's box
// in the first section pane.
void drawDigitised(AppState& A) {
  GraphFrame& F = A.WP.PFLEAXIS(1);
  const DigitizeBuffer& D = A.DIG;
  const INTEGER n = D.NDIG;
  selectProfileWindow(A);
  SET_COL(RUBBER_COLOUR);
  PLOTXY(F.XORG, F.YORG, -3, F);
  if (n >= 2) {
    GN_MOVE(D.XDIG(n - 1), D.ZDIG(n - 1), F);
    GN_DRAW(D.XDIG(n), D.ZDIG(n), F);
  }
  GN_BOX(D.XDIG(n), D.ZDIG(n), F);
}

// The new edge from vertex NDIG - 1 to NDIG crosses the model or the chain.
bool newEdgeCrosses(AppState& A) {
  const INTEGER n = A.DIG.NDIG;
  return SegCrossesModel(model(A), xdig(A) + n - 2, zdig(A) + n - 2, 0, true) ||
         PolyCrossesSelf(xdig(A), zdig(A), n, false);
}

void addDigitisedVertex(AppState& A) {
  DigitizeBuffer& D = A.DIG;
  const Model& M = A.WP.MODEL;
  const HoverState& H = A.HOV;
  if (D.NDIG >= MAX_DIGITISED) {
    KitAlarm(" ");
    WINMSG("A new body or layer can have at most " + std::to_string(MAX_DIGITISED) + " vertices.");
    return;
  }
  const INTEGER n = ++D.NDIG;
  const GraphFrame& F = A.WP.PFLEAXIS(1);
  D.XDIG(n) = XOFPL(PageXOfWindow(A.NXANCHOR), F);
  D.ZDIG(n) = YOFPL(PageYOfWindow(A.NYANCHOR), F);
  D.LFREEXDIG(n) = A.LFREEX;
  D.LFREEZDIG(n) = A.LFREEZ;
  D.LOCKDIG(n) = lastModelVertex(M) + n;

  // Snapping onto what the pointer is nearest.
  if (H.IBODYHOV == 0 && A.INSMODE == 4 && H.IVERTHOV >= 1 && H.IVERTHOV <= M.XTOPO.size() &&
      H.IVERTHOV <= M.ZTOPO.size()) {
    D.XDIG(n) = M.XTOPO(H.IVERTHOV);
    D.ZDIG(n) = M.ZTOPO(H.IVERTHOV);
  } else if (const INTEGER v = vertexUnderPointer(A); v > 0 && A.LSNAP) {
    D.XDIG(n) = M.XVRT(v);
    D.ZDIG(n) = M.ZVRT(v);
    // A follower's leader leads the new vertex too: leaders are never locked.
    if (A.LSNAPLOCK) D.LOCKDIG(n) = M.IPOINT(v);
  }

  if (n >= 2 && newEdgeCrosses(A)) {
    if (A.S.IILLEGAL >= 2) {
      bool cannot = false;
      ShortenNewEdge(M, xdig(A), zdig(A), n, cannot);
      if (cannot) {
        ShowInsertStatus(A, InsertStatus::NOT_SHORTENED);
        --D.NDIG;
        return;
      }
      // The vertex left the point it was snapped to.
      if (D.LOCKDIG(n) <= lastModelVertex(M)) D.LOCKDIG(n) = lastModelVertex(M) + n;
      ShowInsertStatus(A, InsertStatus::SHORTENED);
    } else {
      ShowInsertStatus(A, InsertStatus::ILLEGAL);
      KitAlarm(" ");
      --D.NDIG;
      return;
    }
  } else if (n >= 2) {
    ShowInsertStatus(A, InsertStatus::LEGAL);
  }
  drawDigitised(A);
}

// The closing edges of the outline, tested before Finish adds it: a body's
// edge from its last vertex to its first; a layer's edges from its last
// vertex out to the right and from its first vertex out to the left. False
// (with the message) when one crosses the model or the outline.
bool closingEdgesLegal(AppState& A) {
  DigitizeBuffer& D = A.DIG;
  const Model& M = A.WP.MODEL;
  const INTEGER n = D.NDIG;
  if (!D.DIGLAYER) {
    D.XDIG(n + 1) = D.XDIG(1);
    D.ZDIG(n + 1) = D.ZDIG(1);
    if (SegCrossesModel(M, xdig(A) + n - 1, zdig(A) + n - 1, 0, true) || PolyCrossesSelf(xdig(A), zdig(A), n, true)) {
      WINMSG("Closing body creates illegal edge");
      return false;
    }
    return true;
  }
  // The layer's top line runs from the far left through the vertices to
  // the far right.
  std::vector<REAL> x(n + 2), z(n + 2);
  x[0] = -LAYER_FAR;
  z[0] = D.ZDIG(1);
  for (INTEGER k = 1; k <= n; ++k) {
    x[k] = D.XDIG(k);
    z[k] = D.ZDIG(k);
  }
  x[n + 1] = LAYER_FAR;
  z[n + 1] = D.ZDIG(n);
  if (SegCrossesModel(M, &x[n], &z[n], 0, true) || PolyCrossesSelf(&x[1], &z[1], n + 1, false)) {
    WINMSG("Closing layer creates illegal edge on right");
    return false;
  }
  if (SegCrossesModel(M, &x[0], &z[0], 0, true) || PolyCrossesSelf(x.data(), z.data(), n + 2, false)) {
    WINMSG("Closing layer creates illegal edge on left");
    return false;
  }
  return true;
}

// Lock entries that name the new vertices themselves take the numbers the
// vertices get now (the model's vertex count may differ from the clicks').
void settleLocks(AppState& A) {
  DigitizeBuffer& D = A.DIG;
  const INTEGER b = lastModelVertex(A.WP.MODEL);
  for (INTEGER k = 1; k <= D.NDIG; ++k)
    if (D.LOCKDIG(k) < 1 || D.LOCKDIG(k) > b) D.LOCKDIG(k) = b + k;
}

// --- the click path ---------------------------------------------------------------

// The steps of a left click after the vertex picks: a label's text, then a
// digitised vertex in the first section pane, or a station's information.
void clickRest(AppState& A) {
  if (A.HOV.IBODYHOV <= 0) LabelClicked(A);
  if (A.mode == Mode::LDIGMODE) {
    const GraphFrame& F = A.WP.PFLEAXIS(1);
    if (LINGRAPH(XOFPL(PageXOfWindow(A.MAINMSG.X), F), YOFPL(PageYOfWindow(A.MAINMSG.Y), F), F)) {
      addDigitisedVertex(A);
      return;
    }
  }
  if (A.HOV.ISTATHOV > 0) {
    ShowStationInfo(A.WP, A.HOV.ISTATHOV);
    A.HOV.ISTATHOV = 0;
  }
  selectProfileWindow(A);
  RefillSelector(A, A);
}

// Marks vertex V with a square of half-size H (plot units) in the section
// pane under the pointer.
void markVertex(Document& D, const Views& V, const PointerState& P, INTEGER v, REAL h) {
  const Model& M = D.WP.MODEL;
  if (!isVertex(M, v)) return;
  GraphFrame& F = P.HOV.IPANE == 4 ? D.WP.PFLEAXIS(2) : D.WP.PFLEAXIS(1);
  selectProfileWindow(V);
  SET_COL(RUBBER_COLOUR);
  F.ISYMB = 1;
  PLOTXY(F.XORG, F.YORG, -3, F);
  REAL px = 0, py = 0;
  PLOF_XY(M.XVRT(v), M.ZVRT(v), px, py, F);
  BOX(px, py, h, h, false, F);
}

void startDigitising(const Document& D, const Views& V, PointerState& P, DialogPlaces& G, const InsertOptions& O,
                     const Settings& S, bool layer) {
  if (V.IWINPROF <= 0) return;
  P.mode = Mode::LDIGMODE;
  P.DIG.DIGLAYER = layer;
  P.DIG.NDIG = 0;
  ShowVertexInsertDlg(V, G, S, O.INSMODE, O.LFREEX, O.LFREEZ);
  const std::string text = (layer ? "Entering layer " : "Entering body ") + std::to_string(D.WP.MODEL.NBOD + 1);
  WDialogSelect(VERTEX_INSERT_DLG);
  WDialogPutString(ENTERING_FIELD, text);
}

// Every mode ends: its dialogs close (hidden first, so that none is left
// shown) and the digitised vertices go.
void endModes(AppState& A) {
  eraseRubberLine(A);
  HideModelessDlg(A);
  CloseSelectLeader(A);
  CloseSelectFollowers(A);
  CloseSelectPairs(A);
  CloseVertexInsertDlg(A, A);  // enables the menus again
  HideModelessDlg(A);
  if (A.pickModeOn()) A.mode = Mode::NONE;
  endDigitising(A);
}

}  // namespace

// ---------------------------------------------------------------------------------

void NewBodyCommand(const Document& D, const Views& V, PointerState& P, DialogPlaces& G, const InsertOptions& O,
                    const Settings& S) {
  startDigitising(D, V, P, G, O, S, false);
}
void NewLayerCommand(const Document& D, const Views& V, PointerState& P, DialogPlaces& G, const InsertOptions& O,
                     const Settings& S) {
  startDigitising(D, V, P, G, O, S, true);
}

void LockToLeaderCommand(Document& D, const Views& V, PointerState& P, const PickState& K, DialogPlaces& G) {
  const Model& M = D.WP.MODEL;
  const INTEGER f = K.IPICKVERT;
  if (!isVertex(M, f)) return;
  if (VertexIsLeader(M, f)) {
    refuseLeaderAsFollower();
    return;
  }
  ShowSelectLeader(V, G);
  P.mode = Mode::LLEADMODE;
  if (isBody(M, K.IPICKBODY)) {
    markVertex(D, V, P, f, 0.03f);
    DisableMenusForMode(V);
  }
}

void LockFollowersCommand(Document& D, const Views& V, PointerState& P, PickState& K, DialogPlaces& G) {
  const Model& M = D.WP.MODEL;
  const INTEGER lead = K.IPICKVERT;
  if (!isVertex(M, lead)) return;
  if (!unlocked(M, lead)) {
    refuseFollowerAsLeader();
    return;
  }
  ShowSelectFollowers(V, G);
  if (isBody(M, K.IPICKBODY)) {
    K.ILEADVERT = lead;
    markVertex(D, V, P, lead, 0.05f);
    P.mode = Mode::LFOLLOWMODE;
    DisableMenusForMode(V);
  }
}

void LockPairsCommand(const Views& V, PointerState& P, DialogPlaces& G) {
  ShowSelectPairs(V, G);
  P.mode = Mode::LPAIRMODE;
  DisableMenusForMode(V);
}

void SplitBodyCommand(const Document& D, const Views& V, PointerState& P, PickState& K, DialogPlaces& G) {
  const Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY, v = K.IPICKVERT;
  if (!isBody(M, b) || v < M.IV1(b) || v > M.IV2(b)) return;
  P.mode = Mode::LSPLIT;
  P.endDrag(Drag::LDRAGVERT);
  K.ISPLITBODY = b;
  K.ISPLITVERT = v;
  DisableMenusForMode(V);
  ShowSplitPrompt(V, G);
}

void ProfileLeftClick(AppState& A) {
  A.HOV.IEDGEBODY = 0;
  if (const INTEGER c = vertexUnderPointer(A); c > 0 && !A.pickModeOn()) {
    ShowVertexInfo(model(A), A.HOV.IBODYHOV, c, A.HOV.IVOFFHOV, magnetic(A));
    A.HOV.IBODYHOV = 0;
  }
  clickRest(A);
}

void LeaderClick(AppState& A) {
  A.HOV.IEDGEBODY = 0;
  if (const INTEGER c = vertexUnderPointer(A); c > 0) {
    leaderPicked(A, c);
    return;
  }
  clickRest(A);
}

void FollowerClick(AppState& A) {
  A.HOV.IEDGEBODY = 0;
  if (const INTEGER c = vertexUnderPointer(A); c > 0) followerPicked(A, c);
  clickRest(A);
}

void PairClick(AppState& A) {
  A.HOV.IEDGEBODY = 0;
  if (const INTEGER c = vertexUnderPointer(A); c > 0) pairPicked(A, c);
  clickRest(A);
}

void DigitiseClick(AppState& A) {
  A.HOV.IEDGEBODY = 0;
  clickRest(A);
}

void SplitModeReleased(AppState& A) {
  eraseRubberLine(A);
  Model& M = model(A);
  const INTEGER b = A.PICK.ISPLITBODY, c = vertexUnderPointer(A);
  if (c > 0 && A.HOV.IBODYHOV == b && isBody(M, b)) {
    // A layer keeps its top line and its four far corners together.
    if (M.LAYER(b) && std::max(A.PICK.ISPLITVERT, c) > M.IV2(b) - 4) {
      WINMSG("A layer can only be split between vertices of its top line.");
    } else {
      bool refused = false;
      SplitBody(M, b, A.PICK.ISPLITVERT, c, refused);
      if (!refused) {
        // Both parts keep the body's properties, so the synthetic values
        // stay those of the model; the read-outs named the body whole.
        ComputeBodyAreas(M);
        edited(A);
        ClearProfileStatus(A, A);
      }
    }
  } else {
    WINMSG("Vertices must be on the same body.");
  }
  HideModelessDlg(A);
  EnableMenusAfterMode(A);
  A.endMode(Mode::LSPLIT);
  redraw(A);
}

void PickRubberLineMoved(AppState& A) {
  if (A.IWINPROF > 0) RubberLineTo(A, A.IWINPROF, A.MAINMSG.X, A.MAINMSG.Y);
  ProfileReadouts(A);
}

void FinishDigitising(AppState& A) {
  DigitizeBuffer& D = A.DIG;
  if (A.mode != Mode::LDIGMODE || D.NDIG <= 0) return;
  if (!closingEdgesLegal(A)) return;
  if (D.NDIG < (D.DIGLAYER ? 1 : 3)) {
    WINMSG(D.DIGLAYER ? "Layers need at least 1 vertex!" : "Bodies need at least 3 vertices!");
    D.NDIG = 0;
    redraw(A);
    return;
  }
  CloseVertexInsertDlg(A, A);
  int cancel = 0;
  GetRealValue(gravity(A) ? "Please enter density:" : "Please enter susceptibility:", D.DIGPROP, cancel);
  if (cancel != 0) {
    endDigitising(A);
    redraw(A);
    return;
  }
  Model& M = model(A);
  settleLocks(A);
  if (AddBody(M, D.XDIG.data(), D.ZDIG.data(), D.NDIG, D.LFREEXDIG.data(), D.LFREEZDIG.data(), D.DIGPROP,
              D.LOCKDIG.data(), D.DIGLAYER)) {
    ComputeBodyAreas(M);
    bool nestingChanged = false;
    UpdateNesting(M, nestingChanged);
    ClearSynthetic(A, A, A);
    edited(A);
  }
  endDigitising(A);
  redraw(A);
}

void BackUpDigitising(AppState& A) {
  if (A.DIG.NDIG > 0) --A.DIG.NDIG;
  redraw(A);
}

void CloseFollowersMode(AppState& A) {
  CloseSelectFollowers(A);
  A.endMode(Mode::LLEADMODE);
  A.endMode(Mode::LFOLLOWMODE);
  EnableMenusAfterMode(A);
  redraw(A);
}

void ClosePairsMode(AppState& A) {
  eraseRubberLine(A);
  CloseSelectPairs(A);
  A.endMode(Mode::LPAIRMODE);
  A.endMode(Mode::LPAIRLINE);
  EnableMenusAfterMode(A);
  redraw(A);
}

void CancelEditModes(AppState& A) {
  endModes(A);
  RedrawProfile(A);
}

void EndEditModesForClose(AppState& A) {
  A.rubber.forget(Rubber::LRUBBERLINE);
  endModes(A);
}

}  // namespace korveld
