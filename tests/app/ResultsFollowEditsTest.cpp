// Results on screen after the commands that change what they were calculated
// from, on the test survey (GRAV-100 current, calculated): the synthetic
// values, the regional curve and the misfit shown are those of the model and
// data as they are now, or none are shown; every status-bar part is blank
// or what a read-out of the profile as it is now writes there.
#include "app/SurveyProfileFixture.h"

#include "app/ProfileWindowShell.h"
#include "engine/ForwardCalc.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "store/ProfileStorage.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

enum { RegionalDlg = 146, RegionalGrid = 1219, RegionalColumns = 147, SkipField = 1225 };
enum { RealPrompt = 118, RealField = 1062 };

class ResultsFollowEdits : public SurveyProfileWindow {
protected:
  Profile& wp() { return app->WP; }
  std::vector<std::string> status() {
    std::vector<std::string> parts = kit::findWindow(win)->statusTexts;
    parts.resize(5);
    return parts;
  }
  // The synthetic values, regional and misfit of the working profile next
  // to those of a fresh calculation of it.
  void expectCalculatedFromTheProfileAsItIs() {
    if (!wp().LSYN) return;
    Profile fresh;
    ASSERT_TRUE(korveld::CopyProfile(fresh, wp()));
    ForwardProfile(fresh, 0);
    ASSERT_TRUE(fresh.LSYN);
    std::vector<float> shown, calculated;
    for (int j = 1; j <= fresh.NSTAT; ++j) {
      shown.insert(shown.end(), {wp().PLINSYN(j, 1), wp().PCREG(j)});
      calculated.insert(calculated.end(), {fresh.PLINSYN(j, 1), fresh.PCREG(j)});
    }
    EXPECT_EQ(shown, calculated) << "synthetic and regional of the profile as it was";
    EXPECT_EQ(wp().RMS, fresh.RMS);
  }
};

TEST_F(ResultsFollowEdits, NoResultOfTheProfileAsItWasStaysOnScreen) {
  const Point offPanes{100, 100};  // the station count and the misfit
  struct Case {
    const char* what;
    std::function<Point()> show;  // read-outs of the profile on the status bar; the pointer rests there
    std::function<void()> run;    // the command, with its answers
  };
  const Case cases[] = {
      {"Edit > Regional with typed values", [&] { return offPanes; },
       [&] {
         script->act("type the control points", [] {
           WDialogSelect(RegionalDlg);
           const float points[][2] = {{0, 1}, {4000, 3}, {8000, 2}};
           for (int r = 1; r <= 3; ++r) {
             WGridPutCellReal(RegionalGrid, 2, r, points[r - 1][0]);
             WGridPutCellReal(RegionalGrid, 3, r, points[r - 1][1]);
           }
           for (int r = 4; r <= 5; ++r)
             for (int c : {2, 3}) WGridClearCell(RegionalGrid, c, r);
         });
         script->button(OkButton, RegionalDlg);
         command(CMD_EDIT_REGIONAL, win);
         ASSERT_EQ(wp().NREG, 3);
       }},
      {"File > Import > Regional", [&] { return offPanes; },
       [&] {
         // From the test's folder, which the file selector makes current.
         const std::filesystem::path file = tempDir() / "regional.DAT";
         std::filesystem::copy_file(testfiles::dataFile("regional.DAT"), file,
                                    std::filesystem::copy_options::overwrite_existing);
         script->answerFile(file.string());
         script->answerDialog(RegionalColumns, OkButton,
                              [] { kit::script::setFieldText(RegionalColumns, SkipField, "0"); });
         command(CMD_IMPORT_REGIONAL, win);
         ASSERT_EQ(wp().REGY(1), 6000.0f);
       }},
      {"Transfer Synthetic to Data", [&] { return offPanes; },
       [&] {
         script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "5"); });
         command(CMD_TRANSFER_SYNTHETIC, win);
       }},
      {"Snap and Lock to Nearest from the vertex pop-up",
       [&] {
         const Point p = atVertex(vertex(survey::BASIN_WEST_RIM));
         move(p);
         press(p, KitRightButton);
         release(p, KitRightButton);
         play();
         return p;
       },
       [&] {
         const int v = app->PICK.IPICKVERT;
         ASSERT_EQ(v, vertex(survey::BASIN_WEST_RIM));
         command(CMD_SNAP_AND_LOCK, win);
         ASSERT_NE(model().IPOINT(v), v);
       }},
      {"Unzoom Data after a zoom, with a flat box's size on show",
       [&] {
         app->S.LZOOM = true;
         const GraphFrame& D = app->WP.PFLSAXIS(1);
         const REAL y = D.YMIN + D.YSTEP * static_cast<REAL>(D.NY) / 2;
         drawBox(atData(2000, y), atData(5000, y - D.YSTEP));  // the zoom
         play();
         const Point a = atData(3000, y), b{atData(4000, y).x, a.y};
         drawBox(a, b);  // too flat to zoom
         play();
         EXPECT_NE(status()[3].find("High"), std::string::npos);
         return b;
       },
       [&] { command(CMD_UNZOOM_DATA, win); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.reset();
    start({"survey.KRV"});
    win = app->IWINPROF;
    command(CMD_FORWARD, win);
    ASSERT_TRUE(wp().LSYN);
    const Point p = c.show();
    const std::vector<std::string> before = status();
    c.run();
    expectCalculatedFromTheProfileAsItIs();
    const std::vector<std::string> shown = status();
    ClearProfileStatus(*app, *app);
    move(p);
    play();
    const std::vector<std::string> fresh = status();
    for (int part = 1; part <= 5; ++part) {
      const std::string& s = shown[static_cast<std::size_t>(part - 1)];
      EXPECT_TRUE(s.empty() || s == fresh[static_cast<std::size_t>(part - 1)])
          << "part " << part << ": \"" << s << "\" (before the command \"" << before[static_cast<std::size_t>(part - 1)]
          << "\"), now \"" << fresh[static_cast<std::size_t>(part - 1)] << "\"";
    }
  }
}

}  // namespace
}  // namespace shelltest
