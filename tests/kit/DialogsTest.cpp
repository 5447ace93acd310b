// Dialogs, fields, grids and menus on the scripted kit: the values live in
// the kit core, so no widget is needed.
#include "dialogs/prompts/Prompts.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/KitProgress.h"
#include "kit/KitCore.h"
#include "resources/Identifiers.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Dialogs = ScriptTest;

using namespace korveld;

namespace {
int waitType(KitMessage& m) {
  int t = 0;
  KitWaitMessage(t, m);
  return t;
}
void openMap() {
  KitWindowDesc d;
  KitOpenMainWindow(d);
}
}  // namespace

TEST_F(Dialogs, FieldsHoldWhatIsPutAndNonNumbersReadUndefined) {
  WDialogLoad(118);
  WDialogPutString(1117, "Please enter density:   ");
  WDialogPutReal(1062, 2.67f);
  std::string s;
  WDialogGetString(1117, s);
  EXPECT_EQ(s, "Please enter density:");
  WDialogGetString(1062, s);
  EXPECT_EQ(s, "2.67");  // the default real format: no trailing zeros
  float v = 0;
  WDialogGetReal(1062, v);
  EXPECT_FLOAT_EQ(v, 2.67f);
  WDialogPutReal(1062, 1234.5678f, "(F8.2)");
  WDialogGetString(1062, s);
  EXPECT_EQ(s, "1234.57");

  ASSERT_TRUE(kit::script::setFieldText(118, 1062, "abc"));
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, KitUndefinedReal);
  char fixed[8];
  WDialogGetString(1062, fixed, 8);
  EXPECT_EQ(std::string(fixed, 8), "abc     ");  // blank-padded to the caller's length

  WDialogLoad(136);
  int i = 0;
  WDialogPutInteger(1167, 42);
  WDialogGetInteger(1167, i);
  EXPECT_EQ(i, 42);
  ASSERT_TRUE(kit::script::setFieldText(136, 1167, "4.5"));  // a spin box shows what is typed
  WDialogGetInteger(1167, i);
  EXPECT_EQ(i, KitUndefinedInt);
  WDialogLoad(109);
  WDialogGetInteger(1058, i);  // a check box holds no number
  EXPECT_EQ(i, KitUndefinedInt);
}

// The kit's default real format: at most seven significant digits, trailing
// zeros dropped, never a small value shown as 0, and never more than twelve
// characters and a sign (the exponent form where plain decimals would take
// more), so that a number field as wide as that shows every number whole. A
// field left as shown still gives back the value put, bit for bit.
TEST_F(Dialogs, TheDefaultRealFormatShowsSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{2.381234f, "2.381234"},   {0.000123f, "0.000123"},     {0.00004f, "0.00004"},
               {-12.34568f, "-12.34568"}, {123.456789f, "123.4568"},   {2.0f, "2"},
               {0.0f, "0"},               {-0.5f, "-0.5"},             {6012345.0f, "6012345"},
               {1.0e-6f, "1e-06"},        {12345678.0f, "1.234568e+07"}, {1.0e20f, "1e+20"},
               {0.45720002f, "0.4572"},   {9.9999999f, "10"},          {-0.1201231f, "-0.1201231"},
               {6.667666e-16f, "6.667666e-16"}, {-1.112778e-15f, "-1.112778e-15"},
               {0.000012345678f, "1.234568e-05"}, {-0.000012345678f, "-1.234568e-05"},
               {0.00012345678f, "0.0001234568"}, {0.00001f, "0.00001"},     {9999999.0f, "9999999"}};
  for (const auto& c : cases) EXPECT_EQ(kit::formatReal(c.value, ""), c.text) << c.value;
  // Over the whole range: the text holds the value to seven digits, and the
  // field it was put into gives the value back bit for bit.
  WDialogLoad(118);
  std::uint32_t bits = 12345;
  for (int n = 0; n < 200000; ++n) {
    bits = bits * 1664525u + 1013904223u;
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string text = kit::formatReal(v, "(F)");
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size() && text[i] != 'e'; ++i)
      if (text[i] >= '0' && text[i] <= '9' && (digits > 0 || text[i] != '0')) ++digits;
    ASSERT_LE(digits, 7u) << text;
    ASSERT_LE(text.size() - (v < 0 ? 1 : 0), 12u) << text;
    double typed = 0;
    ASSERT_TRUE(kit::parseReal(text, typed)) << text;
    ASSERT_LE(std::fabs(typed - v), 5.0e-7 * std::fabs(static_cast<double>(v))) << text;
    WDialogPutReal(1062, v);
    float back = 0;
    WDialogGetReal(1062, back);
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
  }
}

