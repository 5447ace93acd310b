// Pictures after a zoom, through the real backend: the map zoomed into the
// middle of a survey, whose lines run on past the new axes, and a profile
// window zoomed so that its labels lie partly outside their panes. Nothing of
// them may show beyond the frames. With KORVELD_DISPLAY_SHOTS naming a folder
// the pictures are saved there (map_zoomed.png, profile_zoomed.png).
#include "QtTestSupport.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/ScatterSet.h"
#include "support/ProfileBuilder.h"
#include "display/SectionPane.h"
#include "kit/qt/QtBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/TestSurvey.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace korveld;

namespace {

QImage grabClient(int win) {
  qttest::drain();
  return qttest::shownPicture(win);
}

void saveShot(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
    image.save(QString::fromLocal8Bit(dir) + "/" + QString::fromLatin1(name));
}

bool near(QRgb c, std::uint32_t rgb) {
  return std::abs(qRed(c) - static_cast<int>((rgb >> 16) & 0xFF)) < 40 &&
         std::abs(qGreen(c) - static_cast<int>((rgb >> 8) & 0xFF)) < 40 &&
         std::abs(qBlue(c) - static_cast<int>(rgb & 0xFF)) < 40;
}

// Pixel rectangle of frame G (its lines included) in an image of the window.
QRect framePixels(const GraphFrame& G, const QImage& image) {
  const double sx = image.width() / 10.0, sy = image.height() / 8.0;
  const double w = G.NX * G.XLEN, h = G.NY * G.YLEN;
  const int left = static_cast<int>(std::floor(G.XORG * sx));
  const int right = static_cast<int>(std::floor((G.XORG + w) * sx));
  const int top = static_cast<int>(std::floor(image.height() - (G.YORG + h) * sy));
  const int bottom = static_cast<int>(std::floor(image.height() - G.YORG * sy));
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A pixel of colour RGB outside all the rectangles (one pixel of slack).
bool anyOutside(const QImage& image, std::uint32_t rgb, const std::vector<QRect>& frames) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!near(image.pixel(x, y), rgb)) continue;
      bool in = false;
      for (const QRect& r : frames) in = in || r.adjusted(-1, -1, 1, 1).contains(x, y);
      if (!in) return true;
    }
  return false;
}

}  // namespace

TEST(ZoomedPicturesShot, MapLinesStayInsideTheZoomedMapFrame) {
  qttest::openMapWindow();
  KitSelectWindow(0);
  KitMoveWindow(900, 700, 10, 10, 1);
  qttest::drain();
  resetPenState();
  resetClipState();
  auto PL = std::make_unique<ProfileList>();
  ScatterSet SC;
  Settings S;
  survey::mapLines(*PL);
  survey::scatterGrid(SC);
  GraphFrame G{};
  FitMapToPage(*PL, G, SC);
  // Zoomed into the middle: every line runs on beyond the axes.
  G.XMIN = 2000;
  G.XSTEP = 500;
  G.NX = 3;
  G.YMIN = 4500;
  G.YSTEP = 500;
  G.NY = 2;
  DrawMapView(*PL, G, SC, 2, S);
  const QImage shot = grabClient(0);
  ASSERT_FALSE(shot.isNull());
  saveShot(shot, "map_zoomed.png");
  const std::uint32_t lines = kit::state().palette[static_cast<std::size_t>(S.K_PLIN)];
  // The lines were drawn, the screen shows exactly them, and nothing of
  // their colour lies outside the frame.
  EXPECT_GT(qttest::recorded(0, kit::Primitive::Kind::Polyline, S.K_PLIN), 0);
  EXPECT_EQ(qttest::differingPixels(shot, qttest::replayedPicture(0, shot.size())), 0);
  EXPECT_FALSE(anyOutside(shot, lines, {framePixels(G, shot)}));
  KitCloseDown();
  resetPenState();
}

TEST(ZoomedPicturesShot, LabelsStayInsideTheirZoomedPanes) {
  resetPenState();
  resetClipState();
  qttest::openMapWindow();
  const int win = qttest::openProfileWindow();
  ASSERT_GT(win, 0);
  qttest::drain();

  Profile p = build::ProfileBuilder("ZOOMED LINE")
                  .stations(41, 50.0f, [](float) { return 100.0f; })
                  .data([](int i, int) { return 0.5f * std::sin(0.2f * static_cast<float>(i)); })
                  .background(2.67f)
                  .body(build::block({{700, -50}, {1100, -50}, {1100, -350}, {700, -350}}, 2.95f))
                  .build();
  AutoScaleProfileAxes(p);
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);

  // Labels straddling the left edge of the zoomed panes and the top of the
  // data pane; a label's text with descenders.
  PlotLabels& L = p.LABELS;
  L.NLAB = 3;
  L.CMODL(1) = "Dense gypsum block";
  L.XCLAB(1) = L.XARRO(1) = 380;
  L.YCLAB(1) = L.YARRO(1) = -200;
  L.WDLAB(1) = 400;
  L.HILAB(1) = 90;
  L.IWINDOW(1) = 3;
  const GraphFrame& D = p.PFLSAXIS(1);
  L.CMODL(2) = "Peak";
  L.XCLAB(2) = L.XARRO(2) = 1000;
  L.YCLAB(2) = L.YARRO(2) = D.YMIN + static_cast<float>(D.NY) * D.YSTEP;
  L.WDLAB(2) = 300;
  L.HILAB(2) = 0.3f * static_cast<float>(D.NY) * D.YSTEP;
  L.IWINDOW(2) = 1;
  L.CMODL(3) = "Gypsy";
  L.XCLAB(3) = L.XARRO(3) = 800;
  L.YCLAB(3) = L.YARRO(3) = -500;
  L.WDLAB(3) = 400;
  L.HILAB(3) = 120;
  L.IWINDOW(3) = 3;

  // Zoomed to 400 .. 1200 m.
  for (GraphFrame* F : {&p.PFLSAXIS(1), &p.PFLEAXIS(1)}) {
    F->XMIN = 400;
    F->XSTEP = 200;
    F->NX = 4;
  }
  Settings S;
  S.LCOLFILL = false;
  S.LVLabels = true;
  KitSelectWindow(win);
  RedrawProfileWindow(p, S, win);
  const QImage shot = grabClient(win);
  ASSERT_FALSE(shot.isNull());
  saveShot(shot, "profile_zoomed.png");
  const std::uint32_t labels = kit::state().palette[static_cast<std::size_t>(S.K_LABL)];
  const QRect data = framePixels(p.PFLSAXIS(1), shot);
  EXPECT_GT(qttest::recorded(win, kit::Primitive::Kind::Text, S.K_LABL), 0);
  EXPECT_EQ(qttest::differingPixels(shot, qttest::replayedPicture(win, shot.size())), 0);
  EXPECT_FALSE(anyOutside(shot, labels, {data, framePixels(p.PFLEAXIS(1), shot)}));
  // The white box of the label on the data pane's top edge leaves the frame's
  // line whole.
  const std::uint32_t grid = kit::state().palette[static_cast<std::size_t>(S.K_GRID)];
  const int x = static_cast<int>(std::lround((D.XORG + PLOFX(1000, D)) * shot.width() / 10.0));
  bool frameLine = false;
  for (int y = data.top() - 1; y <= data.top() + 1; ++y) frameLine = frameLine || near(shot.pixel(x, y), grid);
  EXPECT_TRUE(frameLine);
  KitCloseDown();
  resetPenState();
  resetClipState();
}
