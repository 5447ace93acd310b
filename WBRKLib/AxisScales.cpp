// Axis layout and scales: nice divisions, decade exponents, the derived
// scales and clip windows, and axis copies.
#include "WBRKLib/AxisScales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korveld {

namespace {

// Walks and counts of more than this many steps are made at once.
constexpr double kFarSteps = 1000.0;
// Iterations any one loop of the layout may take (far beyond what a sound
// range needs; stops a loop that floating-point rounding keeps from ending).
constexpr int kLoopGuard = 4000;
// Range ends beyond this magnitude are not laid out (see LINNX).
constexpr REAL kLargestEnd = 1.0e30f;
// A range narrower than this counts as empty.
constexpr REAL kNarrowest = 1.0e-30f;

// Truncation towards zero of a value known to be small, as an int.
int truncInt(double v) { return static_cast<int>(std::trunc(v)); }

// Whole steps of STEP in the distance DIST, less MARGIN, clamped to a sane count.
double jumpSteps(double dist, double step, double margin) {
  const double k = std::floor(dist / step) - margin;
  return std::clamp(k, 0.0, 1.0e12);
}

// XSTART moved by S; a move that leaves it unchanged in floating point is
// retried with 10 S and then 100 S. False when even that does not move it.
bool moveStart(double& xstart, double s) {
  for (double f : {1.0, 10.0, 100.0}) {
    const double next = xstart + f * s;
    if (next != xstart) {
      xstart = next;
      return true;
    }
  }
  return false;
}

// Exponents of the decade boundaries below and above a value whose logarithm
// is LOGV (truncated towards zero, so values below 1 step one decade further).
int lowExponent(double logv, bool atLeastOne) { return atLeastOne ? truncInt(logv) : truncInt(logv - 1.0); }
int highExponent(double logv, bool belowOne) { return belowOne ? truncInt(logv) : truncInt(logv + 1.0); }

bool finite(REAL v) { return std::isfinite(v); }

// Whether one axis can be scaled (see FINDASX).
bool scalable(bool logarithmic, REAL len, REAL min, REAL step, INTEGER n, INTEGER nminor) {
  if (!finite(len) || !finite(len * static_cast<REAL>(n))) return false;
  if (logarithmic) return finite(len * static_cast<REAL>(nminor));
  if (step == 0 || !finite(step) || !finite(min)) return false;
  const REAL scl = len / step;
  return finite(scl) && finite(-min * scl);
}

}  // namespace

