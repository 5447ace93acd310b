// The grid editors never put a value in a cell that the user did not give:
// text that is no number moves through the column buttons as text and OK
// refuses it by name where it lands; Add To and Multiply By change no cell
// of a column holding such text; a number typed at the missing-value mark is
// refused on OK as Add To refuses a result there. A seeded random sequence
// of user steps holds two editors to a plain reference of what each step
// must do.
#include "dialogs/BodyEditor.h"
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileDataEditor.h"

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

enum { Ok = 1, Cancel = 2, AddTo = 1019, MultiplyBy = 1020, InsertCell = 1037, DeleteCell = 1038 };
enum { InsertRow = 1039, DeleteRow = 1040, RealPrompt = 118, RealField = 1062 };
enum { DataDialog = 137, DataGrid = 1111, BodyDialog = 107, ParamsDialog = 105, BodyGrid = 1106 };
enum { RegionalDialog = 146, RegionalGrid = 1219 };

// A gravity profile of four stations, sensor on the surface.
Profile fourStations() {
  return build::ProfileBuilder("LINE 4")
      .stations({{0.0f, 100.0f}, {50.0f, 101.0f}, {100.0f, 102.0f}, {150.0f, 103.0f}})
      .data([](int i, int) { return 0.5f * static_cast<float>(i); })
      .then([](Profile& P) { P.SENSMODE = 1; })
      .build();
}

// Three squares of densities 0.1, 0.2 and 0.3.
Model threeSquares() {
  return build::ringModel({build::square(0, -10, 50), build::square(100, -10, 50), build::square(200, -10, 50)});
}

// One grid editor as the tests drive it: its dialog and grid, and RUN, which
// opens it on data of its own and returns once the script has ended it.
struct Editor {
  const char* name;
  int dialog, grid;
  std::function<void(GridEditorMemory&)> run;
};

Editor profileData() {
  return {"Edit Profile Data", DataDialog, DataGrid, [](GridEditorMemory& m) {
            Profile P = fourStations();
            int cancel = 0;
            EditProfileData(P, m, cancel);
          }};
}
Editor editBody() {
  return {"Edit Body", BodyDialog, BodyGrid, [](GridEditorMemory& m) {
            Model M = threeSquares();
            bool cancel = false;
            EditBody(M, 1, true, false, m, cancel);
          }};
}
Editor modelParameters() {
  return {"Model Parameters", ParamsDialog, BodyGrid, [](GridEditorMemory& m) {
            Model M = threeSquares();
            bool cancel = false;
            EditModelParams(M, true, m, cancel);
          }};
}
Editor editRegional() {
  return {"Edit Regional", RegionalDialog, RegionalGrid, [](GridEditorMemory& m) {
            Profile P;
            P.NREG = 4;
            for (int k = 1; k <= 4; ++k) {
              P.REGX(k) = 100.0f * static_cast<float>(k);
              P.REGY(k) = static_cast<float>(k);
            }
            bool cancel = false;
            EditRegional(P, m, cancel);
          }};
}

class GridCellValues : public ScriptTest {
protected:
  GridEditorMemory memory;
  std::vector<std::string> column(int dialog, int grid, int col, int rows) {
    std::vector<std::string> texts;
    kit::GridState& g = kit::findDialog(dialog)->field(grid)->grid;
    for (int r = 1; r <= rows; ++r) {
      const kit::GridCell* c = g.find(col, r);
      texts.push_back(c ? c->text : "");
    }
    return texts;
  }
  void number(const std::string& text) {
    script->answerDialog(RealPrompt, Ok, [text] { kit::script::setFieldText(RealPrompt, RealField, text); });
  }
};

