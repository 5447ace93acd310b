// The whole profile window drawn through the real backend: a combined
// gravity and magnetic profile with two data panes (observed data, the
// synthetic curve, the regional and its control points, a masked and a
// missing station) above a section of several bodies, a layer and the
// topography, with labels; colour fill on and off, and the data pane alone.
// With KORVELD_DISPLAY_SHOTS naming a folder the pictures are saved there as
// PNG files to be looked at.
#include "QtTestSupport.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ColourFill.h"
#include "display/ProfileWindow.h"
#include "display/SectionModels.h"
#include "support/ProfileBuilder.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "kit/qt/QtBackend.h"
#include "resources/Identifiers.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

using namespace korveld;

namespace {

// Pixels close to RGB.

// The demo line: 41 stations over 2 km of rolling ground, a dense block, a
// light dipping dyke and a basement layer; gravity computed from the model
// plus a linear regional and a little noise, a magnetic anomaly over the
// block as the second component.
Profile demoProfile() {
  Profile p = build::ProfileBuilder("DEMO LINE 12")  // the gravity of the model; the type of the line is set below
                  .stations(41, 50.0f, [](float x) { return 100.0f + 30.0f * std::sin(x / 350.0f); })
                  .components(2)
                  .mapPoints([](int, float distance) { return build::Pt{500000.0f + distance, 6000000.0f}; })
                  .field(50000.0f, 65.0f, 0.0f)
                  .regional(2, {{0.0f, -1.5f}, {2000.0f, 1.0f}})
                  .background(2.67f)
                  .body(build::block({{700, -50}, {1100, -50}, {1100, -350}, {700, -350}}, 2.95f))
                  .body(build::block({{1400, 20}, {1480, 20}, {1320, -500}, {1240, -500}}, 2.45f))
                  .layer({{-100, -600}, {500, -550}, {1000, -650}, {1500, -700}, {2100, -620}}, 2.85f)
                  .then([](Profile& q) {
                    q.DUNITS(2) = "nT";
                    q.SENSMODE = 1;
                  })
                  .build();
  const int n = p.NSTAT;
  ForwardProfile(p, 0);
  EXPECT_TRUE(p.LSYN);
  p.DTYPE = "Gravity/Mag Data";
  for (int i = 1; i <= n; ++i) {
    const float x = p.PLINSTAT(i);
    p.PLINDAT(i, 1) = p.PLINSYN(i, 1) + 0.05f * std::sin(7.3f * static_cast<float>(i)) + 0.02f;
    p.PLINDAT(i, 2) = 180.0f * std::exp(-std::pow((x - 880.0f) / 220.0f, 2.0f)) -
                      70.0f * std::exp(-std::pow((x - 1180.0f) / 200.0f, 2.0f)) +
                      4.0f * std::sin(5.1f * static_cast<float>(i));
  }
  p.PLINMASK(9, 1) = -1;
  p.PLINMASK(30, 2) = -1;
  p.PLINDAT(23, 1) = MISSING;

  PlotLabels& L = p.LABELS;
  L.NLAB = 2;
  L.CMODL(1) = "Dense block";
  L.XCLAB(1) = 350;
  L.YCLAB(1) = -250;
  L.WDLAB(1) = 320;
  L.HILAB(1) = 90;
  L.XARRO(1) = 720;
  L.YARRO(1) = -200;
  L.IWINDOW(1) = 3;
  L.CMODL(2) = "Block high";
  L.XCLAB(2) = 350;
  L.WDLAB(2) = 300;
  L.IWINDOW(2) = 1;

  AutoScaleProfileAxes(p);
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
  const GraphFrame& D = p.PFLSAXIS(1);
  L.YCLAB(2) = D.YMIN + 0.8f * static_cast<float>(D.NY) * D.YSTEP;
  L.HILAB(2) = 0.12f * static_cast<float>(D.NY) * D.YSTEP;
  L.XARRO(2) = 900;
  L.YARRO(2) = p.PLINSYN(19, 1);
  return p;
}

}  // namespace

