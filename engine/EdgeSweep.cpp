// The sweep evaluates the formulas of EdgeKernelTerm with each vertex's
// distance, logarithm and strike roots shared between its two edges and with
// the stations in the innermost loop (vectorised; the processor's widest
// vector unit is chosen at run time). For infinite strike the logarithm and
// the angle of an edge come, wherever the station is not close to the edge,
// from a short series instead (see the infinite-strike section). Stations
// within 1e-4 km of an edge's line, where the kernel moves the station off
// the line, are computed by EdgeKernelTerm itself.
//
// The station loops below are written so that the compiler vectorises them:
// no branches, only selects. On processors with AVX2 (and wider) the
// logarithm and the arctangent come from the C library's vector functions
// (declared below as having vector variants, so that the vectorised loops
// call them four or eight stations at a time); on others they, and
// everywhere the reciprocal square root, are computed here in full double
// precision by polynomial, rational and Newton approximations (a few units
// in the last place), since a library call would keep the loops scalar.
//
// A station's value must not depend on how the stations are split among
// threads: a vector function may round differently from its scalar
// counterpart, so every pass of stations is padded to whole vectors and no
// station ever takes the scalar remainder loop (nor a second, branching copy
// of a loop that the compiler leaves scalar).
//
// Floating-point exception flags and errno are not read anywhere, so the
// compiler may evaluate both arms of a select (vector blends on processors
// without masked vector operations) and call the vector functions. This
// changes no value: every operation still rounds as IEEE arithmetic
// prescribes.
#pragma GCC optimize("no-trapping-math", "no-math-errno")

#include "engine/EdgeSweep.h"

#include "engine/EdgeKernel.h"

#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// The vector variants of these in the C library's vector math library
// (_ZGVdN4vv_atan2, _ZGVdN4v_log, _ZGVeN8vv_atan2, ...).
extern "C" {
__attribute__((simd("notinbranch"), const)) double atan2(double, double) noexcept;
__attribute__((simd("notinbranch"), const)) double log(double) noexcept;
}

