// Plot labels of the working profile through the shell on the test survey:
// the label commands of the pop-up menus and the Edit menu, and a label moved
// by dragging it with the mouse.
#include "app/SurveyShell.h"

#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "display/PlotLabels.h"

#include <cmath>
#include <string>

namespace shelltest {
namespace {

struct Point {
  int x, y;
};

class PlotLabelCommands : public SurveyShell {
protected:
  void SetUp() override {
    SurveyShell::SetUp();
    app->WP.LUNCHANGED = true;
  }

  PlotLabels& labels() { return app->WP.LABELS; }
  const GraphFrame& section() { return app->WP.PFLEAXIS(1); }
  Point at(REAL x, REAL z) {
    const GraphFrame& F = section();
    const REAL px = F.XORG + PLOFX(x, F), py = F.YORG + PLOFY(z, F);
    return {static_cast<int>(std::lround(px * 1000.0f)), static_cast<int>(std::lround(10000.0f - py * 1250.0f))};
  }
  std::pair<REAL, REAL> world(Point p) {
    return {XOFPL(PageXOfWindow(p.x), section()), YOFPL(PageYOfWindow(p.y), section())};
  }
  void answerText(const std::string& text) {
    script->answerDialog(StringDialog, OkButton, [text]() { kit::script::setFieldText(StringDialog, StringField, text); });
  }
  // The first label that is (VALUE true) or is not a value label.
  int firstLabel(bool value) {
    for (int k = 1; k <= labels().NLAB; ++k)
      if ((labels().IPARAM(k) == LABEL_VALUE) == value) return k;
    return 0;
  }
  void play() {
    while (!script->scriptDone()) {
      KitWaitMessage(app->IMSGTYPE, app->MAINMSG);
      HandleMessage(*app);
    }
  }

};

TEST_F(PlotLabelCommands, NewLabelGoesUnderThePointerWithItsText) {
  const int n = labels().NLAB;
  const Point p = at(2000, -1000);
  app->IXCUR = p.x;
  app->IYCUR = p.y;
  answerText("Fault zone");
  command(CMD_NEW_LABEL, win);
  ASSERT_EQ(labels().NLAB, n + 1);
  const int k = n + 1;
  const auto [x, z] = world(p);
  EXPECT_EQ(labels().CMODL(k).trimmedView(), "Fault zone");
  EXPECT_EQ(labels().IWINDOW(k), 3);
  EXPECT_EQ(labels().IPARAM(k), 0);
  EXPECT_NEAR(labels().XCLAB(k), x, 1.0f);
  EXPECT_NEAR(labels().YCLAB(k), z, 1.0f);
  EXPECT_FALSE(LabelHasArrow(labels(), k));
  // Sized as the lowest-numbered earlier section label.
  int first = 0;
  for (int j = 1; j < k && !first; ++j)
    if (labels().IWINDOW(j) == 3) first = j;
  ASSERT_GT(first, 0);
  EXPECT_EQ(labels().WDLAB(k), labels().WDLAB(first));
  EXPECT_EQ(labels().HILAB(k), labels().HILAB(first));
  EXPECT_FALSE(app->WP.LUNCHANGED);

  // Cancel adds nothing; a pointer inside no pane adds nothing.
  app->WP.LUNCHANGED = true;
  script->answerDialog(StringDialog, CancelButton);
  command(CMD_NEW_LABEL, win);
  app->IXCUR = 5;
  app->IYCUR = 5;
  command(CMD_NEW_LABEL, win);
  EXPECT_EQ(labels().NLAB, n + 1);
  EXPECT_TRUE(app->WP.LUNCHANGED);
}

TEST_F(PlotLabelCommands, TooManyLabels) {
  labels().NLAB = MAXLAB;
  const Point p = at(2000, -1000);
  app->IXCUR = p.x;
  app->IYCUR = p.y;
  script->answerBox(1);
  command(CMD_NEW_LABEL, win);
  EXPECT_EQ(lastBox(), "Too many labels");
  EXPECT_EQ(labels().NLAB, MAXLAB);
}

TEST_F(PlotLabelCommands, EditDeleteAndArrowsOfThePickedLabel) {
  const int k = firstLabel(false), v = firstLabel(true);
  ASSERT_GT(k, 0);
  ASSERT_GT(v, 0);
  // Edit.
  app->PICK.IPICKLABEL = k;
  answerText("Basin");
  command(CMD_EDIT_LABEL, win);
  EXPECT_EQ(labels().CMODL(k).trimmedView(), "Basin");
  EXPECT_EQ(app->PICK.IPICKLABEL, 0);
  EXPECT_FALSE(app->WP.LUNCHANGED);
  // A value label refuses.
  const std::string valueText(labels().CMODL(v).trimmedView());
  app->PICK.IPICKLABEL = v;
  script->answerBox(1);
  command(CMD_EDIT_LABEL, win);
  EXPECT_EQ(lastBox(), "Cannot edit text in property labels");
  EXPECT_EQ(labels().CMODL(v).trimmedView(), valueText);

  // Add Arrow puts the tip below left of the box; Delete Arrow takes it back.
  app->PICK.IPICKLABEL = k;
  command(CMD_ADD_ARROW, win);
  EXPECT_FLOAT_EQ(labels().XARRO(k), labels().XCLAB(k) - labels().WDLAB(k) * 0.75f);
  EXPECT_FLOAT_EQ(labels().YARRO(k), labels().YCLAB(k) - labels().HILAB(k) * 0.5f);
  EXPECT_TRUE(LabelHasArrow(labels(), k));
  app->PICK.IPICKLABEL = k;
  command(CMD_DELETE_ARROW, win);
  EXPECT_FALSE(LabelHasArrow(labels(), k));

  // Cancel of another pop-up (the same identifier, no label picked) changes nothing.
  app->WP.LUNCHANGED = true;
  command(CMD_ADD_ARROW, win);
  EXPECT_TRUE(app->WP.LUNCHANGED);

  // Delete: the later labels move down.
  const int n = labels().NLAB;
  const std::string next = k < n ? std::string(labels().CMODL(k + 1).trimmedView()) : "";
  app->PICK.IPICKLABEL = k;
  command(CMD_DELETE_LABEL, win);
  EXPECT_EQ(labels().NLAB, n - 1);
  if (k < n) {
    EXPECT_EQ(labels().CMODL(k).trimmedView(), next);
  }
  EXPECT_FALSE(app->WP.LUNCHANGED);
}

TEST_F(PlotLabelCommands, DeleteAllAsksFirst) {
  ASSERT_GT(labels().NLAB, 0);
  const int n = labels().NLAB;
  script->answerDialog(ProceedDialog, CancelButton);
  command(CMD_DELETE_ALL_LABELS, win);
  EXPECT_EQ(labels().NLAB, n);
  EXPECT_TRUE(app->WP.LUNCHANGED);
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_DELETE_ALL_LABELS, win);
  EXPECT_EQ(labels().NLAB, 0);
  EXPECT_EQ(labels().CMODL(1).view(), PlotLabels{}.CMODL(1).view());  // no old text left behind
  EXPECT_FALSE(app->WP.LUNCHANGED);
}

TEST_F(PlotLabelCommands, LabelBodyShowsThePropertyAtThePointer) {
  const int n = labels().NLAB;
  const Point p = at(2000, -1000);
  app->NXANCHOR = p.x;
  app->NYANCHOR = p.y;
  app->HOV.PROPHOV = 2.67f;
  app->WP.DENUNIT = 1;
  command(CMD_LABEL_BODY, win);
  ASSERT_EQ(labels().NLAB, n + 1);
  EXPECT_EQ(labels().IPARAM(n + 1), LABEL_VALUE);
  EXPECT_EQ(labels().CMODL(n + 1).trimmedView(), "2.67 g/cc");
  EXPECT_FALSE(app->WP.LUNCHANGED);

  // Outside the model: refused.
  app->HOV.PROPHOV = 1.0e20f;
  script->answerBox(1);
  command(CMD_LABEL_BODY, win);
  EXPECT_EQ(lastBox(), "Must be inside layer, body or topography to label property");
  EXPECT_EQ(labels().NLAB, n + 1);

  // A magnetic profile in SI units.
  app->WP.DTYPE = "Magnetics Total Fld";
  app->WP.SUSUNIT = 3;
  app->HOV.PROPHOV = 0.01f;
  command(CMD_LABEL_BODY, win);
  EXPECT_EQ(app->WP.DUNITS(2).view(), "SI  ");
  EXPECT_EQ(labels().NLAB, n + 2);
}

// A label without an arrow dragged by its inside takes its tip along; the
// hover shows the box cursor.
TEST_F(PlotLabelCommands, DraggingALabelMovesIt) {
  const REAL x0 = 2000, z0 = -1000;
  const int k = ++labels().NLAB;
  labels().XCLAB(k) = labels().XARRO(k) = x0;
  labels().YCLAB(k) = labels().YARRO(k) = z0;
  labels().WDLAB(k) = std::abs(section().XSTEP);
  labels().HILAB(k) = std::abs(section().YSTEP) * 0.4f;
  labels().IWINDOW(k) = 3;
  labels().IPARAM(k) = 0;
  labels().CMODL(k) = "Drag me";
  app->S.LVLabels = true;

  const Point a = at(x0, z0), b{a.x + 400, a.y + 200};
  script->mouse(KitMouseMove, a.x, a.y, 0, win);
  play();
  EXPECT_EQ(kit::findWindow(win)->cursor, 10);
  script->mouse(KitMouseButDown, a.x, a.y, KitLeftButton, win);
  script->wait(250);
  script->mouse(KitMouseMove, a.x + 200, a.y + 100, 0, win);
  script->mouse(KitMouseMove, b.x, b.y, 0, win);
  play();
  EXPECT_EQ(app->drag, Drag::LLABELDRAG);
  script->wait(100);
  script->mouse(KitMouseButUp, b.x, b.y, KitLeftButton, win);
  play();
  EXPECT_EQ(app->drag, Drag::NONE);
  const auto [x, z] = world(b);
  EXPECT_NEAR(labels().XCLAB(k), x, 1.0f);
  EXPECT_NEAR(labels().YCLAB(k), z, 1.0f);
  EXPECT_FALSE(LabelHasArrow(labels(), k));
  EXPECT_EQ(labels().CMODL(k).trimmedView(), "Drag me");
  EXPECT_FALSE(app->WP.LUNCHANGED);
}

}  // namespace
}  // namespace shelltest
