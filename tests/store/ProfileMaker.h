// Small profiles with every array filled with distinct values, for the store's
// tests, and a full comparison of two profiles' contents.
#pragma once

#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace storetest {

using namespace korveld;

// A model with NBOD square bodies (4 vertices each) and the topography of the
// stations; every value depends on its index and on SEED.
inline void fillModel(Model& m, int nbod, int ntopo, float seed) {
  m.NBOD = nbod;
  m.NTOPO = ntopo;
  m.NVMAX = 40;  // a limit, larger than the vertices in use
  m.NBMAX = 10;
  m.DBKG = 2.67f + seed;
  m.AZIMUTH = 30.0f + seed;
  m.STRIKEDIR = -60.0f + seed;
  m.COORDMODE = 1;
  m.AUX1 = 12.0f;
  m.AUX3 = 100.0f;
  m.RESV5 = 5;
  m.RESV32 = 32;
  m.RESV33 = 33;
  const int nv = 4 * nbod;
  // With true the topography is allocated as well, NTOPO + 4 points per array, the last four being
  // closing points. The ASSERT leaves fillModel at once if allocation fails, so no value below is
  // written.
  ASSERT_TRUE(AllocModelArrays(m, nv, nbod, true));
  for (int b = 1; b <= nbod; ++b) {
    // Each body owns four consecutive vertices, so body b runs from 4b-3 to 4b; for example, body
    // 2 holds vertices 5 to 8, and the rings cover 1..nv without a gap.
    m.IV1(b) = 4 * b - 3;
    m.IV2(b) = 4 * b;
    m.DENS(b) = 0.1f * b + seed;
    m.REMS(b) = 0.2f * b;
    m.DIPS(b) = 45.0f + b;
    m.DECS(b) = 10.0f + b;
    m.XTENT1(b) = 1.0f * b;
    m.XTENT2(b) = 2.0f * b;
    m.AREAS(b) = 100.0f * b;
    m.ILEVL(b) = 1;
    m.INCLBD(b) = 0;
    // Even bodies are layers and only body 1 is hidden, so the logical arrays hold both values.
    m.LAYER(b) = (b % 2) == 0;
    m.HIDDEN(b) = b == 1;
    m.XPIVOT(b) = 5.0f * b;
    m.ZPIVOT(b) = -5.0f * b;
    m.LVFIX(b) = true;
  }
  // LVFIX also has an entry 0 ahead of the bodies' entries 1..NBOD, so it holds NBOD + 1 flags.
  m.LVFIX(0) = true;
  for (int v = 1; v <= nv; ++v) {
    m.XVRT(v) = 10.0f * v + seed;
    m.ZVRT(v) = -3.0f * v;
    // Each vertex points to itself, which the picking tests treat as an unlocked vertex.
    m.IPOINT(v) = v;
    // Odd vertices are fixed in x and every third vertex in z, so the two flag arrays differ from
    // each other.
    m.LXFIX(v) = (v % 2) == 1;
    m.LZFIX(v) = (v % 3) == 0;
  }
}

