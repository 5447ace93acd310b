// Allocation, deep copies and deletion of profiles, models and stations.
#include "store/ProfileStorage.h"
#include "support/ScriptFixture.h"
#include "tests/store/ProfileMaker.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace korveld;
using storetest::expectSameModel;
using storetest::expectSameProfile;
using storetest::makeProfile;

namespace {

void scribble(Model& m);

// Changes every value of every array and field that a copy carries.
void scribble(Profile& p) {
  p.PNAME = "SCRIBBLED";
  p.RMS = -1.0f;
  p.PFLSAXIS(1).XMIN = -1.0f;
  p.LABELS.CMODL(1) = "scribbled";
  p.LABELS.NLAB = 0;
  for (int i = 1; i <= p.NSTAT; ++i) {
    p.PLINEAST(i) = p.PLINNORT(i) = p.PLINSTAT(i) = p.PLINELEV(i) = p.PCREG(i) = -1.0f;
    for (int j = 1; j <= p.NCOMP; ++j) p.PLINDAT(i, j) = p.PLINSYN(i, j) = -1.0f, p.PLINMASK(i, j) = 7;
  }
  scribble(p.MODEL);
}

void scribble(Model& m) {
  for (int k = 1; k <= m.XTOPO.size(); ++k) m.XTOPO(k) = m.ZTOPO(k) = -1.0f;
  for (int b = 1; b <= m.NBOD; ++b) {
    m.DENS(b) = m.REMS(b) = m.DIPS(b) = m.DECS(b) = m.XTENT1(b) = m.XTENT2(b) = m.AREAS(b) = -1.0f;
    m.XPIVOT(b) = m.ZPIVOT(b) = -1.0f;
    m.IV1(b) = m.IV2(b) = m.ILEVL(b) = m.INCLBD(b) = -1;
    m.LAYER(b) = m.HIDDEN(b) = m.LVFIX(b) = false;
  }
  for (int v = 1; v <= m.XVRT.size(); ++v) {
    m.XVRT(v) = m.ZVRT(v) = -1.0f;
    m.IPOINT(v) = -1;
    m.LXFIX(v) = m.LZFIX(v) = false;
  }
  if (m.LVFIX.size() > 0) m.LVFIX(0) = false;
  m.NBOD = 0;
  m.AZIMUTH = -1.0f;
}

}  // namespace

TEST(ProfileStorage, CopiesAreDeepForEverySize) {
  struct Case {
    int nstat, ncomp, nbod;
  };
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{5, 1, 1}, Case{5, 2, 3}, Case{2, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.nstat << " stations, " << c.ncomp << " components, " << c.nbod << " bodies");
    const Profile src = makeProfile(c.nstat, c.ncomp, c.nbod);
    const Profile before = src;  // a snapshot to compare with
    Profile dst = makeProfile(3, 2, 1, 50.0f, "OLD");
    ASSERT_TRUE(CopyProfile(dst, src));
    expectSameProfile(dst, src);
    // Changing the copy, or copying back into it, never reaches the original.
    scribble(dst);
    expectSameProfile(src, before);
    Profile again;
    ASSERT_TRUE(CopyProfile(again, src));
    ASSERT_TRUE(CopyProfile(dst, again));
    scribble(again);
    expectSameProfile(dst, before);

    Model m;
    ASSERT_TRUE(CopyModel(m, src.MODEL, true));
    expectSameModel(m, src.MODEL);
    scribble(m);
    expectSameModel(src.MODEL, before.MODEL);
  }
}

