// The profile data grid editor on the scripted kit: what it shows, typing
// a new profile, editing, masking, the column and row buttons, the sensor
// modes, two-component profiles, long profiles and the ways it ends.
#include "dialogs/ProfileDataEditor.h"

#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace korveld;

namespace {

enum { Surface7 = 137, Grid7 = 1111, Sensor8 = 131, Grid8 = 1132 };
enum { Ok = 1, Cancel = 2, AddTo = 1019, MultiplyBy = 1020, InsertCell = 1037, DeleteCell = 1038, InsertRow = 1039, DeleteRow = 1040 };
enum { NameField = 1026, UseMask = 1041, Height = 1151, XUnit = 1105, ZUnit = 1119, RealPrompt = 118, RealField = 1062 };

// A gravity profile of N stations: east 1000 + 10.25 i, north 500 - i,
// station 25 i, surface 100 + i, data 0.5 i, station 2 masked; the
// topography follows the stations.
Profile line(int n, INTEGER mode = 1, int ncomp = 1) {
  Profile P;
  P.PNAME = "LINE A";
  P.DTYPE = "Gravity Data";
  P.XUNIT = "M";
  P.ZUNIT = "M";
  P.SENSMODE = mode;
  P.NSTAT = n;
  P.NCOMP = ncomp;
  P.NPANE = ncomp;
  int istat = 0;
  AllocProfileArrays(P, istat);
  P.MODEL.NTOPO = n;
  EXPECT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true));
  for (int i = 1; i <= n; ++i) {
    const float f = static_cast<float>(i);
    P.PLINEAST(i) = 1000.0f + 10.25f * f;
    P.PLINNORT(i) = 500.0f - f;
    P.PLINSTAT(i) = 25.0f * f;
    P.MODEL.XTOPO(i) = P.PLINSTAT(i);
    P.MODEL.ZTOPO(i) = 100.0f + f;
    P.PLINELEV(i) = P.MODEL.ZTOPO(i) + (mode == 3 || mode == 4 ? 1.5f : 0.0f);
    P.PLINDAT(i, 1) = 0.5f * f;
    if (ncomp == 2) P.PLINDAT(i, 2) = -f;
    P.PCREG(i) = 9.0f;
  }
  P.PLINMASK(2, 1) = -1;
  return P;
}

std::string cell(int dialog, int grid, int column, int row) {
  const kit::GridCell* c = kit::findDialog(dialog)->field(grid)->grid.find(column, row);
  return c ? c->text : "";
}
int box(int dialog, int grid, int row, int column) {
  const kit::GridCell* c = kit::findDialog(dialog)->field(grid)->grid.find(column, row);
  return c ? c->check : 0;
}

class DataEditor : public ScriptTest {
protected:
  GridEditorMemory memory;
  int run(Profile& P) {
    int cancel = 99;
    EditProfileData(P, memory, cancel);
    EXPECT_TRUE(script->scriptDone());
    return cancel;
  }
  // The user answers the number prompt of Add To or Multiply By.
  void number(const std::string& text) {
    script->answerDialog(RealPrompt, Ok, [text] { kit::script::setFieldText(RealPrompt, RealField, text); });
  }
  void type(int column, int row, const std::string& text, int dialog = Surface7, int grid = Grid7) {
    script->gridCell(dialog, grid, column, row, text);
  }
  void go(int column, int row, int dialog = Surface7, int grid = Grid7) { script->gridCell(dialog, grid, column, row); }
  void press(int id, int dialog = Surface7) { script->button(id, dialog); }
};