// A profile of NSTAT stations and NCOMP components with NBOD bodies; the
// topography follows the stations.
inline Profile makeProfile(int nstat, int ncomp, int nbod, float seed = 0.0f, const char* name = "LINE A") {
  Profile p;
  p.PNAME = name;
  p.DTYPE = "Gravity Data";
  p.DUNITS(1) = "mgal";
  p.XUNIT = "M";
  p.ZUNIT = "KM";
  p.NSTAT = nstat;
  p.NCOMP = ncomp;
  p.NPANE = 1;
  p.NSPANE = 1;
  p.LSYN = true;
  p.RMS = 0.25f + seed;
  p.REGX(1) = 7.0f;
  p.REGY(5) = 8.0f;
  p.NREG = 1;
  p.SENSMODE = 2;
  p.SENSHGT = 1.5f;
  p.LUSEMASK = true;
  p.RESV45 = 45;
  p.PFLSAXIS(1).XMIN = 1.0f + seed;
  p.PFLMAXIS(2).NX = 7;
  p.PFLEAXIS(1).XLOG = true;
  // The value -1 is never a result, so the check below proves that AllocProfileArrays wrote a
  // status.
  int istat = -1;
  AllocProfileArrays(p, istat);
  EXPECT_EQ(istat, 0);
  for (int i = 1; i <= nstat; ++i) {
    p.PLINEAST(i) = 1000.0f + i + seed;
    p.PLINNORT(i) = 2000.0f + i;
    p.PLINSTAT(i) = 10.0f * i;
    p.PLINELEV(i) = 100.0f + i;
    p.PCREG(i) = 0.1f * i;
    for (int j = 1; j <= ncomp; ++j) {
      p.PLINDAT(i, j) = i + 100.0f * j + seed;
      p.PLINSYN(i, j) = 0.5f * i + 100.0f * j;
      // A checkerboard of -1 and 0: station 1 is masked in component 1 and free in component 2.
      p.PLINMASK(i, j) = (i + j) % 2 == 0 ? -1 : 0;
    }
  }
  // The model gets NTOPO = nstat, and its topography points are then overwritten with the
  // stations' distances and elevations.
  fillModel(p.MODEL, nbod, nstat, seed);
  for (int i = 1; i <= nstat; ++i) {
    p.MODEL.XTOPO(i) = p.PLINSTAT(i);
    p.MODEL.ZTOPO(i) = p.PLINELEV(i);
  }
  // The first closing point repeats the last elevation and the fourth repeats the first; for 5
  // stations, ZTOPO(6) is PLINELEV(5) and ZTOPO(9) is PLINELEV(1). The other closing values stay
  // as allocation set them.
  if (nstat >= 1) {
    p.MODEL.ZTOPO(nstat + 1) = p.PLINELEV(nstat);
    p.MODEL.ZTOPO(nstat + 4) = p.PLINELEV(1);
  }
  // Only label 2 gets a position and a window, so label 1 keeps its defaults.
  p.LABELS.NLAB = 2;
  p.LABELS.CMODL(1) = "Basin";
  p.LABELS.CMODL(2) = "Dyke";
  p.LABELS.XCLAB(2) = 55.0f + seed;
  p.LABELS.IWINDOW(2) = 3;
  return p;
}

// Elements 1..N of both arrays are present and equal.
template <class T>
void expectSameFirst(const Array1<T>& a, const Array1<T>& b, int n, const std::string& what) {
  ASSERT_GE(a.size(), n) << what;
  ASSERT_GE(b.size(), n) << what;
  if (n > 0) {
    // The values are compared as raw bytes: a NaN matches itself, but -0 and +0 differ. A count of
    // zero compares nothing.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), sizeof(T) * n)) << what;
  }
}

template <class T>
void expectSameArray(const Array1<T>& a, const Array1<T>& b, const std::string& what) {
  // An absent array and an allocated array of length zero count as different.
  ASSERT_EQ(a.allocated(), b.allocated()) << what;
  ASSERT_EQ(a.size(), b.size()) << what;
  expectSameFirst(a, b, a.size(), what);
}

template <class T>
void expectSameArray(const StationArray2<T>& a, const StationArray2<T>& b, const std::string& what) {
  ASSERT_EQ(a.rows(), b.rows()) << what;
  ASSERT_EQ(a.cols(), b.cols()) << what;
  if (a.size() > 0) {
    // The whole block is compared in stored order, component after component.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), sizeof(T) * a.size())) << what;
  }
}

