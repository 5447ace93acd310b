// The model dialog, new body and clipboard commands on the test survey
// (GRAV-100 current: a basin, an intrusion and a basement layer): editing a
// body, typing a new one, New Model, model parameters of a magnetic profile,
// a regional field, the geometry, the clipboards with Paste ... to All read
// back from the saved file, and Cancel in every dialog.
#include "app/SurveyShell.h"

#include "WBRKLib/NumericTests.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "store/ModelChecks.h"
#include "resources/Identifiers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

enum { GravBody = 107, MagParams = 134, RegionalDlg = 146, GeometryDlg = 149, IntegerDlg = 136, Grid = 1106 };

class ModelCommands : public SurveyShell {
protected:
  void SetUp() override {
    SurveyShell::SetUp();
    ASSERT_EQ(app->WP.MODEL.NBOD, 3);
  }
  Profile& wp() { return app->WP; }
  void set(int dialog, int field, const std::string& text) {
    script->act("set field", [=] { ASSERT_TRUE(kit::script::setFieldText(dialog, field, text)); });
  }
  void typeRows(int dialog, int grid, const std::vector<std::pair<float, float>>& rows, int c1 = 2, int c2 = 4) {
    script->act("type rows", [=] {
      WDialogSelect(dialog);
      int r = 1;
      for (const auto& p : rows) {
        WGridPutCellReal(grid, c1, r, p.first);
        WGridPutCellReal(grid, c2, r, p.second);
        ++r;
      }
    });
  }
  static int clears(int window) { return kit::state().records[window].clears; }
  std::vector<float> synthetic() {
    std::vector<float> s;
    for (int j = 1; j <= wp().NSTAT; ++j) s.push_back(wp().PLINSYN(j, 1));
    return s;
  }
  // The user makes profile N current with the selector, keeping the changes
  // of the current one when asked.
  void selectProfile(int n) {
    if (!wp().LUNCHANGED) script->answerDialog(SaveDialog, Yes);
    choose(n + 1);
    ASSERT_EQ(app->ICURPROF, n);
    win = app->IWINPROF;
  }
};

TEST_F(ModelCommands, EditBodyChangesTheDensityAndForwardFollows) {
  const std::vector<float> before = synthetic();
  int shownBody = 0;
  script->act("body shown", [&] {
    WDialogSelect(GravBody);
    WDialogGetInteger(1077, shownBody);
  });
  set(GravBody, 1068, "3.25");
  script->button(1, GravBody);
  app->PICK.IPICKBODY = 2;  // the intrusion's pop-up
  command(CMD_EDIT_THIS_BODY, win);
  EXPECT_EQ(shownBody, 2);
  EXPECT_EQ(wp().MODEL.DENS(2), 3.25f);
  EXPECT_EQ(app->PICK.IPICKBODY, 0);
  EXPECT_FALSE(wp().LSYN);
  EXPECT_FALSE(wp().LUNCHANGED);
  command(CMD_FORWARD, win);
  // Denser than before (2.95): the anomaly over the intrusion (x 6000) grows.
  int j = 1;
  while (j < wp().NSTAT && wp().PLINSTAT(j) < 6000.0f) ++j;
  EXPECT_GT(wp().PLINSYN(j, 1), before[static_cast<std::size_t>(j - 1)] + 0.5f);
}

TEST_F(ModelCommands, EditBodyAsksForTheNumberUnlessThePickNamesABody) {
  // A pick left from a body that was deleted since is not used.
  app->PICK.IPICKBODY = 7;
  script->answerDialog(IntegerDlg, 1, [] { kit::script::setFieldText(IntegerDlg, 1167, "1"); });
  int shownBody = 0;
  script->act("body shown", [&] {
    WDialogSelect(GravBody);
    WDialogGetInteger(1077, shownBody);
  });
  script->button(2, GravBody);
  command(CMD_EDIT_BODY, win);
  EXPECT_EQ(shownBody, 1);
  EXPECT_TRUE(wp().LUNCHANGED);
  ASSERT_EQ(script->modalDialogs.size(), 1u);

  // An answer outside 1..NBOD is refused with a message that names the
  // bodies there are, and the prompt asks again; Cancel then opens nothing.
  script->answerDialog(IntegerDlg, 1, [] { kit::script::setFieldText(IntegerDlg, 1167, "4"); });
  script->answerBox(1);
  script->answerDialog(IntegerDlg, 2);
  command(CMD_EDIT_BODY, win);
  EXPECT_TRUE(script->scriptDone());
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Enter number of body to edit (1:  3): \"4\" is not a whole number from 1 to 3.");
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{IntegerDlg, IntegerDlg, IntegerDlg}));
  EXPECT_TRUE(wp().LUNCHANGED);
}

