#include "WBRKLib/Solver.h"

#include <cmath>
#include <cstddef>

namespace korveld {

void VMXU(REAL* V, REAL S, const REAL* U, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) V[i] = V[i] - S * U[i];
}

void SOLVE(REAL* A, INTEGER N, INTEGER M) {
  if (N < 1) return;
  if (M < 0) M = 0;
  // Positions in 64 bits: N*N overflows 32 bits long before memory runs out.
  const std::size_t n = static_cast<std::size_t>(N);
  const std::size_t m = static_cast<std::size_t>(M);
  auto coef = [&](std::size_t i, std::size_t j) -> REAL& { return A[i * n + j]; };  // 0-based
  auto rhs = [&](std::size_t i) -> REAL* { return A + n * n + i * m; };
  const REAL tiny = 1.0e-10f;

  // Forward: normalise each pivot row and clear the column below the pivot.
  for (std::size_t k = 0; k < n; ++k) {
    const REAL p = coef(k, k);
    if (std::fabs(p) < tiny) return;  // singular as far as this solver is concerned
    const REAL r = 1.0f / p;
    coef(k, k) = 1.0f;
    for (std::size_t j = k + 1; j < n; ++j) coef(k, j) *= r;
    REAL* bk = rhs(k);
    for (std::size_t c = 0; c < m; ++c) bk[c] *= r;
    const INTEGER rest = static_cast<INTEGER>(n - k - 1);
    for (std::size_t i = k + 1; i < n; ++i) {
      const REAL f = coef(i, k);
      coef(i, k) = 0.0f;
      VMXU(&coef(i, k) + 1, f, &coef(k, k) + 1, rest);
      VMXU(rhs(i), f, bk, M);
    }
  }

  // Backward: clear the column above each diagonal element, last first.
  for (std::size_t k = n - 1; k >= 1; --k) {
    if (coef(k, k) != 1.0f) return;
    const REAL* bk = rhs(k);
    for (std::size_t j = 0; j < k; ++j) {
      const REAL f = coef(j, k);
      coef(j, k) = 0.0f;
      VMXU(rhs(j), f, bk, M);
    }
  }
}

REAL XTY(const REAL* A, INTEGER INCA, const REAL* B, INTEGER INCB, INTEGER N) {
  REAL sum = 0.0f;
  std::ptrdiff_t ia = 0, ib = 0;
  for (INTEGER k = 0; k < N; ++k) {
    sum += A[ia] * B[ib];
    ia += INCA;
    ib += INCB;
  }
  return sum;
}

REAL FLAGRI(const REAL* X, const REAL* Y, REAL XP, INTEGER N) {
  if (N <= 0) return 0.0f;
  REAL p = 1.0f;
  for (INTEGER i = 0; i < N; ++i) {
    if (XP == X[i]) return Y[i];
    p = p * (XP - X[i]);
  }
  REAL sum = 0.0f;
  for (INTEGER i = 0; i < N; ++i) {
    REAL term = Y[i] * p / (XP - X[i]);
    for (INTEGER j = 0; j < N; ++j) {
      if (X[j] != X[i]) term = term / (X[i] - X[j]);
    }
    sum = sum + term;
  }
  return sum;
}

}  // namespace korveld
