// Adding a new profile whose stations come from a step the caller gives
// (the grid editor or an import): the refusals before and during the
// dialogs, the fresh element, the completed profile made current and drawn,
// and the profile found in the saved database.
#include "app/ShellFixture.h"

#include "app/NewProfile.h"
#include "store/ProfileStorage.h"

namespace shelltest {
namespace {

enum { GravityParams = 139, MagneticParams = 140 };

// Three stations of a line running east, sensor 2 m above the surface.
bool threeStations(Profile& P) {
  P.NSTAT = 3;
  P.NCOMP = 1;
  int istat = 0;
  AllocProfileArrays(P, istat);
  if (istat != 0) return false;
  for (int i = 1; i <= 3; ++i) {
    P.PLINEAST(i) = 1000.0f + 100.0f * static_cast<float>(i - 1);
    P.PLINNORT(i) = 500.0f;
    P.PLINSTAT(i) = 100.0f * static_cast<float>(i - 1);
    P.PLINELEV(i) = 12.0f + static_cast<float>(i);
    P.PLINDAT(i, 1) = 0.5f * static_cast<float>(i);
  }
  P.PNAME = "TYPED";
  return true;
}

class NewProfile : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    ASSERT_EQ(app->ICURPROF, 2);
  }
  bool add(NewProfileKind kind, const std::function<bool(Profile&)>& stations = threeStations) {
    stationsCalled = false;
    return AddNewProfile(*app, *app, *app, *app, app->S, kind, [&](Profile& P) {
      stationsCalled = true;
      return stations(P);
    });
  }
  // The working profile and the list stay as the database gave them.
  void expectNothingAdded() {
    EXPECT_EQ(app->PL.NPROF, 3);
    EXPECT_EQ(app->ICURPROF, 2);
    EXPECT_EQ(app->WP.PNAME, "SOUTH LINE");
    EXPECT_TRUE(app->LCANCEL);
    EXPECT_TRUE(windowOpen(1));
  }
  bool stationsCalled = false;
};

TEST_F(NewProfile, TheNewProfileIsCompletedMadeCurrentAndSaved) {
  script->answerDialog(GravityParams, OkButton);
  ASSERT_TRUE(add(NewProfileKind::Gravity));
  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  EXPECT_FALSE(app->LCANCEL);
  EXPECT_FALSE(PL.LSAVED);
  EXPECT_EQ(PL.PNAMES(4), "TYPED");
  EXPECT_EQ(title(1), "Profile: [TYPED]");
  EXPECT_EQ(selectorEntry(), 5);
  EXPECT_TRUE(app->WP.LUNCHANGED) << "the working profile equals its element";

  for (const Profile* P : {&app->WP, &PL.PROFILES(4)}) {
    EXPECT_EQ(P->DTYPE, "Gravity Data");
    EXPECT_EQ(P->DUNITS(1), "mgal");
    EXPECT_EQ(P->NSTAT, 3);
    EXPECT_FALSE(P->LSYN);
    EXPECT_EQ(P->NSPANE, 1);
    const Model& M = P->MODEL;
    EXPECT_EQ(M.NBOD, 0);
    EXPECT_EQ(M.NVMAX, 10);
    EXPECT_EQ(M.NBMAX, 1);
    ASSERT_EQ(M.NTOPO, 3);
    ASSERT_EQ(M.ZTOPO.size(), 7);
    EXPECT_FLOAT_EQ(M.XTOPO(2), 100.0f);
    EXPECT_FLOAT_EQ(M.ZTOPO(2), 14.0f);  // no ground typed: the station elevations
    EXPECT_FLOAT_EQ(M.ZTOPO(4), 15.0f);
    EXPECT_FLOAT_EQ(M.ZTOPO(7), 13.0f);
    EXPECT_FLOAT_EQ(M.XTOPO(4), 1.0e16f);
    EXPECT_FLOAT_EQ(M.XTOPO(7), -1.0e16f);
    EXPECT_NEAR(M.AZIMUTH, 90.0f, 1e-3f);  // geometry from the first and last stations
    EXPECT_FLOAT_EQ(M.TIEEAST, 1000.0f);
    // Room to draw bodies in: the section reaches half the profile's 200 m
    // below the lowest ground (13 m), and its top lies just above the
    // highest (15 m).
    const GraphFrame& F = P->PFLEAXIS(1);
    const REAL top = F.YMIN + static_cast<REAL>(F.NY) * F.YSTEP;
    EXPECT_LE(F.YMIN, 13.0f - 100.0f);
    EXPECT_GE(top, 15.0f);
    EXPECT_LT(top - 15.0f, 0.5f * (15.0f - F.YMIN)) << F.YMIN << ".." << top;
  }

  // Save in the map window writes it with the database.
  command(CMD_SAVE, 0);
  auto back = readBack((tempDir() / "SURVEY.KRV").string());
  ASSERT_EQ(back->NPROF, 4);
  const Profile& R = back->PROFILES(4);
  EXPECT_EQ(R.PNAME, "TYPED");
  ASSERT_EQ(R.NSTAT, 3);
  EXPECT_FLOAT_EQ(R.PLINEAST(3), 1200.0f);
  EXPECT_FLOAT_EQ(R.PLINDAT(2, 1), 1.0f);
}