TEST(ProfileStorage, CopyOfAProfileWithoutArrays) {
  // The empty profile has no arrays at all: the copy has station arrays of
  // length zero and a topography of its four closing points.
  Profile dst = makeProfile(4, 2, 2);
  ASSERT_TRUE(CopyProfile(dst, EmptyProfile()));
  EXPECT_EQ(dst.NSTAT, 0);
  for (int n : {dst.PLINEAST.size(), dst.PLINSTAT.size(), dst.PCREG.size(), dst.PLINDAT.size(), dst.PLINMASK.size()})
    EXPECT_EQ(n, 0);
  EXPECT_TRUE(dst.PLINEAST.allocated() && dst.PLINDAT.allocated());
  ASSERT_EQ(dst.MODEL.XTOPO.size(), 4);
  EXPECT_EQ(dst.MODEL.XTOPO.vec(), (std::vector<float>{1e16f, 1e16f, -1e16f, -1e16f}));
  EXPECT_EQ(dst.MODEL.ZTOPO(2), -1e16f);
  EXPECT_EQ(dst.MODEL.NBOD, 0);
  EXPECT_EQ(dst.LABELS.NLAB, 0);
}

TEST(ProfileStorage, CopyProfileKeepsWhatIsNotCopied) {
  const Profile src = makeProfile(3, 1, 1);
  Profile dst = makeProfile(2, 1, 2, 9.0f, "OLD");
  dst.RESV66_70[0] = 123;
  dst.RESV66_70[4] = 456;
  dst.MODEL.RESV19 = 1919;
  dst.MODEL.RESV30 = 3030;
  dst.LUNCHANGED = true;
  dst.STATMIN = -5.0f;
  dst.GRIDLINE.allocate(2, 77);
  Profile noRegional = src;
  noRegional.PCREG.deallocate();

  FixedText<8> cx, cz;
  ASSERT_TRUE(CopyProfile(dst, noRegional, cx, cz));
  EXPECT_EQ(dst.RESV66_70[0], 123);  // reserved words 66-70 stay
  EXPECT_EQ(dst.RESV66_70[4], 456);
  EXPECT_EQ(dst.MODEL.RESV19, 1919);  // and the model's 19, 20, 29, 30
  EXPECT_EQ(dst.MODEL.RESV30, 3030);
  EXPECT_EQ(dst.MODEL.RESV5, src.MODEL.RESV5);  // while 5, 12, 13, 32, 33 are copied
  EXPECT_EQ(dst.MODEL.RESV33, src.MODEL.RESV33);
  EXPECT_TRUE(dst.LUNCHANGED);
  EXPECT_EQ(dst.STATMIN, -5.0f);
  EXPECT_EQ(dst.GRIDLINE.vec(), (std::vector<int>{77, 77}));  // the VLF grid's arrays are not copied
  EXPECT_EQ(dst.PCREG.vec(), (std::vector<float>{0, 0, 0}));  // no regional array to copy: cleared
  EXPECT_EQ(dst.SENSMODE, 2);
  EXPECT_TRUE(dst.LUSEMASK);
  EXPECT_EQ(cx.trimmed(), "M");
  EXPECT_EQ(cz.trimmed(), "KM");

  // A profile copied onto itself stays whole.
  Profile self = makeProfile(4, 2, 2);
  const Profile before = self;
  ASSERT_TRUE(CopyProfile(self, self));
  expectSameProfile(self, before);
}