// The stored words and every entry in use are equal: the bodies and vertices
// in use and the whole topography.
inline void expectSameModel(const Model& a, const Model& b) {
  EXPECT_EQ(0, std::memcmp(static_cast<const ModlHead*>(&a), static_cast<const ModlHead*>(&b), sizeof(ModlHead)));
  EXPECT_EQ(a.RESV33, b.RESV33);
  expectSameArray(a.XTOPO, b.XTOPO, "XTOPO");
  expectSameArray(a.ZTOPO, b.ZTOPO, "ZTOPO");
  // Per-body arrays are compared over NBOD entries and per-vertex arrays over the vertices in use,
  // so entries beyond these, up to NVMAX, may differ.
  const int nb = a.NBOD, nv = ModelVertexCount(a);
  for (auto field : {&Model::XPIVOT, &Model::ZPIVOT, &Model::DENS, &Model::REMS, &Model::DIPS, &Model::DECS,
                     &Model::XTENT1, &Model::XTENT2, &Model::AREAS})
    expectSameFirst(a.*field, b.*field, nb, "per-body real");
  for (auto field : {&Model::IV1, &Model::IV2, &Model::ILEVL, &Model::INCLBD})
    expectSameFirst(a.*field, b.*field, nb, "per-body integer");
  for (auto field : {&Model::LAYER, &Model::HIDDEN}) expectSameFirst(a.*field, b.*field, nb, "per-body logical");
  for (auto field : {&Model::XVRT, &Model::ZVRT}) expectSameFirst(a.*field, b.*field, nv, "per-vertex real");
  expectSameFirst(a.IPOINT, b.IPOINT, nv, "IPOINT");
  for (auto field : {&Model::LXFIX, &Model::LZFIX}) expectSameFirst(a.*field, b.*field, nv, "per-vertex logical");
  if (nb >= 1) {
    ASSERT_GE(a.LVFIX.size(), nb + 1);
    ASSERT_GE(b.LVFIX.size(), nb + 1);
    // LVFIX is compared by its stored word from entry 0, the extra flag ahead of the bodies, to
    // NBOD.
    for (int k = 0; k <= nb; ++k) EXPECT_EQ(a.LVFIX(k).word, b.LVFIX(k).word) << "LVFIX " << k;
  }
}

// Everything CopyProfile copies is equal.
inline void expectSameProfile(const Profile& a, const Profile& b) {
  // LUNCHANGED, STATMIN and the GRIDLINE arrays are not compared, since CopyProfile leaves them in
  // the destination.
  EXPECT_EQ(0, std::memcmp(static_cast<const PflHead*>(&a), static_cast<const PflHead*>(&b), sizeof(PflHead)));
  EXPECT_EQ(0, std::memcmp(&a.PFLSAXIS, &b.PFLSAXIS, sizeof a.PFLSAXIS));
  EXPECT_EQ(0, std::memcmp(&a.PFLMAXIS, &b.PFLMAXIS, sizeof a.PFLMAXIS));
  EXPECT_EQ(0, std::memcmp(&a.PFLEAXIS, &b.PFLEAXIS, sizeof a.PFLEAXIS));
  expectSameArray(a.PLINEAST, b.PLINEAST, "PLINEAST");
  expectSameArray(a.PLINNORT, b.PLINNORT, "PLINNORT");
  expectSameArray(a.PLINSTAT, b.PLINSTAT, "PLINSTAT");
  expectSameArray(a.PLINELEV, b.PLINELEV, "PLINELEV");
  expectSameArray(a.PCREG, b.PCREG, "PCREG");
  expectSameArray(a.PLINDAT, b.PLINDAT, "PLINDAT");
  expectSameArray(a.PLINSYN, b.PLINSYN, "PLINSYN");
  expectSameArray(a.PLINMASK, b.PLINMASK, "PLINMASK");
  EXPECT_EQ(a.LABELS.NLAB, b.LABELS.NLAB);
  expectSameArray(a.LABELS.CMODL, b.LABELS.CMODL, "CMODL");
  expectSameArray(a.LABELS.XCLAB, b.LABELS.XCLAB, "XCLAB");
  expectSameArray(a.LABELS.IWINDOW, b.LABELS.IWINDOW, "IWINDOW");
  expectSameModel(a.MODEL, b.MODEL);
}

}  // namespace storetest