TEST_F(DataEditor, ANewProfileIsTypedIn) {
  Profile P;
  P.DTYPE = "Magnetics Data";
  P.XUNIT = "km";  // lower case, as some files bring it: still KiloMeters
  P.SENSMODE = 1;
  std::string name, heading;
  int rows = 0, xEntry = 0;
  script->act("look", [&] {
    kit::Dialog* d = kit::findDialog(Surface7);
    name = d->field(NameField)->text;
    heading = d->field(Grid7)->grid.columns[5].heading;
    rows = d->field(Grid7)->grid.rows;
    xEntry = d->field(XUnit)->selected;
  });
  press(Ok);  // the preset name is refused
  script->answerBox(1);
  script->act("name it", [] { kit::script::setFieldText(Surface7, NameField, "HAND LINE"); });
  const char* rowsTyped[3][5] = {{"100", "50", "0", "12.5", "47100.5"},
                                 {"110", "50", "10", "13", "47120"},
                                 {"120", "50.5", "20", "", "47090.25"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 6; ++c) type(c, r, rowsTyped[r - 1][c - 2]);
  type(7, 2, "1");
  script->act("use masks", [] { kit::script::setFieldText(Surface7, UseMask, "1"); });
  press(Ok);
  ASSERT_EQ(run(P), 0);

  EXPECT_EQ(name, "New Data *");
  EXPECT_EQ(heading, "Magnetics");
  EXPECT_EQ(rows, 1000);
  EXPECT_EQ(xEntry, 2);
  EXPECT_EQ(script->boxes.at(0).message, "Please enter valid data set name");
  EXPECT_EQ(P.PNAME, "HAND LINE");
  EXPECT_EQ(P.XUNIT, "KM");
  EXPECT_EQ(P.ZUNIT, "M");
  ASSERT_EQ(P.NSTAT, 3);
  EXPECT_EQ(P.NCOMP, 1);
  EXPECT_EQ(P.NPANE, 1);
  EXPECT_TRUE(P.LUSEMASK);
  for (auto size : {P.PLINEAST.size(), P.PLINNORT.size(), P.PLINSTAT.size(), P.PLINELEV.size(), P.PCREG.size(),
                    P.PLINDAT.rows(), P.PLINMASK.rows(), P.PLINSYN.rows()})
    EXPECT_EQ(size, 3);
  EXPECT_FLOAT_EQ(P.PLINNORT(3), 50.5f);
  EXPECT_FLOAT_EQ(P.PLINDAT(3, 1), 47090.25f);
  EXPECT_EQ(P.PLINMASK(1, 1), 0);
  EXPECT_EQ(P.PLINMASK(2, 1), -1);
  // Sensor on the surface: the elevations are the surface, an empty one missing.
  EXPECT_FLOAT_EQ(P.PLINELEV(2), 13.0f);
  EXPECT_FLOAT_EQ(P.PLINELEV(3), MISSING);
  const Model& M = P.MODEL;
  ASSERT_EQ(M.NTOPO, 3);
  ASSERT_EQ(M.XTOPO.size(), 7);
  EXPECT_EQ(std::vector<float>(M.XTOPO.vec().begin(), M.XTOPO.vec().end()),
            (std::vector<float>{0, 10, 20, 1e16f, 1e16f, -1e16f, -1e16f}));
  EXPECT_EQ(std::vector<float>(M.ZTOPO.vec().begin(), M.ZTOPO.vec().end()),
            (std::vector<float>{12.5f, 13, MISSING, MISSING, -1e16f, -1e16f, 12.5f}));
  EXPECT_FLOAT_EQ(P.LINE_E1, 100.0f);
  EXPECT_FLOAT_EQ(P.LINE_N2, 50.5f);
}

TEST_F(DataEditor, ShowsTheProfileAndEditsValuesMasksAndColumns) {
  Profile P = line(4);
  P.PLINDAT(4, 1) = MISSING;
  std::vector<std::string> east, data, masks;
  script->act("look", [&] {
    for (int r = 1; r <= 5; ++r) {
      east.push_back(cell(Surface7, Grid7, 2, r));
      data.push_back(cell(Surface7, Grid7, 6, r));
      masks.push_back(std::to_string(box(Surface7, Grid7, r, 7)));
    }
  });
  type(6, 1, "7.25");   // a corrected reading
  type(7, 2, "0");      // station 2 unmasked by its box
  type(7, 3, "1");      // station 3 masked
  go(6, 2);             // Add 10 to the data from station 2 down
  number("10");
  press(AddTo);
  go(2, 3);             // East times 2 from station 3 down
  number("2");
  press(MultiplyBy);
  press(Ok);
  ASSERT_EQ(run(P), 0);

  EXPECT_EQ(east, (std::vector<std::string>{"1010.2", "1020.5", "1030.8", "1041.0", ""}));
  EXPECT_EQ(data, (std::vector<std::string>{"0.5", "1", "1.5", "", ""}));
  EXPECT_EQ(masks, (std::vector<std::string>{"0", "1", "0", "0", "0"}));
  ASSERT_EQ(P.NSTAT, 4);
  EXPECT_FLOAT_EQ(P.PLINDAT(1, 1), 7.25f);
  EXPECT_FLOAT_EQ(P.PLINDAT(2, 1), 11.0f);
  EXPECT_FLOAT_EQ(P.PLINDAT(3, 1), 11.5f);
  EXPECT_FLOAT_EQ(P.PLINDAT(4, 1), MISSING) << "an empty cell stays empty";
  // Untouched cells keep every digit, whatever the cell showed.
  EXPECT_FLOAT_EQ(P.PLINEAST(1), 1010.25f);
  EXPECT_FLOAT_EQ(P.PLINEAST(2), 1020.5f);
  EXPECT_FLOAT_EQ(P.PLINEAST(3), 2 * 1030.75f);
  EXPECT_FLOAT_EQ(P.PLINEAST(4), 2 * 1041.0f);
  EXPECT_EQ(P.PLINMASK(2, 1), 0);
  EXPECT_EQ(P.PLINMASK(3, 1), -1);
  EXPECT_FLOAT_EQ(P.PCREG(1), 0.0f);

  // The numbers are offered again; Cancel leaves the profile as it is.
  float offered = 0;
  go(6, 1);
  script->answerDialog(RealPrompt, Cancel, [&] {
    WDialogSelect(RealPrompt);
    WDialogGetReal(RealField, offered);
  });
  press(AddTo);
  type(2, 1, "5");
  press(Cancel);
  const Profile before = P;
  EXPECT_EQ(run(P), -1);
  EXPECT_FLOAT_EQ(offered, 10.0f);
  EXPECT_FLOAT_EQ(P.PLINEAST(1), 1010.25f);
  EXPECT_FLOAT_EQ(P.PLINDAT(1, 1), 7.25f);
}

// Add To and Multiply By from station 2 down write nothing when a result is
// beyond single precision or reaches the missing-value mark (1e10 or more)
// for a present value: every cell keeps its value and the message names the
// first such row. Results a cell holds are written in single precision, a
// negative one below -1e10 included.
TEST_F(DataEditor, AddToAndMultiplyByWriteOnlyResultsACellHolds) {
  const std::vector<std::string> typed = {"1", "2e9", "-3e9", "5e9"};
  const std::vector<float> before = {1.0f, 2e9f, -3e9f, 5e9f};
  const std::string beyond = " is not a number from -3.4028235E+38 to 3.4028235E+38.\nNo cell was changed.";
  const std::string mark = " is 1E+10 or more, the mark of a missing value.\nNo cell was changed.";
  const std::string data = " is -1E+10 or less, which a data file cannot hold.\nNo cell was changed.";
  struct Case {
    int button;
    std::string number;
    std::vector<float> after;  // the data of stations 1-4 after OK
    std::string message;       // "" when the column changed
  };
  const float f = 1.1f, g = -1.5f;
  const std::vector<Case> cases = {
      {MultiplyBy, "1.1", {1, 2e9f * f, -3e9f * f, 5e9f * f}, ""},
      {MultiplyBy, "-1.5", {1, 2e9f * g, -3e9f * g, 5e9f * g}, ""},
      {MultiplyBy, "-2", before, "Row 4: the result -1E+10" + data},
      {AddTo, "-2e10", before, "Row 2: the result -1.8E+10" + data},
      {MultiplyBy, "5", before, "Row 2: the result 1E+10" + mark},
      {AddTo, "5e9", before, "Row 4: the result 1E+10" + mark},
      {MultiplyBy, "-4", before, "Row 3: the result 1.2E+10" + mark},
      {MultiplyBy, "1.76e34", before, "Row 2: the result 3.52E+43" + beyond},
      {MultiplyBy, "-1e30", before, "Row 2: the result -2E+39" + beyond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Profile P = line(4);
    for (int r = 1; r <= 4; ++r) type(6, r, typed[static_cast<std::size_t>(r - 1)]);
    go(6, 2);
    number(c.number);
    press(c.button);
    if (!c.message.empty()) script->answerBox(1);
    press(Ok);
    const std::size_t shown = script->boxes.size();
    ASSERT_EQ(run(P), 0);
    ASSERT_EQ(P.NSTAT, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(P.PLINDAT(i, 1), c.after[static_cast<std::size_t>(i - 1)]) << "station " << i;
    EXPECT_EQ(script->boxes.size(), shown + (c.message.empty() ? 0 : 1));
    if (!c.message.empty() && script->boxes.size() > shown) {
      EXPECT_EQ(script->boxes.back().message, c.message);
    }
  }
}

TEST_F(DataEditor, LargeDataShowWithOneDecimal) {
  Profile P = line(3);
  P.PLINDAT(2, 1) = -10000.0f;
  std::string shown;
  script->act("look", [&] { shown = cell(Surface7, Grid7, 6, 1); });
  press(Cancel);
  run(P);
  EXPECT_EQ(shown, "0.5");
}

TEST_F(DataEditor, InsertAndDeleteCellsAndRows) {
  Profile P = line(5);
  std::vector<float> afterInsert;
  go(4, 3);
  press(InsertRow);
  script->act("look", [&] {
    for (int r = 1; r <= 6; ++r) {
      float v = 0;
      WDialogSelect(Surface7);
      WGridGetCellReal(Grid7, 4, r, v);
      afterInsert.push_back(v);
    }
  });
  press(DeleteRow);
  // Insert Cell in the mask column clears the inserted box.
  go(7, 1);
  press(InsertCell);
  // Delete Cell in the data column closes up under station 2.
  go(6, 2);
  press(DeleteCell);
  go(1, 2);
  press(InsertCell);
  script->answerBox(1);
  press(Ok);
  ASSERT_EQ(run(P), 0);

  EXPECT_EQ(afterInsert, (std::vector<float>{25, 50, 75, 75, 100, 125}));
  EXPECT_EQ(script->boxes.back().message, "Must be inside data grid to insert cell");
  ASSERT_EQ(P.NSTAT, 5);
  EXPECT_FLOAT_EQ(P.PLINSTAT(5), 125.0f);
  EXPECT_EQ(P.PLINMASK(1, 1), 0);
  EXPECT_EQ(P.PLINMASK(3, 1), -1) << "station 2's mask moved down with Insert Cell";
  EXPECT_FLOAT_EQ(P.PLINDAT(2, 1), 1.5f);
  EXPECT_FLOAT_EQ(P.PLINDAT(4, 1), 2.5f);
  EXPECT_FLOAT_EQ(P.PLINDAT(5, 1), MISSING);
}

TEST_F(DataEditor, InsertRowCopiesTheMaskBox) {
  Profile P = line(3);
  go(5, 2);
  press(InsertRow);
  press(Ok);
  ASSERT_EQ(run(P), 0);
  ASSERT_EQ(P.NSTAT, 4);
  EXPECT_EQ(P.PLINMASK(2, 1), -1);
  EXPECT_EQ(P.PLINMASK(3, 1), -1);
  EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(2), P.MODEL.ZTOPO(3));
}

TEST_F(DataEditor, SensorModesBuildTheElevations) {
  {  // Mode 3: the sensor column is the height above the surface.
    Profile P = line(3, 3);
    std::string sensor, surface;
    script->act("look", [&] {
      sensor = cell(Sensor8, Grid8, 5, 2);
      surface = cell(Sensor8, Grid8, 6, 2);
    });
    type(5, 2, "4", Sensor8, Grid8);
    press(Ok, Sensor8);
    ASSERT_EQ(run(P), 0);
    EXPECT_EQ(sensor, "1.5");
    EXPECT_EQ(surface, "102.0");
    EXPECT_FLOAT_EQ(P.PLINELEV(1), 102.5f);
    EXPECT_FLOAT_EQ(P.PLINELEV(2), 106.0f);
    EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(2), 102.0f);
  }
  {  // Mode 4: the sensor column is the elevation itself.
    Profile P = line(3, 4);
    type(5, 3, "250", Sensor8, Grid8);
    press(Ok, Sensor8);
    ASSERT_EQ(run(P), 0);
    EXPECT_FLOAT_EQ(P.PLINELEV(1), 102.5f);
    EXPECT_FLOAT_EQ(P.PLINELEV(3), 250.0f);
    EXPECT_FLOAT_EQ(P.MODEL.ZTOPO(3), 103.0f);
  }
  {  // Mode 2: a constant height above the surface.
    Profile P = line(3, 2);
    P.SENSHGT = 1.0f;
    int heightState = 0;
    script->act("height", [&] {
      heightState = kit::findDialog(Surface7)->field(Height)->state;
      kit::script::setFieldText(Surface7, Height, "2.5");
    });
    press(Ok);
    ASSERT_EQ(run(P), 0);
    EXPECT_EQ(heightState, 1);
    EXPECT_FLOAT_EQ(P.SENSHGT, 2.5f);
    EXPECT_FLOAT_EQ(P.PLINELEV(2), 104.5f);
  }
}

TEST_F(DataEditor, ATwoComponentProfileKeepsItsSecondComponent) {
  Profile P = line(4, 1, 2);
  P.PLINMASK(3, 2) = -1;
  go(2, 2);
  press(DeleteRow);  // station 2 goes
  go(2, 1);
  press(InsertRow);  // a new row 1 (a copy of station 1)
  press(Ok);
  ASSERT_EQ(run(P), 0);
  ASSERT_EQ(P.NSTAT, 4);
  EXPECT_EQ(P.NCOMP, 2);
  EXPECT_EQ(P.NPANE, 2);
  const std::vector<float> second = {P.PLINDAT(1, 2), P.PLINDAT(2, 2), P.PLINDAT(3, 2), P.PLINDAT(4, 2)};
  EXPECT_EQ(second, (std::vector<float>{MISSING, -1, -3, -4}));
  EXPECT_EQ(P.PLINMASK(3, 2), -1);
  EXPECT_EQ(P.PLINMASK(4, 2), 0);
  EXPECT_EQ(P.PCREG.size(), 4);
}

TEST_F(DataEditor, AProfileOfFifteenHundredStationsComesBackUnchanged) {
  Profile P = line(1500);
  for (int i = 1; i <= 1500; ++i) {
    P.PLINEAST(i) = 512345.67f + 0.013f * static_cast<float>(i);
    P.PLINDAT(i, 1) = 0.000123f * static_cast<float>(i);
  }
  const Profile before = P;
  int rows = 0;
  std::string last;
  script->act("look", [&] {
    rows = kit::findDialog(Surface7)->field(Grid7)->grid.rows;
    last = cell(Surface7, Grid7, 4, 1500);
  });
  press(Ok);
  ASSERT_EQ(run(P), 0);
  EXPECT_GE(rows, 2500);
  EXPECT_EQ(last, "37500.0");
  ASSERT_EQ(P.NSTAT, 1500);
  EXPECT_EQ(P.PLINEAST.vec(), before.PLINEAST.vec());
  EXPECT_EQ(P.PLINNORT.vec(), before.PLINNORT.vec());
  EXPECT_EQ(P.PLINSTAT.vec(), before.PLINSTAT.vec());
  EXPECT_EQ(P.PLINELEV.vec(), before.PLINELEV.vec());
  for (int i = 1; i <= 1500; ++i) ASSERT_EQ(P.PLINDAT(i, 1), before.PLINDAT(i, 1)) << i;
  for (int i = 1; i <= 1500; ++i) ASSERT_EQ(P.MODEL.ZTOPO(i), before.MODEL.ZTOPO(i)) << i;
  EXPECT_EQ(P.PLINMASK(2, 1), -1);
  EXPECT_EQ(P.MODEL.NTOPO, 1500);
}

TEST_F(DataEditor, NoStationEndsAsCancelAndAShortTopographyShowsEmpty) {
  Profile P = line(3);
  P.MODEL.NTOPO = 2;  // a file's topography with fewer points than stations
  std::string third;
  script->act("look", [&] { third = cell(Surface7, Grid7, 5, 3); });
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 4; ++c) type(c, r, "");
  press(Ok);
  const Profile before = P;
  EXPECT_EQ(run(P), -1);
  EXPECT_EQ(third, "");
  EXPECT_EQ(P.NSTAT, 3);
  EXPECT_EQ(P.PLINEAST.vec(), before.PLINEAST.vec());
  EXPECT_EQ(P.MODEL.NTOPO, 2);

  // Rows with only an East value below empty rows still count.
  type(2, 6, "1500");
  press(Ok);
  ASSERT_EQ(run(P), 0);
  ASSERT_EQ(P.NSTAT, 6);
  EXPECT_FLOAT_EQ(P.PLINEAST(6), 1500.0f);
  EXPECT_FLOAT_EQ(P.PLINEAST(5), MISSING);
  EXPECT_FLOAT_EQ(P.PLINSTAT(6), MISSING);
}

}  // namespace
