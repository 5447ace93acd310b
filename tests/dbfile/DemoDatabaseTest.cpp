// The demo database: built, written and read back by the program's own
// database code, and the checked-in examples/demo.KRV still holding the same
// profiles (when this test fails after a change of the demo, run
// tools/make-demo and commit the new file).
#include "KorveldSourceDir.h"
#include "app/FileCommands.h"
#include "dbfile/ProfileDatabase.h"
#include "store/ModelChecks.h"
#include "store/ProfileRecords.h"
#include "support/DemoDatabase.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace korveld;
namespace fs = std::filesystem;

namespace {

struct Db {
  ProfileList pl;
  GraphFrame map;
  INTEGER icur = 0;
  DatabaseFile file;
  INTEGER load(const std::string& path) {
    INTEGER status = -1;
    ProfileDBFileIO(pl, map, icur, "LOAD", path, status, file);
    return status;
  }
};

// What a reader of the file must find the same: the list and, per profile,
// its name, kind, counts and the first and last station.
void expectSameProfiles(const ProfileList& a, const ProfileList& b) {
  ASSERT_EQ(a.NPROF, b.NPROF);
  for (int k = 1; k <= a.NPROF; ++k) {
    const Profile &p = a.PROFILES(k), &q = b.PROFILES(k);
    SCOPED_TRACE(p.PNAME.trimmed());
    EXPECT_EQ(b.PNAMES(k), a.PNAMES(k));
    EXPECT_EQ(q.PNAME, p.PNAME);
    EXPECT_EQ(q.DTYPE, p.DTYPE);
    EXPECT_EQ(q.NSTAT, p.NSTAT);
    EXPECT_EQ(q.NCOMP, p.NCOMP);
    EXPECT_EQ(q.MODEL.NBOD, p.MODEL.NBOD);
    EXPECT_EQ(ModelVertexCount(q.MODEL), ModelVertexCount(p.MODEL));
    EXPECT_EQ(q.MODEL.NTOPO, p.MODEL.NTOPO);
    EXPECT_EQ(q.LABELS.NLAB, p.LABELS.NLAB);
    EXPECT_EQ(bool(q.LSYN), bool(p.LSYN));
    EXPECT_EQ(q.PLINSTAT(q.NSTAT), p.PLINSTAT(p.NSTAT));
    EXPECT_NEAR(q.PLINEAST(1), p.PLINEAST(1), 0.01);
    EXPECT_NEAR(q.PLINNORT(1), p.PLINNORT(1), 0.01);
  }
}

}  // namespace

class DemoDatabaseTest : public ScriptTest {};

// The demo is a database the program itself would have made: legal models
// with their topography, valid synthetics that fit the data closely but not
// exactly, masked and free items, labels with texts, drawable frames.
TEST_F(DemoDatabaseTest, BuildsAUsableSurvey) {
  Db d;
  demo::BuildDemoDatabase(d.pl, d.map, d.icur);
  ASSERT_EQ(d.pl.NPROF, 3);
  EXPECT_EQ(d.icur, 1);
  EXPECT_TRUE(ProfileNamesAgree(d.pl));
  EXPECT_GE(d.map.NX, 1);
  EXPECT_GE(d.map.NY, 1);
  const REAL maxRms[3] = {0.6f, 15.0f, 0.6f};  // mGal, nT, mGal
  for (int k = 1; k <= 3; ++k) {
    const Profile& P = d.pl.PROFILES(k);
    const Model& M = P.MODEL;
    SCOPED_TRACE(demo::kProfileNames[k - 1]);
    EXPECT_EQ(P.PNAME, demo::kProfileNames[k - 1]);
    EXPECT_TRUE(ModelRingsValid(M));
    EXPECT_EQ(M.NBOD, 3);
    EXPECT_TRUE(M.LAYER(3));
    EXPECT_FALSE(CheckAllVertices(M)) << "an illegal vertex";
    EXPECT_EQ(M.NTOPO, P.NSTAT);
    EXPECT_TRUE(P.LSYN);
    EXPECT_GT(P.RMS, 0.0f);
    EXPECT_LT(P.RMS, maxRms[k - 1]);
    for (int i = 1; i <= P.NSTAT; ++i) {
      ASSERT_TRUE(std::isfinite(P.PLINDAT(i, 1)));
      ASSERT_TRUE(std::isfinite(P.PLINSYN(i, 1)));
    }
    for (const GraphFrame* G : {&P.PFLSAXIS(1), &P.PFLEAXIS(1)}) {
      EXPECT_GE(G->NX, 1);
      EXPECT_GE(G->NY, 1);
      EXPECT_NE(G->XSTEP, 0.0f);
      EXPECT_NE(G->YSTEP, 0.0f);
    }
    ASSERT_GE(P.LABELS.NLAB, 3);
    for (int j = 1; j <= P.LABELS.NLAB; ++j) EXPECT_FALSE(P.LABELS.CMODL(j).blank()) << "label " << j;
  }
  // The value label on the intrusion shows its density; a station is masked.
  const Profile& g = d.pl.PROFILES(1);
  EXPECT_EQ(g.LABELS.CMODL(4), "2.95 g/cc");
  EXPECT_EQ(g.PLINMASK(27, 1) & 1, 1);
}

TEST_F(DemoDatabaseTest, WrittenDemoReadsBackAndMatchesTheCheckedInFile) {
  const std::string written = (tempDir() / "demo.KRV").string();
  ASSERT_EQ(demo::WriteDemoDatabase(written), 0);

  Db built;
  demo::BuildDemoDatabase(built.pl, built.map, built.icur);

  Db fresh;
  ASSERT_EQ(fresh.load(written), 0);
  EXPECT_EQ(fresh.pl.TITLE, demo::kTitle);
  EXPECT_EQ(fresh.icur, 1);
  expectSameProfiles(built.pl, fresh.pl);

  const fs::path shipped = fs::path(KORVELD_SOURCE_DIR) / "examples" / "demo.KRV";
  ASSERT_TRUE(fs::exists(shipped)) << shipped;
  Db checkedIn;
  ASSERT_EQ(checkedIn.load(shipped.string()), 0);
  EXPECT_EQ(checkedIn.pl.TITLE, demo::kTitle);
  EXPECT_EQ(checkedIn.icur, 1);
  expectSameProfiles(built.pl, checkedIn.pl);
}