TEST(ProfileWindowShot, TwoDataPanesAboveTheSectionWithAndWithoutColourFill) {
  qttest::openMapWindow();
  const int win = qttest::openProfileWindow();
  ASSERT_GT(win, 0);
  qttest::drain();

  struct Shot {
    const char* name;
    bool fill, model;
  };
  for (const Shot shot : {Shot{"profile_window_fill", true, true}, Shot{"profile_window_nofill", false, true},
                          Shot{"profile_window_data_only", false, false}}) {
    SCOPED_TRACE(shot.name);
    Settings S;
    S.LCOLFILL = shot.fill;
    S.LVIEWMODEL = shot.model;
    S.LVLabels = true;
    S.LGRIDJPD = true;
    Profile p = demoProfile();
    AutoScaleFillColors(p.MODEL, S);
    KitSelectWindow(win);
    RedrawProfileWindow(p, S, win);
    qttest::drain();
    const QImage image = qttest::shownPicture(win);
    ASSERT_FALSE(image.isNull());
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      image.save(QString::fromLocal8Bit(dir) + "/" + shot.name + ".png");
    EXPECT_EQ(kit::state().windows[win].title, "Profile: [DEMO LINE 12]");
    // Observations (K_DATA) and the synthetic curve (K_SYNT) were drawn, the
    // colour fill only when on, and the screen shows exactly that picture.
    EXPECT_GT(qttest::recorded(win, kit::Primitive::Kind::Polyline, S.K_SYNT), 0);
    EXPECT_GT(qttest::recorded(win, kit::Primitive::Kind::Polyline, S.K_DATA) +
                  qttest::recorded(win, kit::Primitive::Kind::Polygon, S.K_DATA) +
                  qttest::recorded(win, kit::Primitive::Kind::Circle, S.K_DATA),
              0);
    EXPECT_EQ(qttest::recorded(win, kit::Primitive::Kind::Raster) > 0, shot.fill);
    EXPECT_EQ(qttest::differingPixels(image, qttest::replayedPicture(win, image.size())), 0);
  }
  KitCloseDown();
}

// A magnetic line like the survey's MAG-200: a dipping dyke, an intrusion
// and a magnetic basement of a few thousandths (cgs) in a background of 0,
// drawn with colour fill and the program's start-up settings. The section
// shows the bodies in several colours and the colour bar's title lies
// inside the window.
TEST(ProfileWindowShot, MagneticSectionFilledWithStartUpSettings) {
  qttest::openMapWindow();
  const int win = qttest::openProfileWindow();
  ASSERT_GT(win, 0);
  qttest::drain();
  Profile p = sectiontest::magneticSurveyProfile();
  Settings S;
  S.LCOLFILL = true;
  KitSelectWindow(win);
  RedrawProfileWindow(p, S, win);
  qttest::drain();
  QWidget* client = kit::qt::clientWidget(win);
  ASSERT_NE(client, nullptr);
  const QImage image = client->grab().toImage();
  if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
    image.save(QString::fromLocal8Bit(dir) + "/profile_window_magnetic_fill.png");
  // The window shows what was recorded; the fill's cells give the bodies
  // and the background colours of their own (not one block).
  EXPECT_EQ(qttest::differingPixels(image, qttest::replayedPicture(win, image.size())), 0);
  std::set<std::int32_t> fills;
  for (const kit::Primitive& r : kit::state().records[win].primitives)
    if (r.kind == kit::Primitive::Kind::Raster)
      for (std::int32_t cell : r.cells)
        if (cell >= 0) fills.insert(cell);
  EXPECT_GE(fills.size(), 3u);
  // Nothing of the legend's title at the window's right edge.
  int atEdge = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = image.width() - 3; x < image.width(); ++x) atEdge += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(atEdge, 0);
  KitCloseDown();
}

