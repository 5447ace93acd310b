#include "app/VertexBodyCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/ProfileWindowShell.h"
#include "app/ViewCalculateCommands.h"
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
void changed(Document& D, bool any) {
  if (any) D.WP.LUNCHANGED = false;
}

bool inBox(const Model& M, const PickState& P, INTEGER k) {
  return P.XBOX1 <= M.XVRT(k) && M.XVRT(k) <= P.XBOX2 && P.ZBOX1 <= M.ZVRT(k) && M.ZVRT(k) <= P.ZBOX2;
}

enum class Coord { X, Z };
LogicalWord& freeFlag(Model& M, Coord c, INTEGER k) { return c == Coord::X ? M.LXFIX(k) : M.LZFIX(k); }

// --- fix and free ---------------------------------------------------------------

void vertexFlag(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S, Coord c, bool on) {
  Model& M = D.WP.MODEL;
  const INTEGER v = K.IPICKVERT;
  if (!validVertex(M, v)) return;
  changed(D, setFlag(freeFlag(M, c, v), on));
  RedrawProfile(D, V, P, S);
}

void edgeFlag(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S, Coord c, bool on) {
  Model& M = D.WP.MODEL;
  const INTEGER p = K.IPICKVERT, q = K.IPICKVERT2;
  if (!validVertex(M, p) || !validVertex(M, q)) return;
  bool any = setFlag(freeFlag(M, c, p), on);
  any = setFlag(freeFlag(M, c, q), on) || any;
  changed(D, any);
  RedrawProfile(D, V, P, S);
}

// Every vertex of the body, a layer's far closing vertices included; the
// pick is used up.
void bodyFlag(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S, Coord c, bool on) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  K.IPICKBODY = 0;
  if (!validBody(M, b)) return;
  bool any = false;
  for (INTEGER k = M.IV1(b); k <= M.IV2(b); ++k) any = setFlag(freeFlag(M, c, k), on) || any;
  changed(D, any);
  RedrawProfile(D, V, P, S);
}

void boxFlag(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S, Coord c, bool on) {
  Model& M = D.WP.MODEL;
  bool any = false;
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k)
    if (inBox(M, K, k)) any = setFlag(freeFlag(M, c, k), on) || any;
  changed(D, any);
  RedrawProfile(D, V, P, S);
}

// The body's property free for the inversion or not; nothing is drawn.
void propertyFlag(Document& D, const PickState& K, bool on) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  if (!validBody(M, b)) return;
  changed(D, setFlag(M.LVFIX(b), on));
}

// --- unlocking ------------------------------------------------------------------

// The followers of the picked vertex are set free.
void unlockFollowers(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER v = K.IPICKVERT;
  if (!validVertex(M, v)) return;
  bool any = false;
  for (INTEGER g = 1; g <= ModelVertexCount(M); ++g)
    if (M.IPOINT(g) != g && M.IPOINT(g) == v) any = setLock(M.IPOINT(g), g) || any;
  changed(D, any);
  RedrawProfile(D, V, P, S);
}

void unlockVertex(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER v = K.IPICKVERT;
  if (!validVertex(M, v)) return;
  changed(D, setLock(M.IPOINT(v), v));
  RedrawProfile(D, V, P, S);
}

// Both ends of the edge; the lock symbols stay on the screen until the next
// redraw.
void unlockEdge(Document& D, const PickState& K) {
  Model& M = D.WP.MODEL;
  const INTEGER p = K.IPICKVERT, q = K.IPICKVERT2;
  if (!validVertex(M, p) || !validVertex(M, q)) return;
  bool any = setLock(M.IPOINT(q), q);
  any = setLock(M.IPOINT(p), p) || any;
  changed(D, any);
}

void unlockBox(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  bool any = false;
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k)
    if (inBox(M, K, k)) any = setLock(M.IPOINT(k), k) || any;
  changed(D, any);
  RedrawProfile(D, V, P, S);
}

// --- deleting ---------------------------------------------------------------------

// A layer left with its four far corners and no vertex of its top line.
bool layerWithoutTop(const Model& M) {
  for (INTEGER b = 1; b <= M.NBOD; ++b)
    if (M.LAYER(b) && M.IV2(b) - M.IV1(b) + 1 < 5) return true;
  return false;
}

// After deleting vertices from the model kept in ModelUndo: an illegal
// result is refused and the whole model put back (nothing is drawn);
// otherwise the window is drawn again. DELETED: some vertex went, and with
// it the synthetic values and the read-outs of the model as it was.
void judgeDeletion(Document& D, const Views& V, PointerState& P, Settings& S, bool deleted) {
  Model& M = D.WP.MODEL;
  LMODELERR = CheckAllVertices(M);
  if (LMODELERR || layerWithoutTop(M)) {
    WINMSG("Deleting vertex creates illegal body");
    CopyModel(M, D.ModelUndo, false);
    // The flag describes the model now held, so that a legal model put back
    // does not leave the calculations switched off.
    LMODELERR = CheckAllVertices(M);
    return;
  }
  if (deleted) {
    changed(D, true);
    ClearSynthetic(D, V, P);
  }
  RedrawProfile(D, V, P, S);
}