namespace korveld {

namespace {

constexpr int BLOCK = 128;  // stations per pass: the scratch of a pass stays in the first-level cache
constexpr int LANES = 8;    // a pass is a whole number of the widest vectors (AVX-512: 8 doubles)

constexpr double PI = 3.14159265358979323846;
constexpr double PI_2 = 1.57079632679489661923;
constexpr double PI_4 = 0.78539816339744830962;
constexpr double SQRT2 = 1.41421356237309504880;
constexpr double LN2_HI = 6.93147180369123816490e-01;  // trailing bits zero: e * LN2_HI is exact
constexpr double LN2_LO = 1.90821492927058770002e-10;
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double QNAN = std::numeric_limits<double>::quiet_NaN();
constexpr double H0SQ = KERNEL_H0 * KERNEL_H0;

template <bool FMA>
[[gnu::always_inline]] inline double mad(double a, double b, double c) {
  if constexpr (FMA) {
    return __builtin_fma(a, b, c);
  } else {
    return a * b + c;
  }
}

// x = 2^E * M with M in [1, 2), for a positive finite x (subnormals included).
[[gnu::always_inline]] inline void decompose(double x, double& m, double& e) {
  const bool tiny = x < DBL_MIN;
  const double xs = x * (tiny ? 0x1p54 : 1.0);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(xs);
  m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  e = std::bit_cast<double>((bits >> 52) | 0x4330000000000000ull) - ((4503599627370496.0 + 1023.0) + (tiny ? 54.0 : 0.0));
}

// E log 2 + log((1 + S)/(1 - S)) for |S| <= 0.1716: the series of
// 2 atanh(S) to S^23 (truncation below 2e-20 relative).
template <bool FMA>
[[gnu::always_inline]] inline double logSeries(double e, double s) {
  const double z = s * s;
  double p = 1.0 / 23.0;
  p = mad<FMA>(p, z, 1.0 / 21.0);
  p = mad<FMA>(p, z, 1.0 / 19.0);
  p = mad<FMA>(p, z, 1.0 / 17.0);
  p = mad<FMA>(p, z, 1.0 / 15.0);
  p = mad<FMA>(p, z, 1.0 / 13.0);
  p = mad<FMA>(p, z, 1.0 / 11.0);
  p = mad<FMA>(p, z, 1.0 / 9.0);
  p = mad<FMA>(p, z, 1.0 / 7.0);
  p = mad<FMA>(p, z, 1.0 / 5.0);
  p = mad<FMA>(p, z, 1.0 / 3.0);
  const double twoS = s + s;
  return mad<FMA>(e, LN2_HI, mad<FMA>(twoS * z, p, mad<FMA>(e, LN2_LO, twoS)));
}

// Natural logarithm: x = 2^e m, m moved into [sqrt(1/2), sqrt(2)), and
// log m = 2 atanh((m - 1)/(m + 1)). Zero, infinity, NaN and negative
// arguments give what std::log gives.
template <bool FMA>
[[gnu::always_inline]] inline double vlog(double x) {
  if constexpr (FMA) return ::log(x);
  double m, e;
  decompose(x, m, e);
  const bool big = m > SQRT2;
  m *= big ? 0.5 : 1.0;
  e += big ? 1.0 : 0.0;
  const double r = logSeries<FMA>(e, (m - 1.0) / (m + 1.0));
  const bool finitePositive = x > 0.0 && x <= DBL_MAX;
  return finitePositive ? r : (x == 0.0 ? -INF : (x > 0.0 ? INF : QNAN));
}

// log(A/B) with one division: the exponents apart, the mantissas' ratio
// moved into [sqrt(1/2), sqrt(2)] and log(ma/mb) = 2 atanh((ma - mb)/(ma + mb)).
// As log(A/B) for every sign, zero, infinity and NaN.
template <bool FMA>
[[gnu::always_inline]] inline double vlogRatio(double a, double b) {
  if constexpr (FMA) return ::log(a / b);
  double ma, ea, mb, eb;
  decompose(std::fabs(a), ma, ea);
  decompose(std::fabs(b), mb, eb);
  const bool big = ma > SQRT2 * mb;
  const bool small = ma * SQRT2 < mb;
  mb *= big ? 2.0 : 1.0;
  ma *= small ? 2.0 : 1.0;
  const double e = (ea - eb) + (big ? 1.0 : (small ? -1.0 : 0.0));
  const double r = logSeries<FMA>(e, (ma - mb) / (ma + mb));
  const double q = a / b;  // only its class matters: zero, infinite, negative, NaN
  const bool regular = std::fabs(a) >= DBL_MIN && std::fabs(a) <= DBL_MAX && std::fabs(b) >= DBL_MIN &&
                       std::fabs(b) <= DBL_MAX && q > 0.0;
  return regular ? r : (q == 0.0 ? -INF : (q > 0.0 ? (q > DBL_MAX ? INF : r) : QNAN));
}

// 1/sqrt(a) for a positive normal a: a first guess from the exponent bits
// (within 3.5 per cent) and four Newton steps, each squaring the relative
// error (3.5e-2, 1.8e-3, 4.6e-6, 3.2e-11, below rounding).
template <bool FMA>
[[gnu::always_inline]] inline double vrsqrt(double a) {
  const double ha = 0.5 * a;
  double y = std::bit_cast<double>(0x5FE6EB50C7B537A9ull - (std::bit_cast<std::uint64_t>(a) >> 1));
  y = y * mad<FMA>(-ha * y, y, 1.5);
  y = y * mad<FMA>(-ha * y, y, 1.5);
  y = y * mad<FMA>(-ha * y, y, 1.5);
  y = y * mad<FMA>(-ha * y, y, 1.5);
  return y;
}

// atan2(y, x) in (-pi, pi]. The ratio t = n/d of the smaller to the larger
// magnitude lies in [0, 1]; above 0.66 it is reduced by pi/4 to [-0.205, 0].
// atan t = t + t z P(z)/Q(z), z = t^2, a rational approximation good to about
// one unit in the last place on |t| <= 0.66, is evaluated homogeneously in
// n^2 and d^2 (after scaling both by a power of two that brings d to [1, 2))
// so that one division remains.
template <bool FMA>
[[gnu::always_inline]] inline double vatan2(double y, double x) {
  if constexpr (FMA) return ::atan2(y, x);
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool swap = ay > ax;
  const double lo = swap ? ax : ay;
  const double hi = swap ? ay : ax;
  const bool reduce = lo > 0.66 * hi;
  double num = reduce ? lo - hi : lo;
  double den = reduce ? lo + hi : hi;
  den = den == 0.0 ? 1.0 : den;
  const double scale = std::bit_cast<double>(0x7FE0000000000000ull - (std::bit_cast<std::uint64_t>(den) & 0x7FF0000000000000ull));
  num *= scale;
  den *= scale;
  const double a = num * num;
  const double b = den * den;
  const double b2 = b * b;
  const double b3 = b2 * b;
  const double b4 = b2 * b2;
  const double b5 = b4 * b;
  double p = -8.750608600031904122785e-1 * a;
  p = mad<FMA>(-1.615753718733365076637e1, b, p) * a;
  p = mad<FMA>(-7.500855792314704667340e1, b2, p) * a;
  p = mad<FMA>(-1.228866684490136173410e2, b3, p) * a;
  p = mad<FMA>(-6.485021904942025371773e1, b4, p);
  double q = mad<FMA>(2.485846490142306297962e1, b, a) * a;
  q = mad<FMA>(1.650270098316988542046e2, b2, q) * a;
  q = mad<FMA>(4.328810604912902668951e2, b3, q) * a;
  q = mad<FMA>(4.853903996359136964868e2, b4, q) * a;
  q = mad<FMA>(1.945506571482613964425e2, b5, q);
  // The quadrant corrections add constants chosen by the selects (no
  // arithmetic inside a select, so that the loops vectorise without masks).
  double r = num * mad<FMA>(a, p, q) / (den * q);
  r += reduce ? PI_4 : 0.0;
  r = (swap ? -r : r) + (swap ? PI_2 : 0.0);
  r = (x < 0.0 ? -r : r) + (x < 0.0 ? PI : 0.0);
  r = y < 0.0 ? -r : r;
  // A NaN argument gives NaN, as std::atan2 does.
  return (x == x && y == y) ? r : QNAN;
}

// Per-vertex values at each station of a pass.
struct VertexRow {
  alignas(64) double x[BLOCK];   // x relative to the station, km
  alignas(64) double z[BLOCK];   // depth below the station, km
  alignas(64) double g[BLOCK];   // the vertex's share of log B (finite strike)
  alignas(64) double u[BLOCK];   // U = sqrt(Y1^2 + R^2)
  alignas(64) double v[BLOCK];   // V = sqrt(Y2^2 + R^2)
  alignas(64) double iu[BLOCK];  // 1/U
  alignas(64) double iv[BLOCK];  // 1/V
};

struct Pass {
  const double* __restrict sx;
  const double* __restrict se;
  const double* __restrict y1;
  const double* __restrict y2;
  int n;
  double sxmin, sxmax;  // extent of the pass's stations
};

// An edge whose two vertices no station of the pass pulls in has the same
// length and direction at every station: worked out once.
struct EdgeConst {
  double dx = 0, dz = 0, E = 0, iE = 0, iL = 0, c = 0, s = 0;
  bool degenerate = false;
};

EdgeConst edgeConst(double vx1, double vz1, double vx2, double vz2, const SweepSetup& su) {
  EdgeConst k;
  k.dx = (vx1 - vx2) * su.FX;
  k.dz = (vz2 - vz1) * su.FZ;  // depths: z = (station - vertex) * FZ
  k.E = k.dx * k.dx + k.dz * k.dz;
  k.degenerate = k.E <= KERNEL_DEGENERATE;
  k.iE = 1.0 / k.E;
  k.iL = 1.0 / std::sqrt(k.E + KERNEL_EPS);
  k.c = k.dx * k.iL;
  k.s = k.dz * k.iL;
  return k;
}

bool unclamped(double vx, const Pass& ps, const SweepSetup& su) {
  return vx - ps.sxmin <= su.XLIM && vx - ps.sxmax >= -su.XLIM;
}

// Position of vertex (VX, VZ) relative to station j.
[[gnu::always_inline]] inline void place(double vx, double vz, double sx, double se, const SweepSetup& su,
                                         double& x, double& z) {
  double d = vx - sx;
  d = d > su.XLIM ? su.XLIM : d;
  d = d < -su.XLIM ? -su.XLIM : d;
  x = d * su.FX;
  z = (se - vz) * su.FZ + su.ZOFF;
}

// --- infinite strike -------------------------------------------------------

// With w = x + iz for each end of an edge (relative to the station), the
// complex logarithm log(w2/w1) holds both transcendental terms of the 2-D
// kernel: its real part is log(R2/R1), its imaginary part the angle the edge
// subtends. It equals 2 atanh(s) with s = (w2 - w1)/(w2 + w1), whose modulus
// is the edge's half length over the distance of its midpoint; for a station
// that is not close to the edge, |s| is small and a few terms of
// 2 atanh(s) = 2s (1 + s^2/3 + s^4/5 + ...) replace the logarithm, the
// arctangent and a division.
//
// Each station takes as many terms as its own |s| needs for a truncation
// below 1e-17 of the sum (so that its value does not depend on its
// neighbours); a group of stations runs as many Horner steps as its largest
// need, the higher coefficients being zero for the stations that need fewer
// (which leaves their sums bit for bit as if evaluated alone). Where |s|
// exceeds 0.35 the series would be long and the logarithm and the arctangent
// are taken instead.
constexpr int SERIES_TERMS = 18;                 // enough for |s| up to 0.35
constexpr double SERIES_LIMIT = 0.35 * 0.35;     // |s|^2 above which log and atan2 are taken
constexpr double SERIES_TRUNCATION = 1.0e-17;    // relative truncation of the series

// Bound on the relative truncation of 2 atanh(s) after N terms, Q = |s|^2:
// the tail sum over k >= N of Q^k/(2k + 1) is below Q^N/((2N + 1)(1 - Q)).
constexpr double seriesTail(double q, int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= q;
  return p / ((2.0 * n + 1.0) * (1.0 - q));
}

struct SeriesTable {
  double c[SERIES_TERMS];  // 1/(2k + 1)
  double q[SERIES_TERMS];  // term k is needed where |s|^2 > q[k] (q[0] < 0: always)
};

constexpr SeriesTable makeSeriesTable() {
  SeriesTable t{};
  for (int k = 0; k < SERIES_TERMS; ++k) {
    t.c[k] = 1.0 / (2.0 * k + 1.0);
    if (k == 0) {
      t.q[k] = -1.0;
      continue;
    }
    // The largest |s|^2 at which k terms suffice, by bisection (the tail bound grows with Q).
    double lo = 0.0, hi = 0.9;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (seriesTail(mid, k) < SERIES_TRUNCATION) lo = mid;
      else hi = mid;
    }
    t.q[k] = lo;
  }
  return t;
}

constexpr SeriesTable SERIES = makeSeriesTable();
static_assert(seriesTail(SERIES_LIMIT, SERIES_TERMS) < SERIES_TRUNCATION, "too few terms for the limit");
static_assert(SERIES.q[SERIES_TERMS - 1] < SERIES_LIMIT, "more terms than the limit needs");

// The terms needed at |s|^2 = Q, looked up by the exponent and the first
// three bits of the mantissa of Q: the count at the low end of that eighth of
// an octave, and one more where Q passes the next bound (the count grows by
// at most one over an eighth of an octave below SERIES_LIMIT).
constexpr int START_BITS = 3;

struct SeriesStart {
  unsigned char n[1024 << START_BITS];
  double q[SERIES_TERMS + 1];  // SERIES.q and a bound no Q passes
};

constexpr SeriesStart makeSeriesStart() {
  SeriesStart t{};
  for (int k = 0; k < SERIES_TERMS; ++k) t.q[k] = SERIES.q[k];
  t.q[SERIES_TERMS] = 2.0;
  for (int i = 0; i < (1024 << START_BITS); ++i) {
    const std::uint64_t bits = static_cast<std::uint64_t>(i) << (52 - START_BITS);
    const double low = std::bit_cast<double>(bits);
    const double high = std::bit_cast<double>(bits + (std::uint64_t{1} << (52 - START_BITS)));
    int n = 1;
    while (n < SERIES_TERMS && low > SERIES.q[n]) ++n;
    int m = n;
    while (m < SERIES_TERMS && high > SERIES.q[m]) ++m;
    // More than one step within the interval only above the limit, where no Q reaches.
    if (m > n + 1 && low < SERIES_LIMIT) throw "series start table too coarse";
    t.n[i] = static_cast<unsigned char>(n);
  }
  return t;
}

constexpr SeriesStart SERIES_START = makeSeriesStart();

// The terms needed at |s|^2 = Q for Q = 0 or 2^-1022 <= Q <= SERIES_LIMIT,
// given by its bits.
inline int seriesSteps(std::int64_t bits) {
  const int n = SERIES_START.n[bits >> (52 - START_BITS)];
  return n + (std::bit_cast<double>(bits) > SERIES_START.q[n] ? 1 : 0);
}

// Vertices this far out (the closing vertices of layers, at +-1e15) make
// edges along which the series has nothing to gain and log and atan2 are kept.
constexpr double FAR_VERTEX = 1.0e14;

bool farVertex(double vx, double vz) { return std::fabs(vx) >= FAR_VERTEX || std::fabs(vz) >= FAR_VERTEX; }

// Position of vertex (VX, VZ) at station j (2-D).
[[gnu::always_inline]] inline void vertex2D(const Pass& ps, const SweepSetup& su, double vx, double vz, int j,
                                            double& x, double& z) {
  place(vx, vz, ps.sx[j], ps.se[j], su, x, z);
}

template <bool FMA>
[[gnu::always_inline]] inline void fill2D(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                          VertexRow& b) {
  double* __restrict xa = b.x;
  double* __restrict za = b.z;
#pragma GCC ivdep
  for (int j = 0; j < ps.n; ++j) {
    double x, z;
    vertex2D(ps, su, vx, vz, j, x, z);
    xa[j] = x;
    za[j] = z;
  }
}

// Scratch of the series at the stations of a pass.
struct SeriesRows {
  void (*run)(SeriesRows&, int, int, int);  // the series for this instruction set (logSeries)
  alignas(64) double sr[BLOCK], si[BLOCK];  // s
  alignas(64) double q[BLOCK];              // |s|^2; negative where log and atan2 are taken
  alignas(64) double lr[BLOCK], li[BLOCK];  // log(w2/w1)
  int steps[BLOCK / LANES];                 // Horner steps of each group of LANES stations
};

using SeriesFn = void (*)(SeriesRows&, int, int, int);

// log(w2/w1) = 2 s (1 + z/3 + z^2/5 + ...), z = s^2, at stations [JA, JB):
// N Horner steps, the terms a station does not need (by its own |s|^2) with
// coefficient zero. Only exact arithmetic: the values do not depend on how
// the compiler splits the loop into vectors.
template <bool FMA, int N>
[[gnu::always_inline]] inline void logSeriesSteps(SeriesRows& r, int ja, int jb) {
  const double* __restrict sr = r.sr;
  const double* __restrict si = r.si;
  const double* __restrict q = r.q;
  double* __restrict lr = r.lr;
  double* __restrict li = r.li;
#pragma GCC ivdep
  for (int j = ja; j < jb; ++j) {
    const double a = sr[j], b = si[j], qj = q[j];
    const double zr = mad<FMA>(a, a, -(b * b));
    const double zi = 2.0 * (a * b);
    double pr = qj > SERIES.q[N - 1] ? SERIES.c[N - 1] : 0.0;
    double pi = 0.0;
#pragma GCC unroll 32
    for (int k = N - 2; k >= 0; --k) {
      const double c = qj > SERIES.q[k] ? SERIES.c[k] : 0.0;
      const double re = mad<FMA>(pr, zr, mad<FMA>(-pi, zi, c));
      const double im = mad<FMA>(pr, zi, pi * zr);
      pr = re;
      pi = im;
    }
    lr[j] = 2.0 * mad<FMA>(a, pr, -(b * pi));
    li[j] = 2.0 * mad<FMA>(a, pi, b * pr);
  }
}

template <bool FMA, int N = 1>
[[gnu::always_inline]] inline void logSeries(SeriesRows& r, int ja, int jb, int n) {
  if (n == N) {
    logSeriesSteps<FMA, N>(r, ja, jb);
  } else if constexpr (N < SERIES_TERMS) {
    logSeries<FMA, N + 1>(r, ja, jb, n);
  }
}

// The series for each instruction set, called through Pass::series (one
// copy of its loops each, instead of one in every edge loop).
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma,prefer-vector-width=512")]] void logSeriesAvx512(
    SeriesRows& r, int ja, int jb, int n) {
  logSeries<true>(r, ja, jb, n);
}

