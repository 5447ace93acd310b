#include "app/VertexBodyCommands.h"

#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/prompts/Prompts.h"
#include "editing/DeleteVertices.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/BodyRings.h"
#include "store/ModelPicking.h"
#include "store/VertexLocks.h"
#include "store/ProfileStorage.h"

#include <cmath>

namespace korveld {
namespace {

Model& model(AppState& A) { return A.WP.MODEL; }

bool validBody(const Model& M, INTEGER b) { return b >= 1 && b <= M.NBOD; }
bool validVertex(const Model& M, INTEGER v) { return v >= 1 && v <= ModelVertexCount(M); }

// Sets FLAG to ON; true when that changed it.
bool setFlag(LogicalWord& flag, bool on) {
  if (static_cast<bool>(flag) == on) return false;
  flag = on;
  return true;
}
bool setLock(INTEGER& lead, INTEGER to) {
  if (lead == to) return false;
  lead = to;
  return true;
}

// The working profile was edited.
void changed(AppState& A, bool any) {
  if (any) A.WP.LUNCHANGED = false;
}

bool inBox(const AppState& A, INTEGER k) {
  const Model& M = A.WP.MODEL;
  const PickState& P = A.PICK;
  return P.XBOX1 <= M.XVRT(k) && M.XVRT(k) <= P.XBOX2 && P.ZBOX1 <= M.ZVRT(k) && M.ZVRT(k) <= P.ZBOX2;
}

enum class Coord { X, Z };
LogicalWord& freeFlag(Model& M, Coord c, INTEGER k) { return c == Coord::X ? M.LXFIX(k) : M.LZFIX(k); }

// --- fix and free ---------------------------------------------------------------

void vertexFlag(AppState& A, Coord c, bool on) {
  Model& M = model(A);
  const INTEGER v = A.PICK.IPICKVERT;
  if (!validVertex(M, v)) return;
  changed(A, setFlag(freeFlag(M, c, v), on));
  RedrawProfile(A);
}

void edgeFlag(AppState& A, Coord c, bool on) {
  Model& M = model(A);
  const INTEGER p = A.PICK.IPICKVERT, q = A.PICK.IPICKVERT2;
  if (!validVertex(M, p) || !validVertex(M, q)) return;
  bool any = setFlag(freeFlag(M, c, p), on);
  any = setFlag(freeFlag(M, c, q), on) || any;
  changed(A, any);
  RedrawProfile(A);
}

// Every vertex of the body, a layer's far closing vertices included; the
// pick is used up.
void bodyFlag(AppState& A, Coord c, bool on) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  A.PICK.IPICKBODY = 0;
  if (!validBody(M, b)) return;
  bool any = false;
  for (INTEGER k = M.IV1(b); k <= M.IV2(b); ++k) any = setFlag(freeFlag(M, c, k), on) || any;
  changed(A, any);
  RedrawProfile(A);
}

void boxFlag(AppState& A, Coord c, bool on) {
  Model& M = model(A);
  bool any = false;
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k)
    if (inBox(A, k)) any = setFlag(freeFlag(M, c, k), on) || any;
  changed(A, any);
  RedrawProfile(A);
}

// The body's property free for the inversion or not; nothing is drawn.
void propertyFlag(AppState& A, bool on) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  if (!validBody(M, b)) return;
  changed(A, setFlag(M.LVFIX(b), on));
}

// --- unlocking ------------------------------------------------------------------

// The followers of the picked vertex are set free.
void unlockFollowers(AppState& A) {
  Model& M = model(A);
  const INTEGER v = A.PICK.IPICKVERT;
  if (!validVertex(M, v)) return;
  bool any = false;
  for (INTEGER g = 1; g <= ModelVertexCount(M); ++g)
    if (M.IPOINT(g) != g && M.IPOINT(g) == v) any = setLock(M.IPOINT(g), g) || any;
  changed(A, any);
  RedrawProfile(A);
}

