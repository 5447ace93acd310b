// Grid columns with missing values, magnitude formats, check boxes and
// explicit-length strings, on the station grid of the profile data dialog.
#include "WBRKLib/Conventions.h"
#include "WBRKLib/GridColumns.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <limits>
#include <string>

using namespace korveld;

namespace {

constexpr int Grid = 1111;   // 1000 rows; columns 2..6 are real
constexpr int Col = 2;

class GridColumns : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    WDialogLoad(137);
  }
  static std::string cell(int row, int col = Col) {
    const kit::GridCell* c = kit::findDialog(137)->field(Grid)->grid.find(col, row);
    return c ? c->text : std::string("<empty>");
  }
  static std::string fieldText(int field) {
    std::string s;
    WDialogGetString(field, s);
    return s;
  }
};

}  // namespace

TEST_F(GridColumns, ColumnPutEmptiesMissingCellsAndKeepsRowsBelow) {
  const float full[] = {1, 2, 3, 4};
  BKGRIDPUTREALF(Grid, Col, full, 4, "(F8.2)");
  EXPECT_EQ(cell(1), "1.00");
  EXPECT_EQ(cell(4), "4.00");

  // Row by row: cell 2 is emptied, exactly 1e10 is not missing, row 4 beyond N is left alone.
  const float gappy[] = {5, MISSING, 1.0e10f};
  BKGRIDPUTREALF(Grid, Col, gappy, 3, "(1PE11.3)");
  EXPECT_EQ(cell(1), "5.000E+00");
  EXPECT_EQ(cell(2), "<empty>");
  EXPECT_EQ(cell(3), "1.000E+10");
  EXPECT_EQ(cell(4), "4.00");

  // Without a format the column's own (the kit's default) is used, on both paths.
  const float plain[] = {1.5f, 2.5f};
  BKGRIDPUTREAL(Grid, 3, plain, 2);
  EXPECT_EQ(cell(2, 3), "2.5");
  const float plainGap[] = {MISSING, 7.25f};
  BKGRIDPUTREAL(Grid, 3, plainGap, 2);
  EXPECT_EQ(cell(1, 3), "<empty>");
  EXPECT_EQ(cell(2, 3), "7.25");
}

TEST_F(GridColumns, EmptyCellsReadAsMissing) {
  const float in[] = {1, MISSING, 3};
  BKGRIDPUTREAL(Grid, Col, in, 3);
  float out[4] = {0, 0, 0, 0};
  BKGRIDGETREAL(Grid, Col, out, 4);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], MISSING);
  EXPECT_FLOAT_EQ(out[2], 3.0f);
  EXPECT_EQ(out[3], MISSING);  // never filled

  float v = 0;
  BKGRIDGETCELLREAL(Grid, Col, 2, v);
  EXPECT_EQ(v, MISSING);
  BKGRIDGETCELLREAL(Grid, Col, 3, v);
  EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(GridColumns, MagnitudeFormatTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float v;
    const char* grid;
    const char* field;
  };
  const Case cases[] = {
      {0.0f, "(F8.0)", "(F9.0)"},
      {-0.0f, "(F8.0)", "(F9.0)"},
      {100000.0f, "(F8.0)", "(F9.0)"},
      {99999.0f, "(F8.0)", "(F8.0)"},
      {10000.0f, "(F8.1)", "(F8.0)"},  // grid bounds are strict, field bounds inclusive
      {-10000.5f, "(F8.0)", "(F8.0)"},
      {1000.0f, "(F8.2)", "(F8.1)"},
      {100.0f, "(F8.3)", "(F8.2)"},
      {10.0f, "(F8.4)", "(F8.3)"},
      {1.0f, "(F8.5)", "(F8.4)"},
      {-2.0f, "(F8.4)", "(F8.4)"},
      {0.1f, "(1PE8.1)", "(F8.5)"},
      {0.05f, "(1PE8.1)", "(1PE8.1)"},
      {nan, "(1PE8.1)", "(1PE8.1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(gridCellFormat(c.v), c.grid);
    EXPECT_EQ(dialogFieldFormat(c.v), c.field);
  }
}

TEST_F(GridColumns, CellAndFieldPutsUseTheMagnitudeFormats) {
  const float values[] = {0.0f, 10000.0f, MISSING, 0.05f, 123.456f};
  BKGRIDPUTCELLREAL(Grid, Col, 9, 7.0f);
  BKGRIDPUTREALG(Grid, Col, values, 5);
  EXPECT_EQ(cell(1), "0.");
  EXPECT_EQ(cell(2), "10000.0");
  EXPECT_EQ(cell(3), "<empty>");
  EXPECT_EQ(cell(4), "5.0E-02");
  EXPECT_EQ(cell(5), "123.46");
  EXPECT_EQ(cell(9), "7.0000");

  constexpr int RealField = 1151;
  BKPUTREAL(RealField, 10000.0f);
  EXPECT_EQ(fieldText(RealField), "10000.");
  BKPUTREAL(RealField, MISSING);
  EXPECT_EQ(fieldText(RealField), "Unknown");
  BKPUTREAL(RealField, 1.0e10f);  // not missing: too wide for F9.0, in the exponent form of its width
  EXPECT_EQ(fieldText(RealField), "1.000E+10");
}

TEST_F(GridColumns, FilledCellCountsBothDirections) {
  const float top[] = {1, 2, 3};
  BKGRIDPUTREAL(Grid, Col, top, 3);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 10, false), 3);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 10, true), 4);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 2, false), 2);  // never past NROWS
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 3, true), 3);   // row NROWS filled
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 0, true), 0);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, -4, true), -4);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, Col, 0, false), 0);

  // A gap: forwards stops at it, backwards starts below the last filled row.
  const float gap[] = {1, MISSING, 3, MISSING};
  BKGRIDPUTREAL(Grid, 3, gap, 4);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, 3, 10, false), 1);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, 3, 10, true), 4);

  // A column with nothing in it.
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, 4, 10, false), 0);
  EXPECT_EQ(BKINFOGRIDCELLS(Grid, 4, 10, true), 1);
}

TEST_F(GridColumns, ExplicitLengthStringsAndLogicalCheckBoxes) {
  constexpr int Name = 1026;
  const char name[] = "PROFILE-7 and more";
  PUTDLGSTRING(Name, name, 9);
  EXPECT_EQ(fieldText(Name), "PROFILE-7");
  PUTDLGSTRING(Name, nullptr, 0);  // a single blank, which a one-line field shows as nothing
  EXPECT_EQ(fieldText(Name), "");

  WDialogLoad(192);
  PUTDLGSTRING(1117, name, -3);  // a multi-line field keeps the blank
  EXPECT_EQ(fieldText(1117), " ");

  WDialogSelect(137);
  constexpr int Mask = 1041;
  bool l = false;
  WDIALOGPUTCHECKBOXL(Mask, true);
  WDIALOGGETCHECKBOXL(Mask, l);
  EXPECT_TRUE(l);
  EXPECT_EQ(toStored(l), LTRUE);
  WDIALOGPUTCHECKBOXL(Mask, fromStored(-2));  // lowest bit clear: off
  WDIALOGGETCHECKBOXL(Mask, l);
  EXPECT_FALSE(l);
}