[[gnu::target("avx2,fma")]] void logSeriesAvx2(SeriesRows& r, int ja, int jb, int n) {
  logSeries<true>(r, ja, jb, n);
}

void logSeriesBaseline(SeriesRows& r, int ja, int jb, int n) { logSeries<false>(r, ja, jb, n); }

// The edges from row A to vertex (VX, VZ), whose positions are computed into
// row B (CUR), or to the vertex already in row B; CONST: with the edge's
// constants K. SERIES false: log and atan2 at every station. The stations
// whose edge term is left out for the exact kernel (line distance under the
// floor) are marked 1 in FIX.
template <bool FMA, bool MAG, bool CUR, bool CONST>
[[gnu::always_inline]] inline void edges2D(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                          const EdgeConst& k, const VertexRow& a, VertexRow& b,
                                          double* __restrict acc, double* __restrict fix, bool series,
                                          SeriesRows& sw) {
  const double* __restrict x1a = a.x;
  const double* __restrict z1a = a.z;
  double* __restrict x2a = b.x;
  double* __restrict z2a = b.z;
  double* __restrict sr = sw.sr;
  double* __restrict si = sw.si;
  double* __restrict q = sw.q;
  double* __restrict pr = sw.lr;
  double* __restrict pi = sw.li;
  const int n = ps.n;
  const double limit = series ? SERIES_LIMIT : -1.0;
  const double* __restrict sxa = ps.sx;
  const double* __restrict sea = ps.se;
  const double xlim = su.XLIM, fx = su.FX, fz = su.FZ, zoff = su.ZOFF;
  // s = (w2 - w1)/(w2 + w1) and |s|^2.
  int nlog = 0;
#pragma GCC ivdep
  for (int j = 0; j < n; ++j) {
    double x2, z2;
    if constexpr (CUR) {
      double d = vx - sxa[j];
      d = d > xlim ? xlim : d;
      d = d < -xlim ? -xlim : d;
      x2 = d * fx;
      z2 = (sea[j] - vz) * fz + zoff;
      x2a[j] = x2;
      z2a[j] = z2;
    } else {
      x2 = x2a[j];
      z2 = z2a[j];
    }
    const double x1 = x1a[j], z1 = z1a[j];
    double ar, ai;
    if constexpr (CONST) {
      ar = -k.dx;
      ai = -k.dz;
    } else {
      ar = x2 - x1;
      ai = z2 - z1;
    }
    const double br = x1 + x2, bi = z1 + z2;
    const double ib = 1.0 / mad<FMA>(br, br, bi * bi);
    const double re = mad<FMA>(ar, br, ai * bi) * ib;
    const double im = mad<FMA>(ai, br, -(ar * bi)) * ib;
    const double qq = mad<FMA>(re, re, im * im);
    sr[j] = re;
    si[j] = im;
    q[j] = qq <= limit ? qq : -2.0;  // -2 for a NaN
  }
  for (int j = 0; j < n; ++j) nlog += q[j] < 0.0 ? 1 : 0;
  // The series, over runs of groups that need the same number of steps.
  if (nlog < n) {
    const int groups = n / LANES;
    for (int g = 0; g < groups; ++g) {
      // The largest |s|^2 of the group: for doubles not below 0 the order of
      // their bits (the groups' log and atan2 stations, at -2, fall below 0).
      std::int64_t qmax = 0;
      for (int j = g * LANES; j < (g + 1) * LANES; ++j) {
        const std::int64_t b = std::bit_cast<std::int64_t>(q[j]);
        qmax = b > qmax ? b : qmax;
      }
      sw.steps[g] = seriesSteps(qmax);
    }
    for (int g = 0; g < groups;) {
      int ge = g + 1;
      while (ge < groups && sw.steps[ge] == sw.steps[g]) ++ge;
      sw.run(sw, g * LANES, ge * LANES, sw.steps[g]);
      g = ge;
    }
  }
  // log and atan2 where the series is not taken (in whole vectors over the
  // pass, as everywhere the library's vector functions are called).
  if (nlog > 0) {
    // Every station below this |s|^2 takes them (no branch in the loop, which
    // must be vectorised for every station to get the same functions).
    const double below = nlog == n ? INF : 0.0;
#pragma GCC ivdep
    for (int j = 0; j < n; ++j) {
      const double x1 = x1a[j], z1 = z1a[j], x2 = x2a[j], z2 = z2a[j];
      const double lg = 0.5 * vlogRatio<FMA>(x2 * x2 + z2 * z2, x1 * x1 + z1 * z1);  // log(R2/R1)
      const double at = vatan2<FMA>(x1 * z2 - z1 * x2, x1 * x2 + z1 * z2);
      const bool take = q[j] < below;
      pr[j] = take ? lg : pr[j];
      pi[j] = take ? at : pi[j];
    }
  }
  const double mx = su.M[0], my = su.M[1], mz = su.M[2];
  const double w1 = su.W[0], w3 = su.W[2];
  const double myw2 = my * su.W[1];
#pragma GCC ivdep
  for (int j = 0; j < n; ++j) {
    const double x1 = x1a[j], z1 = z1a[j], x2 = x2a[j], z2 = z2a[j];
    double dx, dz, E, iE;
    if constexpr (CONST) {
      dx = k.dx;
      dz = k.dz;
      E = k.E;
      iE = k.iE;
    } else {
      dx = x1 - x2;
      dz = z1 - z2;
      E = dx * dx + dz * dz;
      iE = 1.0 / E;
    }
    const double cr = x1 * z2 - z1 * x2;  // = H * L
    const double theta = pi[j];
    double term;
    if constexpr (MAG) {
      const double lambda = pr[j];  // -log(R1/R2)
      const double W = (dx * mx + dz * mz) * lambda + (dz * mx - dx * mz) * theta;
      term = (dz * w1 - dx * w3) * iE * W - myw2 * theta;
    } else {
      const double lambda = -pr[j];  // log(R1/R2)
      term = -cr * iE * (dz * lambda + dx * theta);
    }
    const bool degenerate = E <= KERNEL_DEGENERATE;
    const bool floored = cr * cr < H0SQ * (E + KERNEL_EPS);
    acc[j] += (degenerate || floored) ? 0.0 : term;
    const bool f = floored && !degenerate;
    fix[j] = f ? 1.0 : 0.0;
  }
}

