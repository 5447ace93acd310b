// Keeping the working profile's changes, turning synthetic values into data
// and setting a profile's geometry from its stations.
#include "store/WorkingProfile.h"

#include "store/ProfileStorage.h"
#include "store/RandomDeviates.h"
#include "support/ScriptFixture.h"
#include "tests/store/ProfileMaker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using namespace korveld;
using storetest::expectSameProfile;
using storetest::makeProfile;

namespace {

// The answers the script gives the save-changes dialog; SaveCurrentProfile must tell these three
// apart, as TheThreeAnswers checks.
enum { Cancel = 2, Yes = 6, No = 7 };
// Ids of the save-changes dialog and of its field that shows the profile's name, which the
// scripted callback reads while the dialog is up.
constexpr int SaveChangesDialog = 127, NameField = 1002;

// A list of two profiles, the second current and edited in the working profile.
struct Session {
  ProfileList pl;
  Profile wp;
  // The working profile starts as a copy of the stored second profile and is then changed twice,
  // so a kept save shows as 3 stations instead of 4 and a new density for body 1.
  Session() {
    pl.PROFILES(1) = makeProfile(3, 1, 1, 1.0f, "FIRST");
    pl.PROFILES(2) = makeProfile(4, 2, 2, 2.0f, "SECOND");
    pl.PNAMES(1) = "FIRST";
    pl.PNAMES(2) = "SECOND";
    pl.NPROF = 2;
    // Starts true so a test can see whether keeping the changes clears it.
    pl.LSAVED = true;
    EXPECT_TRUE(CopyProfile(wp, pl.PROFILES(2)));
    wp.LUNCHANGED = false;  // edited: a station gone and a denser body
    DeleteStation(wp, 2);
    wp.MODEL.DENS(1) = 3.3f;
  }
};

}  // namespace

using SaveCurrentProfileTest = ScriptTest;

TEST_F(SaveCurrentProfileTest, TheThreeAnswers) {
  struct Case {
    int button;
    bool kept, cancel;
  };
  // Each case gives the button, whether the working profile must replace the stored one, and the
  // cancel flag expected back.
  for (const Case c : {Case{Yes, true, false}, Case{No, false, false}, Case{Cancel, false, true}}) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    Session s;
    // A snapshot to compare with when the answer throws the changes away.
    const Profile stored = s.pl.PROFILES(2);
    std::string shown;
    script->answerDialog(SaveChangesDialog, c.button,
                         [&] { shown = kit::findDialog(SaveChangesDialog)->field(NameField)->text; });
    // Cancel starts as the opposite of the expected value, so each case proves that
    // SaveCurrentProfile writes it rather than leaving it alone.
    bool cancel = !c.cancel;
    SaveCurrentProfile(s.wp, s.pl, 2, cancel);
    EXPECT_EQ(shown, "SECOND");
    EXPECT_EQ(cancel, c.cancel);
    if (c.kept) {
      expectSameProfile(s.pl.PROFILES(2), s.wp);  // the whole working profile, model included
      EXPECT_EQ(s.pl.PROFILES(2).NSTAT, 3);
      // Keeping changes into the list leaves the list itself unsaved.
      EXPECT_FALSE(s.pl.LSAVED);
    } else {
      expectSameProfile(s.pl.PROFILES(2), stored);
      EXPECT_TRUE(s.pl.LSAVED);
    }
    // LUNCHANGED stays false for every answer, Cancel included.
    EXPECT_FALSE(s.wp.LUNCHANGED);  // left as it was: asking again asks again
    EXPECT_EQ(s.pl.PNAMES(2).trimmed(), "SECOND");
  }
  // One dialog per case: three cases, three dialogs.
  EXPECT_EQ(script->modalDialogs.size(), 3u);
}

TEST_F(SaveCurrentProfileTest, NothingIsAskedWithoutACurrentChangedProfile) {
  Session s;
  bool cancel = true;
  // 0, -1 and 3 all fall outside the two profiles in the list; each call must return with cancel
  // cleared and ask nothing.
  for (int icur : {0, -1, 3}) {
    SaveCurrentProfile(s.wp, s.pl, icur, cancel);
    EXPECT_FALSE(cancel);
  }
  // A valid index with an unchanged working profile asks nothing either.
  s.wp.LUNCHANGED = true;
  cancel = true;
  SaveCurrentProfile(s.wp, s.pl, 2, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_TRUE(s.pl.LSAVED);
}

TEST_F(SaveCurrentProfileTest, AKeepRefusedMemoryCountsAsCancel) {
  Session s;
  const Profile stored = s.pl.PROFILES(2);
  // INT_MAX components make the copy's allocation fail only after the user has answered Yes.
  s.wp.NCOMP = INT_MAX;  // more data than memory holds
  script->answerDialog(SaveChangesDialog, Yes);
  // Answers the message box that reports the failed allocation.
  script->answerBox(1);
  bool cancel = false;
  SaveCurrentProfile(s.wp, s.pl, 2, cancel);
  EXPECT_TRUE(cancel);  // the caller does not leave the profile: the changes stay
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "CANNOT ALLOCATE PROFILE DATA");
  expectSameProfile(s.pl.PROFILES(2), stored);
  EXPECT_TRUE(s.pl.LSAVED);
}