// A value too wide for a fixed format shows in the exponent form of the
// same width, with as many digits as fit, never as asterisks; in the free
// form where not even one digit fits. A value that fits is left as it was.
TEST_F(Dialogs, AValueTooWideForItsFormatShowsInAnExponentFormOfItsWidth) {
  const struct {
    float value;
    const char* format;
    const char* text;
  } cases[] = {{9999998976.0f, "(F11.1)", "1.00000E+10"}, {-2e10f, "(F11.1)", "-2.0000E+10"},
               {123456.7f, "(F8.1)", "123456.7"},         {1234567.0f, "(F8.1)", "1.23E+06"},
               {-1234567.0f, "(F8.1)", "-1.2E+06"},       {-12345678.0f, "(F7.1)", "-1.E+07"},
               {12345.0f, "(F4.1)", "12345"},             {3.4028235e38f, "(F11.1)", "3.40282E+38"},
               {-0.5250322f, "(F11.1)", "-0.5"}};
  for (const auto& c : cases) EXPECT_EQ(kit::formatReal(c.value, c.format), c.text) << c.value << " " << c.format;
}

// A real field or cell left as it was shown gives the value put, whatever its
// format showed of it; a text typed is read as typed.
TEST_F(Dialogs, ARealLeftAsShownComesBackAsPutAndATypedOneAsTyped) {
  WDialogLoad(118);
  WDialogPutReal(1062, 1234.5678f, "(F8.2)");
  float v = 0;
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, 1234.5678f);
  EXPECT_FALSE(KitFieldEdited(1062));
  ASSERT_TRUE(kit::script::setFieldText(118, 1062, "1234.5"));
  EXPECT_TRUE(KitFieldEdited(1062));
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, 1234.5f);
  ASSERT_TRUE(kit::script::setFieldText(118, 1062, "1234.57"));  // the text shown, typed again
  EXPECT_FALSE(KitFieldEdited(1062));
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, 1234.5678f);
  ASSERT_TRUE(kit::script::setFieldText(118, 1062, "2.3812341"));
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, 2.3812341f);
  // A string put over the real is read as its text.
  WDialogPutReal(1062, 0.0543f, "(1PE8.1)");
  WDialogPutString(1062, "5.4E-02");
  WDialogGetReal(1062, v);
  EXPECT_EQ(v, 0.054f);

  WDialogLoad(137);
  const float east[2] = {0.0543f, -12.34568f};
  WGridPutReal(1111, 2, east, 2, "(1PE8.1)");
  WGridPutCellReal(1111, 3, 1, 123.456789f, "(F8.2)");
  float back[2] = {};
  WGridGetReal(1111, 2, back, 2);
  EXPECT_EQ(back[0], 0.0543f);
  EXPECT_EQ(back[1], -12.34568f);
  script->gridCell(137, 1111, 2, 1, "0.06");
  script->gridCell(137, 1111, 3, 1, "123.46");  // as shown: the value put
  script->button(1019, 137);  // Add To: the cells stay as typed
  KitMessage m;
  while (waitType(m) != KitPushButton) {
  }
  WDialogSelect(137);
  WGridGetCellReal(1111, 2, 1, v);
  EXPECT_EQ(v, 0.06f);
  WGridGetCellReal(1111, 3, 1, v);
  EXPECT_EQ(v, 123.456789f);
  WGridPutCellInteger(1111, 3, 1, 7);  // a number of another kind forgets the real
  WGridGetCellReal(1111, 3, 1, v);
  EXPECT_EQ(v, 7.0f);
}