void LINNX(REAL XMIN, REAL XMAX, REAL& XSTART, REAL& XSTEP, INTEGER& N, INTEGER& NMINOR) {
  // Working copies in double: the layout then stays exact for narrow ranges
  // far from zero (zoomed map coordinates), whose divisions REAL would round.
  double A = XMIN, B = XMAX, D = 0;
  // Ends REAL cannot lay out are taken as a NaN range would be.
  if (!(std::fabs(XMIN) <= kLargestEnd && std::fabs(XMAX) <= kLargestEnd)) {
    A = 0;
    B = 1;
  }
  // 1. Scale the range up by tens until it is at least 100 wide (F = 10^-decades).
  int decades = 0;
  for (int it = 0; it < 50; ++it) {
    D = B - A;
    if (D == 0 || (D > 0 && D < kNarrowest)) {
      // An empty range becomes 20 wide around its value; where REAL cannot
      // show a change of 10 it is widened by about a millionth of the value.
      double w = 10;
      const REAL a = static_cast<REAL>(A), b = static_cast<REAL>(B);
      if (a - 10.0f == a || b + 10.0f == b) w = std::fabs(A) / 1048576.0;
      A -= w;
      B += w;
      D = 2 * w;
    } else if (D < 0 || std::isnan(D)) {
      A = 0;
      B = 1;
      D = 1;
    }
    if (D >= 100) break;
    A *= 10;
    B *= 10;
    ++decades;
  }

  // 2. A first step from the leading digit.
  const int E = truncInt(std::log10(D));
  const double p = std::pow(10.0, E);
  std::int64_t n = truncInt(D / p + 1.1);
  const double R = p * static_cast<double>(n);
  if (n < 4) n *= 2;
  if (n < 4) n *= 2;
  double step = R / static_cast<double>(n);

  // 3. Start below the range.
  double start = A < 0 ? -2 * R : 0;
  NMINOR = 5;

  // 4. Walk the start to the last division at or below A.
  bool endedFar = false;
  for (int guard = 0;; ++guard) {
    if (!(A < start + 1000 * step)) {
      endedFar = true;
      break;
    }
    if (guard >= kLoopGuard) break;
    if (A < start + step) {
      if (start <= A) break;
      if (start - A > kFarSteps * step) start -= jumpSteps(start - A, step, 2) * step;
      if (!moveStart(start, -step)) break;
    } else {
      if (!moveStart(start, step)) break;
    }
  }
  if (endedFar) start = (std::trunc(start / step) - 1) * step;

  // 5. Count the divisions up to B.
  n = 1;
  double T = start + step;
  while (T < B) {
    if (B - T > kFarSteps * step) {
      const double k = jumpSteps(B - T, step, 1);
      T += k * step;
      n += static_cast<std::int64_t>(k);
    }
    const double next = T + step;
    if (next == T) break;  // the step can no longer advance the count
    ++n;
    T = next;
  }

  // 6. Halve the step where the range leaves room.
  if (T - B < step / 2 || n > 4) {
    if (A - start >= step / 2 && n < 5) {
      step /= 2;
      start += step;
      n = 2 * n - 1;
      if (T - B >= step) --n;
    }
  } else {
    step /= 2;
    T -= step;
    n = 2 * n - 1;
    if (A - start >= step) {
      start += step;
      --n;
    }
  }

  // 7. Trim divisions that lie wholly outside the range.
  while (step < A - start) {
    if (A - start > kFarSteps * step) {
      const double k = jumpSteps(A - start, step, 2);
      start += k * step;
      n -= static_cast<std::int64_t>(k);
    }
    const double next = start + step;
    if (next == start) break;
    start = next;
    --n;
  }
  for (int guard = 0; n > 1 && step < start + static_cast<double>(n) * step - B; ++guard) {
    const double over = (start + static_cast<double>(n) * step - B) / step;
    if (over > kFarSteps) n -= static_cast<std::int64_t>(jumpSteps(over * step, step, 2));
    else --n;
    if (guard >= kLoopGuard) break;
  }
  n = std::max<std::int64_t>(n, 1);

  // 8. At most 5 divisions.
  while (n > 5) {
    n = (n + 1) / 2;
    step *= 2;
  }

  // 9. Scale back.
  const double F = std::pow(10.0, decades);
  XSTEP = static_cast<REAL>(step / F);
  XSTART = static_cast<REAL>(start / F);
  N = static_cast<INTEGER>(n);
}

void LOGNX(REAL XMIN, REAL XMAX, INTEGER& NLO, INTEGER& NHI) {
  REAL a = std::fabs(XMIN) + 1e-20f;
  REAL b = std::fabs(XMAX) + 1e-20f;
  if (!finite(a)) a = 1;
  if (!finite(b)) b = 1;
  NLO = lowExponent(std::log10(static_cast<double>(a)), a >= 1);
  NHI = highExponent(std::log10(static_cast<double>(b)), b < 1);
  if (NHI <= NLO) NHI = NLO + 1;
}

void LOG2NX(REAL XMIN, REAL XMAX, INTEGER& NLO, INTEGER& NHI) {
  REAL a = XMIN, b = XMAX;
  if (!(a > 0 && finite(a))) a = 1;
  if (!(b > 0 && finite(b))) b = 1;
  NLO = lowExponent(std::log10(static_cast<double>(a)) / 0.30103, a >= 1);
  NHI = highExponent(std::log10(static_cast<double>(b)) / 0.30103, b < 1);
}

void X_AXIS(REAL XMIN, REAL XMAX, GraphFrame& G) {
  if (!G.XLOG) {
    LINNX(XMIN, XMAX, G.XMIN, G.XSTEP, G.NX, G.NXMINOR);
    return;
  }
  INTEGER nlo = 0, nhi = 0;
  LOGNX(XMIN, XMAX, nlo, nhi);
  G.XSTEP = 0;
  G.NXMINOR = nlo;
  G.NX = nhi - nlo;
}

void Y_AYIS(REAL YMIN, REAL YMAX, GraphFrame& G) {
  if (!G.YLOG) {
    LINNX(YMIN, YMAX, G.YMIN, G.YSTEP, G.NY, G.NYMINOR);
    return;
  }
  INTEGER nlo = 0, nhi = 0;
  LOGNX(YMIN, YMAX, nlo, nhi);
  G.YSTEP = 0;
  G.NYMINOR = nlo;
  G.NY = nhi - nlo;
}

bool axisScalableX(const GraphFrame& G) { return scalable(G.XLOG, G.XLEN, G.XMIN, G.XSTEP, G.NX, G.NXMINOR); }