TEST(ProfileStorage, CopyModelWithoutBodiesOrTopography) {
  const Profile withBodies = makeProfile(5, 1, 2);
  Model dst;
  ASSERT_TRUE(CopyModel(dst, withBodies.MODEL, false));
  // Vertex arrays hold exactly the vertices in use, however large NVMAX is.
  EXPECT_EQ(dst.XVRT.size(), 8);
  EXPECT_EQ(dst.IPOINT.size(), 8);
  EXPECT_EQ(dst.LVFIX.size(), 3);
  EXPECT_EQ(dst.NVMAX, 40);
  EXPECT_TRUE(dst.LVFIX(0));
  // Without LTOPO the destination keeps its own topography.
  EXPECT_EQ(dst.NTOPO, 0);
  EXPECT_FALSE(dst.XTOPO.allocated());

  // A source without bodies changes only the header; the old arrays stay.
  Model noBodies;
  noBodies.DBKG = 3.5f;
  noBodies.RESV12 = 12;
  noBodies.RESV20 = 20;
  dst.RESV20 = 2020;
  const std::vector<float> oldX = dst.XVRT.vec();
  ASSERT_TRUE(CopyModel(dst, noBodies, false));
  EXPECT_EQ(dst.NBOD, 0);
  EXPECT_EQ(dst.DBKG, 3.5f);
  EXPECT_EQ(dst.RESV12, 12);
  EXPECT_EQ(dst.RESV20, 2020);
  EXPECT_EQ(dst.XVRT.vec(), oldX);

  // With LTOPO the topography goes along even without bodies.
  ASSERT_TRUE(CopyModel(dst, withBodies.MODEL, true));
  Model topoOnly;
  topoOnly.NTOPO = 1;
  ASSERT_TRUE(AllocModelArrays(topoOnly, 0, 0, true));
  topoOnly.XTOPO(1) = 42.0f;
  ASSERT_TRUE(CopyModel(dst, topoOnly, true));
  EXPECT_EQ(dst.NTOPO, 1);
  EXPECT_EQ(dst.XTOPO.size(), 5);
  EXPECT_EQ(dst.XTOPO(1), 42.0f);
  EXPECT_EQ(dst.XVRT.size(), 8);  // the bodies' arrays stay as they were
}

TEST(ProfileStorage, AllocationOfNoStationsAndOfANewModel) {
  Profile p;
  int istat = -1;
  AllocProfileArrays(p, istat);  // NSTAT 0, NCOMP 0
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(p.PLINEAST.allocated() && p.PLINDAT.allocated() && p.PCREG.allocated());
  EXPECT_EQ(p.PLINEAST.size(), 0);
  p.NSTAT = 3;
  p.NCOMP = 2;
  AllocProfileArrays(p, istat);
  EXPECT_EQ(p.PLINMASK.size(), 6);
  EXPECT_EQ(p.PCREG.vec(), (std::vector<float>{0, 0, 0}));
  DeallocProfileArrays(p);
  DeallocProfileArrays(p);  // releasing absent arrays is harmless
  EXPECT_FALSE(p.PLINEAST.allocated() || p.PLINDAT.allocated() || p.PCREG.allocated());

  // A new profile's model: 10 vertices, 1 body, the topography of 3 stations.
  Model& m = p.MODEL;
  m.NTOPO = 3;
  ASSERT_TRUE(AllocModelArrays(m, 10, 1, true));
  EXPECT_EQ(m.XVRT.size(), 10);
  EXPECT_EQ(m.LVFIX.size(), 2);
  EXPECT_EQ(m.XPIVOT(1), 1.0e20f);
  EXPECT_FALSE(m.HIDDEN(1));
  EXPECT_EQ(m.XTOPO.size(), 7);
  EXPECT_EQ(m.XTOPO(4), 1e16f);
  EXPECT_EQ(m.XTOPO(7), -1e16f);
  EXPECT_EQ(m.ZTOPO(5), -1e16f);
  EXPECT_EQ(m.ZTOPO(6), -1e16f);
  ASSERT_TRUE(AllocModelArrays(m, -4, -1, false));  // counts below zero count as zero
  EXPECT_EQ(m.XVRT.size(), 0);
  EXPECT_EQ(m.LVFIX.size(), 1);
  EXPECT_EQ(m.XTOPO.size(), 7);
  DeallocModelArrays(m, true);
  EXPECT_FALSE(m.XVRT.allocated() || m.LVFIX.allocated() || m.XTOPO.allocated());
}

// Memory refused: counts too large for one array stand for a full memory.
class RefusedMemory : public ScriptTest {};