TEST_F(Dialogs, ModalDialogReturnsTheScriptedButtonWithTheUsersInput) {
  WDialogLoad(201);
  WDialogPutString(1136, "LINE 1");
  script->answerDialog(201, 1, [] { kit::script::setFieldText(201, 1136, "LINE 7"); });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 1);
  std::string s;
  WDialogGetString(1136, s);
  EXPECT_EQ(s, "LINE 7");
  ASSERT_EQ(script->modalDialogs, std::vector<int>{201});

  script->answerDialog(0, 2);
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 2);
  // A modal dialog nobody answers fails the test instead of hanging.
  EXPECT_THROW(WDialogShow(-1, -1, 0, 1), kit::script::ScriptError);
}

TEST_F(Dialogs, OwnLoopOfATypeThreeDialogGetsButtonsAndFieldChanges) {
  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(149);
  for (int f : {1231, 1232, 1233, 1234, 1236, 1240}) WDialogPutReal(f, 0.0f);
  WDialogPutReal(1230, 45.0f);
  WDialogShow(-1, -1, 0, 3);
  script->field(149, 1231, 1230);
  script->act("user types", [] { kit::script::setFieldText(149, 1231, "120.5"); });
  script->button(1, 149);
  KitMessage m;
  ASSERT_EQ(waitType(m), KitFieldChanged);
  EXPECT_EQ(m.WIN, 149);
  EXPECT_EQ(m.VALUE1, 1230);
  EXPECT_EQ(m.VALUE2, 1231);
  ASSERT_EQ(waitType(m), KitPushButton);
  EXPECT_EQ(m.VALUE1, 1);
  float v = 0;
  WDialogGetReal(1231, v);
  EXPECT_FLOAT_EQ(v, 120.5f);
  WDialogHide();
  WDialogUnload();
  EXPECT_EQ(kit::findDialog(149), nullptr);
}

TEST_F(Dialogs, RadioGroupsListsTrackBarsAndRanges) {
  WDialogLoad(121);
  int pos = -1;
  WDialogGetRadioButton(1349, pos);
  EXPECT_EQ(pos, 0);
  WDialogPutRadioButton(1348);
  WDialogGetRadioButton(1349, pos);
  EXPECT_EQ(pos, 3);
  WDialogPutRadioButton(1342);
  WDialogGetRadioButton(1349, pos);
  EXPECT_EQ(pos, 2);
  WDialogPutRadioButton(1249);  // the other group is independent
  WDialogGetRadioButton(1349, pos);
  EXPECT_EQ(pos, 2);
  WDialogGetRadioButton(1248, pos);
  EXPECT_EQ(pos, 2);

  WDialogLoad(186);
  const std::string names[3] = {"no profile selected     ", "LINE 1", "LINE 2"};
  WDialogPutMenu(1289, names, 3, 2);
  int sel = 0;
  WDialogGetMenu(1289, sel);
  EXPECT_EQ(sel, 2);
  std::string s;
  WDialogGetString(1289, s);
  EXPECT_EQ(s, "LINE 1");

  WDialogLoad(112);
  WDialogPutTrackBar(1260, 150);  // range 0..100
  int t = 0;
  WDialogGetTrackBar(1260, t);
  EXPECT_EQ(t, 100);

  WDialogLoad(140);
  WDialogPutReal(1154, 400.0f);  // inclination range -360..360
  float v = 0;
  WDialogGetReal(1154, v);
  EXPECT_FLOAT_EQ(v, 360.0f);
}