void unlockVertex(AppState& A) {
  Model& M = model(A);
  const INTEGER v = A.PICK.IPICKVERT;
  if (!validVertex(M, v)) return;
  changed(A, setLock(M.IPOINT(v), v));
  RedrawProfile(A);
}

// Both ends of the edge; the lock symbols stay on the screen until the next
// redraw.
void unlockEdge(AppState& A) {
  Model& M = model(A);
  const INTEGER p = A.PICK.IPICKVERT, q = A.PICK.IPICKVERT2;
  if (!validVertex(M, p) || !validVertex(M, q)) return;
  bool any = setLock(M.IPOINT(q), q);
  any = setLock(M.IPOINT(p), p) || any;
  changed(A, any);
}

void unlockBox(AppState& A) {
  Model& M = model(A);
  bool any = false;
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k)
    if (inBox(A, k)) any = setLock(M.IPOINT(k), k) || any;
  changed(A, any);
  RedrawProfile(A);
}

// --- deleting ---------------------------------------------------------------------

// After deleting vertices from the model kept in ModelUndo: an illegal
// result is refused and the whole model put back (nothing is drawn);
// otherwise the window is drawn again. DELETED: some vertex went.
// A layer left with its four far corners and no vertex of its top line.
bool layerWithoutTop(const Model& M) {
  for (INTEGER b = 1; b <= M.NBOD; ++b)
    if (M.LAYER(b) && M.IV2(b) - M.IV1(b) + 1 < 5) return true;
  return false;
}

void judgeDeletion(AppState& A, bool deleted) {
  Model& M = model(A);
  LMODELERR = CheckAllVertices(M);
  if (LMODELERR || layerWithoutTop(M)) {
    WINMSG("Deleting vertex creates illegal body");
    CopyModel(M, A.ModelUndo, false);
    // The flag describes the model now held, so that a legal model put back
    // does not leave the calculations switched off.
    LMODELERR = CheckAllVertices(M);
    return;
  }
  changed(A, deleted);
  RedrawProfile(A);
}

void deleteVertex(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY, v = A.PICK.IPICKVERT;
  if (!validBody(M, b) || v < M.IV1(b) || v > M.IV2(b)) return;
  if (!CopyModel(A.ModelUndo, M, false)) return;
  DeleteVertex(M, b, A.PICK.IPICKVERT);
  judgeDeletion(A, true);
}

// Bodies from the last to the first and each ring from its end, so that the
// indices still to be visited keep their meaning.
void deleteBoxVertices(AppState& A) {
  Model& M = model(A);
  if (!CopyModel(A.ModelUndo, M, false)) return;
  bool deleted = false;
  for (INTEGER b = M.NBOD; b >= 1; --b) {
    LMODELERR = false;
    const INTEGER first = M.IV1(b), last = M.IV2(b);
    for (INTEGER k = last; k >= first; --k) {
      if (!inBox(A, k)) continue;
      INTEGER v = k;
      DeleteVertex(M, b, v);
      deleted = true;
    }
  }
  judgeDeletion(A, deleted);
}

void deleteBody(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  if (!validBody(M, b)) return;
  int cancel = 0;
  AskProceed("Delete body - are you sure?", cancel);
  if (cancel != 0) return;
  DeleteBody(M, b);
  ComputeBodyAreas(M);
  bool nestingChanged = false;
  UpdateNesting(M, nestingChanged);
  ForwardProfile(A.WP, 0);
  changed(A, true);
  RedrawProfile(A);
}

// Hidden bodies take no part in the calculation: the synthetics follow.
void hideBody(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  if (!validBody(M, b)) return;
  M.HIDDEN(b) = !static_cast<bool>(M.HIDDEN(b));
  ComputeBodyAreas(M);
  ForwardProfile(A.WP, 0);
  changed(A, true);
  RedrawProfile(A);
}

// --- locks --------------------------------------------------------------------------

// A vertex that leads others cannot follow: locks never form chains.
bool refuseLeader(const Model& M, INTEGER v) {
  if (!VertexIsLeader(M, v)) return false;
  WINMSG("Target vertex is a Leader!");
  return true;
}