// --- finite strike -----------------------------------------------------------

// The values of vertex (VX, VZ) at station j (2.5-D): position, U, V, their
// reciprocals and the vertex's share of log B. B, the kernel's logarithm
// argument, is (R1/R2) (U2 + Y1)/(U1 + Y1) for one half and
// (R1/R2)^2 (U2 + Y1)/(U1 + Y1) (V2 + Y2)/(V1 + Y2) for both, so log B is
// the difference of log(R/(U + Y1)), resp. log(R^2/((U + Y1)(V + Y2))), at
// the edge's two ends.
template <bool FMA, bool TWO>
[[gnu::always_inline]] inline void vertex25D(const Pass& ps, const SweepSetup& su, double vx, double vz, int j,
                                             double& x, double& z, double& g, double& U, double& iU, double& V,
                                             double& iV) {
  const double Y1 = ps.y1[j];
  place(vx, vz, ps.sx[j], ps.se[j], su, x, z);
  const double rr = x * x + z * z + KERNEL_EPS;  // R^2
  const double uu = Y1 * Y1 + rr + KERNEL_EPS;
  iU = vrsqrt<FMA>(uu);
  U = uu * iU;
  const double u1 = U + Y1;
  if constexpr (TWO) {
    const double Y2 = ps.y2[j];
    const double vv = rr + Y2 * Y2 + KERNEL_EPS;
    iV = vrsqrt<FMA>(vv);
    V = vv * iV;
    g = vlogRatio<FMA>(rr, u1 * (V + Y2));
  } else {
    V = 0.0;
    iV = 0.0;
    g = 0.5 * vlogRatio<FMA>(rr, u1 * u1);
  }
}

