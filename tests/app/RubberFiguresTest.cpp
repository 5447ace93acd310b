// The rubber figures on a running shell: a message that removes them draws
// each shown figure again in its own window and colour, so that the
// exclusive-or pictures cancel out; a command only forgets them (it may use
// the box), and the polygon mode keeps its line and trace through a press.
#include "app/ShellFixture.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "app/RubberFigures.h"
#include "kit/KitCore.h"

#include <map>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

constexpr int MAP = 0, PROFILE = 1;

// Exclusive-or figures in the rubber colour in WINDOW's picture drawn an
// odd number of times (the same points in the same colour): those still on
// screen.
int figuresOnScreen(int window) {
  kit::flushGraphics();
  std::map<std::pair<int, std::vector<std::pair<double, double>>>, int> count;
  for (const kit::Primitive& p : kit::state().records[window].primitives) {
    if (!p.xorMode || p.colour != RUBBER_COLOUR) continue;
    std::vector<std::pair<double, double>> points;
    for (const kit::PointF& q : p.points) points.emplace_back(q.x, q.y);
    ++count[{p.colour, std::move(points)}];
  }
  int odd = 0;
  for (const auto& entry : count) odd += entry.second % 2;
  return odd;
}

class RubberFigureTest : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    ASSERT_GT(app->IWINPROF, 0);
  }

  // A box in the profile window and a line in the map, each from its own
  // anchor; then the pen colour is changed, as a read-out does.
  void showBoth() {
    app->NXANCHOR = 2000;
    app->NYANCHOR = 2500;
    RubberBoxTo(*app, PROFILE, 4000, 4500);
    RubberBoxTo(*app, PROFILE, 4200, 4700);  // the box follows the pointer
    app->NXANCHOR = 6000;
    app->NYANCHOR = 1000;
    RubberLineTo(*app, MAP, 7000, 3000);
    SET_COL(4);
    ASSERT_EQ(figuresOnScreen(PROFILE), 1);
    ASSERT_EQ(figuresOnScreen(MAP), 1);
  }
  bool anyShown() const {
    return app->rubber.shows(Rubber::LRUBBERBOX) || app->rubber.shows(Rubber::LRUBBERLINE) ||
           app->rubber.shows(Rubber::LTRACESHOWN);
  }
  void message(int type, int window, int field = 0) {
    KitMessage m;
    m.WIN = window;
    m.VALUE2 = field;
    m.X = 100;
    m.Y = 100;
    handle(type, m);
  }
};

TEST_F(RubberFigureTest, APressExposeResizeCloseOrFieldChangeRemovesTheFiguresWhereTheyWereDrawn) {
  struct Case {
    const char* what;
    int type, window, field;
    bool profileRedrawn, mapRedrawn;  // the window is drawn anew: its picture starts again
  } cases[] = {
      {"press in the map", KitMouseButDown, MAP, 0, false, false},
      {"expose of the map", KitExpose, MAP, 0, false, true},
      {"resize of the profile window", KitResize, PROFILE, 0, true, false},
      {"field change of the vertex-insertion dialog", KitFieldChanged, 121, 1120, false, false},
      {"close box of the profile window", KitCloseRequest, PROFILE, 0, true, false},
  };
  WDialogLoad(121);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (app->IWINPROF <= 0) choose(3);
    ASSERT_EQ(app->IWINPROF, PROFILE);
    showBoth();
    message(c.type, c.window, c.field);
    EXPECT_FALSE(anyShown());
    if (!c.profileRedrawn) {
      EXPECT_EQ(figuresOnScreen(PROFILE), 0);
    }
    if (!c.mapRedrawn) {
      EXPECT_EQ(figuresOnScreen(MAP), 0);
    }
  }
}

TEST_F(RubberFigureTest, ACommandForgetsTheFiguresWithoutDrawingThem) {
  showBoth();
  command(CMD_ZOOM);  // Zoom mode: draws nothing
  EXPECT_FALSE(anyShown());
  EXPECT_EQ(figuresOnScreen(PROFILE), 1);
  EXPECT_EQ(figuresOnScreen(MAP), 1);
}

TEST_F(RubberFigureTest, ThePolygonModeKeepsItsLineAndTraceThroughAPressButNotThroughAnExpose) {
  command(CMD_POLYGON_PICK);
  ASSERT_EQ(app->mode, Mode::LPOLYPICK);
  showBoth();
  KitSelectWindow(MAP);
  SET_COL(RUBBER_COLOUR);
  RUBBERLINE(6000, 1000, 6500, 1500);
  app->rubber.traceShown(MAP, 6000, 1000, 6500, 1500, RUBBERLINE);
  ASSERT_EQ(figuresOnScreen(MAP), 2);

  message(KitMouseButDown, MAP);
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  EXPECT_EQ(figuresOnScreen(PROFILE), 0);
  EXPECT_TRUE(app->rubber.shows(Rubber::LRUBBERLINE) && app->rubber.shows(Rubber::LTRACESHOWN));
  EXPECT_EQ(figuresOnScreen(MAP), 2);

  message(KitExpose, PROFILE);
  EXPECT_FALSE(anyShown());
  EXPECT_EQ(figuresOnScreen(MAP), 0);
}

}  // namespace
}  // namespace shelltest
