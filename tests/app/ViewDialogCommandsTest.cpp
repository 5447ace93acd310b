// View > Colors and View > Color Fill Properties through the command
// routing on the test survey (GRAV-100 current): the settings changed and
// the windows drawn again.
#include "app/SurveyShell.h"


#include <algorithm>
#include <cstring>
#include <vector>

namespace shelltest {
namespace {

enum { ColoursDialog = 253, FillDialog = 102, Autoscale = 1122 };

class ViewDialogCommands : public SurveyShell {
protected:
  // Forgets what the window showed, so that a redraw shows as a clear.
  static void forget(int window) { kit::state().records[window] = kit::RecordingCanvas{}; }
  static int clears(int window) { return kit::state().records[window].clears; }
  static bool sameFrame(const GraphFrame& a, const GraphFrame& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(ViewDialogCommands, ColorsRedrawsTheWindowItCameFromWhateverTheAnswer) {
  struct Case {
    int window;
    int button;
    int wantLabels;
  } cases[] = {{0, 1, 0}, {-1, 1, 0}, {-1, 2, 7}};
  for (const Case& c : cases) {
    app->S.K_LABL = 7;
    const int window = c.window < 0 ? win : c.window;
    SCOPED_TRACE(window);
    forget(window);
    script->answerDialog(ColoursDialog, c.button, [] { kit::script::setFieldText(ColoursDialog, 1324, "1"); });
    command(CMD_PLOT_COLOURS, window);
    EXPECT_EQ(app->S.K_LABL, c.wantLabels);
    EXPECT_GT(clears(window), 0);
  }
}

TEST_F(ViewDialogCommands, ColorFillPropertiesRedrawsAfterOkOnly) {
  forget(win);
  script->answerDialog(FillDialog, 2, [] { kit::script::setFieldText(FillDialog, 1008, "300"); });
  command(CMD_COLOUR_FILL_PROPERTIES, win);
  EXPECT_EQ(app->S.ColorGridX, 150);
  EXPECT_EQ(clears(win), 0);

  // Autoscale sets the range from the working model, then OK keeps it.
  const Model& M = app->WP.MODEL;
  float lo = M.DBKG, hi = M.DBKG;
  for (INTEGER i = 1; i <= M.NBOD; ++i) lo = std::min(lo, M.DENS(i)), hi = std::max(hi, M.DENS(i));
  script->answerDialog(FillDialog, Autoscale, [] { kit::script::setFieldText(FillDialog, 1008, "300"); });
  script->answerDialog(FillDialog, 1);
  command(CMD_COLOUR_FILL_PROPERTIES, win);
  EXPECT_EQ(app->S.ColorGridX, 300);
  EXPECT_FLOAT_EQ(app->S.FILLMIN, lo);
  EXPECT_FLOAT_EQ(app->S.FILLMAX, hi);
  EXPECT_GT(clears(win), 0);
}

TEST_F(ViewDialogCommands, ProfileViewPropertiesApplyRedrawsAndCancelCloses) {
  command(CMD_VIEW_PROPERTIES, win);
  ASSERT_TRUE(dialogShown(193));
  EXPECT_TRUE(app->LVIEWPROPS);
  EXPECT_EQ(app->IVPWIN, win);
  EXPECT_EQ(kit::findDialog(138)->field(1091)->text, "Gravity Data (mgal)");
  const REAL length = app->WP.PFLSAXIS(1).XLEN * static_cast<REAL>(app->WP.PFLSAXIS(1).NX);
  ASSERT_TRUE(kit::script::setFieldText(203, 1093, "8"));
  ASSERT_TRUE(kit::script::setFieldText(138, 1091, "Bouguer (mgal)"));
  app->WP.LUNCHANGED = true;
  forget(win);
  button(1090, 193);
  EXPECT_TRUE(dialogShown(193));
  EXPECT_EQ(app->WP.PFLSAXIS(1).NX, 8);
  EXPECT_EQ(app->WP.PFLEAXIS(1).NX, 8);
  EXPECT_NEAR(app->WP.PFLSAXIS(1).XLEN * 8.0f, length, 1e-4f);
  EXPECT_EQ(app->S.AXTITLE(AX_MGAL), "Bouguer (mgal)");
  EXPECT_FALSE(app->WP.LUNCHANGED);
  EXPECT_GT(clears(win), 0);

  // A second View > Properties while one is open does nothing; Cancel
  // closes without reading what was typed since.
  command(CMD_VIEW_PROPERTIES, 0);
  EXPECT_EQ(app->IVPWIN, win);
  ASSERT_TRUE(kit::script::setFieldText(203, 1093, "3"));
  button(2, 193);
  EXPECT_FALSE(app->LVIEWPROPS);
  EXPECT_FALSE(dialogShown(193));
  EXPECT_EQ(app->WP.PFLSAXIS(1).NX, 8);
}

TEST_F(ViewDialogCommands, MapViewPropertiesOkRedrawsTheMap) {
  app->PL.LSAVED = true;
  command(CMD_VIEW_PROPERTIES, 0);
  ASSERT_TRUE(dialogShown(176));
  EXPECT_EQ(kit::findDialog(176)->showType, 3) << "every other window disabled";
  EXPECT_EQ(app->IVPWIN, 0);
  ASSERT_TRUE(kit::script::setFieldText(177, 1091, "Northing (km)"));
  ASSERT_TRUE(kit::script::setFieldText(176, 1256, "3"));
  forget(0);
  button(1, 176);
  EXPECT_FALSE(app->LVIEWPROPS);
  EXPECT_EQ(app->S.CLNORT(), "Northing (km)");
  EXPECT_EQ(app->S.LineWidth, 3);
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_GT(clears(0), 0);
}

// The profile's dialog shows with every other window disabled. Should
// another profile become current all the same, the dialog closes with the
// profile it edits, and a late Apply or OK changes no profile's frames.
TEST_F(ViewDialogCommands, ProfileViewPropertiesCloseWhenTheirProfileIsLeft) {
  command(CMD_VIEW_PROPERTIES, win);
  ASSERT_TRUE(dialogShown(193));
  EXPECT_EQ(kit::findDialog(193)->showType, 3) << "every other window disabled";
  ASSERT_TRUE(kit::script::setFieldText(203, 1093, "8"));
  ASSERT_TRUE(kit::script::setFieldText(116, 1093, "2"));
  std::vector<GraphFrame> stored;
  for (INTEGER i = 1; i <= app->PL.NPROF; ++i) {
    stored.push_back(app->PL.PROFILES(i).PFLSAXIS(1));
    stored.push_back(app->PL.PROFILES(i).PFLEAXIS(1));
  }

  choose(3);  // MAG-200
  ASSERT_EQ(app->ICURPROF, 2);
  EXPECT_FALSE(app->LVIEWPROPS);
  EXPECT_FALSE(dialogShown(193));
  const GraphFrame data = app->WP.PFLSAXIS(1), section = app->WP.PFLEAXIS(1);
  button(1090, 193);
  button(1, 193);
  EXPECT_TRUE(sameFrame(app->WP.PFLSAXIS(1), data));
  EXPECT_TRUE(sameFrame(app->WP.PFLEAXIS(1), section));
  EXPECT_TRUE(app->WP.LUNCHANGED);
  for (INTEGER i = 1; i <= app->PL.NPROF; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sameFrame(app->PL.PROFILES(i).PFLSAXIS(1), stored[static_cast<std::size_t>(2 * i - 2)]));
    EXPECT_TRUE(sameFrame(app->PL.PROFILES(i).PFLEAXIS(1), stored[static_cast<std::size_t>(2 * i - 1)]));
  }

  // The profile's own dialog opens again on the new profile.
  command(CMD_VIEW_PROPERTIES, win);
  EXPECT_TRUE(dialogShown(193));
  EXPECT_EQ(app->IVPWIN, win);
}

}  // namespace
}  // namespace shelltest