TEST_F(Dialogs, LoadIdentifiersAreSeparateFromResourceNumbersAndPagesAreDialogs) {
  // The followers prompt is loaded under 112, also the inversion dialog's resource.
  WDialogLoad(117, 112, 0);
  WDialogPutString(1374, "Please select followers and then click CLOSE when finished:");
  EXPECT_EQ(kit::findDialog(112)->resource, 117);
  WDialogLoad(155, 101, 0);
  EXPECT_EQ(kit::findDialog(101)->resource, 155);
  EXPECT_EQ(kit::findDialog(112)->resource, 117);

  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(176);
  WDialogSelect(178);
  WDialogTitle("Easting");
  WDialogPutString(1091, "Easting (m)");
  std::string s;
  WDialogGetString(1091, s);
  EXPECT_EQ(s, "Easting (m)");
  kit::postFieldChanged(*kit::findDialog(178), 1091, 1382);
  KitMessage m;
  ASSERT_EQ(waitType(m), KitFieldChanged);
  EXPECT_EQ(m.WIN, 176);
  EXPECT_EQ(m.VALUE4, 178);
  WDialogSelect(176);
  WDialogUnload();
  EXPECT_EQ(kit::findDialog(178), nullptr);
}

TEST_F(Dialogs, MissingDialogsAndFieldsAreSilentKitErrors) {
  const int before = kit::state().errorCount;
  WDialogSelect(183);  // selected and hidden but never loaded
  WDialogHide();
  WDialogLoad(118);
  WDialogPutReal(1017, 1.0f);  // progress writes into a dialog without the field
  WDialogPutProgressBar(1018, 50);
  WDialogLoad(9999);
  EXPECT_EQ(kit::state().errorCount, before + 5);
  EXPECT_TRUE(kit::state().lastError.find("9999") != std::string::npos);
}

TEST_F(Dialogs, GridCellsColumnsAndPackedCells) {
  WDialogLoad(137);
  EXPECT_EQ(KitGridInfo(1111, 1), 1000);
  EXPECT_EQ(KitGridInfo(1111, 2), 7);
  const int rows[3] = {1, 2, 3};
  const float east[3] = {100.0f, 110.5f, 121.25f};
  WGridPutInteger(1111, 1, rows, 3);
  WGridPutReal(1111, 2, east, 3, "(F8.2)");
  float back[4] = {};
  WGridGetReal(1111, 2, back, 4);
  EXPECT_FLOAT_EQ(back[1], 110.5f);
  EXPECT_FLOAT_EQ(back[2], 121.25f);
  EXPECT_EQ(back[3], KitUndefinedReal);  // an empty cell
  EXPECT_GT(WInfoGridCell(1111, 2, 3, 1), 0);
  WGridClearCell(1111, 2, 3);
  EXPECT_EQ(WInfoGridCell(1111, 2, 3, 1), 0);
  EXPECT_EQ(WInfoGridCell(1111, 2, 4, 1), 0);

  const int mask[2] = {0, 1};
  WGridPutCheckBox(1111, 7, mask, 2);
  int st = -1;
  WGridGetCellCheckBox(1111, 7, 2, st);
  EXPECT_EQ(st, 1);

  WGridSetCell(1111, 6, 25);
  EXPECT_EQ(KitGridInfo(1111, 4), 6);
  EXPECT_EQ(KitGridInfo(1111, 5), 25);
  int col = 0, row = 0;
  KitUnpackValue(KitPackGridCell(6, 999), col, row);
  EXPECT_EQ(col, 6);
  EXPECT_EQ(row, 999);

  WGridLabelColumn(1111, 6, "Magnetics");
  EXPECT_EQ(kit::findDialog(137)->field(1111)->grid.columns[5].heading, "Magnetics");
  WGridRows(1111, 2);  // cells below the last row go
  EXPECT_EQ(KitGridInfo(1111, 1), 2);
  EXPECT_EQ(kit::findDialog(137)->field(1111)->grid.find(1, 3), nullptr);
}