template <bool FMA, bool TWO>
[[gnu::always_inline]] inline void fill25D(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                           VertexRow& b) {
  double* __restrict xa = b.x;
  double* __restrict za = b.z;
  double* __restrict ga = b.g;
  double* __restrict ua = b.u;
  double* __restrict iua = b.iu;
  double* __restrict va = b.v;
  double* __restrict iva = b.iv;
#pragma GCC ivdep
  for (int j = 0; j < ps.n; ++j) {
    double x, z, g, U, iU, V, iV;
    vertex25D<FMA, TWO>(ps, su, vx, vz, j, x, z, g, U, iU, V, iV);
    xa[j] = x;
    za[j] = z;
    ga[j] = g;
    ua[j] = U;
    iua[j] = iU;
    va[j] = V;
    iva[j] = iV;
  }
}

// As edges2D, for finite strike: TWO false when every station of the pass
// has Y1 = Y2 (the kernel's single-sided half), true for both halves. The
// angle term atan D1 - atan D2 (+ atan E1 - atan E2) is taken pairwise as
// atan2 of (D1 - D2, 1 + D1 D2) multiplied through by H^2.
template <bool FMA, bool MAG, bool TWO, bool CUR, bool CONST>
[[gnu::always_inline]] inline void edges25D(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                           const EdgeConst& k, const VertexRow& a, VertexRow& b,
                                           double* __restrict acc, double* __restrict fix) {
  const double* __restrict x1a = a.x;
  const double* __restrict z1a = a.z;
  const double* __restrict g1a = a.g;
  const double* __restrict u1a = a.u;
  const double* __restrict v1a = a.v;
  const double* __restrict iu1a = a.iu;
  const double* __restrict iv1a = a.iv;
  double* __restrict x2a = b.x;
  double* __restrict z2a = b.z;
  double* __restrict g2a = b.g;
  double* __restrict u2a = b.u;
  double* __restrict v2a = b.v;
  double* __restrict iu2a = b.iu;
  double* __restrict iv2a = b.iv;
  const double mx = su.M[0], my = su.M[1], mz = su.M[2];
  const double w1 = su.W[0], w2 = su.W[1], w3 = su.W[2];
#pragma GCC ivdep
  for (int j = 0; j < ps.n; ++j) {
    const double Y1 = ps.y1[j];
    const double Y2 = TWO ? ps.y2[j] : 0.0;
    double x2, z2, g2, U2, V2 = 0.0, iU2, iV2 = 0.0;
    if constexpr (CUR) {
      vertex25D<FMA, TWO>(ps, su, vx, vz, j, x2, z2, g2, U2, iU2, V2, iV2);
      x2a[j] = x2;
      z2a[j] = z2;
      g2a[j] = g2;
      u2a[j] = U2;
      iu2a[j] = iU2;
      if constexpr (TWO) {
        v2a[j] = V2;
        iv2a[j] = iV2;
      }
    } else {
      x2 = x2a[j];
      z2 = z2a[j];
      g2 = g2a[j];
      U2 = u2a[j];
      iU2 = iu2a[j];
      if constexpr (TWO) {
        V2 = v2a[j];
        iV2 = iv2a[j];
      }
    }
    const double x1 = x1a[j], z1 = z1a[j], g1 = g1a[j];
    const double U1 = u1a[j], iU1 = iu1a[j];
    double dx, dz, E, iE, c, s;
    if constexpr (CONST) {
      dx = k.dx;
      dz = k.dz;
      E = k.E;
      iE = k.iE;
      c = k.c;
      s = k.s;
    } else {
      dx = x1 - x2;
      dz = z1 - z2;
      E = dx * dx + dz * dz;
      const double iL = vrsqrt<FMA>(E + KERNEL_EPS);
      iE = iL * iL;
      c = dx * iL;
      s = dz * iL;
    }
    const double P1 = x1 * c + z1 * s;
    const double P2 = x2 * c + z2 * s;
    const double H = z2 * c - x2 * s;
    const double HH = H * H;
    const double a1 = P1 * iU1, a2 = P2 * iU2;
    double theta = vatan2<FMA>(H * Y1 * (a1 - a2), mad<FMA>(Y1 * Y1 * a1, a2, HH));
    double V1 = 0.0;
    if constexpr (TWO) {
      V1 = v1a[j];
      const double b1 = P1 * iv1a[j], b2 = P2 * iV2;
      theta += vatan2<FMA>(H * Y2 * (b1 - b2), mad<FMA>(Y2 * Y2 * b1, b2, HH));
    }
    const double lambda = g1 - g2;  // log B
    double term;
    if constexpr (MAG) {
      double W0 = 0.0;
      if constexpr (TWO) {
        const double n1 = (U1 - P1) * (P2 + U2);
        const double num = ((V1 - P1) * (P2 + V2)) * ((U1 + P1) * (U2 - P2));
        const double den = ((V1 + P1) * (V2 - P2)) * n1;
        const double ln = vlogRatio<FMA>(num, den);
        W0 = 0.5 * (n1 == 0.0 ? 0.0 : ln);
      }
      const double W = -(dx * mx + dz * mz) * lambda + (dz * mx - dx * mz) * theta;
      const double f1 = dz * iE * W - s * my * W0;
      const double f2 = -(my * theta + (s * mx - c * mz) * W0);
      const double f3 = -dx * iE * W + c * my * W0;
      term = f1 * w1 + f2 * w2 + f3 * w3;
    } else {
      const double Q = (x2 * z1 - x1 * z2) * iE;
      const double cy1 = c * Y1;
      const double na = U1 + P1, da = U2 + P2;
      const double la = vlogRatio<FMA>(na, da);
      double K = cy1 * ((cy1 != 0.0 && na / da > 0.0) ? la : 0.0);
      if constexpr (TWO) {
        const double cy2 = c * Y2;
        const double nb = V1 + P1, db = V2 + P2;
        const double lb = vlogRatio<FMA>(nb, db);
        K += cy2 * ((cy2 != 0.0 && nb / db > 0.0) ? lb : 0.0);
      }
      term = K + Q * (dz * lambda + dx * theta);
    }
    const bool degenerate = E <= KERNEL_DEGENERATE;
    const bool floored = std::fabs(H) < KERNEL_H0;
    acc[j] += (degenerate || floored) ? 0.0 : term;
    const bool f = floored && !degenerate;
    fix[j] = f ? 1.0 : 0.0;
  }
}

