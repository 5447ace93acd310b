#include "engine/InversionParameters.h"

#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionRecords.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "store/VertexLocks.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace korveld {

namespace {

// Vertices whose coordinates, lock and free flags the arrays hold.
INTEGER vertexCount(const Model& M) {
  return std::min({ModelVertexCount(M), M.XVRT.size(), M.ZVRT.size(), M.IPOINT.size(), M.LXFIX.size(),
                   M.LZFIX.size()});
}

// Bodies whose property and free flag the arrays hold.
INTEGER propertyCount(const Model& M) {
  return std::max(0, std::min({M.NBOD, M.LVFIX.size() - 1, M.DENS.size()}));
}

// Repairs the lock of V (an index of 0 or below means unlocked) and takes the
// free flags off a follower, with MESSAGE. True when V is a follower.
void repairLock(Model& M, INTEGER v, std::string_view message) {
  if (M.IPOINT(v) <= 0) M.IPOINT(v) = v;
  if (M.IPOINT(v) != v && (M.LXFIX(v) || M.LZFIX(v))) {
    WINMSG(message);
    M.LXFIX(v) = false;
    M.LZFIX(v) = false;
  }
}

// The smallest finite-difference step of a property, in the profile's unit:
// 0.01 g/cc for densities, 1e-4 cgs for susceptibilities.
REAL propertyStepFloor(const Profile& P) {
  const bool magnetic = IFNDPT(P.DTYPE.data(), P.DTYPE.size(), "Mag", 3) != 0;
  if (magnetic) {
    const int u = P.SUSUNIT >= 1 && P.SUSUNIT <= 5 ? P.SUSUNIT : 1;
    return 1.0e-4f / SUSFAC(u);
  }
  const int u = P.DENUNIT >= 1 && P.DENUNIT <= 5 ? P.DENUNIT : 1;
  return 0.01f / DENFAC(u);
}

REAL& coordinate(Model& M, INTEGER v, INTEGER idir) { return idir == 0 ? M.XVRT(v) : M.ZVRT(v); }

}  // namespace

INTEGER CountFreeFlags(const Model& MODEL) {
  INTEGER count = 0;
  const INTEGER n = vertexCount(MODEL);
  for (INTEGER v = 1; v <= n; ++v) count += (MODEL.LXFIX(v) ? 1 : 0) + (MODEL.LZFIX(v) ? 1 : 0);
  const INTEGER nb = propertyCount(MODEL);
  for (INTEGER b = 1; b <= nb; ++b) count += MODEL.LVFIX(b) ? 1 : 0;
  return count;
}

bool AllocInversionParameters(InversionParameters& p, INTEGER NPMAX) {
  p.NPMAX = std::max(0, NPMAX);
  p.NPAR = 0;
  if (p.PARAM.allocate(p.NPMAX) && p.PSTEP.allocate(p.NPMAX) && p.PLIMIT.allocate(p.NPMAX)) return true;
  FreeInversionParameters(p);
  return false;
}

void FreeInversionParameters(InversionParameters& p) {
  p.PARAM.deallocate();
  p.PSTEP.deallocate();
  p.PLIMIT.deallocate();
  p.NPMAX = 0;
  p.NPAR = 0;
}

bool PARHND(Model& MODEL, Profile& PROF, InversionParameters& p) {
  const InversionSteps& s = SharedInversionSteps();
  p.NPAR = 0;
  const INTEGER npmax = std::min({p.NPMAX, p.PARAM.size(), p.PSTEP.size(), p.PLIMIT.size()});

  REAL FX = 1.0f, FZ = 1.0f;
  if (std::string_view(PROF.XUNIT.data(), 8) != "KM      " || std::string_view(PROF.ZUNIT.data(), 8) != "KM      ") {
    FX = FCTFND(PROF.XUNIT);
    FZ = FCTFND(PROF.ZUNIT);
  }
  // An unknown unit gives no factor to convert the span with.
  if (FX == 0.0f || FZ == 0.0f) return false;

  const REAL span = PROF.STATMAX - PROF.STATMIN;
  const REAL zspan = span * FX / FZ;  // the station span in the elevation unit

  auto add = [&](REAL value, REAL step, REAL limit) {
    if (p.NPAR >= npmax) {
      WINMSG("TOO MANY PARAMETERS IN PARHND");
      return false;
    }
    ++p.NPAR;
    p.PARAM(p.NPAR) = value;
    p.PSTEP(p.NPAR) = step;
    p.PLIMIT(p.NPAR) = limit;
    return true;
  };

  const INTEGER n = vertexCount(MODEL);
  for (INTEGER v = 1; v <= n; ++v) {
    repairLock(MODEL, v, " LOCKED VERTICES MUST NOT BE FREE.");
    if (MODEL.LXFIX(v) &&
        !add(MODEL.XVRT(v), (s.DERMULT * s.DERFRACX) * span, (s.CHGMULT * s.CHGFRACX) * span))
      return true;
    if (MODEL.LZFIX(v) &&
        !add(MODEL.ZVRT(v), (s.DERMULT * s.DERFRACZ) * zspan, (s.CHGMULT * s.CHGFRACZ) * zspan))
      return true;
  }
  const REAL floor = propertyStepFloor(PROF);
  const INTEGER nb = propertyCount(MODEL);
  for (INTEGER b = 1; b <= nb; ++b) {
    if (!MODEL.LVFIX(b)) continue;
    REAL step = 0.05f * MODEL.DENS(b);
    if (!(std::fabs(step) >= floor)) step = floor;
    if (!add(MODEL.DENS(b), step, 0.0f)) return true;
  }
  return true;
}

