// Appending a survey line to the profile list.
#include "io/StoreProfile.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

using StoreProfileTest = ScriptTest;

// Three stations of a line running east.
const REAL E[] = {100.0f, 110.0f, 125.0f};
// Northings, elevations and distances of the three stations; D spans 0 to 25, which the axis
// checks at the end of the first test rely on.
const REAL N[] = {50.0f, 51.0f, 52.0f};
const REAL Z[] = {10.0f, 11.0f, 12.0f};
const REAL D[] = {0.0f, 10.0f, 25.0f};
// The third station's first-component datum is MISSING and is expected to be stored as it is.
const REAL G[] = {1.0f, 2.0f, MISSING};
// Second-component values; the VLF test reads PLINDAT(3, 2) as 9, G2's third value.
const REAL G2[] = {7.0f, 8.0f, 9.0f};

// Reset before every call so a test sees only the messages of its own last store.
FileOutcome said;  // the last store's outcome

// Stores the fixed arrays under the given name and data code; n defaults to all three stations.
bool store(ProfileList& PL, const char* name, std::string_view code, INTEGER n = 3) {
  said = FileOutcome();
  return StoreProfile(PL, E, N, Z, D, G, G2, FixedText<20>(name), code, n, said);
}

}  // namespace

TEST_F(StoreProfileTest, FillsTheNextElementWithoutCountingIt) {
  ProfileList PL;
  Profile& P = PL.PROFILES(1);
  // Values set before the store must survive it, so they are checked afterwards.
  P.XUNIT = "KM";        // the parameter dialog's choices stay
  P.FIELD = 50000.0f;
  P.LABELS.NLAB = 2;     // so do the labels and the model
  P.LUNCHANGED = true;
  ASSERT_TRUE(store(PL, "", "Grav"));
  EXPECT_EQ(PL.NPROF, 0);
  EXPECT_EQ(P.PNAME, "Untitled001");
  EXPECT_EQ(PL.PNAMES(1), "Untitled001");
  EXPECT_EQ(P.DTYPE, "Gravity Data");
  EXPECT_EQ(P.DUNITS(1), "mgal");
  // With a one-component code the second unit is left as four blanks.
  EXPECT_EQ(P.DUNITS(2).view(), "    ");
  EXPECT_EQ(P.NCOMP, 1);
  EXPECT_EQ(P.NPANE, 1);
  EXPECT_EQ(P.NSPANE, 1);
  EXPECT_EQ(P.NSTAT, 3);
  EXPECT_FALSE(P.LUNCHANGED);
  EXPECT_EQ(P.XUNIT, "KM");
  EXPECT_FLOAT_EQ(P.FIELD, 50000.0f);
  EXPECT_EQ(P.LABELS.NLAB, 2);
  // The line's ends come from the first station (100, 50) and the last station (125, 52).
  EXPECT_FLOAT_EQ(P.LINE_E1, 100.0f);
  EXPECT_FLOAT_EQ(P.LINE_N1, 50.0f);
  EXPECT_FLOAT_EQ(P.LINE_E2, 125.0f);
  EXPECT_FLOAT_EQ(P.LINE_N2, 52.0f);
  EXPECT_TRUE(P.PFLSAXIS(1).LYLABLEFT);
  EXPECT_FALSE(P.PFLSAXIS(1).LYLABRIGHT);
  EXPECT_FALSE(P.PFLSAXIS(2).LYLABLEFT);
  EXPECT_FALSE(P.PFLSAXIS(2).LYLABRIGHT);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(P.PLINEAST(i), E[i - 1]);
    EXPECT_FLOAT_EQ(P.PLINNORT(i), N[i - 1]);
    EXPECT_FLOAT_EQ(P.PLINELEV(i), Z[i - 1]);
    EXPECT_FLOAT_EQ(P.PLINSTAT(i), D[i - 1]);
    EXPECT_FLOAT_EQ(P.PLINDAT(i, 1), G[i - 1]);
    EXPECT_EQ(P.PLINSYN(i, 1), MISSING);
    EXPECT_EQ(P.PCREG(i), MISSING);
    EXPECT_EQ(P.PLINMASK(i, 1), 0);
  }
  // The data axes fit the stations.
  const GraphFrame& F = P.PFLSAXIS(1);
  // The x axis must cover every distance, 0 through 25: XMIN at or below 0 and XMIN + NX * XSTEP
  // at or beyond 25.
  EXPECT_LE(F.XMIN, 0.0f);
  EXPECT_GE(F.XMIN + F.NX * F.XSTEP, 25.0f);
  EXPECT_GT(F.NY, 0);
}