enum class Mode { Infinite, Single, Two };

// The exact kernel for the stations whose term the vector loop left out.
void fixUp(const Pass& ps, const SweepSetup& su, const VertexRow& a, const VertexRow& b, const double* fix,
           double* acc, Mode mode) {
  const bool infinite = mode == Mode::Infinite;
  for (int j = 0; j < ps.n; ++j) {
    if (fix[j] == 0.0) continue;
    const double Y1 = infinite ? 0.0 : ps.y1[j];
    const double Y2 = infinite ? 0.0 : ps.y2[j];
    double f[3] = {0.0, 0.0, 0.0};
    double t = EdgeKernelTerm(a.x[j], a.z[j], b.x[j], b.z[j], Y1, Y2, su.MAGNETIC, su.M, su.P, f);
    if (su.MAGNETIC) t = f[0] * su.W[0] + f[1] * su.W[1] + f[2] * su.W[2];
    // In a two-sided pass a station with Y1 = Y2 gets both halves at once.
    if (mode == Mode::Two && Y1 == Y2) t *= 2.0;
    acc[j] += t;
  }
}

template <bool FMA, bool MAG, Mode MODE, bool CUR, bool CONST>
[[gnu::always_inline]] inline void edgeLoop(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                           const EdgeConst& k, const VertexRow& a, VertexRow& b, double* acc,
                                           double* fix, bool series, SeriesRows& sw) {
  if constexpr (MODE == Mode::Infinite) {
    edges2D<FMA, MAG, CUR, CONST>(ps, su, vx, vz, k, a, b, acc, fix, series, sw);
  } else {
    edges25D<FMA, MAG, MODE == Mode::Two, CUR, CONST>(ps, su, vx, vz, k, a, b, acc, fix);
  }
}

