// The demo database that ships as examples/demo.KRV: it opens, holds the
// profiles the demo builder makes (when this test fails after a change of
// the demo, run tools/make-demo and commit the new file), and calculates to
// the synthetics and misfit it stores.
#include "KorveldSourceDir.h"
#include "app/FileCommands.h"
#include "dbfile/ProfileDatabase.h"
#include "engine/ForwardCalc.h"
#include "store/ModelChecks.h"
#include "store/ProfileRecords.h"
#include "support/DemoDatabase.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(DemoDatabaseTest, ShippedDemoOpensAndCalculates) {
  const fs::path shipped = fs::path(KORVELD_SOURCE_DIR) / "examples" / "demo.KRV";
  ASSERT_TRUE(fs::exists(shipped)) << shipped;
  Db d;
  ASSERT_EQ(d.load(shipped.string()), 0);
  EXPECT_EQ(d.pl.TITLE, demo::kTitle);
  EXPECT_EQ(d.icur, 1);
  EXPECT_TRUE(ProfileNamesAgree(d.pl));
  EXPECT_GE(d.map.NX, 1);
  EXPECT_GE(d.map.NY, 1);

  Db built;
  demo::BuildDemoDatabase(built.pl, built.map, built.icur);
  expectSameProfiles(built.pl, d.pl);

  // Legal models whose synthetics fit the data closely but not exactly;
  // calculated again they are what the file holds.
  const REAL maxRms[3] = {0.6f, 15.0f, 0.6f};  // mGal, nT, mGal
  ASSERT_EQ(d.pl.NPROF, 3);
  for (int k = 1; k <= 3; ++k) {
    Profile& P = d.pl.PROFILES(k);
    SCOPED_TRACE(demo::kProfileNames[k - 1]);
    EXPECT_EQ(P.PNAME, demo::kProfileNames[k - 1]);
    EXPECT_TRUE(ModelRingsValid(P.MODEL));
    EXPECT_FALSE(CheckAllVertices(P.MODEL)) << "an illegal vertex";
    EXPECT_EQ(P.MODEL.NTOPO, P.NSTAT);
    EXPECT_TRUE(P.LSYN);
    std::vector<REAL> stored;
    for (int i = 1; i <= P.NSTAT; ++i) stored.push_back(P.PLINSYN(i, 1));
    const REAL storedRms = P.RMS;
    P.LSYN = false;
    ForwardProfile(P, 0);
    EXPECT_TRUE(P.LSYN);
    EXPECT_GT(P.RMS, 0.0f);
    EXPECT_LT(P.RMS, maxRms[k - 1]);
    EXPECT_NEAR(P.RMS, storedRms, 1e-4 * maxRms[k - 1]);
    for (int i = 1; i <= P.NSTAT; ++i) {
      ASSERT_TRUE(std::isfinite(P.PLINSYN(i, 1)));
      EXPECT_NEAR(P.PLINSYN(i, 1), stored[static_cast<std::size_t>(i - 1)], 1e-3f * maxRms[k - 1]) << "station " << i;
    }
    ASSERT_GE(P.LABELS.NLAB, 3);
  }
  // The value label on the intrusion shows its density; a station is masked.
  const Profile& g = d.pl.PROFILES(1);
  EXPECT_EQ(g.LABELS.CMODL(4), "2.95 g/cc");
  EXPECT_EQ(g.PLINMASK(27, 1) & 1, 1);
}
