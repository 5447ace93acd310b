#include "WBRKLib/ArrayOps.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace korveld {
namespace {

// The one shift all element kinds share (see the header for the rules).
template <class T>
void shiftArray(T* a, INTEGER n, INTEGER ishift, T fill) {
  if (n <= 0 || ishift == 0) return;
  // |ISHIFT| in 64 bits: the most negative INTEGER has no 32-bit magnitude.
  const std::int64_t s64 = std::llabs(static_cast<std::int64_t>(ishift));
  if (s64 >= n) return;
  const INTEGER s = static_cast<INTEGER>(s64);
  if (ishift < 0) {
    for (INTEGER i = 0; i < n - s; ++i) a[i] = a[i + s];
    for (INTEGER i = n - s; i < n; ++i) a[i] = fill;
  } else {
    for (INTEGER i = n - 1; i >= s; --i) a[i] = a[i - s];
    for (INTEGER i = 0; i < s; ++i) a[i] = fill;
  }
}

// Reads and writes elements of a given width at byte offsets, so that the
// widening and narrowing copies stay defined when both arrays share storage.
template <class T>
T loadAt(const void* base, INTEGER k) {
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(base) + static_cast<std::size_t>(k) * sizeof(T),
              sizeof(T));
  return v;
}
template <class T>
void storeAt(void* base, INTEGER k, T v) {
  std::memcpy(static_cast<unsigned char*>(base) + static_cast<std::size_t>(k) * sizeof(T), &v,
              sizeof(T));
}

template <class Narrow>
void widen(void* narrow, void* wide, INTEGER n) {
  for (INTEGER k = n - 1; k >= 0; --k) {
    const Narrow v = loadAt<Narrow>(narrow, k);
    storeAt<INTEGER>(wide, k, static_cast<INTEGER>(v));
  }
}

template <class Narrow>
void narrowTo(void* narrow, void* wide, INTEGER n) {
  for (INTEGER k = 0; k < n; ++k) {
    const INTEGER v = loadAt<INTEGER>(wide, k);
    storeAt<Narrow>(narrow, k, static_cast<Narrow>(v));  // low bits (modular since C++20)
  }
}

}  // namespace

void SHIFTF(REAL* F, INTEGER N, INTEGER ISHIFT) { shiftArray<REAL>(F, N, ISHIFT, 0.0f); }
void SHIFTI(INTEGER* I, INTEGER N, INTEGER ISHIFT) { shiftArray<INTEGER>(I, N, ISHIFT, 0); }
void SHIFTL(bool* L, INTEGER N, INTEGER ISHIFT) { shiftArray<bool>(L, N, ISHIFT, false); }
void SHIFTL(INTEGER* L, INTEGER N, INTEGER ISHIFT) { shiftArray<INTEGER>(L, N, ISHIFT, LFALSE); }
void SHIFTI2(std::int16_t* I, INTEGER N, INTEGER ISHIFT) {
  shiftArray<std::int16_t>(I, N, ISHIFT, 0);
}
void SHIFTL1(std::int8_t* L, INTEGER N, INTEGER ISHIFT) {
  shiftArray<std::int8_t>(L, N, ISHIFT, 0);
}
void SHIFTC(char* C, INTEGER N, INTEGER ISHIFT) { shiftArray<char>(C, N, ISHIFT, ' '); }

void ADDTO(REAL* X, INTEGER N, REAL ADD, REAL XMIN) {
  for (INTEGER i = 0; i < N; ++i) {
    X[i] = X[i] + ADD;
    if (X[i] < XMIN) X[i] = XMIN;
  }
}

void IADDTO(INTEGER* K, INTEGER N, INTEGER KADD, INTEGER KMIN) {
  for (INTEGER i = 0; i < N; ++i) {
    // Add in 64 bits and keep the low 32 (wrap-around without overflow).
    K[i] = static_cast<INTEGER>(static_cast<std::int64_t>(K[i]) + KADD);
    if (K[i] < KMIN) K[i] = KMIN;
  }
}

void COPY(REAL* TARGET, const REAL* SOURCE, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) TARGET[i] = SOURCE[i];
}

void COPYI(INTEGER* TARGET, const INTEGER* SOURCE, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) TARGET[i] = SOURCE[i];
}

void ERASE(REAL* X, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) X[i] = 0.0f;
}

void ERASEI(INTEGER* I, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) I[i] = 0;
}

REAL SUMOF(const REAL* X, INTEGER N) {
  REAL sum = 0.0f;
  for (INTEGER i = 0; i < N; ++i) sum += X[i];
  return sum;
}

REAL AVGOF(const REAL* X, INTEGER N) {
  if (N <= 0) return 0.0f;
  REAL sum = 0.0f;
  INTEGER count = N;
  for (INTEGER i = 0; i < N; ++i) {
    if (isMissing(X[i])) {
      --count;
    } else {
      sum += X[i];
    }
  }
  return count > 0 ? sum / static_cast<REAL>(count) : sum;
}

REAL RMSOF(const REAL* X, INTEGER N) {
  if (N <= 0) return 0.0f;
  REAL sum = 0.0f;
  INTEGER count = N;
  for (INTEGER i = 0; i < N; ++i) {
    if (isMissing(X[i])) {
      --count;
    } else {
      sum += X[i] * X[i];
    }
  }
  return count > 0 ? std::sqrt(sum / static_cast<REAL>(count)) : 0.0f;
}

void I2TOI4(std::int16_t* I2, INTEGER* I4, INTEGER N) { widen<std::int16_t>(I2, I4, N); }
void I4TOI2(std::int16_t* I2, INTEGER* I4, INTEGER N) { narrowTo<std::int16_t>(I2, I4, N); }
void L1TOL4(std::int8_t* L1, INTEGER* L4, INTEGER N) { widen<std::int8_t>(L1, L4, N); }
void L4TOL1(std::int8_t* L1, INTEGER* L4, INTEGER N) { narrowTo<std::int8_t>(L1, L4, N); }

void SWAP(INTEGER& I, INTEGER& J) { std::swap(I, J); }

void SWAP(REAL& I, REAL& J) {
  // Moved as words, so that every bit pattern (a NaN's payload included) survives.
  std::uint32_t a, b;
  std::memcpy(&a, &I, 4);
  std::memcpy(&b, &J, 4);
  std::memcpy(&I, &b, 4);
  std::memcpy(&J, &a, 4);
}

INTEGER NOMORETHAN(INTEGER I, INTEGER N) {
  if (I <= N || N < 1) return I;
  // Repeated subtraction of N from I > N >= 1 ends in 1..N.
  return static_cast<INTEGER>((static_cast<std::int64_t>(I) - 1) % N + 1);
}

}  // namespace korveld