namespace {
bool numberField(const kit::res::FieldTemplate& t) {
  using K = kit::res::FieldKind;
  return t.id != 0 && !t.readonly && !t.ownCheck &&
         (t.kind == K::Real || t.kind == K::Int || t.kind == K::SpinInt || t.kind == K::SpinReal);
}
// Puts a number the field takes into every number field of loaded dialog ID
// and its pages: 1, or the least of its range.
void fillNumbers(int id) {
  std::vector<int> ids{id};
  for (int page : kit::findDialog(id)->pages) ids.push_back(page);
  for (int d : ids)
    for (const kit::res::FieldTemplate& t : kit::findDialog(d)->t->fields)
      if (numberField(t)) {
        const kit::res::Range& r = kit::findDialog(d)->field(t.id)->range;
        const bool above = r.hasMin && r.min > 1;
        ASSERT_TRUE(kit::script::setFieldText(d, t.id, above ? std::to_string(static_cast<long long>(r.min)) : "1"));
      }
}
}  // namespace

// OK of a modal dialog while an enabled number field holds no number, no
// whole number where one is asked or a number outside its range: the kit
// says which field, what it holds and what it takes, keeps the dialog and
// puts the focus on the field; the next answer (here Cancel) ends it.
// Disabled fields and buttons that do not take the values pass.
TEST_F(Dialogs, OkIsRefusedWhileANumberFieldHoldsNoNumber) {
  struct Case {
    int dialog, field;
    const char* text;
    const char* message;
  } cases[] = {
      {139, 1151, "abc", "Sensor Height above Surface: \"abc\" is not a number."},
      {139, 1151, "  ", "Sensor Height above Surface: a number is needed."},
      {102, 1011, "1e", "Range to: \"1e\" is not a number."},
      // A whole-number field of a range (25 to 2000).
      {102, 1008, "x1y", "Grid Size X: \"x1y\" is not a whole number from 25 to 2000."},
      {102, 1008, "2.5", "Grid Size X: \"2.5\" is not a whole number from 25 to 2000."},
      {102, 1008, "2001", "Grid Size X: \"2001\" is not a whole number from 25 to 2000."},
      {102, 1008, "24", "Grid Size X: \"24\" is not a whole number from 25 to 2000."},
      {102, 1008, "", "Grid Size X: a whole number from 25 to 2000 is needed."},
      // Real fields of a range, and spin boxes of a range open at one end.
      {123, 1081, "180.5", "Inclination: \"180.5\" is not a number from -180 to 180."},
      {123, 1081, "-1e3", "Inclination: \"-1e3\" is not a number from -180 to 180."},
      {153, 1285, "0.0009", "Gather Width (% of length): \"0.0009\" is not a number of 0.001 or more."},
      // A real too large for single precision: the open side is bounded by the largest.
      {153, 1285, "1e39", "Gather Width (% of length): \"1e39\" is not a number from 0.001 to 3.4028235E+38."},
      {153, 1285, "1e400", "Gather Width (% of length): \"1e400\" is not a number from 0.001 to 3.4028235E+38."},
      {274, 1401, "104", "Font family (101 to 103): \"104\" is not a whole number from 101 to 103."},
      {274, 1402, "-1", "Font style: \"-1\" is not a whole number of 0 or more."},
      {274, 1403, "0.6", "Character width (fraction of page): \"0.6\" is not a number from 0.001 to 0.5."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    script->boxes.clear();
    script->modalDialogs.clear();
    WDialogLoad(c.dialog);
    fillNumbers(c.dialog);
    script->answerDialog(c.dialog, 1, [&] { kit::script::setFieldText(c.dialog, c.field, c.text); });
    script->answerBox(1);
    script->answerDialog(c.dialog, 2);
    WDialogShow(-1, -1, 0, 1);
    EXPECT_EQ(KitDialogWindowInfo(1), 2);
    ASSERT_EQ(script->boxes.size(), 1u);
    EXPECT_EQ(script->boxes[0].message, c.message);
    EXPECT_EQ(script->boxes[0].caption, kit::findDialog(c.dialog)->title);
    EXPECT_EQ(script->modalDialogs, (std::vector<int>{c.dialog, c.dialog}));
    EXPECT_EQ(kit::findDialog(c.dialog)->focus, c.field);
    WDialogUnload();
  }

  script->boxes.clear();
  WDialogLoad(139);
  WDialogFieldState(1151, 0);  // a disabled field is not the user's to fill
  script->answerDialog(139, 1, [] { kit::script::setFieldText(139, 1151, "abc"); });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 1);
  WDialogLoad(102);
  script->answerDialog(102, 1122);  // Autoscale Colors: no values taken
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 1122);
  EXPECT_TRUE(script->boxes.empty());
}