template <bool FMA, Mode MODE>
[[gnu::always_inline]] inline void fillRow(const Pass& ps, const SweepSetup& su, double vx, double vz,
                                           VertexRow& b) {
  if constexpr (MODE == Mode::Infinite) {
    fill2D<FMA>(ps, su, vx, vz, b);
  } else {
    fill25D<FMA, MODE == Mode::Two>(ps, su, vx, vz, b);
  }
}

// One edge, from row A to vertex (VX, VZ) (CUR: computed into row B) or to
// the vertex in row B.
template <bool FMA, bool MAG, Mode MODE, bool CUR>
[[gnu::always_inline]] inline void edgePass(const Pass& ps, const SweepSetup& su, double vx1, double vz1,
                                            double vx, double vz, const VertexRow& a, VertexRow& b, double* acc,
                                            double* fix, SeriesRows& sw) {
  const bool series = !farVertex(vx1, vz1) && !farVertex(vx, vz);
  if (unclamped(vx1, ps, su) && unclamped(vx, ps, su)) {
    const EdgeConst k = edgeConst(vx1, vz1, vx, vz, su);
    if (k.degenerate) {
      // A point edge adds nothing.
      if constexpr (CUR) fillRow<FMA, MODE>(ps, su, vx, vz, b);
      return;
    }
    edgeLoop<FMA, MAG, MODE, CUR, true>(ps, su, vx, vz, k, a, b, acc, fix, series, sw);
  } else {
    edgeLoop<FMA, MAG, MODE, CUR, false>(ps, su, vx, vz, EdgeConst{}, a, b, acc, fix, series, sw);
  }
  // Any station marked: the bits of the marks or-ed together (a count in
  // the edge loops, in order over doubles, would cost more than this loop).
  std::uint64_t marked = 0;
  for (int j = 0; j < ps.n; ++j) marked |= std::bit_cast<std::uint64_t>(fix[j]);
  if (marked != 0) fixUp(ps, su, a, b, fix, acc, MODE);
}

// The ring at one pass of stations; ACC receives the undoubled sums.
template <bool FMA, bool MAG, Mode MODE>
[[gnu::always_inline]] inline void ringPass(const SweepRing& ring, const Pass& ps, const SweepSetup& su,
                                            double* acc, SeriesFn series) {
  VertexRow rows[3];
  SeriesRows sw;
  sw.run = series;
  alignas(64) double fix[BLOCK];
  for (int j = 0; j < ps.n; ++j) acc[j] = 0.0;
  const int n = ring.N;
  // The last vertex starts the ring; its values are kept for the closing edge.
  VertexRow& last = rows[2];
  fillRow<FMA, MODE>(ps, su, ring.X[n - 1], ring.Z[n - 1], last);
  const VertexRow* prev = &last;
  double px = ring.X[n - 1], pz = ring.Z[n - 1];
  for (int k = 0; k < n - 1; ++k) {
    VertexRow& cur = rows[k & 1];
    edgePass<FMA, MAG, MODE, true>(ps, su, px, pz, ring.X[k], ring.Z[k], *prev, cur, acc, fix, sw);
    prev = &cur;
    px = ring.X[k];
    pz = ring.Z[k];
  }
  if (n > 1)
    edgePass<FMA, MAG, MODE, false>(ps, su, px, pz, ring.X[n - 1], ring.Z[n - 1], *prev, last, acc, fix, sw);
}

// The ring sums of one pass for infinite strike, in a function of their own
// for each instruction set.
using Ring2DFn = void (*)(const SweepRing&, const Pass&, const SweepSetup&, double*);

[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma,prefer-vector-width=512")]] void ring2DAvx512(
    const SweepRing& ring, const Pass& ps, const SweepSetup& su, double* acc) {
  if (su.MAGNETIC) ringPass<true, true, Mode::Infinite>(ring, ps, su, acc, logSeriesAvx512);
  else ringPass<true, false, Mode::Infinite>(ring, ps, su, acc, logSeriesAvx512);
}

[[gnu::target("avx2,fma")]] void ring2DAvx2(const SweepRing& ring, const Pass& ps, const SweepSetup& su,
                                             double* acc) {
  if (su.MAGNETIC) ringPass<true, true, Mode::Infinite>(ring, ps, su, acc, logSeriesAvx2);
  else ringPass<true, false, Mode::Infinite>(ring, ps, su, acc, logSeriesAvx2);
}

void ring2DBaseline(const SweepRing& ring, const Pass& ps, const SweepSetup& su, double* acc) {
  if (su.MAGNETIC) ringPass<false, true, Mode::Infinite>(ring, ps, su, acc, logSeriesBaseline);
  else ringPass<false, false, Mode::Infinite>(ring, ps, su, acc, logSeriesBaseline);
}

