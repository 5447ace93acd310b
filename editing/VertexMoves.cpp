#include "editing/VertexMoves.h"

#include "engine/ModelError.h"
#include "store/ModelChecks.h"
#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korveld {

namespace {

bool illegal(const Model& M, INTEGER v) { return CheckVertex(v, 0, M); }

// Vertices whose lock words and coordinates the arrays hold.
INTEGER lockWords(const Model& M) {
  return std::min({ModelVertexCount(M), M.IPOINT.size(), guard::coordCount(M)});
}

// Vertex V or one of its followers is illegal: the edges that moving V with
// its followers changed. The model's other edges kept their places, so for a
// model that was legal before the move this is the legality of the whole
// model (a check of every vertex costs half a second per mouse move on a
// model of 1,000 vertices over 1,000 ground points).
bool movedIllegal(const Model& M, INTEGER V, bool withLeader) {
  if (withLeader && illegal(M, V)) return true;
  const INTEGER nv = lockWords(M);
  for (INTEGER i = 1; i <= nv; ++i)
    if (i != V && MovesWith(i, M.IPOINT(i), V) && illegal(M, i)) return true;
  return false;
}

// The vertices outside body IB's ring LO..HI that are locked to a vertex of
// the ring, with that leader.
struct Follower {
  INTEGER v, lead;
};
std::vector<Follower> followersOutside(const Model& M, INTEGER lo, INTEGER hi) {
  std::vector<Follower> out;
  const INTEGER nv = lockWords(M);
  for (INTEGER k = 1; k <= nv; ++k) {
    if (k >= lo && k <= hi) continue;
    const INTEGER lead = M.IPOINT(k);
    if (lead != k && lead >= lo && lead <= hi) out.push_back({k, lead});
  }
  return out;
}

// Turns (X, Z) about (PX, PZ) by D radians, in single precision.
void turn(REAL& X, REAL& Z, REAL PX, REAL PZ, REAL D) {
  const REAL x = X - PX, z = Z - PZ;
  const REAL r = std::sqrt(std::fabs(x * x + z * z) + 1.0e-30f);
  const REAL phi = std::atan2(z, x);
  X = PX + r * std::cos(phi + D);
  Z = PZ + r * std::sin(phi + D);
}

// A layer's right and left closing vertices take the elevations of its last
// and first top vertices.
void levelLayerEnds(Model& M, INTEGER IB, const guard::Ring& r) {
  if (IB > M.LAYER.size() || !M.LAYER(IB) || r.count() < 5) return;
  M.ZVRT(r.last - 3) = M.ZVRT(r.last - 4);
  M.ZVRT(r.last) = M.ZVRT(r.first);
}

}  // namespace

void MoveVertex(Model& MODEL, INTEGER IV, REAL DX, REAL DZ) {
  if (IV < 1 || IV > lockWords(MODEL)) return;
  MoveVertexWithFollowers(MODEL, IV, DX, DZ);
  LMODELERR = movedIllegal(MODEL, IV, true);
}

void TranslateBody(Model& MODEL, INTEGER IB, REAL DX, REAL DZ) {
  const guard::Ring r = guard::ring(MODEL, IB);
  if (!r.held) {
    if (IB >= 1 && IB <= guard::bodyCount(MODEL)) LMODELERR = false;  // an empty ring: nothing moves
    return;
  }
  for (INTEGER v = r.first; v <= r.last; ++v) {
    MODEL.XVRT(v) += DX;
    MODEL.ZVRT(v) += DZ;
  }
  const std::vector<Follower> outside = followersOutside(MODEL, r.first, r.last);
  for (const Follower& f : outside) {
    MODEL.XVRT(f.v) += DX;
    MODEL.ZVRT(f.v) += DZ;
  }
  // Each vertex of the body after its followers in other bodies.
  bool err = false;
  for (INTEGER v = r.first; v <= r.last && !err; ++v) {
    for (const Follower& f : outside)
      if (f.lead == v && illegal(MODEL, f.v)) {
        err = true;
        break;
      }
    if (!err) err = illegal(MODEL, v);
  }
  LMODELERR = err;
}

void RotateBody(Model& MODEL, INTEGER IB, INTEGER IV, REAL DX, REAL DZ, const RotateOptions& OPT) {
  const guard::Ring r = guard::ring(MODEL, IB);
  if (!r.held || IV < 1 || IV > guard::coordCount(MODEL) || IB > MODEL.XPIVOT.size() ||
      IB > MODEL.ZPIVOT.size())
    return;
  const REAL px = MODEL.XPIVOT(IB), pz = MODEL.ZPIVOT(IB);
  const REAL ex = MODEL.XVRT(IV) - px, ez = MODEL.ZVRT(IV) - pz;
  if (std::isnan(ex) || std::isnan(ez)) return;
  const REAL tx = MODEL.XVRT(IV) + DX, tz = MODEL.ZVRT(IV) + DZ;
  const REAL d = std::atan2(ez + DZ, ex + DX) - std::atan2(ez, ex);
  LMODELERR = false;

  std::vector<Follower> outside;
  if (std::fabs(d) > 1.0e-10f) {
    if (OPT.LLEADS) outside = followersOutside(MODEL, r.first, r.last);
    for (INTEGER i = r.first; i <= r.last; ++i) {
      turn(MODEL.XVRT(i), MODEL.ZVRT(i), px, pz, d);
      for (const Follower& f : outside)
        if (f.lead == i) turn(MODEL.XVRT(f.v), MODEL.ZVRT(f.v), px, pz, d);
    }
    // The closing rows of a layer are levelled before the check, so that the
    // check sees the model as it is left.
    levelLayerEnds(MODEL, IB, r);
    bool err = false;
    for (INTEGER i = r.first; i <= r.last && !err; ++i) err = illegal(MODEL, i);
    for (const Follower& f : outside)
      if (!err) err = illegal(MODEL, f.v);
    LMODELERR = err;
  }

  if (OPT.LPIVOTROT) {
    const REAL rx = tx - MODEL.XVRT(IV), rz = tz - MODEL.ZVRT(IV);
    // Checks the body and its followers in other bodies where they now stand.
    TranslateBody(MODEL, IB, rx, rz);
    MODEL.XPIVOT(IB) += rx;
    MODEL.ZPIVOT(IB) += rz;
  }
  levelLayerEnds(MODEL, IB, r);
}

void MoveFollowers(Model& MODEL, INTEGER IV, REAL DX, REAL DZ) {
  LMODELERR = false;
  const INTEGER nv = lockWords(MODEL);
  for (INTEGER i = 1; i <= nv; ++i) {
    if (i == IV || !MovesWith(i, MODEL.IPOINT(i), IV)) continue;
    MODEL.XVRT(i) += DX;
    MODEL.ZVRT(i) += DZ;
  }
  LMODELERR = movedIllegal(MODEL, IV, false);
}

}  // namespace korveld
