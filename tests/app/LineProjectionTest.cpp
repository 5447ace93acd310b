// Profiles made on the map from scattered points: a scatter file imported,
// then a line dragged across the points (line projection) or a path clicked
// over them (polygon point and click), through the message loop.
#include "app/ShellFixture.h"
#include "app/ProfileWindowShell.h"

#include "WBRKLib/WorldTransforms.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace shelltest {
namespace {

enum { GravParams = 139, ScatterColumns = 151, Finish = 153, NameField = 1303, StartAtButton = 1526 };

struct Point {
  int x, y;
};

class MapProfiles : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    start();
    // Points along northing 5000 (in the band of a line along it), a leg
    // along easting 2100 and points off both.
    std::string text = "EAST NORTH ELEV GRAV\n";
    const float offs[] = {0, 20, -30, 10, -20, 30, 0, 15, -10, 25, -25};
    for (int i = 0; i <= 10; ++i)
      text += std::to_string(1000 + 100 * i) + " " + std::to_string(5000 + offs[i]) + " " +
              std::to_string(100 + i) + " " + std::to_string(i) + "\n";
    text += "1500 5300 1 99\n";  // far from the line
    text += "2300 5000 1 98\n";  // beyond the line's end
    for (int j = 1; j <= 4; ++j) text += "2120 " + std::to_string(5000 + 200 * j) + " 50 " + std::to_string(20 + j) + "\n";
    text += "2500 5500 1 97\n";  // far from the leg
    std::ofstream(tempDir() / "PTS.XYZ") << text;
    script->answerDialog(GravParams, OkButton);
    script->answerFile((tempDir() / "PTS.XYZ").string());
    script->answerDialog(ScatterColumns, OkButton);
    command(CMD_IMPORT_SCATTER_GRAVITY);
    ASSERT_EQ(app->SC.NSCAT, 18);
  }
  Point at(REAL e, REAL n) {
    const GraphFrame& G = app->MapView;
    const REAL px = G.XORG + PLOFX(e, G), py = G.YORG + PLOFY(n, G);
    return {static_cast<int>(std::lround(px * 1000.0f)), static_cast<int>(std::lround(10000.0f - py * 1250.0f))};
  }
  void move(Point p) { script->mouse(KitMouseMove, p.x, p.y, 0, 0); }
  void click(Point p) {
    move(p);
    script->mouse(KitMouseButDown, p.x, p.y, KitLeftButton, 0);
    script->mouse(KitMouseButUp, p.x, p.y, KitLeftButton, 0);
    script->wait(400);
  }
  void drag(Point a, Point b) {
    move(a);
    script->mouse(KitMouseButDown, a.x, a.y, KitLeftButton, 0);
    script->wait(250);
    move(b);
    script->mouse(KitMouseButUp, b.x, b.y, KitLeftButton, 0);
  }
  // The finish dialog answered with NAME (and the along-the-line distances
  // when ALONG).
  void finish(const std::string& name, bool along = false, int button = OkButton) {
    script->act("finish dialog", [=] {
      ASSERT_TRUE(kit::script::setFieldText(Finish, NameField, name));
      if (along) {
        ASSERT_TRUE(kit::script::setFieldText(Finish, StartAtButton, "1"));
      }
    });
    script->button(button, Finish);
  }
  void play() {
    while (!script->scriptDone()) {
      KitWaitMessage(app->IMSGTYPE, app->MAINMSG);
      HandleMessage(*app);
    }
  }
};