TEST_F(ModelCommands, ANewBodyTypedInIsNestedAndDrawn) {
  const int before = clears(win);
  typeRows(GravBody, Grid, {{5900, -1250}, {6100, -1250}, {6000, -1400}});
  set(GravBody, 1068, "3.1");
  script->button(1, GravBody);
  command(CMD_FILE_NEW_BODY, win);
  const Model& M = wp().MODEL;
  ASSERT_EQ(M.NBOD, 4);
  EXPECT_EQ(M.INCLBD(4), 2);  // inside the intrusion
  EXPECT_EQ(M.ILEVL(4), 2);
  EXPECT_EQ(M.DENS(4), 3.1f);
  EXPECT_FALSE(CheckAllVertices(M));
  EXPECT_FALSE(wp().LUNCHANGED);
  EXPECT_GT(clears(win), before);

  // A layer typed in between the intrusion and the basement gets its far
  // closing points.
  typeRows(GravBody, Grid, {{-500, -2300}, {9000, -2350}});
  script->button(1, GravBody);
  command(CMD_FILE_NEW_LAYER, win);
  ASSERT_EQ(M.NBOD, 5);
  EXPECT_TRUE(M.LAYER(5));
  EXPECT_EQ(M.IV2(5) - M.IV1(5) + 1, 6);
  EXPECT_EQ(M.XVRT(M.IV2(5) - 3), 1.0e16f);
}

// The gravity (mGal) at (XS, ZS) of a 2-D polygon of density contrast RHO
// (g/cc), lengths in metres, by summing 2 G rho z / (x^2 + z^2) over a fine
// grid of cells inside it.
double polygonGravity(const std::vector<std::pair<float, float>>& ring, double rho, double xs, double zs) {
  double x0 = 1e30, x1 = -1e30, z0 = 1e30, z1 = -1e30;
  for (const auto& p : ring) {
    x0 = std::min<double>(x0, p.first);
    x1 = std::max<double>(x1, p.first);
    z0 = std::min<double>(z0, p.second);
    z1 = std::max<double>(z1, p.second);
  }
  const int n = 400;
  const double hx = (x1 - x0) / n, hz = (z1 - z0) / n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      const double x = x0 + (i + 0.5) * hx, z = z0 + (k + 0.5) * hz;
      bool inside = false;
      for (std::size_t a = 0, b = ring.size() - 1; a < ring.size(); b = a++) {
        const double xa = ring[a].first, za = ring[a].second, xb = ring[b].first, zb = ring[b].second;
        if ((za > z) != (zb > z) && x < xa + (z - za) * (xb - xa) / (zb - za)) inside = !inside;
      }
      if (!inside) continue;
      const double dx = (x - xs) / 1000.0, dz = (zs - z) / 1000.0;  // km, depth down
      sum += dz / (dx * dx + dz * dz) * (hx / 1000.0) * (hz / 1000.0);
    }
  return 2.0 * 6.673 * rho * sum;
}

TEST_F(ModelCommands, TwoBodiesBuiltInTheDialogsGiveTheGravityOfTheirPolygons) {
  const std::vector<std::pair<float, float>> block = {{1000, -200}, {2000, -200}, {2000, -600}, {1000, -600}};
  const std::vector<std::pair<float, float>> wedge = {{5000, -300}, {6000, -300}, {5500, -1000}};
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_NEW_MODEL, win);
  typeRows(GravBody, Grid, block);
  set(GravBody, 1068, "2.9");
  script->button(1, GravBody);
  command(CMD_FILE_NEW_BODY, win);
  typeRows(GravBody, Grid, wedge);
  set(GravBody, 1068, "2.4");
  script->button(1, GravBody);
  command(CMD_FILE_NEW_BODY, win);
  ASSERT_EQ(wp().MODEL.NBOD, 2);
  // Fields left as the editor showed them: a 2-D body without remanence.
  EXPECT_EQ(wp().MODEL.XTENT1(1), 0.0f);
  EXPECT_EQ(wp().MODEL.XTENT2(2), 0.0f);
  EXPECT_EQ(wp().MODEL.INCLBD(1), 0);
  EXPECT_EQ(wp().MODEL.INCLBD(2), 0);
  command(CMD_FORWARD, win);
  ASSERT_TRUE(wp().LSYN);
  const double dbkg = wp().MODEL.DBKG;
  for (int j = 1; j <= wp().NSTAT; j += 5) {
    const double xs = wp().PLINSTAT(j), zs = wp().PLINELEV(j);
    const double want = polygonGravity(block, 2.9 - dbkg, xs, zs) + polygonGravity(wedge, 2.4 - dbkg, xs, zs);
    const double got = wp().PLINSYN(j, 1) - wp().PCREG(j);
    EXPECT_NEAR(got, want, 0.01 * std::fabs(want) + 0.01) << xs;
  }
}