// Text that is no number in a cell, through each column button of each grid
// editor: it moves as text (Insert and Delete Cell and Row) and OK refuses
// it by name where it now stands; Add To and Multiply By change no cell and
// say which cell holds no number.
TEST_F(GridCellValues, TextInACellIsNeverMadeANumber) {
  struct Case {
    Editor editor;
    int col;
    const char* heading;
    const char* text;
    int button;
    int landsIn;  // the row the text stands in after the button
  };
  const Case cases[] = {
      {profileData(), 6, "Gravity", "1,5", AddTo, 3},
      {profileData(), 6, "Gravity", "1,5", MultiplyBy, 3},
      {profileData(), 6, "Gravity", "1e39", MultiplyBy, 3},
      {profileData(), 4, "Station", "1,5", InsertCell, 4},
      {profileData(), 6, "Gravity", "2,2", DeleteCell, 2},
      {profileData(), 6, "Gravity", "1,5", InsertRow, 4},
      {profileData(), 6, "Gravity", "2,2", DeleteRow, 2},
      {editBody(), 2, "X", "7O0", AddTo, 3},
      {editBody(), 4, "Z", "7O0", MultiplyBy, 3},
      {editBody(), 2, "X", "7O0", InsertCell, 4},
      {editBody(), 4, "Z", "1e39", DeleteCell, 2},
      {editBody(), 2, "X", "7O0", InsertRow, 4},
      {editBody(), 2, "X", "7O0", DeleteRow, 2},
      {modelParameters(), 4, "Extent In", "1,5", MultiplyBy, 3},
      {modelParameters(), 2, "Density", "1,5", AddTo, 3},
      {editRegional(), 3, "Regional", "1,5", AddTo, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.editor.name) + ", button " + std::to_string(c.button) + ", " + c.text);
    script = &kit::script::installScript();
    memory = {};
    const int d = c.editor.dialog, g = c.editor.grid;
    std::vector<std::string> before, after;
    const bool arithmetic = c.button == AddTo || c.button == MultiplyBy;
    script->gridCell(d, g, c.col, 3, c.text);
    script->act("before", [&] { before = column(d, g, c.col, 6); });
    script->gridCell(d, g, c.col, arithmetic ? 1 : 2);
    if (arithmetic) number("2");
    script->button(c.button, d);
    if (arithmetic) script->answerBox(1);
    script->act("after", [&] { after = column(d, g, c.col, 6); });
    script->button(Ok, d);
    script->answerBox(1);
    script->button(Cancel, d);
    c.editor.run(memory);
    EXPECT_TRUE(script->scriptDone());
    ASSERT_EQ(after.size(), 6u);
    // The text stands where the button moved it, every other cell as the
    // plain move of the cells says; no cell holds -999 or any other number
    // made from the text.
    std::vector<std::string> expected = before;
    switch (c.button) {
      case InsertCell:
      case InsertRow: expected.insert(expected.begin() + 1, before[1]); expected.pop_back(); break;
      case DeleteCell:
      case DeleteRow: expected.erase(expected.begin() + 1); expected.push_back(""); break;
      default: break;
    }
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after[static_cast<std::size_t>(c.landsIn - 1)], c.text);
    const std::string named = std::string(c.heading) + ", row " + std::to_string(arithmetic ? 3 : c.landsIn) + ": \"" +
                              c.text + "\" is not a number";
    ASSERT_EQ(script->boxes.size(), arithmetic ? 2u : 1u);
    if (arithmetic) {
      EXPECT_EQ(script->boxes[0].message.rfind(named, 0), 0u) << script->boxes[0].message;
      EXPECT_NE(script->boxes[0].message.find("\nNo cell was changed."), std::string::npos);
    }
    EXPECT_EQ(script->boxes.back().message.rfind(named, 0), 0u) << script->boxes.back().message;
  }
}