// Modeless dialogs: a refused OK or Apply never reaches the program. A grid
// cell is named by its column and row and becomes the current cell; a field
// of a tab page is named as well.
TEST_F(Dialogs, ModelessOkAndApplyAreRefusedForAGridCellOrAPageField) {
  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(137);
  fillNumbers(137);
  WDialogShow(-1, -1, 0, 3);
  script->gridCell(137, 1111, 4, 2, "12a");
  script->button(1, 137);
  script->answerBox(1);
  script->check("the cell is current", [] {
    const kit::GridState& g = kit::findDialog(137)->field(1111)->grid;
    return g.currentColumn == 4 && g.currentRow == 2 ? "" : "another cell";
  });
  script->gridCell(137, 1111, 4, 2, "12.5");
  script->button(1, 137);
  KitMessage m;
  ASSERT_EQ(waitType(m), KitFieldChanged);
  ASSERT_EQ(waitType(m), KitFieldChanged);
  ASSERT_EQ(waitType(m), KitPushButton);
  EXPECT_EQ(m.VALUE1, 1);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Station, row 2: \"12a\" is not a number.");
  EXPECT_TRUE(script->failures.empty()) << script->failures.front();
  WDialogHide();
  WDialogUnload();

  script->boxes.clear();
  WDialogLoad(176);
  fillNumbers(176);
  WDialogShow(-1, -1, 0, 2);
  script->act("types", [] { kit::script::setFieldText(178, 1099, "abc"); });
  script->button(1090, 176);  // Apply
  script->answerBox(1);
  script->button(2, 176);     // Cancel passes
  ASSERT_EQ(waitType(m), KitPushButton);
  EXPECT_EQ(m.VALUE1, 2);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Major Divisions, starting at: \"abc\" is not a number.");
}