bool axisScalableY(const GraphFrame& G) { return scalable(G.YLOG, G.YLEN, G.YMIN, G.YSTEP, G.NY, G.NYMINOR); }

void FINDASX(GraphFrame& G) {
  if (!axisScalableX(G)) {
    G.XSCL = G.XINT = 0;
    G.XCLIPMIN = G.XCLIPMAX = 0;
    return;
  }
  if (G.XLOG) {
    G.XSCL = 1;
    G.XINT = -G.XLEN * static_cast<REAL>(G.NXMINOR);
  } else {
    G.XSCL = G.XLEN / G.XSTEP;
    G.XINT = -G.XMIN * G.XSCL;
  }
  const REAL total = G.XLEN * static_cast<REAL>(G.NX);
  if (G.XLEN < 0) {
    G.XCLIPMIN = total + 0.001f - 0.102f;
    G.XCLIPMAX = -0.051f;
  } else {
    G.XCLIPMIN = -0.001f;
    G.XCLIPMAX = total + 0.001f;
  }
}

void FINDASY(GraphFrame& G) {
  if (!axisScalableY(G)) {
    G.YSCL = G.YINT = 0;
    G.YCLIPMIN = G.YCLIPMAX = 0;
    return;
  }
  if (G.YLOG) {
    G.YSCL = 1;
    G.YINT = -G.YLEN * static_cast<REAL>(G.NYMINOR);
  } else {
    G.YSCL = G.YLEN / G.YSTEP;
    G.YINT = -G.YMIN * G.YSCL;
  }
  const REAL total = G.YLEN * static_cast<REAL>(G.NY);
  if (G.YLEN < 0) {
    G.YCLIPMIN = total + 0.001f;
    G.YCLIPMAX = -0.001f;
  } else {
    G.YCLIPMIN = -0.001f;
    G.YCLIPMAX = total + 0.001f;
  }
}

void FINDAS(GraphFrame& G) {
  FINDASX(G);
  FINDASY(G);
}

void COPYXAXIS(GraphFrame& GDEST, const GraphFrame& GSRC) {
  GDEST.XLOG = GSRC.XLOG;
  GDEST.XORG = GSRC.XORG;
  GDEST.XLEN = GSRC.XLEN;
  GDEST.XSTEP = GSRC.XSTEP;
  GDEST.NX = GSRC.NX;
  GDEST.NXMINOR = GSRC.NXMINOR;
  GDEST.XMIN = GSRC.XMIN;
  GDEST.XINT = GSRC.XINT;
  GDEST.XSCL = GSRC.XSCL;
}

void COPYYAXIS(GraphFrame& GDEST, const GraphFrame& GSRC) {
  GDEST.YLOG = GSRC.YLOG;
  GDEST.YORG = GSRC.YORG;
  GDEST.YLEN = GSRC.YLEN;
  GDEST.YSTEP = GSRC.YSTEP;
  GDEST.NY = GSRC.NY;
  GDEST.RESV26 = GSRC.RESV26;
  GDEST.RESV27 = GSRC.RESV27;
  GDEST.NYMINOR = GSRC.NYMINOR;
  GDEST.YMIN = GSRC.YMIN;
  GDEST.YINT = GSRC.YINT;
  GDEST.YSCL = GSRC.YSCL;
}

void COPYXAXISY(GraphFrame& GDEST, const GraphFrame& GSRC) {
  GDEST.XLOG = GSRC.YLOG;
  GDEST.XORG = GSRC.YORG;
  GDEST.XLEN = GSRC.YLEN;
  GDEST.XSTEP = GSRC.YSTEP;
  GDEST.NX = GSRC.NY;
  GDEST.NXMINOR = GSRC.NYMINOR;
  GDEST.XMIN = GSRC.YMIN;
  GDEST.XINT = GSRC.YINT;
  GDEST.XSCL = GSRC.YSCL;
}

void COPYYAXISX(GraphFrame& GDEST, const GraphFrame& GSRC) {
  GDEST.YLOG = GSRC.XLOG;
  GDEST.YORG = GSRC.XORG;
  GDEST.YLEN = GSRC.XLEN;
  GDEST.YSTEP = GSRC.XSTEP;
  GDEST.NY = GSRC.NX;
  GDEST.NYMINOR = GSRC.NXMINOR;
  GDEST.YMIN = GSRC.XMIN;
  GDEST.YINT = GSRC.XINT;
  GDEST.YSCL = GSRC.XSCL;
}

}  // namespace korveld
