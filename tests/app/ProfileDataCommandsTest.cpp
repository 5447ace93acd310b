// The data and station commands on a running shell: a profile typed by
// hand, Edit > Data and Data Parameters, the station and data-box pop-ups,
// Check Model and Transfer Synthetic to Data, each marking the working
// profile as changed.
#include "app/ShellFixture.h"

#include "display/SectionModels.h"
#include "store/ProfileStorage.h"

namespace shelltest {
namespace {

using sectiontest::makeSectionProfile;
using sectiontest::slopeStations;

enum { GravityParams = 139, Grid7Dialog = 137, Grid7 = 1111, NameField = 1026, RealPrompt = 118, RealField = 1062 };

// The fixture opens SURVEY.KRV with profile 2 current. It then replaces the working profile with
// eleven slope stations, where station i holds datum 10 i and easting 100 i, and sets LUNCHANGED
// so that each command's marking of a change shows as it turning false.
class ProfileDataCommands : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    ASSERT_EQ(app->ICURPROF, 2);
    // Eleven stations 0..1000 on a slope 100..150, data 10 i, no bodies.
    app->WP = makeSectionProfile(slopeStations(), {});
    for (int i = 1; i <= app->WP.NSTAT; ++i) {
      app->WP.PLINDAT(i, 1) = 10.0f * static_cast<float>(i);
      app->WP.PLINEAST(i) = 100.0f * static_cast<float>(i);
    }
    app->WP.LUNCHANGED = true;
  }
  Profile& wp() { return app->WP; }
  std::vector<float> stations() { return {wp().PLINSTAT.vec().begin(), wp().PLINSTAT.vec().end()}; }
  // Lists the 1-based stations whose first data column has a nonzero mask, in station order, so
  // whole lists can be compared.
  std::vector<int> masked() {
    std::vector<int> m;
    for (int i = 1; i <= wp().NSTAT; ++i)
      if (wp().PLINMASK(i, 1) != 0) m.push_back(i);
    return m;
  }
  // Stores the box corners where the data-box pop-up commands read them: x along distance and z
  // along the datum.
  void dataBox(float x1, float z1, float x2, float z2) {
    app->PICK.XBOX1 = x1;
    app->PICK.ZBOX1 = z1;
    app->PICK.XBOX2 = x2;
    app->PICK.ZBOX2 = z2;
  }
};

