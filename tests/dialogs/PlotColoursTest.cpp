// The plot colours dialog: the palette entries it shows for the settings,
// the choices that reach the settings on OK, and Cancel.
#include "dialogs/PlotColours.h"

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

// Dialog and field identifiers the tests pass to the kit; Bodies is a grid whose column 1 holds
// one palette menu per body row.
enum { Dialog = 253, Axes = 1130, DataList = 1007, Synthetic = 1022, Labels = 1324, Regional = 1224, Bodies = 1065 };
enum { Ok = 1, Cancel = 2 };

// e starts at -1, so a read that leaves it unset shows up in the assertions instead of passing as
// a real entry.
int listEntry(int field) {
  int e = -1;
  WDialogSelect(Dialog);
  WDialogGetMenu(field, e);
  return e;
}
int bodyEntry(int row) {
  int e = -1;
  WDialogSelect(Dialog);
  WGridGetMenu(Bodies, 1, row, e);
  return e;
}
// The user picks entry ENTRY of body row ROW.
void pickBody(int row, int entry) {
  WDialogSelect(Dialog);
  // The whole palette is put back into the cell with ENTRY selected, which leaves the cell as a
  // user's pick would.
  WGridPutMenu(Bodies, 1, row, PaletteColourNames(), PALETTE_COLOURS, entry);
}

class PlotColours : public ScriptTest {
protected:
  Settings S;
  DialogPlace place;
};

TEST_F(PlotColours, ShowsTheSettingsAndOkWithoutChangesKeepsThem) {
  int axes = 0, data = 0, synthetic = 0, body1 = 0, body10 = 0;
  std::string axesName;
  script->answerDialog(Dialog, Ok, [&] {
    axes = listEntry(Axes);
    data = listEntry(DataList);
    synthetic = listEntry(Synthetic);
    body1 = bodyEntry(1);
    body10 = bodyEntry(10);
    // Kit entries are 1-based but the entries vector is 0-based, so an axes entry of 5 reads
    // element 4.
    axesName = kit::findDialog(Dialog)->field(Axes)->entries.at(axes - 1);
  });
  // 7 is neither 0 nor -1, so the check below shows that EditPlotColors wrote the result.
  int cancel = 7;
  EditPlotColors(S, place, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(axes, 5);
  EXPECT_EQ(axesName, "Light Blue");
  EXPECT_EQ(data, 4);
  EXPECT_EQ(synthetic, 2);
  EXPECT_EQ(body1, 3);
  EXPECT_EQ(body10, 12);
  const Settings fresh;
  EXPECT_EQ(S.K_GRID, fresh.K_GRID);
  EXPECT_EQ(S.K_DATA, fresh.K_DATA);
  EXPECT_EQ(S.K_SYNT, fresh.K_SYNT);
  EXPECT_EQ(S.K_LABL, fresh.K_LABL);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(S.K_BODY(i), fresh.K_BODY(i)) << i;
}

TEST_F(PlotColours, ChoicesReachTheSettingsOnOkOnly) {
  auto choose = [] {
    ASSERT_TRUE(kit::script::setFieldText(Dialog, Labels, "1"));      // Black
    ASSERT_TRUE(kit::script::setFieldText(Dialog, Regional, "16"));   // White
    pickBody(3, 13);                                                  // Red
  };
  script->answerDialog(Dialog, Cancel, choose);
  int cancel = 7;
  EditPlotColors(S, place, cancel);
  // Cancel gives -1, and K_LABL and body 3 stay at the values a fresh Settings holds (7 and 4).
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(S.K_LABL, 7);
  EXPECT_EQ(S.K_BODY(3), 4);

  script->answerDialog(Dialog, Ok, choose);
  EditPlotColors(S, place, cancel);
  EXPECT_EQ(cancel, 0);
  // Entries are stored one lower: Labels entry 1 gives K_LABL 0, Regional 16 gives 15, and body
  // entry 13 gives 12.
  EXPECT_EQ(S.K_LABL, 0);
  EXPECT_EQ(S.K_REG, 15);
  EXPECT_EQ(S.K_BODY(3), 12);
  EXPECT_EQ(S.K_BODY(2), 3);
}

}  // namespace
