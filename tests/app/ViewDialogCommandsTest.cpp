// View > Colors and View > Color Fill Properties through the command
// routing on the demo database (GRAV-100 current): the settings changed and
// the windows drawn again.
#include "app/ShellFixture.h"

#include "support/DemoDatabase.h"

#include <algorithm>

namespace shelltest {
namespace {

enum { ColoursDialog = 253, FillDialog = 102, Autoscale = 1122 };

class ViewDialogCommands : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    ASSERT_EQ(demo::WriteDemoDatabase("demo.KRV"), 0);
    start({"demo.KRV"});
    ASSERT_GT(app->IWINPROF, 0);
    win = app->IWINPROF;
  }
  // Forgets what the window showed, so that a redraw shows as a clear.
  static void forget(int window) { kit::state().records[window] = kit::RecordingCanvas{}; }
  static int clears(int window) { return kit::state().records[window].clears; }
  int win = 0;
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

}  // namespace
}  // namespace shelltest
