// The View and Calculate menus on the test survey (GRAV-100 current):
// the forward calculation and its status text, single and multiple
// inversion steps on a perturbed model, Cancel in the progress dialog, the
// view switches with their check marks, panes and grids, zoom mode, unzoom,
// last zoom and deeper model, fill colours and the removal of the regional.
#include "app/SurveyShell.h"

#include "app/MenuState.h"
#include "app/ProfileWindowShell.h"
#include "display/ViewSwitches.h"
#include "kit/Resources.h"

#include "engine/InversionProgress.h"
#include "engine/InversionRecords.h"
#include "engine/ModelError.h"
#include "store/ModelChecks.h"

#include <cstdlib>
#include <functional>
#include <regex>

namespace shelltest {
namespace {

// The world ranges of a frame (what zooming changes; the redraw lays out
// the rest anew).
struct Range {
  float xmin, xstep, ymin, ystep;
  int nx, ny;
  bool operator==(const Range&) const = default;
};
Range rangeOf(const GraphFrame& F) { return {F.XMIN, F.XSTEP, F.YMIN, F.YSTEP, F.NX, F.NY}; }
// A section's own axis: its distance axis follows the data pane's.
Range elevations(const Range& r) { return {0, 0, r.ymin, r.ystep, 0, r.ny}; }
Range elevations(const GraphFrame& F) { return elevations(rangeOf(F)); }
std::ostream& operator<<(std::ostream& o, const Range& r) {
  return o << "x " << r.xmin << "+" << r.nx << "*" << r.xstep << " y " << r.ymin << "+" << r.ny << "*" << r.ystep;
}

class ViewCalculate : public SurveyShell {
protected:
  Profile& wp() { return app->WP; }
  std::string status(int part) const {
    const kit::Window* w = kit::findWindow(win);
    return w && static_cast<int>(w->statusTexts.size()) >= part ? w->statusTexts[part - 1] : "";
  }
  bool checked(int id, int window = -1) { return item(window < 0 ? win : window, id).checked; }

  // The stored interpretation moved away from the data: the intrusion denser
  // and the basin floor (free in Z) deeper; the synthetics brought up to date.
  float perturb() {
    Model& M = wp().MODEL;
    M.DENS(2) += 0.3f;
    M.ZVRT(M.IV1(1) + 7) -= 150.0f;
    EXPECT_FALSE(CheckAllVertices(M));
    command(CMD_FORWARD, win);
    return wp().RMS;
  }