TEST_F(ModelCommands, NewModelKeepsTheTopographyAndTheSettings) {
  const Model& M = wp().MODEL;
  const int ntopo = M.NTOPO;
  const float topo5 = M.ZTOPO(5), dbkg = M.DBKG, az = M.AZIMUTH;
  script->answerDialog(ProceedDialog, CancelButton);
  command(CMD_NEW_MODEL, win);
  EXPECT_EQ(M.NBOD, 3);
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_NEW_MODEL, win);
  EXPECT_EQ(M.NBOD, 0);
  EXPECT_EQ(M.NTOPO, ntopo);
  EXPECT_EQ(M.ZTOPO(5), topo5);
  EXPECT_EQ(M.DBKG, dbkg);
  EXPECT_EQ(M.AZIMUTH, az);
  EXPECT_FALSE(wp().LSYN);
  EXPECT_FALSE(wp().LUNCHANGED);
  // Model Parameters then opens the background alone.
  set(128, 1068, "2.5");
  script->button(1, 128);
  command(CMD_MODEL_PARAMETERS, win);
  EXPECT_EQ(M.DBKG, 2.5f);
}

TEST_F(ModelCommands, ModelParametersOfAMagneticProfileChangeItsSynthetic) {
  selectProfile(2);
  ASSERT_EQ(wp().PNAME, "MAG-200");
  const std::vector<float> before = synthetic();
  script->act("edit", [] {
    WDialogSelect(MagParams);
    WGridPutCellReal(Grid, 2, 1, 0.012f);  // the dyke twice as magnetic
  });
  set(MagParams, 1081, "45");
  script->button(1, MagParams);
  command(CMD_MODEL_PARAMETERS, win);
  EXPECT_EQ(wp().MODEL.DENS(1), 0.012f);
  EXPECT_EQ(wp().MODEL.BKGDIPS, 45.0f);
  EXPECT_FALSE(wp().LUNCHANGED);
  command(CMD_FORWARD, win);
  float change = 0;
  for (int j = 1; j <= wp().NSTAT; ++j)
    change = std::max(change, std::fabs(wp().PLINSYN(j, 1) - before[static_cast<std::size_t>(j - 1)]));
  EXPECT_GT(change, 10.0f);
}

TEST_F(ModelCommands, ARegionalOfThreePointsIsDrawnAndAddedToTheSynthetic) {
  const int before = clears(win);
  typeRows(RegionalDlg, 1219, {{0, 1}, {4000, 3}, {8000, 2}}, 2, 3);
  script->act("clear the rest", [] {
    WDialogSelect(RegionalDlg);
    for (int r = 4; r <= 5; ++r)
      for (int c : {2, 3}) WGridClearCell(1219, c, r);
  });
  script->button(1, RegionalDlg);
  command(CMD_EDIT_REGIONAL, win);
  EXPECT_EQ(wp().NREG, 3);
  EXPECT_GT(clears(win), before);
  EXPECT_FALSE(wp().LUNCHANGED);
  command(CMD_FORWARD, win);
  for (int j = 1; j <= wp().NSTAT; j += 10) {
    const float x = wp().PLINSTAT(j);
    // The parabola through the three points.
    const float want = 1.0f * (x - 4000) * (x - 8000) / (0 - 4000.0f) / (0 - 8000.0f) +
                       3.0f * (x - 0) * (x - 8000) / (4000.0f) / (4000.0f - 8000.0f) +
                       2.0f * (x - 0) * (x - 4000) / 8000.0f / 4000.0f;
    EXPECT_NEAR(wp().PCREG(j), want, 1e-3f) << x;
  }
}

