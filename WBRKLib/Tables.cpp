#include "WBRKLib/Tables.h"

#include "WBRKLib/ArrayOps.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace korveld {
namespace {

// --- Interval search shared by the three interpolation routines -----------

double distance(float a, float b) { return std::fabs(a - b); }  // single precision, widened
double distance(double a, double b) { return std::fabs(a - b); }
double distance(INTEGER a, INTEGER b) {
  return static_cast<double>(std::llabs(static_cast<std::int64_t>(a) - b));
}

// Finds k in 1..N-1 (N >= 2, XP strictly inside the table's ends) with XP in
// the interval X(k)..X(k+1) of non-zero width. `remembered` is the routine's
// interval of its last call; `bound` the start of the nearest-breakpoint scan.
template <class TX>
INTEGER findInterval(const TX* X, INTEGER N, TX XP, bool ascending, INTEGER& remembered,
                     double bound) {
  auto x = [&](INTEGER i) { return X[i - 1]; };
  auto brackets = [&](INTEGER k) {
    if (k < 1 || k > N - 1 || x(k) == x(k + 1)) return false;
    return ascending ? (x(k) <= XP && XP <= x(k + 1)) : (x(k) >= XP && XP >= x(k + 1));
  };

  // The interval of the last call and its neighbours first (a table of any
  // length may come, so each candidate is checked against this N).
  const INTEGER last = remembered;
  if (last >= 3 && last <= N - 1) {
    for (INTEGER k : {last, last - 1, last + 1}) {
      if (brackets(k)) {
        remembered = k;
        return k;
      }
    }
  }

  // The breakpoint nearest XP (the first of equal distances), skipping
  // intervals of zero width; then the interval before it when XP lies below
  // that breakpoint (above it in a descending table).
  INTEGER k = 0;
  double best = bound;
  for (INTEGER i = 1; i <= N - 1; ++i) {
    if (x(i) == x(i + 1)) continue;
    const double d = distance(x(i), XP);
    if (d < best) {
      best = d;
      k = i;
    }
  }
  if (k < 1) k = 1;
  const bool before = ascending ? XP < x(k) : XP > x(k);
  if (before && brackets(k - 1)) k = k - 1;

  // Next to a repeated abscissa the nearest breakpoint can point at the wrong
  // side of the step; then take the first interval that holds XP.
  if (!brackets(k)) {
    for (INTEGER i = 1; i <= N - 1; ++i) {
      if (brackets(i)) {
        k = i;
        break;
      }
    }
  }
  remembered = k;
  return k;
}

// The end rule: 1 when Y(1) is to be returned, N for Y(N), 0 for neither.
template <class TX>
INTEGER tableEnd(const TX* X, INTEGER N, TX XP) {
  if (X[N - 1] > X[0]) {
    if (XP >= X[N - 1]) return N;
    if (XP <= X[0]) return 1;
  } else {
    if (XP <= X[N - 1]) return N;
    if (XP >= X[0]) return 1;
  }
  return 0;
}

// Missing ordinate at an end of interval k: the Y of the nearer abscissa.
template <class TX, class TY>
TY nearerOrdinate(const TX* X, const TY* Y, INTEGER k, TX XP) {
  return distance(XP, X[k]) < distance(XP, X[k - 1]) ? Y[k] : Y[k - 1];
}

INTEGER lastTerpol = 1;
INTEGER lastDterpol = 1;
INTEGER lastIterpol = 1;

// --- Years ------------------------------------------------------------------

std::int64_t mapYear(std::int64_t y) {
  if (y < 70) return 2000 + y;
  if (y <= 99) return 1900 + y;
  return y;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Gregorian leap years in 1..y (a negative count for y < 0, year 0 leap).
std::int64_t leapsUpTo(std::int64_t y) {
  return floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
}

double timeSince(INTEGER idate, INTEGER itime, INTEGER base) {
  INTEGER iy, im, id;
  MONTHDAYYEAROUT(idate, iy, im, id);
  const INTEGER ih = itime / 10000;
  const INTEGER imin = (itime - ih * 10000) / 100;
  const INTEGER isec = itime - ih * 10000 - imin * 100;
  const double days =
      static_cast<double>(IDAYSSINCE(iy, base)) + static_cast<double>(IDAYOFYEAR(iy, im, id)) - 1.0;
  return days * 86400.0 + ih * 3600.0 + imin * 60.0 + static_cast<double>(isec);
}

}  // namespace

REAL TERPOL(const REAL* X, const REAL* Y, INTEGER N, REAL XP) {
  if (N < 1) return 0.0f;
  if (N == 1) return Y[0];
  if (const INTEGER end = tableEnd(X, N, XP)) return Y[end - 1];
  const INTEGER k = findInterval(X, N, XP, X[N - 1] > X[0], lastTerpol, 1.0e30);
  const REAL y1 = Y[k - 1], y2 = Y[k];
  if (isMissing(y1) || isMissing(y2)) return nearerOrdinate(X, Y, k, XP);
  return y1 + (XP - X[k - 1]) * (y2 - y1) / (X[k] - X[k - 1]);
}

REAL DTERPOL(const double* X, const REAL* Y, INTEGER N, double XP, INTEGER& K) {
  if (N < 1) {
    K = 0;
    return 0.0f;
  }
  if (N == 1) {
    K = 1;
    return Y[0];
  }
  if (const INTEGER end = tableEnd(X, N, XP)) {
    K = end;
    return Y[end - 1];
  }
  const INTEGER k = findInterval(X, N, XP, X[N - 1] > X[0], lastDterpol, 1.0e30);
  K = k;
  const REAL y1 = Y[k - 1], y2 = Y[k];
  if (isMissing(y1) || isMissing(y2)) return nearerOrdinate(X, Y, k, XP);
  const double y1d = y1, y2d = y2;
  return static_cast<REAL>(y1d + (XP - X[k - 1]) * (y2d - y1d) / (X[k] - X[k - 1]));
}

INTEGER ITERPOL(const INTEGER* X, const INTEGER* Y, INTEGER N, INTEGER XP) {
  if (N < 1) return 0;
  if (N == 1) return Y[0];
  if (const INTEGER end = tableEnd(X, N, XP)) return Y[end - 1];
  const INTEGER k = findInterval(X, N, XP, X[N - 1] > X[0], lastIterpol, 1.0e9);
  const double dx = static_cast<double>(XP) - X[k - 1];
  const double dy = static_cast<double>(Y[k]) - Y[k - 1];
  const double span = static_cast<double>(X[k]) - X[k - 1];
  const double v = static_cast<double>(Y[k - 1]) + std::round(dx * dy / span);
  // Only a table that is not monotonic can push the value out of range.
  if (!(v >= std::numeric_limits<INTEGER>::min())) return std::numeric_limits<INTEGER>::min();
  if (!(v <= std::numeric_limits<INTEGER>::max())) return std::numeric_limits<INTEGER>::max();
  return static_cast<INTEGER>(v);
}

void ResetInterpolationIntervals() {
  lastTerpol = 1;
  lastDterpol = 1;
  lastIterpol = 1;
}

INTEGER INSERT(const REAL* X, INTEGER N, REAL V) {
  if (N < 1) return 1;
  const REAL first = X[0], lastv = X[N - 1];
  if (lastv > first || N == 1) {
    if (V < first) return 1;
    if (V == first) return 0;
    if (V > lastv) return N + 1;
    if (V == lastv) return 0;
    for (INTEGER q = 2; q <= N; ++q) {
      if (V == X[q - 1]) return 0;
      if (V < X[q - 1]) return q;
    }
  } else {
    if (V > first) return 1;
    if (V == first) return 0;
    if (V < lastv) return N + 1;
    if (V == lastv) return 0;
    for (INTEGER q = 2; q <= N; ++q) {
      if (V == X[q - 1]) return 0;
      if (V > X[q - 1]) return q;
    }
  }
  return N + 1;
}

INTEGER INSERTS(const REAL* X, INTEGER N, REAL V) {
  if (N < 1) return 1;
  const REAL first = X[0], lastv = X[N - 1];
  if (lastv > first || N == 1) {
    if (V <= first) return 1;
    if (V >= lastv) return N + 1;
    for (INTEGER q = 2; q <= N; ++q) {
      if (V <= X[q - 1]) return q;
    }
  } else {
    if (V >= first) return 1;
    if (V <= lastv) return N + 1;
    for (INTEGER q = 2; q <= N; ++q) {
      if (V >= X[q - 1]) return q;
    }
  }
  return N + 1;
}

INTEGER KOUNTEM(const REAL* A, INTEGER N) {
  for (INTEGER i = 0; i < N; ++i) {
    if (!(A[i] < MISSING)) return i;
  }
  return N > 0 ? N : 0;
}

void INSRTF(REAL* X, INTEGER I, INTEGER N, REAL V) {
  if (I < 1 || I > N) return;
  SHIFTF(X + (I - 1), N - I + 1, 1);
  X[I - 1] = V;
}

void INSRTI(INTEGER* X, INTEGER I, INTEGER N, INTEGER V) {
  if (I < 1 || I > N) return;
  SHIFTI(X + (I - 1), N - I + 1, 1);
  X[I - 1] = V;
}

void INSRTL(bool* LX, INTEGER I, INTEGER N, bool V) {
  if (I < 1 || I > N) return;
  SHIFTL(LX + (I - 1), N - I + 1, 1);
  LX[I - 1] = V;
}

void INSRTL(INTEGER* LX, INTEGER I, INTEGER N, INTEGER V) {
  if (I < 1 || I > N) return;
  SHIFTL(LX + (I - 1), N - I + 1, 1);
  LX[I - 1] = V;
}

void INSRTC(char* CA, INTEGER I, INTEGER N, char CX) {
  if (I < 1 || I > N) return;
  SHIFTC(CA + (I - 1), N - I + 1, 1);
  CA[I - 1] = CX;
}

INTEGER NEARIV(REAL V, const REAL* XLINE, INTEGER N) {
  INTEGER found = -1;
  REAL best = MISSING;
  for (INTEGER i = 0; i < N; ++i) {
    const REAL d = std::fabs(V - XLINE[i]);
    if (!(d >= best)) {
      best = d;
      found = i + 1;
    }
  }
  return found;
}

INTEGER INDEXX(const REAL* X, INTEGER N, REAL V) {
  INTEGER found = 0;
  REAL best = 1.0e30f;
  for (INTEGER i = 0; i < N; ++i) {
    const REAL d = std::fabs(V - X[i]);
    if (d < best) {
      best = d;
      found = i + 1;
    }
  }
  return found;
}

void ORDER5(REAL* A, void* B, void* C, void* D, void* E, INTEGER N, INTEGER NARR) {
  if (NARR <= 0) return;
  void* companions[4] = {B, C, D, E};
  INTEGER active = NARR - 1;
  if (active > 4) active = 4;
  auto swapWords = [](void* base, INTEGER s) {
    unsigned char* p = static_cast<unsigned char*>(base) + static_cast<std::size_t>(s) * 4;
    unsigned char t[4];
    std::memcpy(t, p, 4);
    std::memcpy(p, p + 4, 4);
    std::memcpy(p + 4, t, 4);
  };
  for (INTEGER m = N - 1; m >= 1; --m) {
    bool exchanged = false;
    for (INTEGER s = 0; s < m; ++s) {
      if (!(A[s + 1] >= A[s])) {
        SWAP(A[s], A[s + 1]);
        for (INTEGER c = 0; c < active; ++c) swapWords(companions[c], s);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
}

INTEGER MONTHDAYYEARIN(INTEGER IY, INTEGER IM, INTEGER ID) {
  const std::int64_t packed = mapYear(IY) * 10000 + static_cast<std::int64_t>(IM) * 100 + ID;
  return static_cast<INTEGER>(packed);  // low 32 bits, like the machine word
}

void MONTHDAYYEAROUT(INTEGER IDATE, INTEGER& IY, INTEGER& IM, INTEGER& ID) {
  IY = IDATE / 10000;
  IM = (IDATE - IY * 10000) / 100;
  ID = IDATE - IY * 10000 - IM * 100;
}

INTEGER IDAYOFYEAR(INTEGER IY, INTEGER IM, INTEGER ID) {
  static constexpr INTEGER before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const INTEGER month = IM < 1 ? 1 : (IM > 12 ? 12 : IM);
  std::int64_t day = static_cast<std::int64_t>(before[month - 1]) + ID;
  if (IM > 2 && mapYear(IY) % 4 == 0) day += 1;
  return static_cast<INTEGER>(day);
}

INTEGER IDAYSSINCE(INTEGER IY, INTEGER IBASE) {
  const std::int64_t y = mapYear(IY);
  if (y <= IBASE) return 0;
  // 365 days a year plus the Gregorian leap years IBASE..IY-1.
  const std::int64_t days = 365 * (y - IBASE) + leapsUpTo(y - 1) - leapsUpTo(IBASE - 1LL);
  return static_cast<INTEGER>(days);
}

double TIMESINCE1990(INTEGER IDATE, INTEGER ITIME) { return timeSince(IDATE, ITIME, 1990); }
double TIMESINCE1970(INTEGER IDATE, INTEGER ITIME) { return timeSince(IDATE, ITIME, 1970); }

}  // namespace korveld