TEST_F(RefusedMemory, AllocationsLeaveTheirRecordUnchanged) {
  Profile p = makeProfile(2, 1, 1);
  const Profile before = p;
  p.NCOMP = INT_MAX;  // 2 x INT_MAX values per component array
  int istat = 0;
  AllocProfileArrays(p, istat);
  EXPECT_EQ(istat, 5);  // PLINDAT, the fifth array
  p.NCOMP = 1;
  expectSameProfile(p, before);

  p.MODEL.NTOPO = INT_MAX - 1;  // NTOPO + 4 points
  EXPECT_FALSE(AllocModelArrays(p.MODEL, 10, 1, true));
  p.MODEL.NTOPO = before.MODEL.NTOPO;
  expectSameModel(p.MODEL, before.MODEL);
  EXPECT_TRUE(script->boxes.empty());  // the callers report it
}

TEST_F(RefusedMemory, CopiesSayCannotAllocateAndLeaveTheDestination) {
  Profile dst = makeProfile(3, 2, 2, 5.0f, "OLD");
  const Profile before = dst;

  Profile hugeData = makeProfile(2, 1, 1);
  hugeData.NCOMP = INT_MAX;
  script->answerBox(1);
  EXPECT_FALSE(CopyProfile(dst, hugeData));

  Profile hugeTopo = makeProfile(2, 1, 1);
  hugeTopo.MODEL.NTOPO = INT_MAX - 1;
  script->answerBox(1);
  EXPECT_FALSE(CopyProfile(dst, hugeTopo));
  script->answerBox(1);
  EXPECT_FALSE(CopyModel(dst.MODEL, hugeTopo.MODEL, true));

  ASSERT_EQ(script->boxes.size(), 3u);
  EXPECT_EQ(script->boxes[0].message, "CANNOT ALLOCATE PROFILE DATA");
  EXPECT_EQ(script->boxes[1].message, "CANNOT ALLOCATE ARRAY IN CopyModel");
  EXPECT_EQ(script->boxes[2].message, "CANNOT ALLOCATE ARRAY IN CopyModel");
  expectSameProfile(dst, before);
  EXPECT_EQ(dst.NSTAT, 3);
}

TEST(ProfileStorage, DeleteProfileFromList) {
  auto list = [](int n) {
    ProfileList pl;
    for (int i = 1; i <= n; ++i) {
      const std::string name = "P" + std::to_string(i);
      pl.PROFILES(i) = makeProfile(i, 1, 1, float(i), name.c_str());
      pl.PNAMES(i) = name;
    }
    pl.NPROF = n;
    return pl;
  };
  struct Case {
    int n, gone;
    std::vector<std::string> left;
  };
  for (const Case& c : {Case{1, 1, {}}, Case{3, 3, {"P1", "P2"}}, Case{4, 2, {"P1", "P3", "P4"}},
                        Case{3, 1, {"P2", "P3"}}}) {
    ProfileList pl = list(c.n);
    DeleteProfileFromList(pl, c.gone);
    ASSERT_EQ(pl.NPROF, int(c.left.size()));
    for (int i = 1; i <= pl.NPROF; ++i) {
      EXPECT_EQ(pl.PNAMES(i).trimmed(), c.left[i - 1]);
      const int was = std::stoi(c.left[i - 1].substr(1));
      EXPECT_EQ(pl.PROFILES(i).NSTAT, was);
      EXPECT_EQ(pl.PROFILES(i).PLINEAST.size(), was);
      EXPECT_EQ(pl.PROFILES(i).PLINEAST(1), 1001.0f + was);
    }
    EXPECT_TRUE(ProfileNamesAgree(pl));
    // The slot that fell free holds no arrays.
    const Profile& freed = pl.PROFILES(c.n);
    EXPECT_FALSE(freed.PLINEAST.allocated() || freed.PLINDAT.allocated() || freed.MODEL.XVRT.allocated() ||
                 freed.MODEL.XTOPO.allocated());
  }
  ProfileList pl = list(2);
  DeleteProfileFromList(pl, 3);  // outside 1..NPROF: nothing
  EXPECT_EQ(pl.NPROF, 2);
}