// A number typed into a cell that single precision holds as 1e10 or more is
// the missing-value mark: OK refuses it, naming the cell, with the keyboard
// back in it, as Add To refuses it; one just under the mark is taken. A
// data cell refuses one of -1e10 or less, which the data files cannot hold;
// a density cell takes it. -999 typed is a number like any other.
TEST_F(GridCellValues, ANumberTypedAtTheMissingValueMarkIsRefused) {
  const std::string mark = "1E+10 or more, the mark of a missing value.";
  const std::string beyond = "-1E+10 or less, which a data file cannot hold.";
  struct Case {
    const char* typed;
    float taken;              // what OK stores, when taken
    std::string refusal;      // after the cell's name; "" when taken
    std::string dataRefusal;  // in a data cell, where it differs
  } cases[] = {
      {"12000000000", 0, "\"12000000000\" is " + mark, ""},
      {"1e10", 0, "\"1e10\" is " + mark, ""},
      {"9999999999", 0, "\"9999999999\" is held as 1E+10, which is " + mark, ""},
      {"0.00001e39", 0, "\"0.00001e39\" is " + mark, ""},
      {"9999999000", 9999998976.0f, "", ""},
      {"-2e10", -2e10f, "", "\"-2e10\" is " + beyond},
      {"-9999999999", -1e10f, "", "\"-9999999999\" is held as -1E+10, which is " + beyond},
      {"-9999999000", -9999998976.0f, "", ""},
      {"-999", -999.0f, "", ""},
  };
  for (const Case& c : cases) {
    for (const bool data : {true, false}) {
      SCOPED_TRACE(std::string(c.typed) + (data ? " in a data cell" : " in a density cell"));
      const std::string refusal = data && !c.dataRefusal.empty() ? c.dataRefusal : c.refusal;
      for (const bool addTo : {false, true}) {
        script = &kit::script::installScript();
        memory = {};
        const int d = data ? DataDialog : ParamsDialog, g = data ? DataGrid : BodyGrid, col = data ? 6 : 2;
        const std::string name = data ? "Gravity, row 2: " : "Density, row 2: ";
        int curCol = 0, curRow = 0;
        script->gridCell(d, g, col, 2, c.typed);
        if (addTo) {
          // Add To 0 refuses the cell as OK does, and changes nothing.
          number("0");
          script->button(AddTo, d);
          if (!refusal.empty()) script->answerBox(1);
          script->button(Cancel, d);
        } else {
          script->gridCell(d, g, col, 1);  // the keyboard elsewhere
          script->button(Ok, d);
          if (!refusal.empty()) {
            script->answerBox(1);
            script->act("current", [&] {
              WDialogSelect(d);
              curCol = KitGridInfo(g, 4);
              curRow = KitGridInfo(g, 5);
            });
            script->button(Cancel, d);
          }
        }
        float stored = 0;
        if (data) {
          Profile P = fourStations();
          int cancel = 0;
          EditProfileData(P, memory, cancel);
          stored = P.PLINDAT(2, 1);
        } else {
          Model M = threeSquares();
          bool cancel = false;
          EditModelParams(M, true, memory, cancel);
          stored = M.DENS(2);
        }
        EXPECT_TRUE(script->scriptDone());
        if (refusal.empty()) {
          EXPECT_TRUE(script->boxes.empty());
          if (!addTo) {
            EXPECT_EQ(stored, c.taken);
          }
          continue;
        }
        ASSERT_EQ(script->boxes.size(), 1u);
        EXPECT_EQ(script->boxes[0].message, name + refusal + (addTo ? "\nNo cell was changed." : ""));
        if (!addTo) {
          EXPECT_EQ(curCol, col);
          EXPECT_EQ(curRow, 2);
        }
      }
    }
  }
}

