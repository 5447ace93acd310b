#include "engine/ForwardCalc.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Solver.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "engine/EdgeKernel.h"
#include "engine/EdgeSweep.h"
#include "engine/ModelError.h"
#include "engine/WorkerPool.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "store/SectionExtent.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

namespace korveld {

namespace {

constexpr REAL FAR_OUT = 1.0e15f;          // layers' closing vertices
constexpr double DEPTH_OFFSET = static_cast<double>(1.524e-4f);  // keeps a station above vertices at its level, km
constexpr double GRADIENT_STEP = 0.001;    // km: vertical gradients are differences over 1 m

std::atomic<int> forwardThreads{0};

void extendLayersInfinite(Model& M);

// What the profile's data title asks to compute.
enum class Quantity { Gravity, Total, X, Y, Z, TotalGradient, XGradient, YGradient, ZGradient };

Quantity quantityOf(const FixedText<20>& DTYPE) {
  if (IFNDPT(DTYPE.data(), DTYPE.size(), "Mag", 3) == 0) return Quantity::Gravity;
  const std::string_view t(DTYPE.data(), 20);
  if (t == "Magnetics Vert Grad ") return Quantity::TotalGradient;
  if (t == "Magnetics X-Comp.   ") return Quantity::X;
  if (t == "Magnetics Y-Ccomp   ") return Quantity::Y;
  if (t == "Magnetics Z-Comp    ") return Quantity::Z;
  if (t == "Magnetics X-V Grad  ") return Quantity::XGradient;
  if (t == "Magnetics Y-V Grad  ") return Quantity::YGradient;
  if (t == "Magnetics Z-V Grad  ") return Quantity::ZGradient;
  return Quantity::Total;
}

bool isGradient(Quantity q) {
  return q == Quantity::TotalGradient || q == Quantity::XGradient || q == Quantity::YGradient ||
         q == Quantity::ZGradient;
}

// The station arrays hold NSTAT stations (component 1 at least).
bool stationArraysHold(const Profile& P, bool mapPositions) {
  const int n = P.NSTAT;
  if (P.PLINSTAT.size() < n || P.PLINELEV.size() < n) return false;
  if (mapPositions && (P.PLINEAST.size() < n || P.PLINNORT.size() < n)) return false;
  for (const StationArray2<REAL>* a : {&P.PLINDAT, &P.PLINSYN})
    if (a->rows() != n || a->cols() < 1) return false;
  return P.PLINMASK.rows() == n && P.PLINMASK.cols() >= 1;
}

// Station J has a place to calculate at: its distance and elevation (the
// height of the observation) are given, and so are its easting and northing
// where the map coordinates place the stations. A station without one has
// no synthetic value (it is missing).
bool stationPlaced(const Profile& P, int j, bool mapPositions) {
  if (isMissingOrAt(P.PLINSTAT(j)) || isMissingOrAt(P.PLINELEV(j))) return false;
  return !mapPositions || (!isMissingOrAt(P.PLINEAST(j)) && !isMissingOrAt(P.PLINNORT(j)));
}

// The per-body arrays hold NBOD bodies and every ring lies inside the vertex arrays.
bool modelArraysHold(const Model& M) {
  if (M.NBOD < 0) return false;
  if (M.NBOD == 0) return true;
  for (const Array1<REAL>* a : {&M.DENS, &M.REMS, &M.DIPS, &M.DECS, &M.XTENT1, &M.XTENT2, &M.AREAS})
    if (a->size() < M.NBOD) return false;
  if (M.IV1.size() < M.NBOD || M.IV2.size() < M.NBOD || M.INCLBD.size() < M.NBOD || M.LAYER.size() < M.NBOD)
    return false;
  const int nv = std::min(M.XVRT.size(), M.ZVRT.size());
  for (int b = 1; b <= M.NBOD; ++b) {
    if (M.IV2(b) < M.IV1(b)) continue;
    if (M.IV1(b) < 1 || M.IV2(b) > nv) return false;
  }
  return true;
}

// One body as the sweep sees it.
struct BodyPlan {
  int first = 0;        // offset of the ring in the vertex arrays (0-based)
  int count = 0;        // ring vertices
  double factor = 0.0;  // signed factor of the ring sum: ring direction times property times constant
  bool finite = false;  // limited strike
  REAL xtent1 = 0, xtent2 = 0;
  double M[3] = {0, 0, 0};
};

struct Plan {
  std::vector<double> sx, se;  // station model x and elevation
  std::vector<REAL> sy;        // station model y
  std::vector<double> vx, vz;  // vertex model x and elevation
  std::vector<BodyPlan> bodies;
  SweepSetup setup;
  REAL FX = 1.0f;
  bool gradient = false;
};

// Scratch of one thread's share of the stations, kept between calls (the
// pool's threads live on, so their buffers are allocated once).
struct StationScratch {
  std::vector<double> out, out2, y1, y2;
};

// Sums of every body of the plan at stations [first, first + count), added to SUM.
void sumStations(const Plan& plan, int first, int count, double* SUM) {
  const std::size_t n = static_cast<std::size_t>(count);
  thread_local StationScratch scratch;
  std::vector<double>&out = scratch.out, &out2 = scratch.out2, &y1 = scratch.y1, &y2 = scratch.y2;
  if (out.size() < n) out.resize(n);
  if (plan.gradient && out2.size() < n) out2.resize(n);
  SweepStations st{plan.sx.data() + first, plan.se.data() + first, nullptr, nullptr};
  for (const BodyPlan& b : plan.bodies) {
    if (b.count < 1) continue;
    SweepSetup su = plan.setup;
    std::copy(b.M, b.M + 3, su.M);
    st.Y1 = st.Y2 = nullptr;
    if (b.finite) {
      // Reaches along strike in single precision, so that the one-half test of
      // the kernel and the doubling see the same values.
      if (y1.size() < n) y1.resize(n);
      if (y2.size() < n) y2.resize(n);
      for (std::size_t k = 0; k < n; ++k) {
        const REAL ys = plan.sy[first + k];
        y1[k] = static_cast<double>((b.xtent1 + ys) * plan.FX);
        y2[k] = static_cast<double>((b.xtent2 - ys) * plan.FX);
      }
      st.Y1 = y1.data();
      st.Y2 = y2.data();
    }
    const SweepRing ring{plan.vx.data() + b.first, plan.vz.data() + b.first, b.count};
    SweepRingSums(ring, st, 0, count, su, out.data());
    if (plan.gradient) {
      su.ZOFF += GRADIENT_STEP;
      SweepRingSums(ring, st, 0, count, su, out2.data());
      for (std::size_t k = 0; k < n; ++k) out[k] -= out2[k];
    }
    for (std::size_t k = 0; k < n; ++k) SUM[first + k] += b.factor * out[k];
  }
}

// Splits the stations among the pool's threads when the calculation is large
// enough to gain by it. Every station's sum is computed by one thread alone,
// in passes that start at the same stations whatever the split, so the
// values do not depend on the number of threads.
void sumAllStations(const Plan& plan, int nstat, long long evaluations, double* SUM) {
  int threads = forwardThreads.load();
  if (threads <= 0) {
    const long long perThread = 100000;  // about a quarter of a millisecond of work: below it another thread hardly gains
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = static_cast<int>(std::min<long long>(cores, std::max(1LL, evaluations / perThread)));
  }
  constexpr int GRAIN = 128;
  const int chunks = (nstat + GRAIN - 1) / GRAIN;
  threads = std::max(1, std::min(threads, chunks));
  if (threads == 1) {
    sumStations(plan, 0, nstat, SUM);
    return;
  }
  // Contiguous runs of whole chunks, one per thread.
  WorkerPool::shared().run(threads, [&plan, nstat, chunks, threads, SUM](int t) {
    const int c0 = chunks * t / threads, c1 = chunks * (t + 1) / threads;
    const int first = c0 * GRAIN;
    sumStations(plan, first, std::min(nstat, c1 * GRAIN) - first, SUM);
  });
}

// The misfit over the counted stations that have both a datum and a
// synthetic value.
void misfit(Profile& P) {
  INTEGER n = 0;
  // The squares are summed in single precision, which gives ordinary data
  // their misfit to the bit, and in double alongside: a datum far from its
  // synthetic value (-1E+30, a missing marker of other programs, counted as
  // present) overflows the single sum but not the double one.
  REAL S = 0.0f;
  double wide = 0.0;
  for (int j = 1; j <= P.NSTAT; ++j) {
    const bool counted = P.LUSEMASK || (P.PLINMASK(j, 1) & 1) == 0;
    const REAL d = P.PLINDAT(j, 1);
    if (!counted || !isPresent(d) || isMissingOrAt(P.PLINSYN(j, 1))) continue;
    const REAL r = d - P.PLINSYN(j, 1);
    S += r * r;
    const double rw = static_cast<double>(d) - static_cast<double>(P.PLINSYN(j, 1));
    wide += rw * rw;
    ++n;
  }
  if (n > 0) {
    if (LEQNAN(S)) {
      P.RMS = MISSING;
    } else if (std::isfinite(S)) {
      P.RMS = std::sqrt(std::fabs(S / static_cast<REAL>(n)) + 1.0e-30f);
    } else {
      // The misfit of the double sum, held to the largest single value.
      P.RMS = static_cast<REAL>(std::min(std::sqrt(wide / n), static_cast<double>(std::numeric_limits<REAL>::max())));
    }
  } else {
    P.RMS = 0.0f;
  }
  P.RMS2 = P.RMS;
  P.LSYN = true;
  P.LUNCHANGED = false;
}

}  // namespace

void SetForwardThreads(int count) { forwardThreads.store(count < 0 ? 0 : count); }

void ComputeBodyAreas(Model& MODEL) {
  const int nv = std::min(MODEL.XVRT.size(), MODEL.ZVRT.size());
  for (int b = 1; b <= MODEL.NBOD && b <= MODEL.AREAS.size(); ++b) {
    const int i1 = MODEL.IV1(b), i2 = MODEL.IV2(b);
    const int n = i2 - i1 + 1;
    MODEL.AREAS(b) = (n >= 1 && i1 >= 1 && i2 <= nv) ? PolygonArea(MODEL.XVRT.at(i1), MODEL.ZVRT.at(i1), n) : 0.0f;
  }
}

void ExtendLayersInfinite(Profile& PROF) { extendLayersInfinite(PROF.MODEL); }

namespace {

void extendLayersInfinite(Model& M) {
  const int nv = std::min(M.XVRT.size(), M.ZVRT.size());
  for (int b = 1; b <= M.NBOD && b <= M.LAYER.size(); ++b) {
    if (!M.LAYER(b)) continue;
    const int first = M.IV1(b), L = M.IV2(b);
    if (L - first + 1 < 5 || first < 1 || L > nv) continue;
    M.XVRT(L - 3) = FAR_OUT;
    M.XVRT(L - 2) = FAR_OUT;
    M.XVRT(L - 1) = -FAR_OUT;
    M.XVRT(L) = -FAR_OUT;
    M.ZVRT(L - 3) = M.ZVRT(L - 4);
    M.ZVRT(L - 2) = -FAR_OUT;
    M.ZVRT(L - 1) = -FAR_OUT;
    M.ZVRT(L) = M.ZVRT(first);
  }
  M.LAYEREXT = true;
}

}  // namespace

void ExtendLayersFinite(Profile& PROF, INTEGER& NRECORDED) {
  const SectionExtent e = FindSectionExtent(PROF);
  REAL D = 1000.0f * (e.XLAST - e.XFIRST);
  if (!(D > 0.0f)) {
    const INTEGER n = std::min(PROF.NSTAT, PROF.PLINSTAT.size());
    D = NRECORDED >= 1 && NRECORDED <= n ? 10.0f * std::fabs(PROF.PLINSTAT(NRECORDED) - PROF.PLINSTAT(1)) : 0.0f;
  }
  const REAL right = e.XLAST + D, left = e.XFIRST - D, far = e.ZHIGH + D;
  Model& M = PROF.MODEL;
  const INTEGER nv = std::min(M.XVRT.size(), M.ZVRT.size());
  for (INTEGER b = 1; b <= M.NBOD && b <= M.LAYER.size() && b <= M.IV2.size(); ++b) {
    const INTEGER L = M.IV2(b);
    if (!M.LAYER(b) || L - M.IV1(b) < 4 || M.IV1(b) < 1 || L > nv) continue;
    M.XVRT(L - 3) = M.XVRT(L - 2) = right;
    M.XVRT(L - 1) = M.XVRT(L) = left;
    M.ZVRT(L - 3) = M.ZVRT(L - 4);
    M.ZVRT(L - 2) = M.ZVRT(L - 1) = far;
    M.ZVRT(L) = M.ZVRT(M.IV1(b));
  }
  const INTEGER nt = M.NTOPO;
  if (nt >= 1 && M.XTOPO.size() >= nt + 4 && M.ZTOPO.size() >= nt + 4) {
    M.XTOPO(nt + 1) = M.XTOPO(nt + 2) = right;
    M.XTOPO(nt + 3) = M.XTOPO(nt + 4) = left;
    M.ZTOPO(nt + 1) = M.ZTOPO(nt);
    M.ZTOPO(nt + 2) = M.ZTOPO(nt + 3) = far;
    M.ZTOPO(nt + 4) = M.ZTOPO(1);
  }
  NRECORDED = PROF.NSTAT;
  M.LAYEREXT = false;
}

void ProfileRMS(Profile& PROF) {
  if (PROF.NSTAT < 1 || !stationArraysHold(PROF, false)) return;
  misfit(PROF);
}

REAL PolygonAreaAbout(REAL XR, REAL ZR, const REAL* X, const REAL* Z, INTEGER N) {
  if (N < 1) return 0.0f;
  REAL sum = 0.0f;
  for (INTEGER i = 0; i < N; ++i) {
    const INTEGER k = i + 1 < N ? i + 1 : 0;
    sum += (X[k] - X[i]) * (Z[i] - ZR) - (X[i] - XR) * (Z[k] - Z[i]);
  }
  return 0.5f * sum;
}

namespace {

// The anomaly of bodies B1..B2 of the model M (PROF's own, or another model
// of its stations) at PROF's stations into SUM (NSTAT values, no regional).
// LAYERED: the model has a layer; PULLED: a vertex of B1..B2 lies beyond the
// reach of some station. False, nothing summed, when the arrays do not hold
// the counts or a length unit is unknown. Refreshes M's areas, layer ends
// and strike, the shared transforms (from M) and PROF's station extent.
bool computeSums(Profile& PROF, Model& M, int b1, int b2, std::vector<double>& SUM, bool& layered, bool& pulled) {
  const int nstat = PROF.NSTAT;
  const bool mapPositions = M.COORDMODE >= 2;
  if (!stationArraysHold(PROF, mapPositions) || !modelArraysHold(M)) return false;
  // The regional is stored per station; a profile whose station count changed
  // gets an array of the new size.
  if (PROF.PCREG.size() != nstat) PROF.PCREG.allocate(nstat, 0.0f);

  SetProfileTransforms(M);
  if (!M.LAYEREXT) extendLayersInfinite(M);
  // Each ring's direction comes from its vertices as they are now, so a
  // caller that moved vertices without refreshing the areas still gets the
  // right signs.
  ComputeBodyAreas(M);

  // The stations' extent, from the first usable station (not from 0, which
  // would widen the extent of stations that all lie below 0).
  PROF.STATMIN = 1.0e30f;
  PROF.STATMAX = -1.0e30f;
  FINDNX(PROF.PLINSTAT.data(), nstat, PROF.STATMIN, PROF.STATMAX);

  layered = false;
  pulled = false;
  for (int b = 1; b <= M.NBOD; ++b) {
    if (M.LAYER(b)) {
      layered = true;
      break;
    }
  }

  FoldStrike(M.STRIKEDIR, M.AZIMUTH, M.STRIKE);
  // The calculation works with the strike turned to within 90 degrees of the
  // profile normal. A strike between 90 and 150 degrees from it describes the
  // same strike line, but as it stands it would reverse the model's x axis
  // against the profile: in map coordinates every ring would be mirrored
  // against the sign of its area (every anomaly reversed), and in profile
  // coordinates the field directions would be mirrored against the profile.
  // Stations and vertices in map coordinates are placed with the maps built
  // from the turned strike, exactly as if it had been entered so; the shared
  // maps stay those of the model's own strike.
  REAL strike = M.STRIKE;
  {
    const REAL fromNormal = strike - (M.AZIMUTH - 90.0f);
    if (fromNormal > 90.0f) strike -= 180.0f;
    if (fromNormal < -90.0f) strike += 180.0f;
  }
  Affine2D mapToModel = SharedTransforms().TMAPMOD;
  Affine2D profileToModel = SharedTransforms().TPRFMOD;
  if (strike != M.STRIKE && mapPositions) {
    Model frame;
    static_cast<ModlHead&>(frame) = static_cast<const ModlHead&>(M);
    frame.STRIKEDIR = strike;
    SetProfileTransforms(frame);
    mapToModel = SharedTransforms().TMAPMOD;
    profileToModel = SharedTransforms().TPRFMOD;
    SetProfileTransforms(M);
  }

  const Quantity quantity = quantityOf(PROF.DTYPE);
  const bool magnetic = quantity != Quantity::Gravity;
  const bool micro = std::string_view(PROF.DTYPE.data(), 20) == "Microgravity Data   ";

  REAL FX = 1.0f, FZ = 1.0f;
  if (std::string_view(PROF.XUNIT.data(), 8) != "KM      " || std::string_view(PROF.ZUNIT.data(), 8) != "KM      ") {
    FX = FCTFND(PROF.XUNIT);
    FZ = FCTFND(PROF.ZUNIT);
  }
  // An unknown length unit (FCTFND has said so) would collapse the geometry.
  if (FX == 0.0f || FZ == 0.0f) return false;

  KernelVectors& kv = SharedKernelVectors();
  double pdir[3] = {0.0, 0.0, 0.0};
  if (magnetic) {
    FieldVector(1.0f, PROF.FINC, PROF.FDEC - strike, pdir[0], pdir[1], pdir[2]);
    for (int i = 0; i < 3; ++i) kv.PDIR(i + 1) = pdir[i];
  }


  // The plan's arrays are kept from call to call (a drag calls many times).
  thread_local Plan plan;
  plan.sx.clear();
  plan.se.clear();
  plan.sy.clear();
  plan.vx.clear();
  plan.vz.clear();
  plan.bodies.clear();
  plan.setup = SweepSetup{};
  plan.FX = FX;
  plan.gradient = isGradient(quantity);

  // Stations in the model frame. A station without a place is calculated at
  // the origin, its sum set to 0 afterwards and its synthetic value missing.
  plan.sx.resize(static_cast<std::size_t>(nstat));
  plan.se.resize(static_cast<std::size_t>(nstat));
  plan.sy.resize(static_cast<std::size_t>(nstat));
  thread_local std::vector<char> placed;
  placed.assign(static_cast<std::size_t>(nstat), 1);
  for (int j = 1; j <= nstat; ++j) {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    if (!stationPlaced(PROF, j, mapPositions)) {
      placed[k] = 0;
      plan.sx[k] = plan.sy[k] = 0.0f;
      plan.se[k] = 0.0;
      continue;
    }
    REAL xs = PROF.PLINSTAT(j), ys = 0.0f;
    if (mapPositions) ApplyTransform(mapToModel, PROF.PLINEAST(j), PROF.PLINNORT(j), xs, ys);
    plan.sx[k] = xs;
    plan.sy[k] = ys;
    plan.se[k] = PROF.PLINELEV(j);
  }

  // Vertices of the bodies summed, in the model frame.
  long long edges = 0;
  for (int b = b1; b <= b2; ++b) {
    BodyPlan bp;
    bp.first = static_cast<int>(plan.vx.size());
    const int i1 = M.IV1(b), i2 = M.IV2(b);
    for (int v = i1; v <= i2; ++v) {
      REAL x = M.XVRT(v);
      if (mapPositions) {
        REAL y;
        ApplyTransform(profileToModel, M.XVRT(v), 0.0f, x, y);
      }
      plan.vx.push_back(x);
      plan.vz.push_back(M.ZVRT(v));
    }
    bp.count = std::max(0, i2 - i1 + 1);
    edges += bp.count;

    // The property contrast with the enclosing body, or with the background.
    const int S = M.INCLBD(b) >= 1 && M.INCLBD(b) <= M.NBOD ? M.INCLBD(b) : 0;
    const REAL densS = S ? M.DENS(S) : M.DBKG;
    const double sign = M.AREAS(b) < 0.0f ? 1.0 : -1.0;
    if (magnetic) {
      const REAL k = SUSFAC(PROF.SUSUNIT);
      const REAL induced = (M.DENS(b) - densS) * k;
      for (int i = 0; i < 3; ++i) bp.M[i] = pdir[i] * static_cast<double>(induced);
      const REAL remsS = S ? M.REMS(S) : M.BKGREMS;
      if (M.REMS(b) != 0.0f || remsS != 0.0f) {
        double a[3], c[3];
        FieldVector(k * M.DENS(b) * M.REMS(b), M.DIPS(b), M.DECS(b) - strike, a[0], a[1], a[2]);
        if (S) {
          FieldVector(M.REMS(S) * M.DENS(S) * k, M.DIPS(S), M.DECS(S) - strike, c[0], c[1], c[2]);
        } else {
          FieldVector(M.BKGREMS * M.DBKG * k, M.BKGDIPS, M.BKGDECS - strike, c[0], c[1], c[2]);
        }
        for (int i = 0; i < 3; ++i) bp.M[i] = bp.M[i] + a[i] - c[i];
      }
      for (int i = 0; i < 3; ++i) kv.MVEC(i + 1) = bp.M[i];
      bp.factor = sign * static_cast<double>(PROF.FIELD);
    } else {
      const REAL C = (M.DENS(b) - densS) * DENFAC(PROF.DENUNIT);
      bp.factor = sign * (static_cast<double>(C) * (micro ? GRAV_UGAL : GRAV_MGAL));
    }
    bp.finite = !(M.XTENT1(b) == 0.0f && M.XTENT2(b) == 0.0f);
    bp.xtent1 = M.XTENT1(b);
    bp.xtent2 = M.XTENT2(b);
    plan.bodies.push_back(bp);
  }

  // Vertices are pulled to within XLIM of each station (100 station spans).
  // Stations all at one place have no span; the model's own extent (its far
  // closing points aside) stands in for it, so bodies do not collapse onto
  // the station's vertical.
  REAL span = PROF.STATMAX - PROF.STATMIN;
  if (!(span > 0.0f)) {
    REAL lo = PROF.STATMIN, hi = PROF.STATMAX;
    for (int b = b1; b <= b2; ++b)
      for (int v = M.IV1(b); v <= M.IV2(b); ++v) {
        const REAL x = M.XVRT(v);
        if (isPresent(std::fabs(x))) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    span = hi - lo;
  }
  const double xlim = span > 0.0f ? static_cast<double>(span * 100.0f) : static_cast<double>(MISSING);

  // A vertex pulled in for some station makes the anomaly relative.
  {
    double sxmin = 1.0e300, sxmax = -1.0e300;
    for (std::size_t k = 0; k < plan.sx.size(); ++k) {
      if (!placed[k]) continue;
      const double x = plan.sx[k];
      if (x < sxmin) sxmin = x;
      if (x > sxmax) sxmax = x;
    }
    for (double x : plan.vx)
      if (x - sxmin > xlim || x - sxmax < -xlim) {
        pulled = true;
        break;
      }
  }

  SweepSetup& su = plan.setup;
  su.XLIM = xlim;
  su.FX = FX;
  su.FZ = FZ;
  su.ZOFF = DEPTH_OFFSET;
  su.MAGNETIC = magnetic;
  std::copy(pdir, pdir + 3, su.P);
  switch (quantity) {
    case Quantity::X:
    case Quantity::XGradient: su.W[0] = 1.0; break;
    case Quantity::Y:
    case Quantity::YGradient: su.W[1] = 1.0; break;
    case Quantity::Z:
    case Quantity::ZGradient: su.W[2] = 1.0; break;
    default: std::copy(pdir, pdir + 3, su.W); break;
  }

  SUM.assign(static_cast<std::size_t>(nstat), 0.0);
  sumAllStations(plan, nstat, edges * nstat * (plan.gradient ? 2 : 1), SUM.data());
  for (std::size_t k = 0; k < SUM.size(); ++k)
    if (!placed[k]) SUM[k] = 0.0;
  return true;
}

// The whole anomaly SUM (regional included) into PLINSYN, levelled to the
// data's mean when LEVEL, and the misfit. Stations without a place get the
// missing value.
void storeWhole(Profile& PROF, const std::vector<double>& SUM, bool level) {
  const int nstat = PROF.NSTAT;
  const bool mapPositions = PROF.MODEL.COORDMODE >= 2;
  // Layers reach far beyond the profile and pulled-in vertices are moved, so
  // the anomaly is then known only up to a constant: the synthetic values
  // are levelled to the data's mean.
  double mean = 0.0;
  if (level) {
    int n = 0;
    for (int j = 1; j <= nstat; ++j) {
      const bool counted = PROF.LUSEMASK || (PROF.PLINMASK(j, 1) & 1) == 0;
      if (counted && isPresent(PROF.PLINDAT(j, 1)) && stationPlaced(PROF, j, mapPositions)) {
        mean += SUM[static_cast<std::size_t>(j - 1)] - PROF.PLINDAT(j, 1);
        ++n;
      }
    }
    if (n > 0) mean /= n;
  }
  for (int j = 1; j <= nstat; ++j)
    PROF.PLINSYN(j, 1) = stationPlaced(PROF, j, mapPositions)
                             ? static_cast<REAL>(SUM[static_cast<std::size_t>(j - 1)] - mean)
                             : MISSING;
  misfit(PROF);
}

// The regional field at every station into PCREG, added to SUM.
void addRegional(Profile& PROF, std::vector<double>& SUM) {
  for (int j = 1; j <= PROF.NSTAT; ++j) {
    PROF.PCREG(j) = 0.0f;
    if (PROF.NREG < 1) continue;
    if (PROF.NREG == 1) {
      PROF.PCREG(j) = PROF.REGY(1);
    } else if (PROF.NREG <= 5) {
      // A curve through the control points has no value where the distance is missing.
      if (isMissingOrAt(PROF.PLINSTAT(j))) {
        PROF.PCREG(j) = MISSING;
        continue;
      }
      PROF.PCREG(j) = FLAGRI(PROF.REGX.data(), PROF.REGY.data(), PROF.PLINSTAT(j), PROF.NREG);
    }
    SUM[static_cast<std::size_t>(j - 1)] += PROF.PCREG(j);
  }
}

// The checks ForwardProfile makes before it calculates: false when it should not.
bool readyToCalculate(Profile& PROF) {
  if (LMODELERR) return false;
  if (PROF.NSTAT < 1) {
    WINMSG("There are currently no data points at which to 'calculate a forward curve.");
    PROF.LSYN = false;
    return false;
  }
  if (PROF.DENUNIT < 1 || PROF.DENUNIT > 5) PROF.DENUNIT = 1;
  if (PROF.SUSUNIT < 1 || PROF.SUSUNIT > 5) PROF.SUSUNIT = 1;
  return true;
}

}  // namespace

void ForwardProfile(Profile& PROF, INTEGER IBODY) {
  if (!readyToCalculate(PROF)) return;
  Model& M = PROF.MODEL;
  int b1 = 1, b2 = M.NBOD;
  int mode = 0;  // 0 all bodies, +1 add one body, -1 subtract it
  if (IBODY != 0 && M.NBOD >= std::abs(IBODY)) {
    b1 = b2 = std::abs(IBODY);
    mode = IBODY > 0 ? 1 : -1;
  }
  thread_local std::vector<double> SUM;
  bool layered = false, pulled = false;
  if (!computeSums(PROF, M, b1, b2, SUM, layered, pulled)) {
    PROF.LSYN = false;
    return;
  }
  if (mode == 0) {
    addRegional(PROF, SUM);
    storeWhole(PROF, SUM, layered || pulled);
    return;
  }
  // One body's share added to or taken from the curve is not a whole anomaly
  // and is not levelled.
  const bool mapPositions = M.COORDMODE >= 2;
  for (int j = 1; j <= PROF.NSTAT; ++j)
    PROF.PLINSYN(j, 1) = stationPlaced(PROF, j, mapPositions)
                             ? static_cast<REAL>(PROF.PLINSYN(j, 1) + mode * SUM[static_cast<std::size_t>(j - 1)])
                             : MISSING;
  misfit(PROF);
}

// After a full calculation each step takes the anomalies of the bodies whose
// rings moved off, as they were, and adds them as they are now. The
// unlevelled sums are kept in double precision, so the values stay those of
// a full calculation to rounding; the full calculation when the drag ends
// (start again, or ForwardProfile) clears even that.
void ForwardDrag::start(Profile& PROF) {
  active_ = false;
  if (!readyToCalculate(PROF)) return;
  bool layered = false, pulled = false;
  if (!computeSums(PROF, PROF.MODEL, 1, PROF.MODEL.NBOD, sum_, layered, pulled)) {
    PROF.LSYN = false;
    return;
  }
  addRegional(PROF, sum_);
  layered_ = layered;
  level_ = layered || pulled;
  storeWhole(PROF, sum_, level_);
  before_ = PROF.MODEL;
  kept_.clear();
  active_ = true;
}

namespace {

// Sums of the model BEFORE (SUMS per station) can be carried over to M body
// by body: the same bodies, rings and nesting, the same frame, and stations
// with a span (without one, the reach of the vertices depends on the whole
// model).
bool sameFrame(const Model& BEFORE, const Model& M, const Profile& PROF, std::size_t sums) {
  return !LMODELERR && BEFORE.NBOD == M.NBOD && PROF.NSTAT >= 1 && sums == static_cast<std::size_t>(PROF.NSTAT) &&
         PROF.STATMAX > PROF.STATMIN && BEFORE.IV1.vec() == M.IV1.vec() && BEFORE.IV2.vec() == M.IV2.vec() &&
         BEFORE.INCLBD.vec() == M.INCLBD.vec() && BEFORE.XVRT.size() == M.XVRT.size() &&
         BEFORE.ZVRT.size() == M.ZVRT.size() && BEFORE.COORDMODE == M.COORDMODE &&
         BEFORE.STRIKEDIR == M.STRIKEDIR && BEFORE.AZIMUTH == M.AZIMUTH;
}

}  // namespace

void ForwardDrag::step(Profile& PROF) {
  Model& M = PROF.MODEL;
  const Model& BEFORE = before_;
  // Only rings may have changed.
  bool same = active_ && sameFrame(BEFORE, M, PROF, sum_.size()) && BEFORE.DENS.vec() == M.DENS.vec();
  changed_.clear();
  for (INTEGER b = 1; same && b <= M.NBOD; ++b) {
    const INTEGER i1 = M.IV1(b), i2 = M.IV2(b);
    if (i1 < 1 || i2 > M.XVRT.size() || i2 > M.ZVRT.size()) {
      same = false;
      break;
    }
    for (INTEGER v = i1; v <= i2; ++v)
      if (BEFORE.XVRT(v) != M.XVRT(v) || BEFORE.ZVRT(v) != M.ZVRT(v)) {
        changed_.push_back(b);
        break;
      }
  }
  if (!same || !readyToCalculate(PROF)) {
    start(PROF);
    return;
  }
  // The changed bodies' anomalies in the model before, taken off; then their
  // anomalies now, added. Without a layer, a body with a vertex beyond a
  // station's reach may change the levelling: then everything is
  // calculated afresh.
  for (int pass = 0; pass < 2; ++pass) {
    Model& m = pass == 0 ? before_ : M;
    const double sign = pass == 0 ? -1.0 : 1.0;
    for (INTEGER b : changed_) {
      bool layered = false, pulled = false;
      if (!computeSums(PROF, m, b, b, part_, layered, pulled) || (pulled && !layered_)) {
        start(PROF);
        return;
      }
      for (std::size_t k = 0; k < sum_.size(); ++k) sum_[k] += sign * part_[k];
    }
  }
  storeWhole(PROF, sum_, level_);
  before_ = M;
  kept_.clear();
}

void ForwardDrag::stop() {
  active_ = false;
  changed_.clear();
  kept_.clear();
  keptPulled_.clear();
  before_ = Model();
}

void ForwardDrag::probe(Profile& PROF) {
  Model& M = PROF.MODEL;
  const Model& BEFORE = before_;
  // Rings and properties may differ; whatever else enters the calculation
  // must be as it was.
  bool same = active_ && sameFrame(BEFORE, M, PROF, sum_.size()) && BEFORE.LAYER.vec() == M.LAYER.vec() &&
              BEFORE.DENS.size() == M.DENS.size() && BEFORE.REMS.vec() == M.REMS.vec() &&
              BEFORE.DIPS.vec() == M.DIPS.vec() && BEFORE.DECS.vec() == M.DECS.vec() &&
              BEFORE.XTENT1.vec() == M.XTENT1.vec() && BEFORE.XTENT2.vec() == M.XTENT2.vec() &&
              BEFORE.DBKG == M.DBKG && BEFORE.BKGREMS == M.BKGREMS && BEFORE.BKGDIPS == M.BKGDIPS &&
              BEFORE.BKGDECS == M.BKGDECS && BEFORE.LAYEREXT == M.LAYEREXT;
  // A body changes when a vertex of its ring moved, when its property
  // changed, or when the property of the body enclosing it changed.
  changed_.clear();
  for (INTEGER b = 1; same && b <= M.NBOD; ++b) {
    const INTEGER i1 = M.IV1(b), i2 = M.IV2(b);
    if (i1 < 1 || i2 > M.XVRT.size() || i2 > M.ZVRT.size() || b > M.DENS.size()) {
      same = false;
      break;
    }
    const INTEGER S = M.INCLBD(b);
    bool moved = BEFORE.DENS(b) != M.DENS(b) || (S >= 1 && S <= M.NBOD && BEFORE.DENS(S) != M.DENS(S));
    for (INTEGER v = i1; v <= i2 && !moved; ++v)
      moved = BEFORE.XVRT(v) != M.XVRT(v) || BEFORE.ZVRT(v) != M.ZVRT(v);
    if (moved) changed_.push_back(b);
  }
  if (!same || !readyToCalculate(PROF)) {
    ForwardProfile(PROF, 0);
    return;
  }
  const std::size_t nb = static_cast<std::size_t>(M.NBOD);
  if (kept_.size() != nb) {
    kept_.assign(nb, {});
    keptPulled_.assign(nb, 0);
  }
  // Each changed body's anomaly as the sums hold it, taken off; its anomaly
  // now, added. As in a step, a body beyond a station's reach in a model
  // without a layer may change the levelling: then a full calculation.
  probe_ = sum_;
  for (INTEGER b : changed_) {
    std::vector<double>& old = kept_[static_cast<std::size_t>(b - 1)];
    bool layered = false, pulled = false;
    if (old.empty()) {
      if (!computeSums(PROF, before_, b, b, old, layered, pulled)) {
        old.clear();
        ForwardProfile(PROF, 0);
        return;
      }
      keptPulled_[static_cast<std::size_t>(b - 1)] = pulled;
    }
    if (!computeSums(PROF, M, b, b, part_, layered, pulled) ||
        ((pulled || keptPulled_[static_cast<std::size_t>(b - 1)]) && !layered_)) {
      ForwardProfile(PROF, 0);
      return;
    }
    for (std::size_t k = 0; k < probe_.size(); ++k) probe_[k] += part_[k] - old[k];
  }
  storeWhole(PROF, probe_, level_);
}

}  // namespace korveld