TEST(ProfileStorage, DeleteStationKeepsEveryStationArrayAndTheTopographyInStep) {
  for (int gone : {1, 3, 5}) {
    SCOPED_TRACE(testing::Message() << "station " << gone);
    const Profile before = makeProfile(5, 2, 1);
    Profile p = before;
    p.LSYN = true;
    DeleteStation(p, gone);
    ASSERT_EQ(p.NSTAT, 4);
    for (int n : {p.PLINEAST.size(), p.PLINNORT.size(), p.PLINSTAT.size(), p.PLINELEV.size(), p.PCREG.size(),
                  p.PLINDAT.rows(), p.PLINMASK.rows(), p.PLINSYN.rows()})
      EXPECT_EQ(n, 4);
    for (int i = 1; i <= 4; ++i) {
      const int k = i < gone ? i : i + 1;  // the station now at i
      EXPECT_EQ(p.PLINEAST(i), before.PLINEAST(k));
      EXPECT_EQ(p.PLINNORT(i), before.PLINNORT(k));
      EXPECT_EQ(p.PLINSTAT(i), before.PLINSTAT(k));
      EXPECT_EQ(p.PLINELEV(i), before.PLINELEV(k));
      EXPECT_EQ(p.PCREG(i), before.PCREG(k));
      for (int j = 1; j <= 2; ++j) {
        EXPECT_EQ(p.PLINDAT(i, j), before.PLINDAT(k, j));
        EXPECT_EQ(p.PLINMASK(i, j), before.PLINMASK(k, j));
        EXPECT_EQ(p.PLINSYN(i, j), before.PLINSYN(k, j));
      }
      // The topography follows the stations.
      EXPECT_EQ(p.MODEL.XTOPO(i), p.PLINSTAT(i));
      EXPECT_EQ(p.MODEL.ZTOPO(i), p.PLINELEV(i));
    }
    const Model& m = p.MODEL;
    ASSERT_EQ(m.NTOPO, 4);
    ASSERT_EQ(m.XTOPO.size(), 8);
    EXPECT_EQ(m.XTOPO.vec(), (std::vector<float>{m.XTOPO(1), m.XTOPO(2), m.XTOPO(3), m.XTOPO(4), 1e16f, 1e16f,
                                                 -1e16f, -1e16f}));
    EXPECT_EQ(m.ZTOPO(5), p.PLINELEV(4));
    EXPECT_EQ(m.ZTOPO(6), -1e16f);
    EXPECT_EQ(m.ZTOPO(7), -1e16f);
    EXPECT_EQ(m.ZTOPO(8), p.PLINELEV(1));
    EXPECT_TRUE(p.LSYN);
    EXPECT_EQ(m.XVRT.size(), before.MODEL.XVRT.size());
  }
}

TEST(ProfileStorage, DeleteStationEdges) {
  // A topography that does not follow the stations is left alone.
  Profile p = makeProfile(3, 1, 0);
  p.MODEL.NTOPO = 2;
  const std::vector<float> topo = p.MODEL.XTOPO.vec();
  DeleteStation(p, 2);
  EXPECT_EQ(p.NSTAT, 2);
  EXPECT_EQ(p.MODEL.NTOPO, 2);
  EXPECT_EQ(p.MODEL.XTOPO.vec(), topo);

  // Down to no station: the topography keeps its four closing points.
  Profile one = makeProfile(1, 2, 0);
  DeleteStation(one, 0);  // outside 1..NSTAT: nothing
  DeleteStation(one, 2);
  EXPECT_EQ(one.NSTAT, 1);
  DeleteStation(one, 1);
  EXPECT_EQ(one.NSTAT, 0);
  EXPECT_EQ(one.PLINDAT.size(), 0);
  EXPECT_EQ(one.MODEL.NTOPO, 0);
  EXPECT_EQ(one.MODEL.XTOPO.vec(), (std::vector<float>{1e16f, 1e16f, -1e16f, -1e16f}));
}