TEST_F(ModelCommands, GeometryChangesTheStrikeAndRedrawsTheMap) {
  const int before = clears(0);
  set(GeometryDlg, 1234, "-80");
  script->button(1, GeometryDlg);
  command(CMD_EDIT_GEOMETRY, win);
  EXPECT_EQ(wp().MODEL.STRIKEDIR, -80.0f);
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_FALSE(wp().LUNCHANGED);
  EXPECT_GT(clears(0), before);
  // The map draws the database's profiles: the new strike reaches its line
  // there when the profile's changes are kept.
  selectProfile(2);
  EXPECT_EQ(app->PL.PROFILES(1).MODEL.STRIKEDIR, -80.0f);
}

TEST_F(ModelCommands, CancelInEveryDialogChangesNothing) {
  const struct {
    int command, dialog;
  } cases[] = {{CMD_EDIT_BODY, GravBody},         {CMD_FILE_NEW_BODY, GravBody},
               {CMD_FILE_NEW_LAYER, GravBody},    {CMD_MODEL_PARAMETERS, 105},
               {CMD_BACKGROUND_PROPERTIES, 128},  {CMD_EDIT_REGIONAL, RegionalDlg},
               {CMD_EDIT_GEOMETRY, GeometryDlg}};
  const Model& M = wp().MODEL;
  const float dbkg = M.DBKG;
  const std::vector<float> x(M.XVRT.vec().begin(), M.XVRT.vec().end());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    if (c.command == CMD_EDIT_BODY)
      script->answerDialog(IntegerDlg, 1, [] { kit::script::setFieldText(IntegerDlg, 1167, "2"); });
    script->act("edit", [&] {
      WDialogSelect(c.dialog);
      kit::script::setFieldText(c.dialog, 1068, "9");
    });
    script->button(2, c.dialog);
    command(c.command, win);
    EXPECT_TRUE(script->scriptDone());
    EXPECT_EQ(M.NBOD, 3);
    EXPECT_EQ(M.DENS(2), 2.95f);
    EXPECT_EQ(M.DBKG, dbkg);
    EXPECT_EQ(std::vector<float>(M.XVRT.vec().begin(), M.XVRT.vec().end()), x);
    EXPECT_TRUE(wp().LUNCHANGED);
    EXPECT_TRUE(app->PL.LSAVED);
  }
}

TEST_F(ModelCommands, CopyAndPasteToAllReachEveryProfileOfTheSavedDatabase) {
  // The paste items are grey until the copy.
  EXPECT_FALSE(item(win, CMD_PASTE_MODEL).enabled);
  EXPECT_FALSE(item(0, CMD_PASTE_MODEL_TO_ALL).enabled);
  command(CMD_COPY_MODEL, win);
  command(CMD_COPY_INCIDENT_FIELD, win);
  command(CMD_COPY_REGIONAL, win);
  for (int id : {CMD_PASTE_MODEL, CMD_PASTE_INCIDENT_FIELD, CMD_PASTE_REGIONAL})
    EXPECT_TRUE(item(win, id).enabled) << id;
  for (int id : {CMD_PASTE_MODEL_TO_ALL, CMD_PASTE_INCIDENT_FIELD_TO_ALL, CMD_PASTE_REGIONAL_TO_ALL})
    EXPECT_TRUE(item(0, id).enabled) << id;
  const Model copied = [&] {
    Model m;
    korveld::CopyModel(m, wp().MODEL, false);
    return m;
  }();

  // GRAV-300 current and edited; the paste reaches its working copy too, so
  // keeping its changes later does not bring its old model back.
  selectProfile(3);
  EXPECT_TRUE(item(win, CMD_PASTE_MODEL).enabled);  // the new window's menu knows the clipboard
  wp().MODEL.DBKG = 2.5f;
  wp().LUNCHANGED = false;
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_PASTE_MODEL_TO_ALL, 0);
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_EQ(wp().MODEL.NBOD, copied.NBOD);
  selectProfile(1);  // keeps GRAV-300's changes
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_PASTE_REGIONAL_TO_ALL, 0);
  command(CMD_SAVE, 0);
  auto pl = readBack("survey.KRV");
  ASSERT_EQ(pl->NPROF, 3);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Profile& P = pl->PROFILES(i);
    const Model& M = P.MODEL;
    ASSERT_EQ(M.NBOD, copied.NBOD);
    ASSERT_EQ(ModelVertexCount(M), ModelVertexCount(copied));
    for (int v = 1; v <= ModelVertexCount(M); ++v) {
      EXPECT_EQ(M.XVRT(v), copied.XVRT(v));
      EXPECT_EQ(M.ZVRT(v), copied.ZVRT(v));
    }
    for (int b = 1; b <= M.NBOD; ++b) EXPECT_EQ(M.DENS(b), copied.DENS(b));
    EXPECT_EQ(M.DBKG, copied.DBKG);
    EXPECT_EQ(P.NREG, pl->PROFILES(1).NREG);
    EXPECT_EQ(P.REGY(1), pl->PROFILES(1).REGY(1));
  }
}