void PARHND(Model& MODEL, const InversionParameters& p) {
  const InversionSteps& s = SharedInversionSteps();
  const INTEGER npmax = std::min({p.NPMAX, p.PARAM.size(), p.PLIMIT.size()});
  INTEGER k = 0;
  bool overflow = false;
  auto next = [&]() {
    if (k >= npmax) {
      WINMSG("TOO MANY PARAMETERS IN PARHND");
      overflow = true;
      return false;
    }
    ++k;
    return true;
  };

  const INTEGER n = vertexCount(MODEL);
  for (INTEGER v = 1; v <= n && !overflow; ++v) {
    if (MODEL.LXFIX(v) && next()) MoveVertexChecked(MODEL, p.PARAM(k), p.PLIMIT(k), v, 0);
    if (MODEL.LZFIX(v) && !overflow && next()) MoveVertexChecked(MODEL, p.PARAM(k), p.PLIMIT(k), v, 1);
  }
  const INTEGER nb = propertyCount(MODEL);
  for (INTEGER b = 1; b <= nb && !overflow; ++b) {
    if (!MODEL.LVFIX(b) || !next()) continue;
    REAL change = p.PARAM(k) - MODEL.DENS(b);
    if (!std::isfinite(change)) change = 0.0f;
    const REAL most = std::fabs(s.PROPMAXCHG);
    if (change > most) change = most;
    if (change < -most) change = -most;
    MODEL.DENS(b) += change;
  }

  bool changed = false;
  UpdateNesting(MODEL, changed);
  // A moved vertex can turn a ring over; the sign of its area gives its direction.
  ComputeBodyAreas(MODEL);
}

void FindParameter(Model& MODEL, const InversionParameters& p, REAL& X, REAL& Z, INTEGER& K, INTEGER& B) {
  const INTEGER wanted = K;
  K = 0;
  B = 0;
  INTEGER count = 0;
  INTEGER found = 0;
  const INTEGER n = vertexCount(MODEL);
  for (INTEGER v = 1; v <= n && found == 0; ++v) {
    repairLock(MODEL, v, "LOCKED VERTICES MUST NOT BE FREE!!");
    for (int idir = 0; idir < 2 && found == 0; ++idir) {
      if (!(idir == 0 ? MODEL.LXFIX(v) : MODEL.LZFIX(v))) continue;
      if (++count > p.NPMAX) {
        WINMSG("TOO MANY PARAMETERS");
        return;
      }
      if (count == wanted) found = v;
    }
  }
  if (found == 0 || VertexIsLeader(MODEL, found)) return;
  X = MODEL.XVRT(found);
  Z = MODEL.ZVRT(found);
  K = found;
  INTEGER pos = 0;
  FindVertexBody(found, pos, B, MODEL);
}

void MoveVertexChecked(Model& MODEL, REAL TARGET, REAL LIMIT, INTEGER IV, INTEGER IDIR) {
  const INTEGER n = std::min({ModelVertexCount(MODEL), MODEL.XVRT.size(), MODEL.ZVRT.size(), MODEL.IPOINT.size()});
  if (IV < 1 || IV > n) return;
  REAL d = TARGET - coordinate(MODEL, IV, IDIR);
  // A target that is not a number (a failed solution) must never reach the
  // model: no test of legality can see a coordinate that is not a number.
  if (!std::isfinite(d) || d == 0.0f) return;
  const REAL most = std::fabs(LIMIT);
  if (!(most >= 0.0f)) return;
  if (d > most) d = most;
  if (d < -most) d = -most;
  if (d == 0.0f) return;

  // The vertex and its followers, with the coordinate each had (a refused
  // move puts them back exactly).
  std::vector<INTEGER> group;
  std::vector<REAL> before;
  for (INTEGER i = 1; i <= n; ++i) {
    if (!MovesWith(i, MODEL.IPOINT(i), IV)) continue;
    group.push_back(i);
    before.push_back(coordinate(MODEL, i, IDIR));
  }
  auto putBack = [&]() {
    for (std::size_t g = 0; g < group.size(); ++g) coordinate(MODEL, group[g], IDIR) = before[g];
  };
  for (int attempt = 0; attempt < 8; ++attempt) {
    MoveVertexWithFollowers(MODEL, IV, IDIR == 0 ? d : 0.0f, IDIR == 0 ? 0.0f : d);
    bool illegal = false;
    for (INTEGER i : group) {
      if (CheckVertex(i, 0, MODEL)) {
        illegal = true;
        break;
      }
    }
    if (!illegal) return;
    putBack();
    d *= 0.5f;
  }
}

}  // namespace korveld