// A real that single precision cannot hold (beyond 3.4028235E+38 in size)
// is refused at OK with a message naming the field and the value, the same
// in a real field of no range, a grid cell and the real prompt; one too
// small for it is taken as the nearest value it holds, 0. Numbers beyond
// double precision too: too large or too small is told by where the leading
// digit stands, the digits before the point counted with the exponent.
TEST_F(Dialogs, ARealTooLargeForSinglePrecisionIsRefusedAndATinyOneTakenAsZero) {
  const std::string range = " is not a number from -3.4028235E+38 to 3.4028235E+38.";
  const struct {
    std::string text;
    bool refused;
    float value;
  } cases[] = {{"1e39", true, 0},         {"-1e39", true, 0},    {"3.5e38", true, 0},
               {"3.4e38", false, 3.4e38f}, {"1e-50", false, 0.0f}, {"-3.4028235E+38", false, -3.4028235e38f},
               {"1e400", true, 0},         {"-1e400", true, 0},   {"1e-400", false, 0.0f},
               {"-1e-400", false, 0.0f},   {"1e99999999999", true, 0}, {"-1D-99999999999", false, 0.0f},
               {"1" + std::string(400, '0') + "e-5", true, 0},  // 1e395
               {"0." + std::string(400, '0') + "1e5", false, 0.0f}};  // 1e-396
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string typed = std::string("\"") + c.text + "\"";
    const int closedBy = c.refused ? 2 : 1;

    // A field of no range: Sensor Height above Surface.
    script->boxes.clear();
    WDialogLoad(139);
    fillNumbers(139);
    script->answerDialog(139, 1, [&] { kit::script::setFieldText(139, 1151, c.text); });
    if (c.refused) {
      script->answerBox(1);
      script->answerDialog(139, 2);
    }
    WDialogShow(-1, -1, 0, 1);
    EXPECT_EQ(KitDialogWindowInfo(1), closedBy);
    float v = -1;
    WDialogGetReal(1151, v);
    if (c.refused) {
      ASSERT_EQ(script->boxes.size(), 1u);
      EXPECT_EQ(script->boxes[0].message, "Sensor Height above Surface: " + typed + range);
      EXPECT_EQ(kit::findDialog(139)->focus, 1151);
      EXPECT_EQ(v, KitUndefinedReal);
    } else {
      EXPECT_TRUE(script->boxes.empty());
      EXPECT_EQ(v, c.value);
    }
    WDialogUnload();

    // A grid cell: Gravity, row 2 of Edit Profile Data.
    script->boxes.clear();
    WDialogLoad(137);
    fillNumbers(137);
    WDialogShow(-1, -1, 0, 3);
    script->gridCell(137, 1111, 6, 2, c.text);
    script->button(1, 137);
    if (c.refused) {
      script->answerBox(1);
      script->button(2, 137);
    }
    KitMessage m;
    while (waitType(m) != KitPushButton) {
    }
    EXPECT_EQ(m.VALUE1, closedBy);
    WDialogSelect(137);
    WGridGetCellReal(1111, 6, 2, v);
    if (c.refused) {
      ASSERT_EQ(script->boxes.size(), 1u);
      EXPECT_EQ(script->boxes[0].message, "Gravity, row 2: " + typed + range);
      EXPECT_EQ(v, KitUndefinedReal);
    } else {
      EXPECT_TRUE(script->boxes.empty());
      EXPECT_EQ(v, c.value);
    }
    WDialogHide();
    WDialogUnload();

    // The real prompt (Add To, Multiply By): a refusal has its message too.
    script->boxes.clear();
    float answer = 7.0f;
    int cancel = 99;
    script->answerDialog(118, 1, [&] { kit::script::setFieldText(118, 1062, c.text); });
    if (c.refused) {
      script->answerBox(1);
      script->answerDialog(118, 2);
    }
    GetRealValue("Please enter number to add:", answer, cancel);
    if (c.refused) {
      ASSERT_EQ(script->boxes.size(), 1u);
      EXPECT_EQ(script->boxes[0].message, "Please enter number to add: " + typed + range);
      EXPECT_EQ(cancel, -1);
      EXPECT_EQ(answer, 7.0f);
    } else {
      EXPECT_TRUE(script->boxes.empty());
      EXPECT_EQ(cancel, 0);
      EXPECT_EQ(answer, c.value);
    }
    EXPECT_TRUE(script->scriptDone());
  }
}

// Every number field the user can type into is named in words: its label,
// the text before it, or a name of its own (a unit such as "inch" or a lone
// "to" would not say which field it is); grid number columns have headings.
TEST_F(Dialogs, EveryNumberFieldHasAName) {
  int seen = 0;
  for (const auto& [id, t] : kit::res::library().dialogs) {
    if (t.kind == kit::res::DialogTemplate::Kind::GridLayout) {
      for (const kit::res::GridColumn& c : t.columns) EXPECT_FALSE(c.heading.empty()) << id << " column " << c.number;
      continue;
    }
    if (t.kind != kit::res::DialogTemplate::Kind::Dialog) continue;
    WDialogLoad(id);
    kit::Dialog* d = kit::findDialog(id);
    std::vector<kit::Dialog*> all{d};
    for (int page : d->pages) all.push_back(kit::findDialog(page));
    for (kit::Dialog* one : all)
      for (const kit::res::FieldTemplate& f : one->t->fields) {
        if (!numberField(f)) continue;
        const std::string name = kit::fieldName(*one, f.id);
        ++seen;
        EXPECT_EQ(name.rfind("Field ", 0), std::string::npos) << one->id << " " << f.id;
        for (const char* vague : {"inch", "cm", "to", "Y", "X", "Z"}) EXPECT_NE(name, vague) << one->id << " " << f.id;
      }
    WDialogUnload();
  }
  EXPECT_GT(seen, 50);
}

using Menus = ScriptTest;

