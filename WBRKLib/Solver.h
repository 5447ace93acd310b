// Dense linear algebra of the inversion and the regional polynomial: the
// strided dot product that builds the normal equations (XTY), the in-place
// Gauss-Jordan solver (SOLVE) with its row operation (VMXU), and Lagrange
// interpolation through a few control points (FLAGRI). All arithmetic is in
// single precision; arrays are pointers to element 1.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// Solves N equations for M right-hand sides at once, in place.
//
// Layout of A (N*(N+M) REALs, row by row, not column-major):
//   - the N by N coefficients equation by equation: the coefficient of
//     variable j in equation i is A[(i-1)*N + (j-1)];
//   - then the right-hand sides equation by equation: the m-th right-hand
//     side of equation i is A[N*N + (i-1)*M + (m-1)].
// On return the right-hand-side block holds the solutions in the same places
// and the coefficient block the identity.
//
// Gauss-Jordan elimination without pivoting or row exchanges. When a pivot's
// magnitude is below 1e-10 the routine stops at once and silently: the rows
// before it are reduced and the right-hand sides hold whatever the
// elimination had reached (a zero first pivot leaves A unchanged). A NaN pivot
// passes the test. Callers that need finite results test them afterwards.
// Nothing happens for N < 1; M < 1 reduces the matrix alone.
void SOLVE(REAL* A, INTEGER N, INTEGER M);

// V(i) = V(i) - S*U(i) for i = 1..N.
void VMXU(REAL* V, REAL S, const REAL* U, INTEGER N);

// Sum over k = 0..N-1 of A(1 + k*INCA) * B(1 + k*INCB), from 0 in that order;
// 0 for N <= 0. Strides are 1 or more (INCA = 1 and INCB = 1 is a plain dot
// product; a stride of the leading dimension walks along a row).
REAL XTY(const REAL* A, INTEGER INCA, const REAL* B, INTEGER INCB, INTEGER N);

// The value at XP of the polynomial of degree N-1 through the N points
// (X(i), Y(i)), in Lagrange form; Y(i) itself when XP equals X(i); 0 for
// N <= 0. The abscissae are to be distinct: equal ones are left out of each
// other's denominators, and the result is then no interpolating polynomial.
REAL FLAGRI(const REAL* X, const REAL* Y, REAL XP, INTEGER N);

}  // namespace korveld
