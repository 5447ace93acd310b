// The body editor on a model of two squares: a new body or layer typed in,
// an existing body given more vertices, refusals (too few vertices, an empty
// cell, crossing edges, too many rows) and Cancel giving the model back as
// it was; the grid's column buttons.
#include "dialogs/BodyEditor.h"

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/ModelChecks.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <string>
#include <utility>
#include <vector>

using namespace korveld;
using build::ringModel;
using build::square;

namespace {

enum { Gravity = 107, Magnetic = 123, Grid = 1106, Ok = 1, Cancel = 2 };
enum { RealPrompt = 118, RealField = 1062 };

using Pts = std::vector<std::pair<float, float>>;

class BodyEditorTest : public ScriptTest {
protected:
  // Two squares 100 wide: vertices 1-4 and 5-8, densities 0.1 and 0.2.
  Model m = ringModel({square(0, -10, 100), square(200, -10, 100)});
  GridEditorMemory memory;

  // The user types the vertices into rows 1.. of the open editor.
  void type(int dialog, const Pts& pts, int firstRow = 1) {
    script->act("type vertices", [=] {
      WDialogSelect(dialog);
      int r = firstRow;
      for (const auto& p : pts) {
        WGridPutCellReal(Grid, 2, r, p.first);
        WGridPutCellReal(Grid, 4, r, p.second);
        ++r;
      }
    });
  }
  void clearRows(int dialog, int from, int to) {
    script->act("clear rows", [=] {
      WDialogSelect(dialog);
      for (int r = from; r <= to; ++r)
        for (int c = 2; c <= 5; ++c) WGridClearCell(Grid, c, r);
    });
  }
  void set(int dialog, int field, const std::string& text) {
    script->act("set field", [=] { ASSERT_TRUE(kit::script::setFieldText(dialog, field, text)); });
  }
  // The grid's current cell moves to (COL, ROW).
  void cell(int dialog, int col, int row) {
    KitMessage msg;
    msg.WIN = dialog;
    msg.VALUE2 = Grid;
    msg.VALUE3 = KitPackGridCell(col, row);
    script->message(KitFieldChanged, msg);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> v;
    for (const auto& b : script->boxes) v.push_back(b.message);
    return v;
  }
  static Pts ring(const Model& mm, int b) {
    Pts p;
    for (int v = mm.IV1(b); v <= mm.IV2(b); ++v) p.push_back({mm.XVRT(v), mm.ZVRT(v)});
    return p;
  }
};

TEST_F(BodyEditorTest, ANewBodyTypedInIsAddedNestedAndGetsItsProperties) {
  type(Gravity, {{400, -20}, {450, -20}});
  script->button(Ok, Gravity);  // two vertices: refused
  script->answerBox(1);
  type(Gravity, {{450, -60}}, 3);
  set(Gravity, 1068, "2.9");
  set(Gravity, 1074, "5");
  set(Gravity, 1073, "3");
  script->act("free flags", [] {
    WDialogSelect(Gravity);
    WGridPutCellCheckBox(Grid, 3, 2, 1);
  });
  script->button(Ok, Gravity);
  bool cancel = true;
  EditBody(m, 3, true, false, memory, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(messages(), std::vector<std::string>{"Bodies need at least three vertices"});
  ASSERT_EQ(m.NBOD, 3);
  EXPECT_EQ(ring(m, 3), (Pts{{400, -20}, {450, -20}, {450, -60}}));
  EXPECT_EQ(m.IV1(3), 9);
  EXPECT_EQ(m.IPOINT(10), 10);
  EXPECT_TRUE(m.LXFIX(10));
  EXPECT_FALSE(m.LXFIX(9));
  EXPECT_EQ(m.DENS(3), 2.9f);
  EXPECT_EQ(m.XTENT2(3), 5.0f);
  EXPECT_EQ(m.XTENT1(3), 3.0f);
  EXPECT_EQ(m.ILEVL(3), 1);
  EXPECT_NE(m.AREAS(3), 0.0f);
  EXPECT_FALSE(CheckAllVertices(m));
}

TEST_F(BodyEditorTest, ANewLayerOfOneVertexGetsItsFarClosingPoints) {
  type(Magnetic, {{0, -100}, {1000, -200}});
  set(Magnetic, 1068, "0.002");
  set(Magnetic, 1078, "0.5");
  set(Magnetic, 1081, "60");
  set(Magnetic, 1083, "10");
  script->button(Ok, Magnetic);
  Model empty;
  bool cancel = true;
  EditBody(empty, 1, false, true, memory, cancel);
  EXPECT_FALSE(cancel);
  ASSERT_EQ(empty.NBOD, 1);
  EXPECT_TRUE(empty.LAYER(1));
  EXPECT_EQ(ring(empty, 1), (Pts{{0, -100}, {1000, -200}, {1.0e16f, -200}, {1.0e16f, -1.0e16f},
                                 {-1.0e16f, -1.0e16f}, {-1.0e16f, -100}}));
  EXPECT_EQ(empty.DENS(1), 0.002f);
  EXPECT_EQ(empty.REMS(1), 0.5f);
  EXPECT_EQ(empty.DIPS(1), 60.0f);
  EXPECT_EQ(empty.DECS(1), 10.0f);
}

TEST_F(BodyEditorTest, AnExistingBodyGrowsAndTheLaterRingsMove) {
  m.IPOINT(6) = 5;  // a lock inside body 2
  m.XTENT1(1) = 4;
  // Body 1 shows its four vertices; two more are typed below them.
  std::vector<float> shownX;
  script->act("read grid", [&] {
    WDialogSelect(Gravity);
    for (int r = 1; r <= 5; ++r) {
      float v = 0;
      WGridGetCellReal(Grid, 2, r, v);
      shownX.push_back(WInfoGridCell(Grid, 2, r, 1) > 0 ? v : -1.0f);
    }
  });
  // Replaces the ring by a hexagon inside the same square.
  type(Gravity, {{0, -10}, {50, -5}, {100, -10}, {100, -110}, {50, -115}, {0, -110}});
  script->button(Ok, Gravity);
  bool cancel = true;
  EditBody(m, 1, true, false, memory, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(shownX, (std::vector<float>{0, 100, 100, 0, -1}));
  EXPECT_EQ(m.IV1(2), 7);
  EXPECT_EQ(m.IV2(2), 10);
  EXPECT_EQ(m.IPOINT(8), 7);
  EXPECT_EQ(ring(m, 2), (Pts{{200, -10}, {300, -10}, {300, -110}, {200, -110}}));
  EXPECT_EQ(m.XVRT(2), 50.0f);
  EXPECT_EQ(m.XTENT1(1), 4.0f);  // the extents shown are read back unchanged
  EXPECT_EQ(ModelVertexCount(m), 10);
  EXPECT_EQ(m.XVRT.size(), 10);
}

TEST_F(BodyEditorTest, RefusalsKeepTheDialogAndCancelGivesTheModelBack) {
  const Model before = ringModel({square(0, -10, 100), square(200, -10, 100)});
  // An empty Z inside the rows, then a body that overlaps body 2, then too
  // few vertices; Cancel at the end.
  type(Gravity, {{0, -10}, {100, -10}});
  script->act("x without z", [] {
    WDialogSelect(Gravity);
    WGridPutCellReal(Grid, 2, 3, 50);
    WGridClearCell(Grid, 4, 3);
    WGridClearCell(Grid, 2, 4);
    WGridClearCell(Grid, 4, 4);
  });
  script->button(Ok, Gravity);
  script->answerBox(1);
  type(Gravity, {{0, -10}, {250, -30}, {250, -90}, {0, -110}});
  script->button(Ok, Gravity);
  script->answerBox(1);
  int currentRow = 0;
  script->act("current cell", [&] {
    WDialogSelect(Gravity);
    currentRow = KitGridInfo(Grid, 5);
  });
  clearRows(Gravity, 3, 4);
  script->button(Ok, Gravity);
  script->answerBox(1);
  script->button(Cancel, Gravity);
  bool cancel = false;
  EditBody(m, 1, true, false, memory, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Not all cells contain valid values",
                                                  "Edges in new body overlap other bodies",
                                                  "Bodies need at least three vertices"}));
  EXPECT_EQ(currentRow, 1);
  EXPECT_EQ(ring(m, 1), ring(before, 1));
  EXPECT_EQ(ring(m, 2), ring(before, 2));
  EXPECT_EQ(m.IV1(2), 5);
  EXPECT_EQ(m.XVRT.size(), 8);
}

TEST_F(BodyEditorTest, BodiesOfMoreThanTheGridsRowsAreRefused) {
  build::Ring big;
  for (int k = 0; k < 1001; ++k) big.push_back({static_cast<float>(k), k % 2 ? -10.0f : -20.0f});
  big.push_back({1000, -500});
  Model large = ringModel({big});
  script->answerBox(1);
  bool cancel = false;
  EditBody(large, 1, true, false, memory, cancel);
  EXPECT_TRUE(cancel);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_NE(script->boxes[0].message.find("1000 rows"), std::string::npos);
  EXPECT_EQ(ModelVertexCount(large), 1002);
}

TEST_F(BodyEditorTest, ColumnButtonsActFromTheCurrentRow) {
  std::vector<float> x, z;
  std::vector<int> fx;
  int deleteCellState = -1;
  cell(Gravity, 2, 2);
  script->answerDialog(RealPrompt, Ok, [] { kit::script::setFieldText(RealPrompt, RealField, "5"); });
  script->button(1019, Gravity);  // Add To: rows 2..4 of X
  cell(Gravity, 4, 3);
  script->button(1039, Gravity);  // Insert Row at row 3: rows 3 and 4 equal
  script->act("free box", [] {
    WDialogSelect(Gravity);
    WGridPutCellCheckBox(Grid, 3, 1, 1);
  });
  cell(Gravity, 3, 1);
  script->button(1037, Gravity);  // Insert Cell in the check column: row 1 cleared, box to row 2
  cell(Gravity, 2, 1);
  script->button(1038, Gravity);  // Delete Cell in X at row 1
  cell(Gravity, 2, 3);
  script->button(1040, Gravity);  // Delete Row at row 3
  script->act("read grid", [&] {
    WDialogSelect(Gravity);
    for (int r = 1; r <= 6; ++r) {
      float v = -1;
      if (WInfoGridCell(Grid, 2, r, 1) > 0) WGridGetCellReal(Grid, 2, r, v);
      x.push_back(v);
      v = -1;
      if (WInfoGridCell(Grid, 4, r, 1) > 0) WGridGetCellReal(Grid, 4, r, v);
      z.push_back(v);
      int s = 0;
      WGridGetCellCheckBox(Grid, 3, r, s);
      fx.push_back(s);
    }
    deleteCellState = kit::findDialog(Gravity)->field(1038)->state;
  });
  script->button(Cancel, Gravity);
  bool cancel = false;
  EditBody(m, 1, true, false, memory, cancel);
  EXPECT_TRUE(cancel);
  // X was 0, 100, 100, 0; +5 from row 2; row 3 doubled; row 1 deleted;
  // row 3 deleted in every column.
  EXPECT_EQ(x, (std::vector<float>{105, 105, 5, -1, -1, -1}));
  EXPECT_EQ(z, (std::vector<float>{-10, -10, -110, -110, -1, -1}));
  EXPECT_EQ(fx, (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(deleteCellState, 1);
  EXPECT_EQ(ring(m, 1), (Pts{{0, -10}, {100, -10}, {100, -110}, {0, -110}}));
}

// Add To and Multiply By check every result of the column before writing:
// one beyond single precision or at the missing-value mark leaves every cell
// as it was and names its row; results a cell holds are written.
TEST_F(BodyEditorTest, AddToAndMultiplyByWriteOnlyResultsACellHolds) {
  const std::string beyond = " is not a number from -3.4028235E+38 to 3.4028235E+38.\nNo cell was changed.";
  const std::string mark = " is 1E+10 or more, the mark of a missing value.\nNo cell was changed.";
  // X is 0, 100, 100, 0 and Z -10, -10, -110, -110.
  struct Case {
    int button, column, row;
    std::string number;
    std::vector<float> after;  // the column's rows 1-4
    std::string message;       // "" when the column changed
  };
  const float f = 1.1f;
  const std::vector<Case> cases = {
      {1020, 2, 2, "1.1", {0, 100 * f, 100 * f, 0}, ""},
      {1019, 4, 2, "-1e10", {-10, -1e10f - 10, -1e10f - 110, -1e10f - 110}, ""},
      {1020, 4, 1, "1e37", {-10, -10, -110, -110}, "Row 3: the result -1.1E+39" + beyond},
      {1020, 4, 1, "-2.5e9", {-10, -10, -110, -110}, "Row 1: the result 2.5E+10" + mark},
      {1020, 4, 1, "-1e8", {-10, -10, -110, -110}, "Row 3: the result 1.1E+10" + mark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::vector<float> after;
    cell(Gravity, c.column, c.row);
    script->answerDialog(RealPrompt, Ok, [n = c.number] { kit::script::setFieldText(RealPrompt, RealField, n); });
    script->button(c.button, Gravity);
    if (!c.message.empty()) script->answerBox(1);
    script->act("read column", [&] {
      WDialogSelect(Gravity);
      for (int r = 1; r <= 4; ++r) {
        float v = -1;
        if (WInfoGridCell(Grid, c.column, r, 1) > 0) WGridGetCellReal(Grid, c.column, r, v);
        after.push_back(v);
      }
    });
    script->button(Cancel, Gravity);
    const std::size_t shown = script->boxes.size();
    bool cancel = false;
    EditBody(m, 1, true, false, memory, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(script->boxes.size(), shown + (c.message.empty() ? 0 : 1));
    if (!c.message.empty() && script->boxes.size() > shown) {
      EXPECT_EQ(script->boxes.back().message, c.message);
    }
  }
}

}  // namespace
