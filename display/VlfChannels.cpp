/*
 * Builds the in-phase, quadrature and frequency grids of a profile's VLF data set and derives
 * filtered or converted grids from them. Each routine starts an output of the input's shape filled
 * with MISSING and writes only the cells whose inputs are present. The two cellwise helpers carry
 * the per-cell conversions, and currentDensity is shared by the single filter and the section.
 */
#include "display/VlfChannels.h"

#include "store/ProfileRecords.h"

#include <bit>
#include <cmath>

namespace korveld {
namespace {

bool present(REAL v) { return !isMissingOrAt(v); }

// OUT(k, l) = F(a(k, l), b(k, l)) where both are present.
template <class F>
VlfGrid cellwise(const VlfGrid& A, const VlfGrid& B, F f) {
  VlfGrid out(A.NS, A.NL);
  // Grids of different shapes give an all-missing grid of A's shape instead of reading past the
  // end of B.
  if (B.NS != A.NS || B.NL != A.NL) return out;
  for (std::size_t i = 0; i < A.V.size(); ++i)
    if (present(A.V[i]) && present(B.V[i])) out.V[i] = f(A.V[i], B.V[i]);
  return out;
}

template <class F>
VlfGrid cellwise(const VlfGrid& IN, F f) {
  VlfGrid out(IN.NS, IN.NL);
  for (std::size_t i = 0; i < IN.V.size(); ++i)
    if (present(IN.V[i])) out.V[i] = f(IN.V[i]);
  return out;
}

// One row of the current-density filter with step C into OUT.
void currentDensity(const VlfGrid& IN, bool negate, int c, const std::vector<REAL>& X, VlfGrid& out) {
  const int ns = IN.NS;
  // If the step is below 1, the window k..k+6c does not fit, or X has too few coordinates, the
  // output stays missing. For example, with NS = 10 and c = 1, k runs 1..4 and the centres are
  // 4..7.
  if (c < 1 || ns <= 6 * c || static_cast<int>(X.size()) < ns) return;
  for (int l = 1; l <= IN.NL; ++l) {
    for (int k = 1; k + 6 * c <= ns; ++k) {
      const REAL L = 0.102f * IN(k, l) + 0.59f * IN(k + c, l) + 0.561f * IN(k + 2 * c, l);
      const REAL R = 0.561f * IN(k + 4 * c, l) + 0.59f * IN(k + 5 * c, l) + 0.102f * IN(k + 6 * c, l);
      // A missing reading drives its weighted sum to 1e10 or more. The negated comparison also
      // skips a NaN sum.
      if (!(L < MISSING_ABOVE) || !(R < MISSING_ABOVE)) continue;
      const int m = k + 3 * c;
      // X is zero-based, so X[m] is station m + 1 and X[m - 2] is station m - 1, the spacing
      // across the centre.
      const REAL dx = X[static_cast<std::size_t>(m)] - X[static_cast<std::size_t>(m - 2)];
      // Coincident stations would divide by zero, so that centre stays missing.
      if (dx == 0.0f) continue;
      const REAL v = (L - R) / (3.14159f * static_cast<REAL>(c) * dx);
      out(m, l) = negate ? -v : v;
    }
  }
}

VlfGrid gridOf(const StationArray2<REAL>& a) {
  VlfGrid g(a.rows(), a.cols());
  for (int i = 0; i < a.size(); ++i) g.V[static_cast<std::size_t>(i)] = a.data()[i];
  return g;
}

}  // namespace

VlfGrid::VlfGrid(int ns, int nl, REAL fill)
    : NS(ns < 0 ? 0 : ns), NL(nl < 0 ? 0 : nl), V(static_cast<std::size_t>(NS) * static_cast<std::size_t>(NL), fill) {}

VlfGridSet VlfGridSetOf(const Profile& P) {
  VlfGridSet set;
  const int ns = P.GRIDINPH.rows(), nl = P.GRIDINPH.cols();
  // In-phase and quadrature must both be non-empty and of one shape, or the set stays empty.
  if (ns < 1 || nl < 1 || P.GRIDQUAD.rows() != ns || P.GRIDQUAD.cols() != nl) return set;
  set.FIRST = gridOf(P.GRIDINPH);
  set.SECOND = gridOf(P.GRIDQUAD);
  // If GRIDVAL3 has another shape, the frequency grid stays all missing.
  set.THIRD = VlfGrid(ns, nl);
  if (P.GRIDVAL3.rows() == ns && P.GRIDVAL3.cols() == nl)
    for (int i = 0; i < P.GRIDVAL3.size(); ++i)
      set.THIRD.V[static_cast<std::size_t>(i)] = std::bit_cast<REAL>(P.GRIDVAL3.data()[i]);
  set.X.assign(static_cast<std::size_t>(ns), 0.0f);
  // PLINSTAT counts from 1. Stations beyond its size keep the coordinate 0.
  for (int k = 1; k <= ns && k <= P.PLINSTAT.size(); ++k) set.X[static_cast<std::size_t>(k) - 1] = P.PLINSTAT(k);
  return set;
}

VlfGrid FraserFilter(const VlfGrid& IN, bool NEGATE) {
  VlfGrid out(IN.NS, IN.NL);
  for (int l = 1; l <= IN.NL; ++l) {
    // The result lands on station k + 1, so station 1 and the last two stations stay missing. With
    // NS = 5, k = 1, 2 fills stations 2 and 3.
    for (int k = 1; k + 3 <= IN.NS; ++k) {
      const REAL a = IN(k, l) + IN(k + 1, l);
      const REAL b = IN(k + 2, l) + IN(k + 3, l);
      if (!(a < MISSING_ABOVE) || !(b < MISSING_ABOVE)) continue;
      out(k + 1, l) = NEGATE ? -(a - b) : a - b;
    }
  }
  return out;
}

VlfGrid CurrentDensityFilter(const VlfGrid& IN, bool NEGATE, int C, const std::vector<REAL>& X) {
  VlfGrid out(IN.NS, IN.NL);
  currentDensity(IN, NEGATE, C, X, out);
  return out;
}

std::vector<VlfGrid> CurrentDensitySection(const VlfGrid& IN, int NROWS, int D, int E, const std::vector<REAL>& X) {
  std::vector<VlfGrid> rows;
  const int d = D < 1 ? 1 : D, e = E < 1 ? 1 : E;
  for (int i = 0; i < NROWS; ++i) {
    rows.emplace_back(IN.NS, IN.NL);
    // The step grows by e per row: D = 1, E = 2 gives 1, 3, 5. It is computed in long long so that
    // e * i cannot overflow.
    const long long c = static_cast<long long>(d) + static_cast<long long>(e) * i;
    // A step of NS or less can still fail the NS > 6c check in currentDensity, which leaves that
    // row missing too.
    if (c <= IN.NS) currentDensity(IN, false, static_cast<int>(c), X, rows.back());
  }
  return rows;
}

VlfGrid VlfAmplitude(const VlfGrid& A, const VlfGrid& B) {
  return cellwise(A, B, [](REAL a, REAL b) { return std::sqrt(std::fabs(a * a + b * b) + 1.0e-30f); });
}

VlfGrid VlfPhase(const VlfGrid& A, const VlfGrid& B) {
  return cellwise(A, B, [](REAL a, REAL b) { return std::atan2(b, a); });
}

void AmpPhaseInPlace(REAL* A, REAL* B, int N) {
  for (int i = 0; i < N; ++i) {
    // Unlike the grid versions, a missing pair is written back as MISSING in both arrays.
    if (!present(A[i]) || !present(B[i])) {
      A[i] = B[i] = MISSING;
      continue;
    }
    const REAL a = A[i], b = B[i];
    A[i] = std::sqrt(std::fabs(a * a + b * b) + 1.0e-30f);
    B[i] = std::atan2(b, a);
  }
}

VlfGrid PercentToDegrees(const VlfGrid& A, const VlfGrid& B) {
  // Only a enters the formula; b only decides whether the cell is present. PercentToFraction below
  // is the reverse.
  return cellwise(A, B, [](REAL a, REAL) { return DEG_PER_RAD * std::atan(a / 100.0f); });
}

VlfGrid PercentToFraction(const VlfGrid& A, const VlfGrid& B) {
  return cellwise(A, B, [](REAL, REAL b) { return 0.01f * b; });
}

VlfGrid FractionToPercent(const VlfGrid& IN) {
  return cellwise(IN, [](REAL v) { return 100.0f * v; });
}

VlfGrid DegreesToPercent(const VlfGrid& IN) {
  return cellwise(IN, [](REAL v) { return 100.0f * std::tan(v / DEG_PER_RAD); });
}

VlfGrid GetVlfChannel(const VlfGridSet& SET, int CODE) {
  // Codes -2 and 18 are tested before the general >= 2 case, so 18 yields the frequency grid and
  // not the quadrature.
  if (CODE == -2) return SET.SECOND;
  if (CODE == 18) return SET.THIRD;
  if (CODE >= 2) return SET.SECOND;
  return SET.FIRST;
}

}  // namespace korveld
