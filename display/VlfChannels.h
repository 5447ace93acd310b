// Channel transforms of a multi-line VLF data set: the grids of in-phase and
// quadrature readings by station and line that the WADI import stores in a
// profile's VLF reading grid. Filters for current density, amplitude and
// phase, and conversions between per cent, fractions and degrees.
//
// Every routine works line by line over the NL lines of NS stations. A
// reading of 1e10 or more is missing; every output cell starts missing
// (1e20) and stays so unless all inputs of its formula are present. Outputs
// take the shape of the input. No command or other routine reaches them;
// they complete the set, and nothing else depends on them.
#pragma once

#include "WBRKLib/Conventions.h"

#include <vector>

namespace korveld {

struct Profile;

// NS stations by NL lines, station k of line l at (l - 1) * NS + k - 1 (the
// layout of the profile's reading grid). Indices from 1.
struct VlfGrid {
  int NS = 0, NL = 0;
  std::vector<REAL> V;

  VlfGrid() = default;
  VlfGrid(int ns, int nl, REAL fill = MISSING);
  REAL& operator()(int k, int l) { return V[static_cast<std::size_t>((l - 1) * NS + (k - 1))]; }
  REAL operator()(int k, int l) const { return V[static_cast<std::size_t>((l - 1) * NS + (k - 1))]; }
};

// The grids of one data set: FIRST in-phase, SECOND quadrature, THIRD the
// line's frequency in every cell; X the station coordinates along a line.
struct VlfGridSet {
  VlfGrid FIRST, SECOND, THIRD;
  std::vector<REAL> X;  // NS values
};

// The data set a profile's VLF reading grid holds (GRIDINPH, GRIDQUAD,
// GRIDVAL3 read as REAL words, the station coordinates from PLINSTAT).
// Without a grid the set is empty (NS = NL = 0).
VlfGridSet VlfGridSetOf(const Profile& P);

// F = (v(k) + v(k+1)) - (v(k+2) + v(k+3)) at station k + 1, k = 1..NS-3,
// negated with NEGATE; each pair sum must be below 1e10.
VlfGrid FraserFilter(const VlfGrid& IN, bool NEGATE);

// With step C (>= 1) and NS > 6C, for each window k..k+6C:
// L = 0.102 v(k) + 0.59 v(k+C) + 0.561 v(k+2C),
// R = 0.561 v(k+4C) + 0.59 v(k+5C) + 0.102 v(k+6C), both below 1e10, and
// (L - R) / (3.14159 C (X(m+1) - X(m-1))) at the centre m = k + 3C, negated
// with NEGATE. Stations m - 1 and m + 1 at the same place give no value.
VlfGrid CurrentDensityFilter(const VlfGrid& IN, bool NEGATE, int C, const std::vector<REAL>& X);

// NROWS rows (i = 0..NROWS-1) of CurrentDensityFilter with the step
// C = D + E * i, D and E raised to at least 1; a row whose window does not
// fit the line stays missing. Element i of the result is row i.
std::vector<VlfGrid> CurrentDensitySection(const VlfGrid& IN, int NROWS, int D, int E, const std::vector<REAL>& X);

// sqrt(|a^2 + b^2| + 1e-30) and atan2(b, a) (radians) where both are present.
VlfGrid VlfAmplitude(const VlfGrid& A, const VlfGrid& B);
VlfGrid VlfPhase(const VlfGrid& A, const VlfGrid& B);

// In place over N values of one line: A becomes the amplitude
// sqrt(|a^2 + b^2| + 1e-30) and B the phase atan2(b, a); both become 1e20
// where either is missing.
void AmpPhaseInPlace(REAL* A, REAL* B, int N);

// 57.296 * atan(a / 100) and 0.01 * b, where both a and b are present.
VlfGrid PercentToDegrees(const VlfGrid& A, const VlfGrid& B);
VlfGrid PercentToFraction(const VlfGrid& A, const VlfGrid& B);
// 100 * v and 100 * tan(v / 57.296).
VlfGrid FractionToPercent(const VlfGrid& IN);
VlfGrid DegreesToPercent(const VlfGrid& IN);

// A copy of one grid by channel CODE: -2 the second; 18 the third; 2 or
// more the second; anything else (-1 and every code below 2) the first.
VlfGrid GetVlfChannel(const VlfGridSet& SET, int CODE);

}  // namespace korveld