  // The misfit shown in part 2, read back as a number.
  float shownMisfit() {
    std::smatch m;
    const std::string s = status(2);
    if (!std::regex_match(s, m, std::regex("Err: ([0-9.]+) mgal"))) {
      ADD_FAILURE() << "status part 2: \"" << s << "\"";
      return -1.0f;
    }
    return std::strtof(m[1].str().c_str(), nullptr);
  }

};

// --- forward calculation -------------------------------------------------------

TEST_F(ViewCalculate, ForwardWritesTheMisfitWithItsUnit) {
  const float stored = wp().RMS;
  wp().MODEL.DENS(2) += 0.3f;
  command(CMD_FORWARD, 0);  // the map window does not calculate
  EXPECT_EQ(wp().RMS, stored);
  EXPECT_EQ(status(2), "");

  command(CMD_FORWARD, win);
  EXPECT_GT(wp().RMS, stored);
  EXPECT_NEAR(shownMisfit(), wp().RMS, 1e-3f * wp().RMS);
  EXPECT_TRUE(wp().LSYN);
  EXPECT_FALSE(wp().LUNCHANGED);
}

// A model-error flag left over from an illegal move that was undone does
// not stop the calculation; an illegal model still is not calculated.
TEST_F(ViewCalculate, ForwardRunsAgainOnceTheModelIsLegal) {
  for (bool legal : {true, false}) {
    SCOPED_TRACE(legal ? "legal model" : "illegal model");
    Model& M = wp().MODEL;
    M.DENS(2) += 0.3f;
    if (!legal) M.ZVRT(M.IV1(1) + 7) = -3000.0f;  // through the basement layer
    ASSERT_EQ(CheckAllVertices(M), !legal);
    const float before = wp().RMS;
    LMODELERR = true;
    command(CMD_FORWARD, win);
    EXPECT_EQ(LMODELERR, !legal);
    EXPECT_EQ(wp().RMS != before, legal);
  }
}

// --- inversion -------------------------------------------------------------------

TEST_F(ViewCalculate, InversionStepsLowerTheMisfitOfAPerturbedModel) {
  const float perturbed = perturb();
  const float dens = wp().MODEL.DENS(2);
  wp().LUNCHANGED = true;

  command(CMD_SINGLE_ITERATION, win);
  const float afterOne = wp().RMS;
  EXPECT_LT(afterOne, 0.8f * perturbed);
  EXPECT_NE(wp().MODEL.DENS(2), dens);
  EXPECT_NEAR(shownMisfit(), afterOne, 5.01e-4f);  // shown to 0.001 mgal
  EXPECT_FALSE(wp().LUNCHANGED);
  EXPECT_FALSE(CheckAllVertices(wp().MODEL));
  EXPECT_FALSE(dialogShown(PROGRESS_DIALOG)) << "a single step shows no progress dialog";

  wp().LUNCHANGED = true;
  KitSelectWindow(win);
  KitStatusBarText(4, " Elev: -1960.");  // a vertex read-out before the steps move it
  command(CMD_MULTIPLE_ITERATIONS, win);
  EXPECT_EQ(kit::findWindow(win)->statusTexts.at(3), "");
  EXPECT_LT(wp().RMS, afterOne);
  EXPECT_NEAR(shownMisfit(), wp().RMS, 5.01e-4f);
  EXPECT_FALSE(wp().LUNCHANGED);
  EXPECT_FALSE(dialogShown(PROGRESS_DIALOG));
  EXPECT_FALSE(CheckAllVertices(wp().MODEL));
  EXPECT_EQ(kit::findWindow(win)->cursor, 0);
  EXPECT_TRUE(kit::state().optionSlot[KitMouseMove]) << "mouse moves are delivered again";
  EXPECT_TRUE(script->boxes.empty()) << lastBox();
}

// Cancel queued before the run: the first step ends at its first poll, the
// model and misfit stay, the dialog goes away. The interrupt does not stick:
// the next run works.
TEST_F(ViewCalculate, CancelInTheProgressDialogStopsTheInversion) {
  for (int id : {CMD_MULTIPLE_ITERATIONS, CMD_SINGLE_ITERATION}) {
    SCOPED_TRACE(id);
    const float perturbed = perturb();
    const float dens = wp().MODEL.DENS(2), z = wp().MODEL.ZVRT(8);
    script->button(PROGRESS_CANCEL, PROGRESS_DIALOG);
    command(id, win);
    EXPECT_TRUE(script->scriptDone()) << "the Cancel was taken by the inversion";
    EXPECT_EQ(wp().RMS, perturbed);
    EXPECT_EQ(wp().MODEL.DENS(2), dens);
    EXPECT_EQ(wp().MODEL.ZVRT(8), z);
    EXPECT_FALSE(dialogShown(PROGRESS_DIALOG));

    command(id, win);
    EXPECT_LT(wp().RMS, 0.8f * perturbed);
  }
}

TEST_F(ViewCalculate, InversionWithNothingFreeStopsWithItsWarning) {
  Model& M = wp().MODEL;
  for (INTEGER v = 1; v <= M.IV2(M.NBOD); ++v) M.LXFIX(v) = M.LZFIX(v) = false;
  for (INTEGER b = 0; b <= M.NBOD; ++b) M.LVFIX(b) = false;
  const float rms = wp().RMS;
  for (int id : {CMD_SINGLE_ITERATION, CMD_MULTIPLE_ITERATIONS}) {
    script->answerBox(1);
    command(id, win);
    EXPECT_NE(lastBox().find("Cannot invert with zero parameters."), std::string::npos) << lastBox();
    EXPECT_TRUE(app->LCANCEL);
    EXPECT_EQ(wp().RMS, rms);
    EXPECT_EQ(status(2), "") << "no misfit after a step that could not run";
  }
}

// --- view switches ---------------------------------------------------------------

// Every switch of the production table: its menu item is a checkable item of
// the profile menu whose text shows the key; the command and the key toggle
// the flag and the check mark, and the window is drawn again when the table
// says so; the window's redraw and ProfileViewChecks set the mark from the
// flag. View switches change no data.
TEST_F(ViewCalculate, EverySwitchOfTheTableFollowsItsMenuItemAndKey) {
  Settings& S = app->S;
  const kit::res::MenuTemplate* menu = kit::res::library().menu(PROFILE_MENU);
  ASSERT_NE(menu, nullptr);
  std::function<const kit::res::MenuItem*(const std::vector<kit::res::MenuItem>&, int)> find =
      [&](const auto& items, int id) -> const kit::res::MenuItem* {
    for (const kit::res::MenuItem& it : items) {
      if (it.id == id && it.kind == kit::res::MenuItem::Kind::Item) return &it;
      if (const kit::res::MenuItem* c = find(it.children, id)) return c;
    }
    return nullptr;
  };
  for (const ViewSwitch& sw : VIEW_SWITCHES) {
    SCOPED_TRACE(NameOfIdentifier(sw.command));
    const kit::res::MenuItem* it = find(menu->items, sw.command);
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->checkable);
    const std::string shownKey = std::regex_search(it->text, std::regex(" \\([A-Z]\\)$"))
                                     ? it->text.substr(it->text.size() - 2, 1)
                                     : "";
    EXPECT_EQ(shownKey, sw.key ? std::string(1, sw.key) : "");

    bool& flag = S.*sw.flag;
    const bool start = flag;
    kit::state().records[win] = kit::RecordingCanvas{};
    command(sw.command, win);
    EXPECT_EQ(flag, !start);
    EXPECT_EQ(checked(sw.command), !start);
    EXPECT_EQ(kit::state().records[win].clears > 0, sw.redraw);
    if (sw.key) {
      key(sw.key, win);
      EXPECT_EQ(flag, start);
      EXPECT_EQ(checked(sw.command), start);
    } else {
      command(sw.command, win);
      EXPECT_EQ(flag, start);
    }

    flag = !flag;
    RedrawProfile(*app);
    // The colour fill's mark shows whether the fill is drawn.
    if (sw.command != CMD_VIEW_COLOUR_FILL) {
      EXPECT_EQ(checked(sw.command), flag);
    }
    if (sw.key) {
      flag = !flag;
      KitSelectWindow(win);
      ProfileViewChecks(*app, app->S);
      EXPECT_EQ(checked(sw.command), flag);
    }
  }
  const bool pivot = app->LPIVOTROT;
  command(CMD_PIVOT_ROTATION, win);
  EXPECT_EQ(app->LPIVOTROT, !pivot);
  EXPECT_EQ(checked(CMD_PIVOT_ROTATION), !pivot);
  EXPECT_TRUE(wp().LUNCHANGED) << "view switches change no data";
}

TEST_F(ViewCalculate, OnePaneAlwaysStaysShown) {
  Settings& S = app->S;
  command(CMD_VIEW_DATA, win);
  EXPECT_FALSE(S.LVIEWDATA);
  EXPECT_TRUE(S.LVIEWMODEL);
  EXPECT_FALSE(checked(CMD_VIEW_DATA));
  command(CMD_VIEW_MODEL, win);  // hiding the last pane shows the other
  EXPECT_FALSE(S.LVIEWMODEL);
  EXPECT_TRUE(S.LVIEWDATA);
  EXPECT_TRUE(checked(CMD_VIEW_DATA));
  EXPECT_FALSE(checked(CMD_VIEW_MODEL));
  command(CMD_VIEW_MODEL, win);
  EXPECT_TRUE(S.LVIEWMODEL && S.LVIEWDATA);
  command(CMD_VIEW_DATA, 0);  // profile window only
  EXPECT_TRUE(S.LVIEWDATA);
}

TEST_F(ViewCalculate, MinorGridLinesNeedTheMajorOnes) {
  Settings& S = app->S;
  struct Step {
    int id, window;  // window -1: the profile window
    int majorId, minorId;
    bool* major;
    bool* minor;
    bool majorAfter, minorAfter;
  } steps[] = {
      {CMD_GRID_MINOR_MODEL, -1, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL, &S.LGRIDJPM, &S.LGRIDNPM, true, true},    // minor on turns major on
      {CMD_GRID_MINOR_MODEL, -1, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL, &S.LGRIDJPM, &S.LGRIDNPM, true, false},   // minor off alone
      {CMD_GRID_MINOR_MODEL, -1, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL, &S.LGRIDJPM, &S.LGRIDNPM, true, true},
      {CMD_GRID_MAJOR_MODEL, -1, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL, &S.LGRIDJPM, &S.LGRIDNPM, false, false},  // major off turns minor off
      {CMD_GRID_MAJOR_DATA, -1, CMD_GRID_MAJOR_DATA, CMD_GRID_MINOR_DATA, &S.LGRIDJPD, &S.LGRIDNPD, true, false},   // major on alone
      {CMD_GRID_MINOR_DATA, -1, CMD_GRID_MAJOR_DATA, CMD_GRID_MINOR_DATA, &S.LGRIDJPD, &S.LGRIDNPD, true, true},
      {CMD_GRID_MINOR_MAP, 0, CMD_GRID_MAJOR_MAP, CMD_GRID_MINOR_MAP, &S.LGRIDJMP, &S.LGRIDNMP, true, true},     // the map's pair
      {CMD_GRID_MAJOR_MAP, 0, CMD_GRID_MAJOR_MAP, CMD_GRID_MINOR_MAP, &S.LGRIDJMP, &S.LGRIDNMP, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    const int window = s.window < 0 ? win : s.window;
    command(s.id, window);
    EXPECT_EQ(*s.major, s.majorAfter);
    EXPECT_EQ(*s.minor, s.minorAfter);
    EXPECT_EQ(checked(s.majorId, window), s.majorAfter);
    EXPECT_EQ(checked(s.minorId, window), s.minorAfter);
  }
  const bool before = S.LGRIDJPD;
  command(CMD_GRID_MAJOR_DATA, 0);  // the profile's grids only from the profile window
  EXPECT_EQ(S.LGRIDJPD, before);
}

// --- zoom ------------------------------------------------------------------------

TEST_F(ViewCalculate, ZoomModeIsOneForBothWindows) {
  Settings& S = app->S;
  S.LPOLYLINE = true;
  command(CMD_ZOOM, win);
  EXPECT_TRUE(S.LZOOM);
  EXPECT_FALSE(S.LPOLYLINE) << "zoom ends the line projection";
  EXPECT_TRUE(checked(CMD_ZOOM, 0));
  EXPECT_TRUE(checked(CMD_ZOOM, win));
  EXPECT_FALSE(checked(CMD_LINE_PROJECTION, 0));
  command(CMD_ZOOM, 0);
  EXPECT_FALSE(S.LZOOM);
  EXPECT_FALSE(checked(CMD_ZOOM, 0));
  EXPECT_FALSE(checked(CMD_ZOOM, win));
}

TEST_F(ViewCalculate, UnzoomAndLastZoomRestoreTheProfileFrames) {
  GraphFrame& D = wp().PFLSAXIS(1);
  GraphFrame& E = wp().PFLEAXIS(1);
  const Range fullData = rangeOf(D);
  // A zoomed view: a part of the line and of the section.
  D.XMIN = 2000.0f;
  D.XSTEP = 500.0f;
  D.NX = 4;
  E.YMIN = -1500.0f;
  E.YSTEP = 250.0f;
  E.NY = 4;
  command(CMD_VIEW_LABELS, win);  // drawn: the section takes the data pane's distance axis
  command(CMD_VIEW_LABELS, win);
  const Range zoomedData = rangeOf(D), zoomedSection = rangeOf(E);
  ASSERT_NE(zoomedData, fullData);

  struct Case {
    int id;
    bool data, section;  // which panes the unzoom lays out anew
  } cases[] = {{CMD_UNZOOM_DATA, true, false}, {CMD_UNZOOM_MODEL, false, true}, {CMD_UNZOOM, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    wp().LUNCHANGED = true;
    command(c.id, win);
    EXPECT_FALSE(wp().LUNCHANGED);
    if (c.data) EXPECT_EQ(rangeOf(D), fullData);
    else EXPECT_EQ(rangeOf(D), zoomedData);
    if (c.section) EXPECT_NE(rangeOf(E).ymin, zoomedSection.ymin);
    else EXPECT_EQ(elevations(E), elevations(zoomedSection));
    // Last Zoom takes back only what the unzoom changed.
    command(CMD_LAST_ZOOM, win);
    EXPECT_EQ(rangeOf(D), zoomedData);
    EXPECT_EQ(rangeOf(E), zoomedSection);
    command(CMD_LAST_ZOOM, win);  // one level: the same view again
    EXPECT_EQ(rangeOf(D), zoomedData);
  }
}

TEST_F(ViewCalculate, UnzoomAndLastZoomRestoreTheMap) {
  GraphFrame& M = app->MapView;
  const Range full = rangeOf(M);
  M.XMIN += 2.0f * M.XSTEP;
  M.NX -= 2;
  const Range zoomed = rangeOf(M);
  app->PL.LSAVED = true;
  command(CMD_UNZOOM, 0);
  EXPECT_EQ(rangeOf(M), full);
  EXPECT_FALSE(app->PL.LSAVED) << "the map frame is stored in the database";
  command(CMD_LAST_ZOOM, 0);
  EXPECT_EQ(rangeOf(M), zoomed);
}

TEST_F(ViewCalculate, DeeperModelLowersTheSectionAndLastZoomTakesItBack) {
  GraphFrame& E = wp().PFLEAXIS(1);
  const Range before = rangeOf(E);
  const float bottom = E.YMIN, top = E.YMIN + E.NY * E.YSTEP;
  wp().LUNCHANGED = true;
  command(CMD_DEEPER_MODEL, win);
  EXPECT_LT(E.YMIN, bottom - 0.4f * (top - bottom));
  EXPECT_FALSE(wp().LUNCHANGED);
  command(CMD_LAST_ZOOM, win);
  EXPECT_EQ(rangeOf(E), before);
}

// --- fill colours ------------------------------------------------------------------

TEST_F(ViewCalculate, AutoscaleFillColoursCoversTheModelsShown) {
  Settings& S = app->S;
  command(CMD_AUTOSCALE_FILL_COLOURS, win);  // GRAV-100: densities 2.38 to 2.95
  EXPECT_LE(S.FILLMIN, 2.38f);
  EXPECT_GE(S.FILLMAX, 2.95f);
  EXPECT_LT(S.FILLMIN, S.FILLMAX);
  EXPECT_GT(S.FILLMIN, 1.0f);
  // Every profile: the magnetic model's 0 too. A range over both kinds
  // belongs to neither, so a section drawn with colour fill gets its own.
  S.LCOLFILL = false;
  command(CMD_AUTOSCALE_FILL_COLOURS, 0);
  EXPECT_LE(S.FILLMIN, 0.0f);
  EXPECT_GE(S.FILLMAX, 2.95f);
  EXPECT_EQ(S.FILLKIND, 0);
  S.LCOLFILL = true;
  command(CMD_AUTOSCALE_FILL_COLOURS, 0);
  EXPECT_GT(S.FILLMIN, 1.0f);
  EXPECT_EQ(S.FILLKIND, 1);
}

// --- regional ------------------------------------------------------------------------

TEST_F(ViewCalculate, RemoveRegionalTakesItFromDataAndSynthetics) {
  Profile& P = wp();
  ASSERT_EQ(P.NREG, 2);
  ASSERT_TRUE(P.LSYN);
  const int n = P.NSTAT;
  std::vector<float> reg, dat, syn;
  for (int j = 1; j <= n; ++j) {
    reg.push_back(P.PCREG(j));
    dat.push_back(P.PLINDAT(j, 1));
    syn.push_back(P.PLINSYN(j, 1));
  }
  ASSERT_NE(reg.front(), reg.back()) << "a sloping regional";

  struct Case {
    const char* what;
    bool validSynthetics;
  } cases[] = {{"valid synthetics", true}, {"synthetics not valid: calculated first", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.reset();
    start({"survey.KRV"});
    Profile& Q = wp();
    if (!c.validSynthetics) {
      Q.LSYN = false;
      for (int j = 1; j <= n; ++j) Q.PCREG(j) = 0.0f;
    }
    Q.PLINDAT(5, 1) = MISSING;
    Q.LUNCHANGED = true;
    // Asked first: Cancel leaves the regional and the data as they were.
    std::string question;
    script->answerDialog(192, 2, [&] { question = kit::findDialog(192)->field(1117)->text; });
    command(CMD_REMOVE_REGIONAL, win);
    EXPECT_EQ(question, "Remove the regional field from the data?");
    EXPECT_EQ(Q.NREG, 2);
    EXPECT_TRUE(Q.LUNCHANGED);
    EXPECT_EQ(Q.PLINDAT(1, 1), dat[0]);
    script->answerDialog(192, 1);
    command(CMD_REMOVE_REGIONAL, win);
    EXPECT_EQ(Q.NREG, 0);
    EXPECT_FALSE(Q.LUNCHANGED);
    EXPECT_EQ(Q.PLINDAT(5, 1), MISSING) << "a missing datum stays missing";
    for (int j : {1, n / 2, n}) {
      EXPECT_NEAR(Q.PLINDAT(j, 1), dat[j - 1] - reg[j - 1], 1e-4f) << j;
      EXPECT_NEAR(Q.PLINSYN(j, 1), syn[j - 1] - reg[j - 1], 1e-3f) << j;
    }
  }

  script->answerBox(1);
  command(CMD_REMOVE_REGIONAL, win);
  EXPECT_EQ(lastBox(), "There is no regional to remove.");
}

// The regional values cannot be calculated for an illegal model: the
// regional is kept rather than dropped without being taken off the data.
TEST_F(ViewCalculate, RemoveRegionalKeepsARegionalItCannotCalculate) {
  Profile& P = wp();
  Model& M = P.MODEL;
  M.ZVRT(M.IV1(1) + 7) = -3000.0f;
  ASSERT_TRUE(CheckAllVertices(M));
  LMODELERR = true;
  P.LSYN = false;
  const float d1 = P.PLINDAT(1, 1);
  script->answerDialog(192, 1);
  command(CMD_REMOVE_REGIONAL, win);
  EXPECT_EQ(P.NREG, 2);
  EXPECT_EQ(P.PLINDAT(1, 1), d1);
}

TEST_F(ViewCalculate, EditInversionParametersOpensItsDialogOnTheWorkingProfile) {
  script->act("bar moved to 0", [] { kit::script::setFieldText(112, 1264, "0"); });
  script->button(1, 112);
  command(CMD_INVERSION_PARAMETERS, win);
  EXPECT_FALSE(app->LCANCEL);
  EXPECT_FLOAT_EQ(SharedInversionSteps().CHGMULT, 0.02f);
  EXPECT_FLOAT_EQ(SharedInversionSteps().DERMULT, 1.0f);
  EXPECT_EQ(wp().STATMAX - wp().STATMIN, 8000.0f);
}

}  // namespace
}  // namespace shelltest
