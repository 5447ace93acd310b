#include "store/ProfileStorage.h"

#include "WBRKLib/UserMessages.h"
#include "store/LargeArrays.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace korveld {
namespace {

constexpr REAL FAR_OUT = 1.0e16f;  // closing points of the topography

int nonNegative(int n) { return n < 0 ? 0 : n; }

// Allocates N elements, refusing counts that one array cannot hold.
template <class A, class T>
bool take(A& a, std::int64_t n, const T& fill) {
  if (n < 0) n = 0;
  if (n > std::numeric_limits<int>::max()) return false;
  return a.allocate(static_cast<int>(n), fill);
}
template <class A>
bool take(A& a, std::int64_t n) {
  return take(a, n, typename std::decay_t<decltype(a.vec())>::value_type());
}

// Copies elements 1..N from SRC into DST, as far as both hold them.
template <class T>
void copyFirst(Array1<T>& dst, const Array1<T>& src, int n) {
  n = std::min({n, dst.size(), src.size()});
  std::copy(src.vec().begin(), src.vec().begin() + std::max(n, 0), dst.vec().begin());
}

// Topography arrays of NTOPO + 4 points with the closing points' far values.
bool takeTopography(Array1<REAL>& x, Array1<REAL>& z, int ntopo) {
  const int t = nonNegative(ntopo);
  if (!take(x, std::int64_t{t} + 4) || !take(z, std::int64_t{t} + 4)) return false;
  x(t + 1) = x(t + 2) = FAR_OUT;
  x(t + 3) = x(t + 4) = -FAR_OUT;
  z(t + 2) = z(t + 3) = -FAR_OUT;
  return true;
}

// The header words that CopyModel carries over (NBOD and NTOPO aside).
void copyModelHeader(Model& dst, const Model& src) {
  dst.NVMAX = src.NVMAX;
  dst.NBMAX = src.NBMAX;
  dst.RESV5 = src.RESV5;
  dst.DBKG = src.DBKG;
  dst.BKGREMS = src.BKGREMS;
  dst.BKGDIPS = src.BKGDIPS;
  dst.BKGDECS = src.BKGDECS;
  dst.BKGXTENT1 = src.BKGXTENT1;
  dst.BKGXTENT2 = src.BKGXTENT2;
  dst.RESV12 = src.RESV12;
  dst.RESV13 = src.RESV13;
  dst.LAYEREXT = src.LAYEREXT;
  dst.AUX1 = src.AUX1;
  dst.AUX2 = src.AUX2;
  dst.AUX3 = src.AUX3;
  dst.AUX4 = src.AUX4;
  dst.AZIMUTH = src.AZIMUTH;
  dst.TIEDIST = src.TIEDIST;
  dst.STRIKE = src.STRIKE;
  dst.TIEEAST = src.TIEEAST;
  dst.TIENORTH = src.TIENORTH;
  dst.STRIKEDIR = src.STRIKEDIR;
  dst.BASETIE = src.BASETIE;
  dst.GRIDROT = src.GRIDROT;
  dst.COORDMODE = src.COORDMODE;
  dst.RESV32 = src.RESV32;
  dst.RESV33 = src.RESV33;
}

// Moves the per-body and per-vertex arrays of FROM into TO.
void moveBodyArrays(Model& to, Model& from) {
  BodyRows::take(to, from);
  VertexRows::take(to, from);
}

// Removes element I of a station array that holds it.
template <class T>
void closeUp(Array1<T>& a, int i) {
  if (i >= 1 && i <= a.size()) a.vec().erase(a.vec().begin() + (i - 1));
}

}  // namespace

void AllocProfileArrays(Profile& P, int& STATUS) {
  STATUS = StationRows::build(P, P, 0, P.NSTAT, P.NCOMP);
}

void DeallocProfileArrays(Profile& P) { StationRows::release(P); }