// Edit Body's Density field holds a typed density to the rule of the
// density cells: one held at the mark is refused by name, with the keyboard
// back in the field, and the body keeps its density.
TEST_F(GridCellValues, ADensityTypedAtTheMarkIsRefusedInEditBody) {
  enum { Density = 1068 };
  struct Case {
    const char* typed;
    const char* refusal;  // "" when taken
    float taken;
  } cases[] = {
      {"9999999999", "Density: \"9999999999\" is held as 1E+10, which is 1E+10 or more, the mark of a missing value.",
       0},
      {"1e12", "Density: \"1e12\" is 1E+10 or more, the mark of a missing value.", 0},
      {"9999999000", "", 9999998976.0f},
      {"-2e10", "", -2e10f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script = &kit::script::installScript();
    memory = {};
    int focus = 0;
    const std::string typed = c.typed;
    script->act("type the density", [typed] { kit::script::setFieldText(BodyDialog, Density, typed); });
    script->button(Ok, BodyDialog);
    if (*c.refusal) {
      script->answerBox(1);
      script->act("focus", [&] { focus = kit::findDialog(BodyDialog)->focus; });
      script->button(Cancel, BodyDialog);
    }
    Model M = threeSquares();
    const float before = M.DENS(1);
    bool cancel = false;
    EditBody(M, 1, true, false, memory, cancel);
    EXPECT_TRUE(script->scriptDone());
    if (*c.refusal) {
      ASSERT_EQ(script->boxes.size(), 1u);
      EXPECT_EQ(script->boxes[0].message, c.refusal);
      EXPECT_EQ(focus, Density);
      EXPECT_EQ(M.DENS(1), before);
    } else {
      EXPECT_TRUE(script->boxes.empty());
      EXPECT_EQ(M.DENS(1), c.taken);
    }
  }
}

// A value too wide for its column's fixed form (9,999,998,976 and -2e10 in
// the one-decimal coordinate and data columns, a density beyond the density
// column) shows in an exponent form that fits, never as asterisks, and an
// untouched OK keeps it bit for bit: it is never refused, also where a typed
// number as large would be.
TEST_F(GridCellValues, AValueTooWideForItsColumnIsShownAndKeptAsHeld) {
  const float wide[] = {9999998976.0f, -2e10f, -9999998976.0f, -3.4028235e38f};
  auto noStars = [this](int dialog, int grid, int col, int rows) {
    for (const std::string& t : column(dialog, grid, col, rows)) {
      EXPECT_EQ(t.find('*'), std::string::npos) << t;
      EXPECT_FALSE(t.empty());
    }
  };
  Profile P = build::ProfileBuilder("WIDE")
                  .stations({{0.0f, 100.0f}, {50.0f, 101.0f}, {100.0f, 102.0f}, {150.0f, 103.0f}})
                  .data([&](int i, int) { return wide[i - 1]; })
                  .then([&](Profile& Q) {
                    Q.SENSMODE = 1;
                    Q.PLINEAST(2) = 9999998976.0f;
                  })
                  .build();
  script->act("shown", [&] {
    noStars(DataDialog, DataGrid, 6, 4);
    noStars(DataDialog, DataGrid, 2, 4);
    EXPECT_EQ(column(DataDialog, DataGrid, 6, 2), (std::vector<std::string>{"1.00000E+10", "-2.0000E+10"}));
  });
  script->button(Ok, DataDialog);
  int cancel = 0;
  EditProfileData(P, memory, cancel);
  EXPECT_TRUE(script->scriptDone());
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_EQ(cancel, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(P.PLINDAT(i, 1)), std::bit_cast<std::uint32_t>(wide[i - 1]));
  EXPECT_EQ(P.PLINEAST(2), 9999998976.0f);

  script = &kit::script::installScript();
  Model M = threeSquares();
  for (int b = 1; b <= 3; ++b) M.DENS(b) = wide[b - 1];
  script->act("shown", [&] { noStars(ParamsDialog, BodyGrid, 2, 3); });
  script->button(Ok, ParamsDialog);
  GridEditorMemory params;
  bool cancelled = true;
  EditModelParams(M, true, params, cancelled);
  EXPECT_TRUE(script->scriptDone());
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_FALSE(cancelled);
  for (int b = 1; b <= 3; ++b) EXPECT_EQ(std::bit_cast<std::uint32_t>(M.DENS(b)), std::bit_cast<std::uint32_t>(wide[b - 1]));
}

// Add To and Multiply By: a refused number is not offered again (the last
// one taken is); a result shown as the cell would hold it; the Free? boxes
// of Model Parameters take no arithmetic, as the check columns of the other
// editors.
TEST_F(GridCellValues, AddToAndMultiplyByOfferTheLastNumberTakenAndLeaveCheckBoxesAlone) {
  std::vector<std::string> offered;
  auto prompt = [&](const std::string& text) {
    script->answerDialog(RealPrompt, Ok, [&offered, text] {
      offered.push_back(kit::findDialog(RealPrompt)->field(RealField)->text);
      kit::script::setFieldText(RealPrompt, RealField, text);
    });
  };
  // 9,999,998,976 holds as itself; with 520 added it is held as 1E+10.
  script->gridCell(DataDialog, DataGrid, 6, 2, "9999998976");
  prompt("3");
  script->button(AddTo, DataDialog);
  prompt("520");
  script->button(AddTo, DataDialog);
  script->answerBox(1);
  prompt("-3");
  script->button(AddTo, DataDialog);
  script->button(Ok, DataDialog);
  Profile P = fourStations();
  int cancel = 0;
  EditProfileData(P, memory, cancel);
  EXPECT_TRUE(script->scriptDone());
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[2], offered[1]) << "the refused 520 is offered again";
  EXPECT_EQ(offered[1], "3");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "Row 2: the result 1E+10 is 1E+10 or more, the mark of a missing value.\nNo cell was changed.");
  EXPECT_EQ(P.PLINDAT(2, 1), 9999998976.0f);

  script = &kit::script::installScript();
  GridEditorMemory params;
  std::vector<std::string> free;
  script->gridCell(ParamsDialog, BodyGrid, 3, 1, "1");
  number("1");
  script->button(AddTo, ParamsDialog);
  number("1e38");
  script->button(MultiplyBy, ParamsDialog);
  script->act("free", [&] { free = column(ParamsDialog, BodyGrid, 3, 3); });
  script->button(Ok, ParamsDialog);
  Model M = threeSquares();
  bool cancelled = true;
  EditModelParams(M, true, params, cancelled);
  EXPECT_TRUE(script->scriptDone());
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_EQ(free, (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(M.LVFIX(1));
  EXPECT_FALSE(M.LVFIX(2));
  EXPECT_EQ(M.DENS(1), threeSquares().DENS(1));
}

// ---------------------------------------------------------------------------
// Random sequences of user steps against a plain reference.

// What a cell holds in the reference.
struct RefCell {
  enum Kind { Empty, Text, Number } kind = Empty;
  std::string text;     // Text: as typed
  std::string why;      // Text: what OK says of it
  float value = 0;      // Number
  bool typed = false;   // Number: typed by the user, not put by the program
  int check = 0;        // check columns
  bool filled(bool checkColumn) const { return checkColumn ? check != 0 : kind != Empty; }
};

// What the user types, and what it is.
struct Typing {
  const char* text;
  RefCell::Kind kind;
  float value;
  const char* why;
};
const Typing kTypings[] = {
    {"12.5", RefCell::Number, 12.5f, ""},
    {"-999", RefCell::Number, -999.0f, ""},
    {"0", RefCell::Number, 0.0f, ""},
    {"-0.75", RefCell::Number, -0.75f, ""},
    {"3.4028235e38", RefCell::Number, FLT_MAX, ""},
    {"-3.4028235e38", RefCell::Number, -FLT_MAX, ""},
    {"9999999000", RefCell::Number, 9999998976.0f, ""},
    {"-2e10", RefCell::Number, -2e10f, ""},
    {"1e10", RefCell::Number, 1e10f, ""},
    {"9999999999", RefCell::Number, 1e10f, ""},
    {"12000000000", RefCell::Number, 1.2e10f, ""},
    {"1,5", RefCell::Text, 0, "\"1,5\" is not a number."},
    {"7O0", RefCell::Text, 0, "\"7O0\" is not a number."},
    {"1e39", RefCell::Text, 0, "\"1e39\" is not a number from -3.4028235E+38 to 3.4028235E+38."},
    {"", RefCell::Empty, 0, ""},
};
const std::pair<const char*, float> kNumbers[] = {{"1", 1.0f},   {"-2.5", -2.5f}, {"1e30", 1e30f},
                                                  {"0.5", 0.5f}, {"-1e10", -1e10f}, {"3", 3.0f}};

struct RefGrid {
  int rows = 0;
  bool data = false;                       // cells of data: -1e10 or less refused too
  std::vector<bool> check;                 // [column]: a check column
  std::vector<std::string> heading;        // [column]
  std::map<int, std::map<int, RefCell>> cells;  // [column][row]
  RefCell& at(int c, int r) { return cells[c][r]; }
  RefCell get(int c, int r) const {
    auto ci = cells.find(c);
    if (ci == cells.end()) return {};
    auto ri = ci->second.find(r);
    return ri == ci->second.end() ? RefCell{} : ri->second;
  }
  void set(int c, int r, const RefCell& v) {
    if (v.kind == RefCell::Empty && v.check == 0) cells[c].erase(r);
    else cells[c][r] = v;
  }
  int lastFilled(int c) const {
    int last = 0;
    auto ci = cells.find(c);
    if (ci != cells.end())
      for (const auto& [r, v] : ci->second)
        if (v.filled(check[static_cast<std::size_t>(c)]) && r > last) last = r;
    return last;
  }
  // Rows R..LAST down one (LAST at most rows-1); R keeps what it holds.
  void down(int c, int r, int last) {
    for (int k = std::min(last, rows - 1); k >= r; --k) set(c, k + 1, get(c, k));
  }
  // Rows R+1..LAST up one over R; LAST emptied.
  void up(int c, int r, int last) {
    if (last < r) return;
    for (int k = r; k < last; ++k) set(c, k, get(c, k + 1));
    set(c, last, {});
  }
  bool inRange(int r) const { return r >= 1 && r <= rows - 1; }
  void insertCell(int c, int r) {
    if (!inRange(r)) return;
    if (check[static_cast<std::size_t>(c)]) {
      down(c, r, rows - 1);
      set(c, r, {});
    } else if (r <= lastFilled(c)) {
      down(c, r, lastFilled(c));
    }
  }
  void deleteCell(int c, int r) {
    if (!inRange(r)) return;
    up(c, r, check[static_cast<std::size_t>(c)] ? rows : lastFilled(c));
  }
  void insertRow(int r) {
    if (!inRange(r)) return;
    for (int c = 2; c < static_cast<int>(check.size()); ++c)
      if (r <= lastFilled(c)) down(c, r, lastFilled(c));
  }
  void deleteRow(int r) {
    if (!inRange(r)) return;
    for (int c = 2; c < static_cast<int>(check.size()); ++c) up(c, r, lastFilled(c));
  }
  // Add To or Multiply By N from (C, R): the message that refuses it, or ""
  // after every number of the column from R down got its result.
  std::string arithmetic(int c, int r, float n, bool multiply) {
    if (check[static_cast<std::size_t>(c)]) return "";
    const int last = lastFilled(c);
    for (int k = r; k <= last; ++k) {
      const RefCell v = get(c, k);
      if (v.kind == RefCell::Empty) continue;
      const std::string name = heading[static_cast<std::size_t>(c)] + ", row " + std::to_string(k) + ": \"";
      if (v.kind == RefCell::Text || (v.typed && (v.value >= 1e10f || (data && v.value <= -1e10f))))
        return name + (v.kind == RefCell::Text ? v.text : "");
      const volatile float result = multiply ? v.value * n : v.value + n;
      if (!std::isfinite(result) || (result >= 1e10f && v.value < 1e10f) || (data && result <= -1e10f))
        return "Row " + std::to_string(k) + ": the result ";
    }
    for (int k = r; k <= last; ++k) {
      RefCell v = get(c, k);
      if (v.kind != RefCell::Number) continue;
      v.value = multiply ? v.value * n : v.value + n;
      v.typed = false;
      set(c, k, v);
    }
    return "";
  }
  // What OK says first: the first cell, row by row, holding text.
  std::string firstText() const {
    std::string why;
    int bestRow = 0, bestCol = 0;
    for (const auto& [c, column] : cells)
      for (const auto& [r, v] : column)
        if (v.kind == RefCell::Text && (bestRow == 0 || std::make_pair(r, c) < std::make_pair(bestRow, bestCol))) {
          bestRow = r;
          bestCol = c;
          why = heading[static_cast<std::size_t>(c)] + ", row " + std::to_string(r) + ": " + v.why;
        }
    return why;
  }
};

// The kit's grid against the reference: "" when they agree.
std::string compare(int dialog, int grid, const RefGrid& ref) {
  WDialogSelect(dialog);
  int rows = 12;
  for (int c = 2; c < static_cast<int>(ref.check.size()); ++c) rows = std::max(rows, ref.lastFilled(c) + 2);
  rows = std::min(rows, ref.rows);
  kit::GridState& g = kit::findDialog(dialog)->field(grid)->grid;
  std::ostringstream out;
  for (int c = 2; c < static_cast<int>(ref.check.size()); ++c)
    for (int r = 1; r <= rows; ++r) {
      const RefCell want = ref.get(c, r);
      const kit::GridCell* have = g.find(c, r);
      std::ostringstream at;
      at << "cell (" << c << ", " << r << ") ";
      if (ref.check[static_cast<std::size_t>(c)]) {
        if ((have ? have->check : 0) != want.check) out << at.str() << "box " << (have ? have->check : 0) << "\n";
        continue;
      }
      const bool filled = WInfoGridCell(grid, c, r, 1) > 0;
      if (want.kind == RefCell::Empty) {
        if (filled) out << at.str() << "holds \"" << have->text << "\", not nothing\n";
      } else if (want.kind == RefCell::Text) {
        if (!have || have->text != want.text) out << at.str() << "holds \"" << (have ? have->text : "") << "\", not \"" << want.text << "\"\n";
      } else {
        float v = 0;
        WGridGetCellReal(grid, c, r, v);
        if (!filled || v != want.value)
          out << at.str() << "holds \"" << (have ? have->text : "") << "\", not " << want.value << "\n";
      }
    }
  return out.str();
}

struct RandomEditor {
  Editor editor;
  int rows;
  bool data;                         // a grid of data
  std::vector<bool> check;           // [column]
  std::vector<std::string> heading;  // [column]
  std::function<void(RefGrid&)> start;  // what the grid holds as it opens
};

// Steps of users on small grids of two editors: typed cells (numbers, text,
// emptied, values at the bounds and at the mark), check boxes, Add To,
// Multiply By, Insert and Delete Cell and Row, each checked against the
// reference; at the end OK refuses the first text left, by name.
TEST_F(GridCellValues, RandomStepsOfTheUserKeepEveryCellAsTheReferenceSays) {
  const RandomEditor editors[] = {
      {editBody(), 1000, false, {false, false, false, true, false, true}, {"", "No.", "X", "Free?", "Z", "Free?"},
       [](RefGrid& g) {
         const float x[] = {0, 50, 50, 0}, z[] = {-10, -10, -60, -60};
         for (int r = 1; r <= 4; ++r) {
           g.at(2, r) = {RefCell::Number, "", "", x[r - 1], false, 0};
           g.at(4, r) = {RefCell::Number, "", "", z[r - 1], false, 0};
         }
       }},
      {{"Edit Profile Data, new", DataDialog, DataGrid,
        [](GridEditorMemory& m) {
          Profile P;
          P.DTYPE = "Gravity Data";
          P.SENSMODE = 1;
          int cancel = 0;
          EditProfileData(P, m, cancel);
        }},
       1000,
       true,
       {false, false, false, false, false, false, false, true},
       {"", "No.", "East", "North", "Station", "Surface", "Gravity", "Mask?"},
       [](RefGrid&) {}},
  };
  const int steps = 40;
  for (const RandomEditor& e : editors) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
      const std::string where = std::string(e.editor.name) + ", seed " + std::to_string(seed);
      SCOPED_TRACE(where);
      script = &kit::script::installScript();
      memory = {};
      std::mt19937 rng(seed);
      auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
      const int d = e.editor.dialog, g = e.editor.grid;
      const int columns = static_cast<int>(e.check.size()) - 1;
      RefGrid ref;
      ref.rows = e.rows;
      ref.data = e.data;
      ref.check = e.check;
      ref.heading = e.heading;
      e.start(ref);
      std::size_t boxes = 0;
      for (int s = 1; s <= steps; ++s) {
        const int c = 2 + pick(columns - 1), r = 1 + pick(8), what = pick(10);
        std::ostringstream step;
        step << where << ", step " << s << ": ";
        const bool checkColumn = e.check[static_cast<std::size_t>(c)];
        if (what <= 3) {
          if (checkColumn) {
            const int on = pick(2);
            step << "box (" << c << ", " << r << ") " << on;
            script->gridCell(d, g, c, r, on ? "1" : "0");
            RefCell v = ref.get(c, r);
            v.check = on;
            ref.set(c, r, v);
          } else {
            const Typing& t = kTypings[pick(static_cast<int>(std::size(kTypings)))];
            step << "type \"" << t.text << "\" into (" << c << ", " << r << ")";
            script->gridCell(d, g, c, r, t.text);
            ref.set(c, r, {t.kind, t.text, t.why, t.value, true, 0});
          }
        } else {
          script->gridCell(d, g, c, r);
          if (what <= 5) {
            const auto& [text, n] = kNumbers[pick(static_cast<int>(std::size(kNumbers)))];
            const bool multiply = what == 5;
            step << (multiply ? "multiply" : "add") << " " << text << " from (" << c << ", " << r << ")";
            number(text);
            script->button(multiply ? MultiplyBy : AddTo, d);
            const std::string refused = ref.arithmetic(c, r, n, multiply);
            if (!refused.empty()) {
              script->answerBox(1);
              ++boxes;
              const std::size_t at = boxes - 1;
              script->check(step.str() + " refused", [this, at, refused] {
                if (script->boxes.size() <= at) return std::string("no message");
                const std::string& m = script->boxes[at].message;
                return m.rfind(refused, 0) == 0 ? std::string() : "message \"" + m + "\", not \"" + refused + "...\"";
              });
            }
          } else {
            const int button = what == 6 ? int{InsertCell} : what == 7 ? int{DeleteCell} : what == 8 ? int{InsertRow} : int{DeleteRow};
            step << "button " << button << " at (" << c << ", " << r << ")";
            script->button(button, d);
            if (button == InsertCell) ref.insertCell(c, r);
            else if (button == DeleteCell) ref.deleteCell(c, r);
            else if (button == InsertRow) ref.insertRow(r);
            else ref.deleteRow(r);
          }
        }
        script->check(step.str(), [this, d, g, ref, boxes] {
          std::string why = compare(d, g, ref);
          if (script->boxes.size() != boxes)
            why += std::to_string(script->boxes.size()) + " messages, not " + std::to_string(boxes) + "\n";
          return why;
        });
      }
      const std::string first = ref.firstText();
      if (!first.empty()) {
        script->button(Ok, d);
        script->answerBox(1);
        script->check(where + ", OK", [this, first] {
          const std::string& m = script->boxes.back().message;
          return m == first ? std::string() : "OK said \"" + m + "\", not \"" + first + "\"";
        });
      }
      script->button(Cancel, d);
      e.editor.run(memory);
      EXPECT_TRUE(script->scriptDone());
      for (const std::string& f : script->failures) ADD_FAILURE() << f;
      if (!script->failures.empty()) break;  // one failing seed tells it
    }
  }
}

}  // namespace
