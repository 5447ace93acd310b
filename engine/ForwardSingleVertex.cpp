// The change of the synthetic values when one vertex moves, computed from
// the quadrilateral the move sweeps (ForwardProfileSimple).
#include "engine/EdgeKernel.h"
#include "engine/ForwardCalc.h"
#include "WBRKLib/UserMessages.h"
#include "kit/FortranFormat.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "store/VertexRings.h"

#include <string>
#include <string_view>

namespace korveld {

void ForwardProfileSimple(Profile& PROF, REAL X, REAL Z, INTEGER IV, INTEGER IB) {
  Model& M = PROF.MODEL;
  const INTEGER n = PROF.NSTAT;
  if (n < 1 || IB < 1 || IB > M.NBOD || IV < M.IV1(IB) || IV > M.IV2(IB)) return;
  if (PROF.PLINSTAT.size() < n || PROF.PLINELEV.size() < n || PROF.PLINSYN.rows() != n ||
      PROF.PLINMASK.rows() != n || PROF.PLINSYN.cols() < 1 || PROF.PLINMASK.cols() < 1)
    return;

  // A turn outside 60..120 degrees puts the profile more than 30 degrees off the strike's normal;
  // the reset AZIMUTH stays in the model after the call.
  const REAL turn = AngleDifference(M.STRIKE, M.AZIMUTH);
  if (turn < 60.0f || turn > 120.0f) {
    const REAL old = M.AZIMUTH;
    M.AZIMUTH = M.STRIKE + 90.0f;
    WINMSG("WARNING: ILLEGAL PROFILE DIRECTION " + KitFormatReal("(F7.1)", old) + " HAS BEEN CHANGED TO " +
           KitFormatReal("(F7.1)", M.AZIMUTH) + " DEGREES.");
  }

  // FCTFND is consulted only when either unit is not exactly the padded text KM; otherwise both
  // factors stay 1.
  REAL FX = 1.0f, FZ = 1.0f;
  if (std::string_view(PROF.XUNIT.data(), 8) != "KM      " || std::string_view(PROF.ZUNIT.data(), 8) != "KM      ") {
    FX = FCTFND(PROF.XUNIT);
    FZ = FCTFND(PROF.ZUNIT);
  }
  // Codes outside 1..5 are rewritten to 1 in the profile itself, keeping the DENFAC and SUSFAC
  // lookups in range.
  if (PROF.DENUNIT < 1 || PROF.DENUNIT > 5) PROF.DENUNIT = 1;
  if (PROF.SUSUNIT < 1 || PROF.SUSUNIT > 5) PROF.SUSUNIT = 1;

  // The quadrilateral, in ring order: the previous neighbour, the new point,
  // the next neighbour, the vertex where it stands.
  INTEGER prev = 0, next = 0, body = IB;
  RingNeighbours(prev, IV, next, body, M);
  const REAL qx[4] = {M.XVRT(prev), X, M.XVRT(next), M.XVRT(IV)};
  const REAL qz[4] = {M.ZVRT(prev), Z, M.ZVRT(next), M.ZVRT(IV)};

  const bool magnetic = std::string_view(PROF.DTYPE.data(), 20) == "Magnetics Data      ";
  // The contrast is taken against the enclosing body INCLBD names, else against DBKG: DENS 2.90
  // inside a body of 2.67 gives 0.23.
  const INTEGER S = M.INCLBD(IB) >= 1 && M.INCLBD(IB) <= M.NBOD ? M.INCLBD(IB) : 0;
  const REAL contrast = M.DENS(IB) - (S ? M.DENS(S) : M.DBKG);
  double m[3] = {0, 0, 0}, p[3] = {0, 0, 0}, f[3];
  double factor;
  if (magnetic) {
    // The magnetisation is the field's unit vector, with its declination taken from the strike,
    // scaled by the susceptibility contrast in cgs.
    FieldVector(1.0f, PROF.FINC, PROF.FDEC - M.STRIKE, p[0], p[1], p[2]);
    const double k = static_cast<double>(contrast * SUSFAC(PROF.SUSUNIT));
    for (int i = 0; i < 3; ++i) m[i] = p[i] * k;
    factor = static_cast<double>(PROF.FIELD);
  } else {
    const bool micro = std::string_view(PROF.DTYPE.data(), 20) == "Microgravity Data   ";
    factor = static_cast<double>(contrast * DENFAC(PROF.DENUNIT)) * (micro ? GRAV_UGAL : GRAV_MGAL);
  }
  // A negative ring area keeps the factor's sign; a positive or zero area negates it.
  if (!(M.AREAS(IB) < 0.0f)) factor = -factor;
  const bool twoD = M.XTENT1(IB) == 0.0f && M.XTENT2(IB) == 0.0f;
  const double y1 = twoD ? 0.0 : static_cast<double>(M.XTENT1(IB) * FX);
  const double y2 = twoD ? 0.0 : static_cast<double>(M.XTENT2(IB) * FX);
  // Equal extents, including the two-dimensional case with both zero, double the factor.
  if (y1 == y2) factor *= 2.0;

  for (INTEGER j = 1; j <= n; ++j) {
    const bool counted = PROF.LUSEMASK || (PROF.PLINMASK(j, 1) & 1) == 0;
    if (!counted) {
      PROF.PLINSYN(j, 1) = MISSING;
      continue;
    }
    double sum = 0.0;
    // Starting at the old vertex makes the first edge run to the previous neighbour, closing the
    // quadrilateral; depths are measured down from the station, in kilometres.
    double xp = static_cast<double>((qx[3] - PROF.PLINSTAT(j)) * FX);
    double zp = static_cast<double>((PROF.PLINELEV(j) - qz[3]) * FZ) + static_cast<double>(1.524e-4f);
    for (int k = 0; k < 4; ++k) {
      const double x = static_cast<double>((qx[k] - PROF.PLINSTAT(j)) * FX);
      const double z = static_cast<double>((PROF.PLINELEV(j) - qz[k]) * FZ) + static_cast<double>(1.524e-4f);
      const double t = EdgeKernelTerm(xp, zp, x, z, y1, y2, magnetic, m, p, f);
      sum += magnetic ? f[2] : t;
      xp = x;
      zp = z;
    }
    // The change is added to the value already there, so PLINSYN must hold the synthetics of the
    // model before the move.
    PROF.PLINSYN(j, 1) = static_cast<REAL>(PROF.PLINSYN(j, 1) + factor * sum);
  }
}

}  // namespace korveld