// A pasted model takes the place of the one whose synthetic values and
// misfit the profile held: those go, and the section's elevation range
// takes in the pasted bodies (GRAV-100's reach 1400 m down).
TEST_F(ModelCommands, PastedModelsLeaveNoOldSyntheticAndAreInView) {
  command(CMD_COPY_MODEL, win);
  auto squeeze = [](GraphFrame& F) {
    F.YMIN = 90.0f;
    F.YSTEP = 5.0f;
    F.NY = 4;
  };
  auto expectInView = [](const Profile& P) {
    const GraphFrame& F = P.PFLEAXIS(1);
    const Model& M = P.MODEL;
    for (int v = 1; v <= ModelVertexCount(M); ++v) {
      if (std::fabs(M.ZVRT(v)) >= 1.0e15f) continue;  // a layer's far points
      EXPECT_GE(M.ZVRT(v), F.YMIN) << P.PNAME.view() << " vertex " << v;
      EXPECT_LE(M.ZVRT(v), F.YMIN + static_cast<float>(F.NY) * F.YSTEP) << P.PNAME.view() << " vertex " << v;
    }
  };
  auto misfitShown = [&] {
    const std::vector<std::string>& parts = kit::findWindow(win)->statusTexts;
    return parts.size() >= 2 ? parts[1] : std::string();
  };
  selectProfile(3);
  command(CMD_FORWARD, win);
  ASSERT_TRUE(wp().LSYN);
  ASSERT_NE(misfitShown(), "");

  // Into the working profile: the paste's own calculation gives the new
  // synthetic; when it cannot run, none is shown.
  squeeze(wp().PFLEAXIS(1));
  LMODELERR = true;
  command(CMD_PASTE_MODEL, win);
  LMODELERR = false;
  EXPECT_FALSE(wp().LSYN);
  EXPECT_EQ(misfitShown(), "");
  expectInView(wp());
  command(CMD_PASTE_MODEL, win);
  ASSERT_TRUE(wp().LSYN);
  Profile fresh;
  korveld::CopyProfile(fresh, wp());
  ForwardProfile(fresh, 0);
  EXPECT_EQ(synthetic(), [&] {
    std::vector<float> s;
    for (int j = 1; j <= fresh.NSTAT; ++j) s.push_back(fresh.PLINSYN(j, 1));
    return s;
  }());

  // Into every profile: none keeps a synthetic, in memory or in the file.
  squeeze(wp().PFLEAXIS(1));
  squeeze(app->PL.PROFILES(2).PFLEAXIS(1));
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_PASTE_MODEL_TO_ALL, 0);
  EXPECT_FALSE(wp().LSYN);
  EXPECT_EQ(misfitShown(), "");
  expectInView(wp());
  for (int i = 1; i <= app->PL.NPROF; ++i) {
    EXPECT_FALSE(app->PL.PROFILES(i).LSYN) << i;
    expectInView(app->PL.PROFILES(i));
  }
  selectProfile(1);
  command(CMD_SAVE, 0);
  auto pl = readBack("survey.KRV");
  for (int i = 1; i <= pl->NPROF; ++i) EXPECT_FALSE(pl->PROFILES(i).LSYN) << i;
}

TEST_F(ModelCommands, PasteIncidentFieldRecalculatesAtOnce) {
  selectProfile(2);
  command(CMD_COPY_INCIDENT_FIELD, win);
  selectProfile(1);
  selectProfile(2);
  wp().FIELD *= 2.0f;
  const float doubled = wp().FIELD;
  command(CMD_PASTE_INCIDENT_FIELD, win);
  EXPECT_EQ(wp().FIELD * 2.0f, doubled);
  EXPECT_TRUE(wp().LSYN);
  EXPECT_FALSE(wp().LUNCHANGED);
}

}  // namespace
}  // namespace shelltest