template <bool FMA, Ring2DFn RING2D>
[[gnu::always_inline]] inline void sweep(const SweepRing& ring, const SweepStations& st, int first, int count,
                                         const SweepSetup& su, double* out) {
  // The pass's stations, padded with copies of its last one to whole vectors.
  alignas(64) double sx[BLOCK], se[BLOCK], y1[BLOCK], y2[BLOCK], o[BLOCK];
  for (int j0 = 0; j0 < count; j0 += BLOCK) {
    const int n = count - j0 < BLOCK ? count - j0 : BLOCK;
    const int padded = (n + LANES - 1) / LANES * LANES;
    for (int j = 0; j < padded; ++j) {
      const int k = first + j0 + (j < n ? j : n - 1);
      sx[j] = st.X[k];
      se[j] = st.ELEV[k];
      y1[j] = st.Y1 ? st.Y1[k] : 0.0;
      y2[j] = st.Y2 ? st.Y2[k] : 0.0;
    }
    Pass ps{sx, se, st.Y1 ? y1 : nullptr, st.Y2 ? y2 : nullptr, padded, INF, -INF};
    for (int j = 0; j < ps.n; ++j) {
      ps.sxmin = ps.sx[j] < ps.sxmin ? ps.sx[j] : ps.sxmin;
      ps.sxmax = ps.sx[j] > ps.sxmax ? ps.sx[j] : ps.sxmax;
    }
    // Which kernel: infinite strike, one half, or both halves.
    Mode mode = Mode::Infinite;
    bool mixed = false;
    if (ps.y1) {
      int nInf = 0, nSingle = 0;
      for (int j = 0; j < ps.n; ++j) {
        nInf += (ps.y1[j] == 0.0 && ps.y2[j] == 0.0) ? 1 : 0;
        nSingle += ps.y1[j] == ps.y2[j] ? 1 : 0;
      }
      if (nInf == ps.n) {
        mode = Mode::Infinite;
      } else if (nInf > 0) {
        mixed = true;
      } else {
        mode = nSingle == ps.n ? Mode::Single : Mode::Two;
      }
    }
    if (mixed || ring.N < 1) {
      // Infinite and finite strike in one pass (or no ring): the exact kernel.
      for (int j = 0; j < ps.n; ++j) {
        double sum = 0.0;
        const double Y1 = ps.y1 ? ps.y1[j] : 0.0;
        const double Y2 = ps.y2 ? ps.y2[j] : 0.0;
        double xp = 0.0, zp = 0.0;
        if (ring.N > 0) place(ring.X[ring.N - 1], ring.Z[ring.N - 1], ps.sx[j], ps.se[j], su, xp, zp);
        for (int k = 0; k < ring.N; ++k) {
          double x, z;
          place(ring.X[k], ring.Z[k], ps.sx[j], ps.se[j], su, x, z);
          double f[3] = {0.0, 0.0, 0.0};
          double t = EdgeKernelTerm(xp, zp, x, z, Y1, Y2, su.MAGNETIC, su.M, su.P, f);
          if (su.MAGNETIC) t = f[0] * su.W[0] + f[1] * su.W[1] + f[2] * su.W[2];
          sum += t;
          xp = x;
          zp = z;
        }
        o[j] = Y1 == Y2 ? 2.0 * sum : sum;
      }
      for (int j = 0; j < n; ++j) out[j0 + j] = o[j];
      continue;
    }
    switch (mode) {
      case Mode::Infinite:
        RING2D(ring, ps, su, o);
        break;
      case Mode::Single:
        if (su.MAGNETIC) ringPass<FMA, true, Mode::Single>(ring, ps, su, o, nullptr);
        else ringPass<FMA, false, Mode::Single>(ring, ps, su, o, nullptr);
        break;
      case Mode::Two:
        if (su.MAGNETIC) ringPass<FMA, true, Mode::Two>(ring, ps, su, o, nullptr);
        else ringPass<FMA, false, Mode::Two>(ring, ps, su, o, nullptr);
        break;
    }
    const double factor = mode == Mode::Two ? 1.0 : 2.0;
    for (int j = 0; j < n; ++j) out[j0 + j] = o[j] * factor;
  }
}

using SweepFn = void (*)(const SweepRing&, const SweepStations&, int, int, const SweepSetup&, double*);

[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma,prefer-vector-width=512")]] void sweepAvx512(
    const SweepRing& ring, const SweepStations& st, int first, int count, const SweepSetup& su, double* out) {
  sweep<true, ring2DAvx512>(ring, st, first, count, su, out);
}

[[gnu::target("avx2,fma")]] void sweepAvx2(const SweepRing& ring, const SweepStations& st, int first, int count,
                                            const SweepSetup& su, double* out) {
  sweep<true, ring2DAvx2>(ring, st, first, count, su, out);
}

void sweepBaseline(const SweepRing& ring, const SweepStations& st, int first, int count, const SweepSetup& su,
                   double* out) {
  sweep<false, ring2DBaseline>(ring, st, first, count, su, out);
}

struct Dispatch {
  SweepFn fn;
  const char* name;
};

bool hasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
}

bool hasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

Dispatch widest() {
  if (hasAvx512()) return {sweepAvx512, "avx512"};
  if (hasAvx2()) return {sweepAvx2, "avx2"};
  return {sweepBaseline, "baseline"};
}

std::atomic<const Dispatch*>& current() {
  static const Dispatch initial = widest();
  static std::atomic<const Dispatch*> d{&initial};
  return d;
}

}  // namespace

void SweepRingSums(const SweepRing& ring, const SweepStations& stations, int first, int count,
                   const SweepSetup& setup, double* out) {
  if (count <= 0) return;
  current().load()->fn(ring, stations, first, count, setup, out);
}

const char* SweepInstructionSet() { return current().load()->name; }

bool SelectSweepInstructionSet(std::string_view name) {
  static const Dispatch avx512{sweepAvx512, "avx512"}, avx2{sweepAvx2, "avx2"}, baseline{sweepBaseline, "baseline"};
  static const Dispatch best = widest();
  const Dispatch* d = nullptr;
  if (name.empty()) d = &best;
  else if (name == "avx512" && hasAvx512()) d = &avx512;
  else if (name == "avx2" && hasAvx2()) d = &avx2;
  else if (name == "baseline") d = &baseline;
  if (!d) return false;
  current().store(d);
  return true;
}

}  // namespace korveld