// With zero noise, component 1's data become exactly its synthetics, MISSING included, and
// component 2 is not touched.
TEST(TransferSyntheticToData, NoNoiseCopiesComponentOneAndKeepsMissingValues) {
  Profile p = makeProfile(4, 2, 0);
  p.PLINSYN(3, 1) = MISSING;
  p.LUNCHANGED = true;
  const Profile before = p;
  std::int16_t seed = 0;
  TransferSyntheticToData(p, 0.0f, seed);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(p.PLINDAT(i, 1), before.PLINSYN(i, 1)) << i;
    EXPECT_EQ(p.PLINDAT(i, 2), before.PLINDAT(i, 2)) << i;  // component 2 keeps its observed values
  }
  EXPECT_FALSE(p.LSYN);
  EXPECT_FALSE(p.LUNCHANGED);
}

// With noise 10 each value is scaled by 1 + 0.1 times the first deviate of its station: a deviate
// of 0.5 turns a synthetic of 2.0 into 2.1.
TEST(TransferSyntheticToData, NoiseFollowsTheDeviatesTwoPerStation) {
  Profile p = makeProfile(5, 2, 0);
  p.PLINSYN(2, 1) = MISSING;
  p.PLINSYN(4, 1) = 2.0e10f;  // missing too (1e10 or more)
  const Profile before = p;

  // Both passes start the generator from the same state, so the hand-made draws match the
  // transfer's.
  ResetRandomDeviates();
  std::int16_t seed = 0;
  TransferSyntheticToData(p, 10.0f, seed);
  // The next deviate after the transfer shows how many the transfer drew.
  const REAL afterTransfer = GaussDeviate(seed);

  // The same draws made by hand: G1 and G2 for each station, in order.
  ResetRandomDeviates();
  std::int16_t again = 0;
  for (int i = 1; i <= 5; ++i) {
    const REAL g1 = GaussDeviate(again);
    // The second deviate of each station is drawn and discarded; missing stations 2 and 4 draw
    // their two as well, or the sequence would not line up at the end.
    GaussDeviate(again);
    const REAL syn = before.PLINSYN(i, 1);
    if (i == 2 || i == 4)
      EXPECT_EQ(p.PLINDAT(i, 1), MISSING);
    else
      EXPECT_EQ(p.PLINDAT(i, 1), (g1 * 0.1f + 1.0f) * syn) << i;
    EXPECT_EQ(p.PLINDAT(i, 2), before.PLINDAT(i, 2));
  }
  EXPECT_EQ(GaussDeviate(again), afterTransfer);  // the sequence goes on where the transfer left it
}

TEST(TransferSyntheticToData, MissingStaysMissingUnderAnyNoise) {
  Profile p = makeProfile(50, 1, 0);
  for (int i = 1; i <= 50; ++i) p.PLINSYN(i, 1) = MISSING;
  std::int16_t seed = -3;
  // Even factors far below zero must leave a missing value recognisable as missing.
  TransferSyntheticToData(p, 1.0e6f, seed);  // factors far below -1 for most stations
  for (int i = 1; i <= 50; ++i) EXPECT_TRUE(isMissingOrAt(p.PLINDAT(i, 1))) << i;
}

TEST(InitProfileGeometry, DirectionsAndTiePoint) {
  struct Case {
    const char* what;
    float e2, n2;  // last station relative to the first at (1000, 2000)
    float azimuth, strike;
  };
  // The azimuth runs clockwise from north (east is 90) and the strike is always the azimuth minus
  // 90: 90 gives 0, 180 gives 90, -90 gives -180. A single station gives azimuth 0.
  const Case cases[] = {
      {"one station", 0, 0, 0, -90},         {"due north", 0, 500, 0, -90},
      {"due east", 500, 0, 90, 0},           {"due south", 0, -500, 180, 90},
      {"due west", -500, 0, -90, -180},      {"north-east", 300, 300, 45, -45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool one = c.e2 == 0 && c.n2 == 0;
    Profile p = makeProfile(one ? 1 : 3, 1, 1);
    // The tie point takes the first station's easting, northing and distance 12.5; BASETIE gets
    // that distance too.
    p.PLINEAST(1) = 1000.0f, p.PLINNORT(1) = 2000.0f, p.PLINSTAT(1) = 12.5f;
    p.PLINEAST(p.NSTAT) = 1000.0f + c.e2;
    p.PLINNORT(p.NSTAT) = 2000.0f + c.n2;
    // Set beforehand to show that InitProfileGeometry leaves the grid rotation alone.
    p.MODEL.GRIDROT = 7.0f;
    p.LSYN = true;
    p.LUNCHANGED = true;
    InitProfileGeometry(p);
    EXPECT_NEAR(p.MODEL.AZIMUTH, c.azimuth, 1e-3);
    EXPECT_NEAR(p.MODEL.STRIKEDIR, c.strike, 1e-3);
    EXPECT_EQ(p.MODEL.TIEEAST, 1000.0f);
    EXPECT_EQ(p.MODEL.TIENORTH, 2000.0f);
    EXPECT_EQ(p.MODEL.TIEDIST, 12.5f);
    EXPECT_EQ(p.MODEL.BASETIE, 12.5f);
    EXPECT_EQ(p.MODEL.GRIDROT, 7.0f);
    EXPECT_FALSE(p.LSYN);
    EXPECT_FALSE(p.LUNCHANGED);
  }
}

TEST(InitProfileGeometry, WithoutStationsNothingChanges) {
  // A default profile and one with zero stations: nothing changes, the two flags included.
  for (Profile p : {Profile(), makeProfile(0, 1, 0)}) {
    p.MODEL.AZIMUTH = 33.0f;
    p.LSYN = true;
    p.LUNCHANGED = true;
    InitProfileGeometry(p);
    EXPECT_EQ(p.MODEL.AZIMUTH, 33.0f);
    EXPECT_TRUE(p.LSYN);
    EXPECT_TRUE(p.LUNCHANGED);
  }
}