TEST_F(MapProfiles, ALineDraggedAcrossThePointsGathersThoseInItsBand) {
  command(CMD_LINE_PROJECTION);
  // Dragged from east to west; stations still run from the western end.
  drag(at(2150, 5000), at(950, 5000));
  finish("LINE A", true);
  play();
  ASSERT_EQ(app->PL.NPROF, 1);
  ASSERT_EQ(app->ICURPROF, 1);
  const Profile& P = app->PL.PROFILES(1);
  EXPECT_EQ(P.PNAME, "LINE A");
  EXPECT_EQ(app->PL.PNAMES(1), "LINE A");
  EXPECT_EQ(P.DTYPE, "Gravity Data");
  ASSERT_EQ(P.NSTAT, 11);
  EXPECT_EQ(P.NCOMP, 1);
  EXPECT_FALSE(P.LSYN);
  const GraphFrame& G = app->MapView;
  const float west = XOFPL(G.XORG + PLOFX(950, G), G);  // the line's end as the pixel grid placed it
  for (int j = 1; j <= 11; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(P.PLINEAST(j), 1000.0f + 100.0f * (j - 1));
    EXPECT_EQ(P.PLINDAT(j, 1), static_cast<float>(j - 1));
    EXPECT_EQ(P.PLINELEV(j), static_cast<float>(100 + j - 1));
    EXPECT_EQ(P.PLINSYN(j, 1), 0.0f);
    EXPECT_EQ(P.PLINMASK(j, 1), 0);
    // Along the line from its western end (the line is not quite level on
    // the pixel grid: a few metres of slack).
    EXPECT_NEAR(P.PLINSTAT(j), P.PLINEAST(j) - west, 5.0f);
  }
  EXPECT_EQ(P.MODEL.NTOPO, 11);
  EXPECT_EQ(P.MODEL.ZTOPO(12), 110.0f);
  // The profile's line is fitted through the stations.
  EXPECT_NEAR(P.LINE_E1, 1000.0f, 1.0f);
  EXPECT_NEAR(P.LINE_E2, 2000.0f, 1.0f);
  EXPECT_NEAR(P.LINE_N1, 5000.0f, 20.0f);
  EXPECT_FALSE(app->WP.LUNCHANGED);  // a new profile counts as changed
  EXPECT_TRUE(windowOpen(1));
  EXPECT_FALSE(app->PL.LSAVED);

  // Cancel in the finish dialog, or a line with fewer than two points near
  // it, makes nothing.
  script->answerDialog(SaveDialog, No);  // the new profile's changes: not kept
  drag(at(950, 5000), at(2150, 5000));
  finish("LINE B", false, CancelButton);
  script->answerDialog(SaveDialog, No);
  drag(at(1400, 5600), at(1700, 5600));
  finish("LINE C");
  play();
  EXPECT_EQ(app->PL.NPROF, 1);
  EXPECT_EQ(app->ICURPROF, 1);
}

TEST_F(MapProfiles, APathOfClicksGathersThePointsAlongIt) {
  command(CMD_POLYGON_PICK);
  ASSERT_EQ(app->mode, Mode::LPOLYPICK);
  click(at(950, 5000));
  click(at(2110, 5000));
  move(at(2110, 5600));
  click(at(2110, 5900));
  click(at(2110, 5900));  // on the last point: the path ends
  finish("TRACE 1");
  play();
  ASSERT_EQ(app->PL.NPROF, 1);
  const Profile& P = app->PL.PROFILES(1);
  EXPECT_EQ(P.PNAME, "TRACE 1");
  // The eleven points of the first leg, then the four of the second, in
  // order along the path, with distances along it.
  ASSERT_EQ(P.NSTAT, 15);
  std::vector<float> data;
  for (int j = 1; j <= 15; ++j) data.push_back(P.PLINDAT(j, 1));
  EXPECT_EQ(data, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 24}));
  EXPECT_NEAR(P.PLINSTAT(1), 50.0f, 10.0f);
  EXPECT_NEAR(P.PLINSTAT(11), 1050.0f, 10.0f);
  EXPECT_NEAR(P.PLINSTAT(12), 1360.0f, 10.0f);  // 1160 along the first leg, 200 up the second
  EXPECT_NEAR(P.PLINSTAT(15), 1960.0f, 10.0f);
  EXPECT_EQ(app->mode, Mode::NONE);
  EXPECT_EQ(app->ICURPROF, 1);
}

// A profile made on a zoomed map leaves the map zoomed as it was.
TEST_F(MapProfiles, TheMapKeepsItsZoom) {
  for (bool path : {false, true}) {
    SCOPED_TRACE(path ? "polygon pick" : "line projection");
    GraphFrame& G = app->MapView;
    // Zoomed to the points' western part.
    G.XMIN = 900.0f;
    G.XSTEP = 200.0f;
    G.NX = 7;
    G.YMIN = 4800.0f;
    G.YSTEP = 200.0f;
    G.NY = 6;
    KitSelectWindow(0);
    RedrawMap(*app);
    const GraphFrame zoomed = G;
    if (path) {
      script->answerDialog(SaveDialog, No);  // the first profile's changes: not kept
      command(CMD_POLYGON_PICK);
      click(at(950, 5000));
      click(at(2110, 5000));
      click(at(2110, 5000));
    } else {
      command(CMD_LINE_PROJECTION);
      drag(at(950, 5000), at(2150, 5000));
    }
    finish(path ? "PATH" : "LINE");
    play();
    EXPECT_EQ(app->ICURPROF, path ? 2 : 1);
    EXPECT_EQ(G.XMIN, zoomed.XMIN);
    EXPECT_EQ(G.XSTEP, zoomed.XSTEP);
    EXPECT_EQ(G.NX, zoomed.NX);
    EXPECT_EQ(G.YMIN, zoomed.YMIN);
    EXPECT_EQ(G.NY, zoomed.NY);
  }
}

}  // namespace
}  // namespace shelltest