void deleteVertex(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY, v = K.IPICKVERT;
  if (!validBody(M, b) || v < M.IV1(b) || v > M.IV2(b)) return;
  if (!CopyModel(D.ModelUndo, M, false)) return;
  DeleteVertex(M, b, K.IPICKVERT);
  judgeDeletion(D, V, P, S, true);
}

// Bodies from the last to the first and each ring from its end, so that the
// indices still to be visited keep their meaning.
void deleteBoxVertices(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  if (!CopyModel(D.ModelUndo, M, false)) return;
  bool deleted = false;
  for (INTEGER b = M.NBOD; b >= 1; --b) {
    LMODELERR = false;
    const INTEGER first = M.IV1(b), last = M.IV2(b);
    for (INTEGER k = last; k >= first; --k) {
      if (!inBox(M, K, k)) continue;
      INTEGER v = k;
      DeleteVertex(M, b, v);
      deleted = true;
    }
  }
  judgeDeletion(D, V, P, S, deleted);
}

void deleteBody(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  if (!validBody(M, b)) return;
  int cancel = 0;
  AskProceed("Delete body - are you sure?", cancel);
  if (cancel != 0) return;
  DeleteBody(M, b);
  ComputeBodyAreas(M);
  bool nestingChanged = false;
  UpdateNesting(M, nestingChanged);
  ForwardProfile(D.WP, 0);
  changed(D, true);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);  // the read-outs may name the body or renumbered ones
  ShowMisfit(D);             // of the synthetic values just calculated
}

// Hidden bodies take no part in the calculation: the synthetics follow.
void hideBody(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  if (!validBody(M, b)) return;
  M.HIDDEN(b) = !static_cast<bool>(M.HIDDEN(b));
  ComputeBodyAreas(M);
  ForwardProfile(D.WP, 0);
  changed(D, true);
  RedrawProfile(D, V, P, S);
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
void lockEdge(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER p = K.IPICKVERT, q = K.IPICKVERT2;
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
  changed(D, setLock(M.IPOINT(follower), leader));
  S.LVIEWLOCK = true;
  RedrawProfile(D, V, P, S);
}

// Lock Body: every vertex of the body follows its first vertex (a layer's
// far corners stay free). Refused when a lock joins the body to another.
void lockBody(Document& D, const Views& V, CommandMessage& C, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  C.LCANCEL = false;
  if (!validBody(M, b)) return;
  const INTEGER f = M.IV1(b), e = M.LAYER(b) ? M.IV2(b) - 4 : M.IV2(b);
  auto inside = [&](INTEGER v) { return f <= v && v <= e; };
  // The first vertex becomes the leader: it may follow no vertex elsewhere
  // either.
  for (INTEGER i = f; i <= e; ++i) {
    if (!inside(M.IPOINT(i))) {
      WINMSG("At least one vertex of this body is locked to a vertex on another body\n\nCannot lock body together");
      C.LCANCEL = true;
      return;
    }
  }
  for (INTEGER k = 1; k <= ModelVertexCount(M); ++k) {
    if (!inside(k) && M.IPOINT(k) != k && inside(M.IPOINT(k))) {
      WINMSG("At least one vertex of another body is locked to a vertex on this body\n\nCannot lock body together");
      C.LCANCEL = true;
      return;
    }
  }
  bool any = setLock(M.IPOINT(f), f);
  for (INTEGER i = f + 1; i <= e; ++i) any = setLock(M.IPOINT(i), f) || any;
  changed(D, any);
  S.LVIEWLOCK = true;
  RedrawProfile(D, V, P, S);
}

// Lock Vertices Together: the first vertex in the box leads the others, and
// the vertices outside that followed one of them.
void lockBoxTogether(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER n = ModelVertexCount(M);
  INTEGER lead = 0;
  for (INTEGER k = 1; k <= n && lead == 0; ++k)
    if (inBox(M, K, k)) lead = k;
  if (lead == 0) return;
  bool any = false;
  for (INTEGER q = lead; q <= n; ++q) {
    if (!inBox(M, K, q)) continue;
    any = setLock(M.IPOINT(q), lead) || any;
    for (INTEGER a = 1; a <= n; ++a)
      if (a != q && !inBox(M, K, a) && M.IPOINT(a) == q) any = setLock(M.IPOINT(a), lead) || any;
  }
  changed(D, any);
  S.LVIEWLOCK = true;
  RedrawProfile(D, V, P, S);
}

// Snap and Lock to Nearest: the vertex moves onto the nearest vertex that
// follows no other and is locked to it.
void snapAndLock(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER v = K.IPICKVERT;
  if (!validVertex(M, v) || refuseLeader(M, v)) return;
  const GraphFrame& F = D.WP.PFLEAXIS(1);
  const REAL xs = F.XSCL != 0 ? std::fabs(F.YSCL / F.XSCL) : 1.0f;
  REAL dist = 1.0e30f;
  const INTEGER n = NearestNonFollower(M.XVRT(v), M.ZVRT(v), 0, v, xs, dist, M);
  if (n < 1 || n == v) return;
  M.XVRT(v) = M.XVRT(n);
  M.ZVRT(v) = M.ZVRT(n);
  M.IPOINT(v) = n;
  bool nestingChanged = false;
  UpdateNesting(M, nestingChanged);
  changed(D, true);
  S.LVIEWLOCK = true;
  // The synthetic values follow the moved vertex, as after a paste; the
  // read-outs showed it where it was.
  RecalculateSynthetic(D);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
}

// --- insert vertex, pivot ----------------------------------------------------------

// The new vertex lies at the clicked point, near the edge but not on it:
// the body's outline changes.
void insertVertex(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY, v = K.IPICKVERT;
  if (!validBody(M, b) || v < M.IV1(b) || v > M.IV2(b)) return;
  if (!InsertVertexOnEdge(M, K.XPICK, K.ZPICK, b, v)) return;
  ComputeBodyAreas(M);
  changed(D, true);
  ClearSynthetic(D, V, P);
  RedrawProfile(D, V, P, S);
}

void setPivot(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  Model& M = D.WP.MODEL;
  const INTEGER b = K.IPICKBODY;
  if (!validBody(M, b)) return;
  M.XPIVOT(b) = K.XPIVPICK;
  M.ZPIVOT(b) = K.ZPIVPICK;
  changed(D, true);
  S.LVIEWPIVOT = true;
  RedrawProfile(D, V, P, S);
}

}  // namespace

void LockEdgeCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  lockEdge(D, V, P, K, S);
}
void LockBodyCommand(Document& D, const Views& V, CommandMessage& C, const PointerState& P, const PickState& K,
                     Settings& S) {
  lockBody(D, V, C, P, K, S);
}
void LockVerticesTogetherCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  lockBoxTogether(D, V, P, K, S);
}
void SnapAndLockCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  snapAndLock(D, V, P, K, S);
}
void InsertVertexCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  insertVertex(D, V, P, K, S);
}
void SetPivotCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  setPivot(D, V, P, K, S);
}
void VertexFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  vertexFlag(D, V, P, K, S, Coord::X, false);
}
void VertexFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  vertexFlag(D, V, P, K, S, Coord::X, true);
}
void VertexFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  vertexFlag(D, V, P, K, S, Coord::Z, false);
}
void VertexFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  vertexFlag(D, V, P, K, S, Coord::Z, true);
}
void EdgeFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  edgeFlag(D, V, P, K, S, Coord::X, false);
}
void EdgeFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  edgeFlag(D, V, P, K, S, Coord::X, true);
}
void EdgeFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  edgeFlag(D, V, P, K, S, Coord::Z, false);
}
void EdgeFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  edgeFlag(D, V, P, K, S, Coord::Z, true);
}
void BodyFixXCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S) {
  bodyFlag(D, V, P, K, S, Coord::X, false);
}
void BodyFreeXCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S) {
  bodyFlag(D, V, P, K, S, Coord::X, true);
}
void BodyFixZCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S) {
  bodyFlag(D, V, P, K, S, Coord::Z, false);
}
void BodyFreeZCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S) {
  bodyFlag(D, V, P, K, S, Coord::Z, true);
}
void BoxFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  boxFlag(D, V, P, K, S, Coord::X, false);
}
void BoxFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  boxFlag(D, V, P, K, S, Coord::X, true);
}
void BoxFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  boxFlag(D, V, P, K, S, Coord::Z, false);
}
void BoxFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  boxFlag(D, V, P, K, S, Coord::Z, true);
}
void FixPropertyCommand(Document& D, const PickState& K) { propertyFlag(D, K, false); }
void FreePropertyCommand(Document& D, const PickState& K) { propertyFlag(D, K, true); }
void DeleteVertexCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  deleteVertex(D, V, P, K, S);
}
void DeleteVerticesCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  deleteBoxVertices(D, V, P, K, S);
}
void DeleteBodyCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S) {
  deleteBody(D, V, P, K, S);
}
void HideBodyCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  hideBody(D, V, P, K, S);
}
void UnlockAllCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  unlockFollowers(D, V, P, K, S);
}
void UnlockVertexCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  unlockVertex(D, V, P, K, S);
}
void UnlockEdgeCommand(Document& D, const PickState& K) { unlockEdge(D, K); }
void UnlockVerticesCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S) {
  unlockBox(D, V, P, K, S);
}

}  // namespace korveld