// Lock Edge: the free end follows the other end, or the leader the other
// end follows.
void lockEdge(AppState& A) {
  Model& M = model(A);
  const INTEGER p = A.PICK.IPICKVERT, q = A.PICK.IPICKVERT2;
  if (!validVertex(M, p) || !validVertex(M, q)) return;
  const bool pFree = M.IPOINT(p) == p, qFree = M.IPOINT(q) == q;
  INTEGER follower = 0, leader = 0;
  if (pFree && qFree) {
    follower = q;
    leader = p;
  } else if (pFree) {
    follower = p;
    leader = M.IPOINT(q);
  } else if (qFree) {
    follower = q;
    leader = M.IPOINT(p);
  } else {
    WINMSG("Both vertices are locked to other vertices");
    return;
  }
  if (follower == leader) return;  // already together
  if (refuseLeader(M, follower)) return;
  changed(A, setLock(M.IPOINT(follower), leader));
  A.S.LVIEWLOCK = true;
  RedrawProfile(A);
}

// Lock Body: every vertex of the body follows its first vertex (a layer's
// far corners stay free). Refused when a lock joins the body to another.
void lockBody(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  A.LCANCEL = false;
  if (!validBody(M, b)) return;
  const INTEGER f = M.IV1(b), e = M.LAYER(b) ? M.IV2(b) - 4 : M.IV2(b);
  auto inside = [&](INTEGER v) { return f <= v && v <= e; };
  // The first vertex becomes the leader: it may follow no vertex elsewhere
  // either.
  for (INTEGER i = f; i <= e; ++i) {
    if (!inside(M.IPOINT(i))) {
      WINMSG("At least one vertex of this body is locked to a vertex on another body\n\nCannot lock body together");
      A.LCANCEL = true;
      return;
    }
  }
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k) {
    if (!inside(k) && M.IPOINT(k) != k && inside(M.IPOINT(k))) {
      WINMSG("At least one vertex of another body is locked to a vertex on this body\n\nCannot lock body together");
      A.LCANCEL = true;
      return;
    }
  }
  bool any = setLock(M.IPOINT(f), f);
  for (INTEGER i = f + 1; i <= e; ++i) any = setLock(M.IPOINT(i), f) || any;
  changed(A, any);
  A.S.LVIEWLOCK = true;
  RedrawProfile(A);
}

// Lock Vertices Together: the first vertex in the box leads the others, and
// the vertices outside that followed one of them.
void lockBoxTogether(AppState& A) {
  Model& M = model(A);
  const INTEGER n = ModelVertexCount(M);
  INTEGER lead = 0;
  for (INTEGER k = 1; k <= n && lead == 0; ++k)
    if (inBox(A, k)) lead = k;
  if (lead == 0) return;
  bool any = false;
  for (INTEGER q = lead; q <= n; ++q) {
    if (!inBox(A, q)) continue;
    any = setLock(M.IPOINT(q), lead) || any;
    for (INTEGER a = 1; a <= n; ++a)
      if (a != q && !inBox(A, a) && M.IPOINT(a) == q) any = setLock(M.IPOINT(a), lead) || any;
  }
  changed(A, any);
  A.S.LVIEWLOCK = true;
  RedrawProfile(A);
}

// Snap and Lock to Nearest: the vertex moves onto the nearest vertex that
// follows no other and is locked to it.
void snapAndLock(AppState& A) {
  Model& M = model(A);
  const INTEGER v = A.PICK.IPICKVERT;
  if (!validVertex(M, v) || refuseLeader(M, v)) return;
  const GraphFrame& F = A.WP.PFLEAXIS(1);
  const REAL xs = F.XSCL != 0 ? std::fabs(F.YSCL / F.XSCL) : 1.0f;
  REAL dist = 1.0e30f;
  const INTEGER n = NearestNonFollower(M.XVRT(v), M.ZVRT(v), 0, v, xs, dist, M);
  if (n < 1 || n == v) return;
  M.XVRT(v) = M.XVRT(n);
  M.ZVRT(v) = M.ZVRT(n);
  M.IPOINT(v) = n;
  bool nestingChanged = false;
  UpdateNesting(M, nestingChanged);
  ComputeBodyAreas(M);
  changed(A, true);
  A.S.LVIEWLOCK = true;
  RedrawProfile(A);
}

