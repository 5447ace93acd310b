// The map of a small survey and a pane of plot labels, rendered through the
// real backend. With KORVELD_DISPLAY_SHOTS naming a folder the pictures are
// saved there (map.png, labels.png) for a look by eye.
#include "QtTestSupport.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/MapView.h"
#include "display/PlotLabels.h"
#include "display/ScatterSet.h"
#include "kit/qt/QtBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/TestSurvey.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace korveld;

namespace {

QImage grabWindow() {
  qttest::drain();
  return qttest::shownPicture(0);
}

void saveShot(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
    image.save(QString::fromLocal8Bit(dir) + "/" + QString::fromLatin1(name));
}

}  // namespace

TEST(MapViewShot, SurveyMapShowsLinesPointsAndTitles) {
  qttest::openMapWindow();
  KitSelectWindow(0);
  KitMoveWindow(900, 700, 10, 10, 1);
  qttest::drain();
  auto PL = std::make_unique<ProfileList>();
  ScatterSet SC;
  Settings S;
  S.LGRIDJMP = true;
  survey::mapLines(*PL);
  survey::scatterGrid(SC);
  GraphFrame G{};
  FitMapToPage(*PL, G, SC);
  DrawMapView(*PL, G, SC, 2, S);
  const QImage shot = grabWindow();
  ASSERT_FALSE(shot.isNull());
  saveShot(shot, "map.png");
  // The window shows exactly the recorded map: a line for each profile
  // (K_PLIN) and the scattered points (K_PNTS), whose places the headless
  // map tests check.
  EXPECT_EQ(qttest::recorded(0, kit::Primitive::Kind::Polyline, S.K_PLIN), PL->NPROF);
  EXPECT_GT(qttest::recorded(0, kit::Primitive::Kind::Polyline, S.K_PNTS) +
                qttest::recorded(0, kit::Primitive::Kind::Polygon, S.K_PNTS) +
                qttest::recorded(0, kit::Primitive::Kind::Circle, S.K_PNTS),
            0);
  EXPECT_EQ(qttest::differingPixels(shot, qttest::replayedPicture(0, shot.size())), 0);
  // A square on the ground is square on the screen.
  const double pxPerMetreX = G.XLEN / G.XSTEP * shot.width() / 10.0;
  const double pxPerMetreY = G.YLEN / G.YSTEP * shot.height() / 8.0;
  EXPECT_NEAR(pxPerMetreX / pxPerMetreY, 1.0, 0.02);

  // The read-out highlight over a line, and its removal.
  INTEGER idum = 0, ipick = 0;
  MapOdom(*PL, G.XORG + PLOFX(2505, G), G.YORG + PLOFY(5800, G), G, idum, ipick, 2);
  EXPECT_EQ(ipick, 0);  // the north-south line is current
  MapOdom(*PL, G.XORG + PLOFX(1005, G), G.YORG + PLOFY(5000, G), G, idum, ipick, 2);
  EXPECT_EQ(ipick, 1);
  const QImage highlighted = grabWindow();
  saveShot(highlighted, "map-highlight.png");
  DrawProfileOnMap(PL->PROFILES(ipick), G, 3);
  EXPECT_EQ(grabWindow(), shot);  // the highlight drawn twice leaves no trace
}

TEST(MapViewShot, PlotLabelsInAPane) {
  qttest::openMapWindow();
  KitSelectWindow(0);
  KitMoveWindow(900, 700, 10, 10, 1);
  qttest::drain();
  Settings S;
  S.LVLabels = true;
  GraphFrame G{};
  PLOTXY(1.0f, 0.0f, 1, G);
  G.XORG = 1.25f;
  G.YORG = 1.25f;
  G.XLEN = 2.0f;
  G.YLEN = 1.2f;
  G.XMIN = 0.0f;
  G.XSTEP = 500.0f;
  G.NX = 4;
  G.YMIN = -1000.0f;
  G.YSTEP = 200.0f;
  G.NY = 5;
  G.NXMINOR = G.NYMINOR = 5;
  G.LXLABBOT = true;
  G.LYLABLEFT = true;
  FINDAS(G);
  PLOTXY(G.XORG, G.YORG, -3, G);
  SET_COL(S.K_GRID);
  GNGRID(G);
  PlotLabels L;
  auto mouse = [&G](REAL x, REAL y, INTEGER& mx, INTEGER& my) {
    mx = static_cast<INTEGER>((G.XORG + PLOFX(x, G)) * 1000.0f);
    my = static_cast<INTEGER>(10000.0f - (G.YORG + PLOFY(y, G)) * 1250.0f);
  };
  INTEGER mx, my;
  mouse(400, -300, mx, my);
  AddValueLabel(L, 3, 2.67f, mx, my, G, "g/cc");  // no arrow
  mouse(1300, -250, mx, my);
  AddValueLabel(L, 3, 0.0025f, mx, my, G, "cgs ");
  L.XARRO(2) = 1800;  // arrow to the right and down
  L.YARRO(2) = -700;
  mouse(900, -800, mx, my);
  AddValueLabel(L, 3, -0.3f, mx, my, G, "g/cc");
  L.XARRO(3) = 150;  // arrow to the left and up
  L.YARRO(3) = -550;
  L.WDLAB(3) = 500;
  L.HILAB(3) = 60;
  L.CMODL(3) = "Basement, long text";
  DrawWindowLabels(L, 3, G, S);
  DrawLabel(L, 1, true, G);  // a drag outline
  const QImage shot = grabWindow();
  saveShot(shot, "labels.png");
  // The window shows exactly the recorded labels (K_LABL), text and boxes.
  EXPECT_GT(qttest::recorded(0, kit::Primitive::Kind::Text, S.K_LABL), 0);
  EXPECT_EQ(qttest::differingPixels(shot, qttest::replayedPicture(0, shot.size())), 0);
  DrawLabel(L, 1, true, G);
  const QImage after = grabWindow();
  EXPECT_NE(after, shot);
}