TEST_F(ProfileDataCommands, AGravityProfileTypedByHandIsCurrentDrawnAndSaved) {
  // Every answer is queued before the command runs and is taken in order: the parameter dialog,
  // the name, three rows typed into grid columns 2 to 6, then OK.
  script->answerDialog(GravityParams, OkButton);
  script->act("name", [] { kit::script::setFieldText(Grid7Dialog, NameField, "FIELD SHEET 3"); });
  const char* typed[3][5] = {{"5000", "7000", "0", "210", "981234.5"},
                             {"5050", "7000", "50", "212", "981233.25"},
                             {"5100", "7000", "100", "211.5", "981231"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 6; ++c) script->gridCell(Grid7Dialog, Grid7, c, r, typed[r - 1][c - 2]);
  script->button(OkButton, Grid7Dialog);
  command(CMD_NEW_GRAVITY_PROFILE, 0);

  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  EXPECT_EQ(title(1), "Profile: [FIELD SHEET 3]");
  EXPECT_EQ(selectorEntry(), 5);
  EXPECT_EQ(wp().NSTAT, 3);
  // Row 2's column 5 ("212") becomes the topography, so column 5 holds elevation and column 6
  // holds the datum.
  EXPECT_FLOAT_EQ(wp().MODEL.ZTOPO(2), 212.0f);
  EXPECT_GT(wp().PFLSAXIS(1).YSTEP, 0.0f) << "the data axis was autoscaled";

  command(CMD_SAVE, 0);
  auto back = readBack((tempDir() / "SURVEY.KRV").string());
  ASSERT_EQ(back->NPROF, 4);
  const Profile& R = back->PROFILES(4);
  EXPECT_EQ(R.PNAME, "FIELD SHEET 3");
  EXPECT_EQ(R.DTYPE, "Gravity Data");
  ASSERT_EQ(R.NSTAT, 3);
  EXPECT_FLOAT_EQ(R.PLINDAT(2, 1), 981233.25f);
  EXPECT_FLOAT_EQ(R.PLINELEV(3), 211.5f);
}

TEST_F(ProfileDataCommands, EditDataChangesTheWorkingProfileOnlyOnOk) {
  wp().LSYN = true;
  // Button 2 instead of OK leaves both the changed flag and the synthetic curve as they were.
  script->button(2, Grid7Dialog);
  command(CMD_EDIT_DATA, 1);
  EXPECT_TRUE(wp().LUNCHANGED);
  EXPECT_TRUE(wp().LSYN);

  // Column 6, row 4 is station 4's datum. Changing a datum also makes the synthetic curve invalid.
  script->gridCell(Grid7Dialog, Grid7, 6, 4, "-3.5");
  script->button(OkButton, Grid7Dialog);
  command(CMD_EDIT_DATA, 1);
  EXPECT_FLOAT_EQ(wp().PLINDAT(4, 1), -3.5f);
  EXPECT_FALSE(wp().LUNCHANGED);
  EXPECT_FALSE(wp().LSYN);
  // Profile 2 keeps the name it was stored with, since the working profile is written back only
  // when the changes are kept.
  EXPECT_EQ(app->PL.PROFILES(2).PNAME, "SOUTH LINE") << "kept only when the user keeps the changes";
}

TEST_F(ProfileDataCommands, DataParametersKeepATypeOfNoRowAndResetANewConstantHeight) {
  wp().DTYPE = "Gravity/Mag Data";
  wp().DUNITS(1) = "mgal";
  wp().SENSMODE = 1;
  wp().SENSHGT = 3.0f;
  script->answerDialog(GravityParams, OkButton, [] {
    // Field text "1" gives SENSMODE 2. The change of mode resets the sensor height from 3 to 0.
    kit::script::setFieldText(GravityParams, 1228, "1");  // Constant Above Surface
    kit::script::setFieldText(GravityParams, 1105, "2");  // KiloMeters
  });
  command(CMD_DATA_PARAMETERS, 1);
  EXPECT_EQ(wp().DTYPE, "Gravity/Mag Data");
  EXPECT_EQ(wp().SENSMODE, 2);
  EXPECT_FLOAT_EQ(wp().SENSHGT, 0.0f);
  EXPECT_EQ(wp().XUNIT, "KM");
  EXPECT_EQ(app->CXUNIT, "KM");
  EXPECT_FALSE(wp().LUNCHANGED);

  wp().LUNCHANGED = true;
  // Answering button 2 leaves the profile unchanged.
  script->answerDialog(GravityParams, 2);
  command(CMD_DATA_PARAMETERS, 1);
  EXPECT_TRUE(wp().LUNCHANGED);
}

TEST_F(ProfileDataCommands, StationPopupMasksUnmasksAndDeletes) {
  app->PICK.IPICKSTAT = 3;
  command(CMD_MASK_POINT, 1);
  EXPECT_EQ(wp().PLINMASK(3, 1), -1);
  EXPECT_EQ(app->PICK.IPICKSTAT, 0);
  EXPECT_FALSE(wp().LUNCHANGED);
  app->PICK.IPICKSTAT = 3;
  command(CMD_UNMASK_POINT, 1);
  EXPECT_EQ(wp().PLINMASK(3, 1), 0);

  // Deleting station 4 keeps the elevations of the stations after it, also
  // through a later Edit > Data.
  app->PICK.IPICKSTAT = 4;
  command(CMD_DELETE_POINT, 1);
  ASSERT_EQ(wp().NSTAT, 10);
  EXPECT_EQ(wp().MODEL.NTOPO, 10);
  script->button(OkButton, Grid7Dialog);
  command(CMD_EDIT_DATA, 1);
  ASSERT_EQ(wp().NSTAT, 10);
  EXPECT_FLOAT_EQ(wp().PLINSTAT(4), 400.0f);
  EXPECT_FLOAT_EQ(wp().PLINELEV(4), 120.0f);
  EXPECT_FLOAT_EQ(wp().PLINELEV(10), 150.0f);

  // A pick of no station does nothing.
  app->PICK.IPICKSTAT = 11;
  command(CMD_DELETE_POINT, 1);
  EXPECT_EQ(wp().NSTAT, 10);
}

TEST_F(ProfileDataCommands, TheDataBoxIncludesItsBoundsAndDeletesFromTheTop) {
  // Station k lies at 100 (k - 1) with datum 10 k: the box's edges pass
  // through station 5 (both) and station 7 (datum).
  dataBox(400.0f, 50.0f, 700.0f, 70.0f);
  command(CMD_MASK_POINTS, 1);
  EXPECT_EQ(masked(), (std::vector<int>{5, 6, 7}));
  EXPECT_FALSE(wp().LUNCHANGED);
  // Datum 0 to 60 covers stations 5 and 6 but not station 7, whose datum is 70.
  dataBox(0.0f, 0.0f, 1000.0f, 60.0f);
  command(CMD_UNMASK_POINTS, 1);
  EXPECT_EQ(masked(), (std::vector<int>{7}));

  wp().LUNCHANGED = true;
  // This box covers stations 3, 4 and 5. Cancel at the proceed dialog deletes nothing and leaves
  // the flag set.
  dataBox(200.0f, 30.0f, 400.0f, 50.0f);
  script->answerDialog(ProceedDialog, CancelButton);
  command(CMD_DELETE_POINTS, 1);
  EXPECT_EQ(wp().NSTAT, 11);
  EXPECT_TRUE(wp().LUNCHANGED);
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_DELETE_POINTS, 1);
  // Masked station 7 becomes index 4. The new third station at 500 keeps topography 125.
  EXPECT_EQ(stations(), (std::vector<float>{0, 100, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(masked(), (std::vector<int>{4}));
  EXPECT_FLOAT_EQ(wp().MODEL.ZTOPO(3), 125.0f);
  EXPECT_FALSE(wp().LUNCHANGED);
}

TEST_F(ProfileDataCommands, TransferSyntheticNeedsSyntheticsAndKeepsTheNoise) {
  wp().LSYN = false;
  // Without a valid synthetic curve the command only shows a message box, which this answer
  // dismisses.
  script->answerBox(1);
  command(CMD_TRANSFER_SYNTHETIC, 1);
  EXPECT_EQ(lastBox(), "Sythetic data not valid. Please do forward model");
  EXPECT_TRUE(wp().LUNCHANGED);

  for (int i = 1; i <= wp().NSTAT; ++i) wp().PLINSYN(i, 1) = 1.5f;
  wp().LSYN = true;
  // A noise of 0 copies the synthetic value 1.5 exactly into the data.
  script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "0"); });
  command(CMD_TRANSFER_SYNTHETIC, 1);
  EXPECT_FLOAT_EQ(wp().PLINDAT(5, 1), 1.5f);
  EXPECT_FALSE(wp().LSYN);
  EXPECT_FALSE(wp().LUNCHANGED);

  wp().LSYN = true;
  script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "5"); });
  command(CMD_TRANSFER_SYNTHETIC, 1);
  EXPECT_FLOAT_EQ(app->NOISEPCT, 5.0f);
  float offered = 0;
  wp().LSYN = true;
  // The next prompt offers the stored 5 percent, which is read before Cancel.
  script->answerDialog(RealPrompt, CancelButton, [&] {
    WDialogSelect(RealPrompt);
    WDialogGetReal(RealField, offered);
  });
  command(CMD_TRANSFER_SYNTHETIC, 1);
  EXPECT_FLOAT_EQ(offered, 5.0f);
  EXPECT_TRUE(wp().LSYN) << "Cancel transfers nothing";
}

TEST_F(ProfileDataCommands, CheckModelReportsAnIllegalModel) {
  // The second body's corner (150, -50) lies inside the first body, which spans x 100 to 200 and
  // depth 0 to -100.
  app->WP = makeSectionProfile(slopeStations(), {{{{100, 0}, {200, 0}, {200, -100}, {100, -100}}, 2.4f},
                                                 {{{150, -50}, {250, -50}, {250, -150}, {150, -150}}, 2.5f}});
  script->answerDialog(142, CancelButton);  // "Bad Vertices": partly inside another body
  command(CMD_CHECK_MODEL, 1);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{142}));
}

}  // namespace
}  // namespace shelltest