bool TakeStationValues(Profile& P, StationValues& V, int NCOMP, REAL UNSET) {
  const std::size_t n = V.east.size();
  if (NCOMP < 1 || n > static_cast<std::size_t>(std::numeric_limits<int>::max() / NCOMP)) return false;
  if (V.north.size() != n || V.dist.size() != n || V.elev.size() != n || V.data.size() != n * NCOMP) return false;
  const int ns = static_cast<int>(n);
  // Room a reader took beyond its values (guessed from a file's size) is
  // given back where it is large.
  for (std::vector<REAL>* a : {&V.east, &V.north, &V.dist, &V.elev, &V.data})
    if (a->capacity() - a->size() > a->size() / 8 + 4096) a->shrink_to_fit();
  // The arrays that hold no values of the reader's, each value written once.
  std::vector<INTEGER> mask;
  std::vector<REAL> syn, reg;
  try {
    ReserveLarge(mask, n * NCOMP);
    mask.assign(n * NCOMP, 0);
    ReserveLarge(syn, n * NCOMP);
    syn.assign(n * NCOMP, UNSET);
    ReserveLarge(reg, n);
    reg.assign(n, UNSET);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Profile fresh;
  if (!fresh.PLINDAT.adopt(std::move(V.data), ns, NCOMP)) return false;
  fresh.PLINMASK.adopt(std::move(mask), ns, NCOMP);
  fresh.PLINSYN.adopt(std::move(syn), ns, NCOMP);
  fresh.PCREG.adopt(std::move(reg));
  fresh.PLINEAST.adopt(std::move(V.east));
  fresh.PLINNORT.adopt(std::move(V.north));
  fresh.PLINSTAT.adopt(std::move(V.dist));
  fresh.PLINELEV.adopt(std::move(V.elev));
  StationRows::take(P, fresh);
  return true;
}

bool AllocModelArrays(Model& M, int NV, int NB, bool LTOPO) {
  Model m;
  const bool ok = VertexRows::allocate(m, NV) == 0 && BodyRows::allocate(m, NB) == 0 &&
                  (!LTOPO || takeTopography(m.XTOPO, m.ZTOPO, M.NTOPO));
  if (!ok) return false;
  std::fill(m.XPIVOT.vec().begin(), m.XPIVOT.vec().end(), MISSING);  // no pivot
  std::fill(m.ZPIVOT.vec().begin(), m.ZPIVOT.vec().end(), MISSING);
  moveBodyArrays(M, m);
  if (LTOPO) {
    M.XTOPO = std::move(m.XTOPO);
    M.ZTOPO = std::move(m.ZTOPO);
  }
  return true;
}

void DeallocModelArrays(Model& M, bool LTOPO) {
  BodyRows::release(M);
  VertexRows::release(M);
  if (LTOPO) {
    M.XTOPO.deallocate();
    M.ZTOPO.deallocate();
  }
}

bool MakeStationModel(Profile& P, const REAL* GROUND) {
  const int n = nonNegative(P.NSTAT);
  Model m;
  if (!AllocModelArrays(m, 10, 1, false)) return false;
  // The topography is written point by point into room taken once (a
  // profile may have millions of stations): the ground under the stations,
  // then the four closing points far out at the last and first ground
  // elevations.
  std::vector<REAL> x, z;
  try {
    ReserveLarge(x, static_cast<std::size_t>(n) + 4);
    ReserveLarge(z, static_cast<std::size_t>(n) + 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int known = std::min(n, P.PLINSTAT.size());
  x.insert(x.end(), P.PLINSTAT.data(), P.PLINSTAT.data() + known);
  x.insert(x.end(), static_cast<std::size_t>(n - known), MISSING);
  x.insert(x.end(), {FAR_OUT, FAR_OUT, -FAR_OUT, -FAR_OUT});
  z.insert(z.end(), GROUND, GROUND + n);
  const REAL last = n >= 1 ? GROUND[n - 1] : 0.0f, first = n >= 1 ? GROUND[0] : 0.0f;
  z.insert(z.end(), {last, -FAR_OUT, -FAR_OUT, first});
  m.XTOPO.adopt(std::move(x));
  m.ZTOPO.adopt(std::move(z));
  Model& M = P.MODEL;
  M.NBOD = 0;
  M.NVMAX = 10;
  M.NBMAX = 1;
  M.NTOPO = n;
  moveBodyArrays(M, m);
  M.XTOPO = std::move(m.XTOPO);
  M.ZTOPO = std::move(m.ZTOPO);
  return true;
}

bool CopyModel(Model& DST, const Model& SRC, bool LTOPO) {
  const int nb = SRC.NBOD;
  Model m;  // the new arrays, built before DST changes
  if (nb >= 1) {
    const int nv = ModelVertexCount(SRC);
    if (BodyRows::build(m, SRC, nb, nb) != 0 || VertexRows::build(m, SRC, nv, nv) != 0) {
      WINMSG("CANNOT ALLOCATE ARRAY IN CopyModel");
      return false;
    }
    m.BODYAUX.vec().assign(m.BODYAUX.vec().size(), 0);  // not copied
    // Pivots a short source lacks are none.
    for (int b = SRC.XPIVOT.size() + 1; b <= nb; ++b) m.XPIVOT(b) = MISSING;
    for (int b = SRC.ZPIVOT.size() + 1; b <= nb; ++b) m.ZPIVOT(b) = MISSING;
  }
  if (LTOPO) {
    // The topography goes with NTOPO whether or not the source has bodies.
    if (!takeTopography(m.XTOPO, m.ZTOPO, SRC.NTOPO)) {
      WINMSG("CANNOT ALLOCATE ARRAY IN CopyModel");
      return false;
    }
    copyFirst(m.XTOPO, SRC.XTOPO, m.XTOPO.size());
    copyFirst(m.ZTOPO, SRC.ZTOPO, m.ZTOPO.size());
  }

  // Everything granted: DST changes from here on.
  DST.NBOD = SRC.NBOD;
  copyModelHeader(DST, SRC);
  if (nb >= 1) moveBodyArrays(DST, m);
  if (LTOPO) {
    DST.NTOPO = SRC.NTOPO;
    DST.XTOPO = std::move(m.XTOPO);
    DST.ZTOPO = std::move(m.ZTOPO);
  }
  return true;
}

bool CopyProfile(Profile& DST, const Profile& SRC) {
  // The new station arrays and model, built before DST changes.
  Profile p;
  if (StationRows::build(p, SRC, SRC.NSTAT, SRC.NSTAT, SRC.NCOMP) != 0) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }

  // The model goes in with its topography, also when it has no bodies; the
  // copy starts from DST's header so that DST keeps the words CopyModel keeps.
  static_cast<ModlHead&>(p.MODEL) = static_cast<const ModlHead&>(DST.MODEL);
  p.MODEL.RESV33 = DST.MODEL.RESV33;
  if (!CopyModel(p.MODEL, SRC.MODEL, true)) return false;

  // Everything granted: DST changes from here on.
  const PflHead old = DST;
  static_cast<PflHead&>(DST) = static_cast<const PflHead&>(SRC);
  std::copy(std::begin(old.RESV66_70), std::end(old.RESV66_70), std::begin(DST.RESV66_70));
  DST.PFLSAXIS = SRC.PFLSAXIS;
  DST.PFLMAXIS = SRC.PFLMAXIS;
  DST.PFLEAXIS = SRC.PFLEAXIS;
  StationRows::take(DST, p);
  // Header, reserved words and topography as CopyModel left them in the copy;
  // body arrays only when the source has bodies (otherwise DST keeps its own).
  static_cast<ModlHead&>(DST.MODEL) = static_cast<const ModlHead&>(p.MODEL);
  DST.MODEL.RESV33 = p.MODEL.RESV33;
  if (SRC.MODEL.NBOD >= 1) moveBodyArrays(DST.MODEL, p.MODEL);
  DST.MODEL.XTOPO = std::move(p.MODEL.XTOPO);
  DST.MODEL.ZTOPO = std::move(p.MODEL.ZTOPO);
  DST.LABELS = SRC.LABELS;
  return true;
}

bool CopyProfile(Profile& DST, const Profile& SRC, FixedText<8>& CXUNIT, FixedText<8>& CZUNIT) {
  const bool ok = CopyProfile(DST, SRC);
  CXUNIT = DST.XUNIT;
  CZUNIT = DST.ZUNIT;
  return ok;
}

void DeleteProfileFromList(ProfileList& PL, int N) {
  if (N < 1 || N > PL.NPROF || N > PL.PROFILES.size()) return;
  Profile& gone = PL.PROFILES(N);
  DeallocProfileArrays(gone);
  DeallocModelArrays(gone.MODEL, true);
  if (PL.NPROF <= 1) {
    PL.NPROF = 0;
    return;
  }
  if (N == PL.NPROF) {
    PL.NPROF = PL.NPROF - 1;
    return;
  }
  const int last = std::min(PL.NPROF, PL.PROFILES.size());
  for (int i = N; i < last; ++i) {
    PL.PROFILES(i) = std::move(PL.PROFILES(i + 1));
    if (i + 1 <= PL.PNAMES.size()) PL.PNAMES(i) = PL.PNAMES(i + 1);
  }
  // The vacated top slot holds nothing of a profile in use.
  PL.PROFILES(last) = Profile();
  PL.NPROF = PL.NPROF - 1;
}

void DeleteStation(Profile& P, int I) {
  if (I < 1 || I > P.NSTAT) return;
  const int oldN = P.NSTAT;
  StationRows::erase(P, I);
  P.NSTAT = oldN - 1;

  // A topography built from the stations loses the same point.
  Model& m = P.MODEL;
  if (m.NTOPO == oldN && m.XTOPO.size() >= oldN + 4 && m.ZTOPO.size() >= oldN + 4) {
    closeUp(m.XTOPO, I);
    closeUp(m.ZTOPO, I);
    const int t = oldN - 1;
    m.NTOPO = t;
    m.XTOPO(t + 1) = m.XTOPO(t + 2) = FAR_OUT;
    m.XTOPO(t + 3) = m.XTOPO(t + 4) = -FAR_OUT;
    m.ZTOPO(t + 2) = m.ZTOPO(t + 3) = -FAR_OUT;
    if (t >= 1) {
      m.ZTOPO(t + 1) = m.ZTOPO(t);
      m.ZTOPO(t + 4) = m.ZTOPO(1);
    }
  }
}

}  // namespace korveld