// Element 7 (NPROF 6 + 1) holds arrays sized for 40 stations and two components; storing 2
// stations with a one-component code must shrink them to 2 rows and 1 column.
TEST_F(StoreProfileTest, ReusedElementGetsArraysOfTheNewLength) {
  ProfileList PL;
  PL.NPROF = 6;
  Profile& P = PL.PROFILES(7);
  P.NSTAT = 40;
  P.NCOMP = 2;
  P.PLINEAST.allocate(40);
  P.PLINDAT.allocate(40, 2);
  P.PLINMASK.allocate(40, 2, 1);
  ASSERT_TRUE(store(PL, "", "Mag ", 2));
  EXPECT_EQ(P.PNAME, "Untitled007");
  EXPECT_EQ(P.DTYPE, "Magnetics Data");
  EXPECT_EQ(P.DUNITS(1).view(), "nT  ");
  EXPECT_EQ(P.PLINEAST.size(), 2);
  EXPECT_EQ(P.PLINDAT.rows(), 2);
  EXPECT_EQ(P.PLINDAT.cols(), 1);
  EXPECT_EQ(P.PLINMASK.size(), 2);
  EXPECT_EQ(P.PLINMASK(2, 1), 0);
  // With n = 2 the last station is the second one, so LINE_E2 is E[1] = 110.
  EXPECT_FLOAT_EQ(P.LINE_E2, 110.0f);
}

TEST_F(StoreProfileTest, TwoComponentCodes) {
  ProfileList PL;
  ASSERT_TRUE(store(PL, "LINE 5", "VLF "));
  Profile& P = PL.PROFILES(1);
  EXPECT_EQ(P.PNAME, "LINE 5");
  EXPECT_EQ(P.DTYPE, "VLF In-Phase/Quad");
  EXPECT_EQ(P.DUNITS(1), "ppm");
  EXPECT_EQ(P.DUNITS(2), "ppm");
  EXPECT_EQ(P.NCOMP, 2);
  EXPECT_EQ(P.NPANE, 2);
  EXPECT_FLOAT_EQ(P.PLINDAT(3, 2), 9.0f);
  EXPECT_EQ(P.PLINSYN(3, 2), MISSING);
  EXPECT_TRUE(P.PFLSAXIS(2).LYLABRIGHT);

  // NPROF is advanced by hand because StoreProfile does not count the element, so the next store
  // goes to element 2.
  PL.NPROF = 1;
  ASSERT_TRUE(store(PL, "A", "GMag"));
  EXPECT_EQ(PL.PROFILES(2).DTYPE, "Gravity/Mag Data");
  EXPECT_EQ(PL.PROFILES(2).DUNITS(1), "mgal");
  EXPECT_EQ(PL.PROFILES(2).DUNITS(2), "nT");
}

TEST_F(StoreProfileTest, RefusalsLeaveTheListAsItWas) {
  ProfileList PL;
  PL.NPROF = MAXPRF;
  EXPECT_FALSE(store(PL, "X", "Grav"));
  EXPECT_TRUE(said.failed());
  EXPECT_EQ(said.messages, (std::vector<FileMessage>{{FileMessageKind::Warning,
                                                      "TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile"}}));
  EXPECT_EQ(PL.NPROF, MAXPRF);

  PL.NPROF = 0;
  PL.PROFILES(1).DTYPE = "kept";
  // Element 1 keeps its DTYPE and gets no PLINEAST array, which shows the refusal wrote nothing.
  EXPECT_FALSE(store(PL, "X", "grav"));  // codes are exact
  EXPECT_EQ(said.texts(), std::vector<std::string>{"UNKNOWN CASE SELECTION IN SUBROUTINE StoreProfile: grav"});
  EXPECT_EQ(PL.PROFILES(1).DTYPE, "kept");
  EXPECT_FALSE(PL.PROFILES(1).PLINEAST.allocated());
}
