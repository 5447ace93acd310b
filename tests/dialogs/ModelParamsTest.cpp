// The model parameter grid, the background dialog, the regional field grid
// and the profile geometry dialog: what they show, what OK stores, what
// they refuse, and Cancel.
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileGeometry.h"

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/WorkingProfile.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <string>
#include <vector>

using namespace korveld;
using build::ringModel;
using build::square;

namespace {

// Ok and Cancel are the button ids given to script->button; AddTo is the regional grid's Add To
// button, and RealPrompt with RealField is the prompt that asks Add To for its value.
enum { Ok = 1, Cancel = 2, AddTo = 1019, RealPrompt = 118, RealField = 1062 };
// EditModelParams opens GravParams when its second argument is true and MagParams when it is
// false, as the scripts below match.
enum { GravParams = 105, MagParams = 134, MagBackground = 129, Regional = 146, Geometry = 149 };
enum { BodyGrid = 1106, RegGrid = 1219 };

class ModelDialogsTest : public ScriptTest {
protected:
  // One grid memory and one dialog place per dialog, handed to each Edit call; the fixture is
  // rebuilt for every test, so nothing carries over between tests.
  GridEditorMemory params, regional;
  DialogPlace background, geometry;
  // Queues the edit to run when the dialog next waits; the assertion fails the test if the dialog
  // or field is not there.
  void set(int dialog, int field, const std::string& text) {
    script->act("set field", [=] { ASSERT_TRUE(kit::script::setFieldText(dialog, field, text)); });
  }
  // Sends a field-changed message that names one grid cell, with column and row packed into
  // VALUE3, as if the user clicked that cell.
  void cell(int dialog, int grid, int col, int row) {
    KitMessage msg;
    msg.WIN = dialog;
    msg.VALUE2 = grid;
    msg.VALUE3 = KitPackGridCell(col, row);
    script->message(KitFieldChanged, msg);
  }
  // Reads the field's text straight from the open dialog, so it only works inside an act while
  // that dialog is up.
  static std::string text(int dialog, int field) { return kit::findDialog(dialog)->field(field)->text; }
};

// The whole script is queued first and runs inside EditModelParams; acts and buttons fire in queue
// order each time the dialog waits.
TEST_F(ModelDialogsTest, ModelParametersShowEveryBodyAndStoreEachColumnInItsArray) {
  Model m = ringModel({square(0, -10, 50), square(100, -10, 50), square(200, -10, 50)});
  m.LVFIX(2) = true;
  for (int b = 1; b <= 3; ++b) {
    m.XTENT1(b) = 10.0f * b;
    m.XTENT2(b) = 20.0f * b;
    m.REMS(b) = 0.5f * b;
    m.DIPS(b) = 30.0f + b;
    m.DECS(b) = 5.0f + b;
  }
  std::vector<int> free;
  // Column 3 holds the free check boxes; only body 2 has LVFIX set, so the expected reading is 0,
  // 1, 0.
  script->act("read the free column", [&] {
    WDialogSelect(MagParams);
    for (int r = 1; r <= 3; ++r) {
      int s = 0;
      WGridGetCellCheckBox(BodyGrid, 3, r, s);
      free.push_back(s);
    }
  });
  // Densities edited, the background changed; an extent cell cleared first.
  script->act("edit", [] {
    WDialogSelect(MagParams);
    WGridPutCellReal(BodyGrid, 2, 1, 0.004f);
    WGridClearCell(BodyGrid, 4, 3);
  });
  // This first OK finds the cleared cell in column 4, row 3 and shows the refusal box; answering
  // it leaves the dialog open for the next edit.
  script->button(Ok, MagParams);
  script->answerBox(1);
  script->act("extent again", [] {
    WDialogSelect(MagParams);
    WGridPutCellReal(BodyGrid, 4, 3, 61.0f);
    // Unchecking body 2's box is what turns LVFIX(2) off after the second OK.
    WGridPutCellCheckBox(BodyGrid, 3, 2, 0);
  });
  set(MagParams, 1068, "0.001");
  set(MagParams, 1126, "0.25");
  set(MagParams, 1081, "-45");
  set(MagParams, 1083, "12");
  script->button(Ok, MagParams);
  bool cancel = true;
  // Every queued step above runs during this call; cancel comes back false once an OK is accepted.
  EditModelParams(m, false, params, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(free, (std::vector<int>{0, 1, 0}));
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Not all cells contain valid values");
  EXPECT_EQ(m.DENS(1), 0.004f);
  EXPECT_EQ(m.DENS(2), 0.2f);
  EXPECT_FALSE(m.LVFIX(2));
  // Column 4 is XTENT2, so the refilled 61 lands on body 3 while the other columns keep their
  // values.
  EXPECT_EQ(m.XTENT2(3), 61.0f);
  for (int b = 1; b <= 3; ++b) {
    EXPECT_EQ(m.XTENT1(b), 10.0f * b);
    EXPECT_EQ(m.REMS(b), 0.5f * b);
    EXPECT_EQ(m.DIPS(b), 30.0f + b);
    EXPECT_EQ(m.DECS(b), 5.0f + b);
  }
  // The background fields above the grid are stored too.
  EXPECT_EQ(m.DBKG, 0.001f);
  EXPECT_EQ(m.BKGREMS, 0.25f);
  EXPECT_EQ(m.BKGDIPS, -45.0f);
  EXPECT_EQ(m.BKGDECS, 12.0f);
}

// The four Cancel presses are queued in the same order as the four Edit calls, so each dialog
// takes its own.
TEST_F(ModelDialogsTest, CancelInEveryModelDialogChangesNothing) {
  Model m = ringModel({square(0, -10, 50)});
  m.DBKG = 2.67f;
  Profile p;
  p.NREG = 2;
  p.REGX(1) = 0;
  p.REGX(2) = 100;
  p.REGY(1) = 1;
  p.REGY(2) = 2;
  script->act("edit", [] { WDialogSelect(GravParams); WGridPutCellReal(BodyGrid, 2, 1, 9.0f); });
  set(GravParams, 1068, "1.5");
  script->button(Cancel, GravParams);
  set(MagBackground, 1068, "7");
  script->button(Cancel, MagBackground);
  script->act("edit", [] { WDialogSelect(Regional); WGridClearCell(RegGrid, 2, 1); });
  script->button(Cancel, Regional);
  set(Geometry, 1230, "45");
  script->button(Cancel, Geometry);
  bool cancel = false;
  EditModelParams(m, true, params, cancel);
  EXPECT_TRUE(cancel);
  cancel = false;
  EditBackground(m, false, background, cancel);
  EXPECT_TRUE(cancel);
  cancel = false;
  EditRegional(p, regional, cancel);
  EXPECT_TRUE(cancel);
  cancel = false;
  EditProfileGeometry(p, p.MODEL, geometry, cancel);
  EXPECT_TRUE(cancel);
  // The grid edit to 9 and the background edit to 1.5 were both discarded; 0.1 is the value
  // ringModel set.
  EXPECT_EQ(m.DENS(1), 0.1f);
  EXPECT_EQ(m.DBKG, 2.67f);
  EXPECT_EQ(p.NREG, 2);
  EXPECT_EQ(p.REGX(1), 0.0f);
  EXPECT_EQ(p.MODEL.AZIMUTH, 0.0f);
}

TEST_F(ModelDialogsTest, BackgroundOfMagneticDataStoresItsFourValues) {
  Model m;
  set(MagBackground, 1068, "0.003");
  set(MagBackground, 1078, "1.5");
  set(MagBackground, 1081, "70");
  set(MagBackground, 1083, "-20");
  script->button(Ok, MagBackground);
  bool cancel = true;
  EditBackground(m, false, background, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(m.DBKG, 0.003f);
  EXPECT_EQ(m.BKGREMS, 1.5f);
  EXPECT_EQ(m.BKGDIPS, 70.0f);
  EXPECT_EQ(m.BKGDECS, -20.0f);
}

// NREG claims seven points but only five are filled; the grid is expected to show five rows.
TEST_F(ModelDialogsTest, RegionalGridRefusesGapsAndAnEmptyGridRemovesTheField) {
  Profile p;
  p.NREG = 7;  // from a file: only five points exist
  for (int k = 1; k <= 5; ++k) {
    p.REGX(k) = 100.0f * k;
    p.REGY(k) = static_cast<float>(k);
  }
  int shownRows = 0;
  script->act("count", [&] {
    WDialogSelect(Regional);
    for (int r = 1; r <= 5; ++r) shownRows += WInfoGridCell(RegGrid, 3, r, 1) > 0;
  });
  // Add To on the value column from row 2 down.
  cell(Regional, RegGrid, 3, 2);
  script->answerDialog(RealPrompt, Ok, [] { kit::script::setFieldText(RealPrompt, RealField, "10"); });
  script->button(AddTo, Regional);
  // Rows 4 and 5 go, and row 3 keeps only its station.
  script->act("edit", [] {
    WDialogSelect(Regional);
    for (int c : {2, 3}) {
      WGridClearCell(RegGrid, c, 4);
      WGridClearCell(RegGrid, c, 5);
    }
    WGridClearCell(RegGrid, 3, 3);
  });
  // Row 3 still has a station but no value, so this OK is refused; the box is answered and the
  // grid's current cell is expected to move to that gap, column 3, row 3.
  script->button(Ok, Regional);
  script->answerBox(1);
  int curCol = 0, curRow = 0;
  script->act("current", [&] {
    WDialogSelect(Regional);
    curCol = KitGridInfo(RegGrid, 4);
    curRow = KitGridInfo(RegGrid, 5);
  });
  script->act("fill", [] { WDialogSelect(Regional); WGridPutCellReal(RegGrid, 3, 3, 3.5f); });
  script->button(Ok, Regional);
  bool cancel = true;
  EditRegional(p, regional, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(shownRows, 5);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Not all cells contain valid values.");
  EXPECT_EQ(curCol, 3);
  EXPECT_EQ(curRow, 3);
  // Fully empty rows 4 and 5 are dropped, leaving three points, with row 3's station 300 kept and
  // its value refilled as 3.5.
  EXPECT_EQ(p.NREG, 3);
  EXPECT_EQ(p.REGY(1), 1.0f);
  EXPECT_EQ(p.REGY(2), 12.0f);
  EXPECT_EQ(p.REGY(3), 3.5f);
  EXPECT_EQ(p.REGX(3), 300.0f);

  // Clearing both columns of every row makes OK store an empty field, so NREG becomes 0.
  script->act("clear", [] {
    WDialogSelect(Regional);
    for (int r = 1; r <= 5; ++r)
      for (int c : {2, 3}) WGridClearCell(RegGrid, c, r);
  });
  script->button(Ok, Regional);
  EditRegional(p, regional, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(p.NREG, 0);
}

// Directions show in their fields' format: an exact east-west line at map
// coordinates of a survey reads 90 and 0 degrees, not its rounding noise.
// OK keeps the directions From Data worked out as they are.
TEST_F(ModelDialogsTest, GeometryDirectionsShowInTheFieldsFormat) {
  // The two stations differ only in easting by 6000, an exact east-west line at large map
  // coordinates; the stored 90.0004 and 0.0004 must still show as 90.00 and 0.00.
  Profile p;
  p.NSTAT = 2;
  ASSERT_TRUE(p.PLINEAST.allocate(2) && p.PLINNORT.allocate(2) && p.PLINSTAT.allocate(2));
  p.PLINEAST(1) = 512345.5f;
  p.PLINEAST(2) = 518345.5f;
  p.PLINNORT(1) = p.PLINNORT(2) = 6012345.0f;
  p.PLINSTAT(1) = 0;
  p.PLINSTAT(2) = 6000;
  p.MODEL.AZIMUTH = 90.0004f;
  p.MODEL.STRIKEDIR = 0.0004f;
  std::string opened, direction, strike, rotation;
  script->act("opening", [&] { opened = text(Geometry, 1230); });
  // Button 1053 is From Data; it rewrites the direction, strike and rotation fields from the
  // stations.
  script->button(1053, Geometry);
  script->act("from data", [&] {
    direction = text(Geometry, 1230);
    strike = text(Geometry, 1234);
    rotation = text(Geometry, 1240);
  });
  script->button(Ok, Geometry);
  bool cancel = true;
  EditProfileGeometry(p, p.MODEL, geometry, cancel);
  EXPECT_FALSE(cancel);
  auto trimmed = [](std::string t) { return t.erase(0, t.find_first_not_of(' ')); };
  EXPECT_EQ(trimmed(opened), "90.00");
  EXPECT_EQ(trimmed(direction), "90.00");
  EXPECT_EQ(trimmed(strike), "0.00");
  EXPECT_EQ(trimmed(rotation), "0.00");
  // A copy run through InitProfileGeometry gives what From Data worked out; OK must store those
  // exact values, not the two-decimal text shown.
  Profile fromData = p;
  InitProfileGeometry(fromData);
  EXPECT_EQ(p.MODEL.AZIMUTH, fromData.MODEL.AZIMUTH);
  EXPECT_EQ(p.MODEL.STRIKEDIR, fromData.MODEL.STRIKEDIR);
}

// Field 1239 shows help for the focused field; script->field passes the new field first and the
// one left second.
TEST_F(ModelDialogsTest, GeometryHelpTextsSetFromDataAndOk) {
  Profile p;
  p.NSTAT = 2;
  ASSERT_TRUE(p.PLINEAST.allocate(2) && p.PLINNORT.allocate(2) && p.PLINSTAT.allocate(2));
  p.PLINEAST(1) = p.PLINEAST(2) = 1000;
  p.PLINNORT(1) = 2000;
  p.PLINNORT(2) = 3000;
  p.PLINSTAT(1) = 0;
  p.PLINSTAT(2) = 1000;
  p.MODEL.COORDMODE = 1;
  p.MODEL.TIEEAST = 1234.56f;
  std::vector<std::string> help;
  std::string tieEast;
  auto readHelp = [&] { help.push_back(text(Geometry, 1239)); };
  script->act("opening", [&] {
    readHelp();
    tieEast = text(Geometry, 1232);
  });
  script->field(Geometry, 1232, 1230);
  script->act("east", readHelp);
  // Focus moving to OK keeps the help for 1232, because the button has no text of its own.
  script->field(Geometry, 1, 1232);  // the OK button has no text
  script->act("ok button", readHelp);
  script->button(1053, Geometry);
  int radio = 0;
  script->act("from data", [&] {
    WDialogSelect(Geometry);
    WDialogGetRadioButton(1242, radio);
  });
  script->button(Cancel, Geometry);
  bool cancel = false;
  EditProfileGeometry(p, p.MODEL, geometry, cancel);
  EXPECT_TRUE(cancel);
  ASSERT_EQ(help.size(), 3u);
  EXPECT_EQ(help[0], GeometryHelpText(1230));
  EXPECT_EQ(help[1], GeometryHelpText(1232));
  EXPECT_EQ(help[2], GeometryHelpText(1232));
  EXPECT_NE(help[1].find("X coordinate (in map coordinates)"), std::string::npos);
  // TIEEAST 1234.56 appears rounded to one decimal in its field.
  EXPECT_NE(tieEast.find("1234.6"), std::string::npos);
  // The stations run due north, so From Data gives azimuth 0, strike -90 and selects the second
  // coordinate-mode button, which stays in the profile even after Cancel.
  EXPECT_EQ(radio, 2);
  // Set from data survives Cancel.
  EXPECT_EQ(p.MODEL.AZIMUTH, 0.0f);
  EXPECT_EQ(p.MODEL.STRIKEDIR, -90.0f);
  EXPECT_EQ(p.MODEL.COORDMODE, 2);

  // OK reads every value and the coordinate mode back; without stations the
  // button does nothing.
  Profile empty;
  empty.MODEL.AZIMUTH = 30;
  script->button(1053, Geometry);
  set(Geometry, 1234, "-75");
  set(Geometry, 1240, "1.5");
  script->act("map coords", [] { WDialogSelect(Geometry); WDialogPutRadioButton(1243); });
  script->button(Ok, Geometry);
  EditProfileGeometry(empty, empty.MODEL, geometry, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(empty.MODEL.AZIMUTH, 30.0f);
  EXPECT_EQ(empty.MODEL.STRIKEDIR, -75.0f);
  EXPECT_EQ(empty.MODEL.GRIDROT, 1.5f);
  EXPECT_EQ(empty.MODEL.COORDMODE, 2);
}

}  // namespace