TEST_F(NewProfile, TheElementStartsFreshAndKeepsTheGroundTheStationsLeft) {
  // What a deleted profile left in the element must not show through.
  Profile& stale = app->PL.PROFILES(4);
  stale.XUNIT = "KFT";
  stale.LUSEMASK = true;
  stale.LABELS.NLAB = 2;
  stale.REGX(1) = 7.0f;
  stale.NREG = 1;
  stale.MODEL.DBKG = 2.67f;
  int xEntry = 0;
  script->answerDialog(MagneticParams, OkButton,
                       [&] { xEntry = kit::findDialog(MagneticParams)->field(1105)->selected; });
  // Stations with a surface of their own, 2 m below the sensor.
  ASSERT_TRUE(add(NewProfileKind::Magnetics, [](Profile& P) {
    if (!threeStations(P)) return false;
    P.MODEL.NTOPO = 3;
    if (!AllocModelArrays(P.MODEL, 0, 0, true)) return false;
    for (int i = 1; i <= 3; ++i) P.MODEL.ZTOPO(i) = P.PLINELEV(i) - 2.0f;
    return true;
  }));
  EXPECT_EQ(xEntry, 1) << "a fresh element opens with Meters";
  const Profile& P = app->PL.PROFILES(4);
  EXPECT_EQ(P.DTYPE, "Magnetics Total Fld");
  EXPECT_EQ(P.DUNITS(1), "nT");
  EXPECT_FALSE(P.LUSEMASK);
  EXPECT_EQ(P.LABELS.NLAB, 0);
  EXPECT_EQ(P.NREG, 0);
  EXPECT_FLOAT_EQ(P.REGX(1), 0.0f);
  EXPECT_FLOAT_EQ(P.MODEL.DBKG, 0.0f);
  EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(1), 11.0f);
  EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(3), 13.0f);
  EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(7), 11.0f);
  EXPECT_EQ(app->PROPWORD, "susc: ");
}

TEST_F(NewProfile, EachRefusalLeavesTheDatabaseAndTheWorkingProfile) {
  // A full list: refused before any dialog.
  app->PL.NPROF = MAXPRF;
  script->answerBox(1);
  EXPECT_FALSE(add(NewProfileKind::Gravity));
  EXPECT_EQ(lastBox(), "TOO MANY PROFILES TO STORE IN DATABASE");
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_FALSE(stationsCalled);
  app->PL.NPROF = 3;

  // The working profile's changes: Cancel at the keep-changes question stops.
  app->WP.DSOURCE = "edited";
  app->WP.LUNCHANGED = false;
  script->answerDialog(SaveDialog, CancelButton);
  EXPECT_FALSE(add(NewProfileKind::Gravity));
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{SaveDialog}));
  expectNothingAdded();

  // Kept, then Cancel in the parameter dialog.
  script->answerDialog(SaveDialog, Yes);
  script->answerDialog(GravityParams, CancelButton);
  EXPECT_FALSE(add(NewProfileKind::Gravity));
  EXPECT_FALSE(stationsCalled);
  EXPECT_EQ(app->PL.PROFILES(2).DSOURCE, "edited");
  expectNothingAdded();

  // The stations step fails, or gives no station.
  app->WP.LUNCHANGED = true;
  for (auto stations : {std::function<bool(Profile&)>([](Profile&) { return false; }),
                        std::function<bool(Profile&)>([](Profile& P) {
                          P.NSTAT = 0;
                          return true;
                        })}) {
    script->answerDialog(GravityParams, OkButton);
    EXPECT_FALSE(add(NewProfileKind::Gravity, stations));
    EXPECT_TRUE(stationsCalled);
    expectNothingAdded();
  }
}

}  // namespace
}  // namespace shelltest