TEST_F(Menus, StatesGreyingChecksAndPopUps) {
  openMap();
  WMenu(MAP_MENU);
  WMenuToolbar(MAP_TOOLBAR, 0, 1);
  kit::MenuState& ms = kit::state().menus[0];
  EXPECT_TRUE(ms.items[CMD_OPEN].enabled);
  WMenuSetState(CMD_OPEN, 1, 0);
  EXPECT_FALSE(ms.items[CMD_OPEN].enabled);
  WMenuSetState(CMD_GRID_MAJOR_MAP, 2, 1);
  EXPECT_TRUE(ms.items[CMD_GRID_MAJOR_MAP].checked);
  WMenuSetState(SUBMENU_IMPORT, 1, 0);  // a sub-menu identifier
  EXPECT_FALSE(ms.items[SUBMENU_IMPORT].enabled);
  WMenuItemDelete(CMD_KEY_DATA);
  EXPECT_TRUE(ms.items[CMD_KEY_DATA].deleted);
  const int before = kit::state().errorCount;
  WMenuSetState(CMD_PASTE_MODEL, 1, 1);  // a profile-window item is not in the map menu
  EXPECT_EQ(kit::state().errorCount, before + 1);

  // A pop-up opens at window units (the toolbar lies above the client area);
  // the user's choice comes back as a command with that position.
  WMenuFloating(POPUP_NEW_PROFILE, 1200, -300);
  ASSERT_EQ(script->popups.size(), 1u);
  EXPECT_EQ(script->popups[0].menu, POPUP_NEW_PROFILE);
  EXPECT_EQ(script->popups[0].y, -300);
  kit::postCommand(0, CMD_NEW_GRAVITY_PROFILE, 1200, -300);
  KitMessage m;
  ASSERT_EQ(waitType(m), KitMenuSelect);
  EXPECT_EQ(m.VALUE1, CMD_NEW_GRAVITY_PROFILE);
  EXPECT_EQ(m.Y, -300);

  // A new window has its own menu state.
  KitWindowDesc d;
  const int prof = WindowOpenChild(d);
  KitSelectWindow(prof);
  WMenu(PROFILE_MENU);
  EXPECT_FALSE(kit::state().menus[prof].items[CMD_PASTE_MODEL].enabled);  // Paste Model waits for a Copy
  WindowCloseChild(prof);
  EXPECT_EQ(kit::state().menus.count(prof), 0u);
}

// The progress window shows only once the work has run for the backend's
// delay; Cancel stops the work at the step it was pressed and stays pressed.
TEST_F(Dialogs, ProgressShowsAfterItsDelayAndHoldsItsCancel) {
  script->progressDelay = 60000;
  KitProgressBegin("Import", "Reading A.XYZ");
  for (int i = 0; i <= 100; i += 10) EXPECT_TRUE(KitProgressStep(i, 100));
  KitProgressEnd();
  EXPECT_TRUE(script->progressShown.empty());

  script->progressDelay = 0;
  script->cancelProgressAt(50);
  KitProgressBegin("Import  ", "Reading B.XYZ");
  EXPECT_TRUE(KitProgressStep(0, 0));  // an empty total shows 0 %
  EXPECT_TRUE(KitProgressStep(20, 100));
  EXPECT_TRUE(KitProgressStep(49, 100));
  EXPECT_FALSE(KitProgressStep(70, 100));
  EXPECT_FALSE(KitProgressStep(80, 100));
  EXPECT_TRUE(script->progressUp);
  KitProgressEnd();
  EXPECT_FALSE(script->progressUp);
  EXPECT_EQ(script->progressShown, std::vector<std::string>{"Import: Reading B.XYZ"});
  EXPECT_EQ(script->progressPercents, (std::vector<int>{0, 20, 49, 70}));

  // Steps outside a Begin and End carry on; the next progress starts anew.
  EXPECT_TRUE(KitProgressStep(90, 100));
  KitProgressBegin("Import", "Reading C.XYZ");
  EXPECT_TRUE(KitProgressStep(90, 100));
  KitProgressEnd();
}