// --- insert vertex, pivot ----------------------------------------------------------

void insertVertex(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY, v = A.PICK.IPICKVERT;
  if (!validBody(M, b) || v < M.IV1(b) || v > M.IV2(b)) return;
  if (!InsertVertexOnEdge(M, A.PICK.XPICK, A.PICK.ZPICK, b, v)) return;
  ComputeBodyAreas(M);
  changed(A, true);
  RedrawProfile(A);
}

void setPivot(AppState& A) {
  Model& M = model(A);
  const INTEGER b = A.PICK.IPICKBODY;
  if (!validBody(M, b)) return;
  M.XPIVOT(b) = A.PICK.XPIVPICK;
  M.ZPIVOT(b) = A.PICK.ZPIVPICK;
  changed(A, true);
  A.S.LVIEWPIVOT = true;
  RedrawProfile(A);
}

}  // namespace

void LockEdgeCommand(AppState& A) { lockEdge(A); }
void LockBodyCommand(AppState& A) { lockBody(A); }
void LockVerticesTogetherCommand(AppState& A) { lockBoxTogether(A); }
void SnapAndLockCommand(AppState& A) { snapAndLock(A); }
void InsertVertexCommand(AppState& A) { insertVertex(A); }
void SetPivotCommand(AppState& A) { setPivot(A); }
void VertexFixXCommand(AppState& A) { vertexFlag(A, Coord::X, false); }
void VertexFreeXCommand(AppState& A) { vertexFlag(A, Coord::X, true); }
void VertexFixZCommand(AppState& A) { vertexFlag(A, Coord::Z, false); }
void VertexFreeZCommand(AppState& A) { vertexFlag(A, Coord::Z, true); }
void EdgeFixXCommand(AppState& A) { edgeFlag(A, Coord::X, false); }
void EdgeFreeXCommand(AppState& A) { edgeFlag(A, Coord::X, true); }
void EdgeFixZCommand(AppState& A) { edgeFlag(A, Coord::Z, false); }
void EdgeFreeZCommand(AppState& A) { edgeFlag(A, Coord::Z, true); }
void BodyFixXCommand(AppState& A) { bodyFlag(A, Coord::X, false); }
void BodyFreeXCommand(AppState& A) { bodyFlag(A, Coord::X, true); }
void BodyFixZCommand(AppState& A) { bodyFlag(A, Coord::Z, false); }
void BodyFreeZCommand(AppState& A) { bodyFlag(A, Coord::Z, true); }
void BoxFixXCommand(AppState& A) { boxFlag(A, Coord::X, false); }
void BoxFreeXCommand(AppState& A) { boxFlag(A, Coord::X, true); }
void BoxFixZCommand(AppState& A) { boxFlag(A, Coord::Z, false); }
void BoxFreeZCommand(AppState& A) { boxFlag(A, Coord::Z, true); }
void FixPropertyCommand(AppState& A) { propertyFlag(A, false); }
void FreePropertyCommand(AppState& A) { propertyFlag(A, true); }
void DeleteVertexCommand(AppState& A) { deleteVertex(A); }
void DeleteVerticesCommand(AppState& A) { deleteBoxVertices(A); }
void DeleteBodyCommand(AppState& A) { deleteBody(A); }
void HideBodyCommand(AppState& A) { hideBody(A); }
void UnlockAllCommand(AppState& A) { unlockFollowers(A); }
void UnlockVertexCommand(AppState& A) { unlockVertex(A); }
void UnlockEdgeCommand(AppState& A) { unlockEdge(A); }
void UnlockVerticesCommand(AppState& A) { unlockBox(A); }

}  // namespace korveld
