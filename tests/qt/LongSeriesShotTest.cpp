// Long series drawn at the screen's resolution through the real backend: a
// profile of 1,000 stations in a window 960 pixels wide looks exactly as with
// every point drawn; a profile of 20,000 stations is drawn with a fraction of
// the figures and looks nearly the same, while its hard copy keeps every
// point. With KORVELD_DISPLAY_SHOTS naming a folder the pictures are saved
// there as PNG files to be looked at.
#include "QtTestSupport.h"
#include "WBRKLib/SeriesPlot.h"
#include "bench/BenchModels.h"
#include "display/ProfileWindow.h"
#include "engine/ModelError.h"
#include "store/Settings.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace korveld;

namespace {

class LongSeries : public ::testing::Test {
protected:
  void SetUp() override {
    qttest::openMapWindow();
    KitWindowDesc d;
    d.width = 960;
    d.height = 720;
    d.title = "Profile";
    win = WindowOpenChild(d);
    ASSERT_GT(win, 0);
    qttest::drain();
    S.LVIEWTOPO = true;  // the ground points as symbols too
    LMODELERR = false;
  }
  void TearDown() override { SetScreenResolution(true); }

  // The whole window drawn with the screen's resolution ON or with every point.
  QImage draw(Profile& p, bool on, const char* name) {
    SetScreenResolution(on);
    RedrawProfileWindow(p, S, win);
    qttest::drain();
    const QImage image = qttest::shownPicture(win);
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      image.save(QString::fromLocal8Bit(dir) + "/" + name + (on ? "_screen" : "_every") + ".png");
    return image;
  }

  int win = 0;
  Settings S;
};

TEST_F(LongSeries, ThousandStationsLookAsWithEveryPoint) {
  Profile p = benchmodels::dragProfile(1000);
  const QImage every = draw(p, false, "long_series_1000");
  const int figures = qttest::recorded(win, kit::Primitive::Kind::Polyline);
  const QImage screen = draw(p, true, "long_series_1000");
  ASSERT_FALSE(every.isNull());
  EXPECT_EQ(qttest::differingPixels(screen, every), 0);
  EXPECT_EQ(qttest::recorded(win, kit::Primitive::Kind::Polyline), figures);
}

TEST_F(LongSeries, DenseProfileDrawnAtTheScreensResolution) {
  constexpr int kStations = 20000;
  Profile p = benchmodels::dragProfile(kStations);
  const QImage every = draw(p, false, "long_series_20000");
  const int everyFigures = qttest::recorded(win, kit::Primitive::Kind::Polyline);
  const QImage screen = draw(p, true, "long_series_20000");
  const int screenFigures = qttest::recorded(win, kit::Primitive::Kind::Polyline);
  // A data square and a ground point at each station with every point; at
  // the screen's resolution one for each pixel the band of data squares and
  // the ground line cover.
  EXPECT_GT(everyFigures, 2 * kStations);
  EXPECT_LT(screenFigures, everyFigures / 2);
  // The same picture but for the shading of lines drawn over each other.
  const int differing = qttest::differingPixels(screen, every);
  EXPECT_LT(differing, every.width() * every.height() / 100) << differing << " pixels differ";

  // Lines alone (the section: the ground line and the stations'
  // elevations) look exactly as with every point.
  S.LVIEWDATA = false;
  S.LVIEWTOPO = false;
  const QImage everyLine = draw(p, false, "long_series_20000_lines");
  const QImage screenLine = draw(p, true, "long_series_20000_lines");
  EXPECT_EQ(qttest::differingPixels(screenLine, everyLine), 0);
  S.LVIEWDATA = true;
  S.LVIEWTOPO = true;

  // A picture file keeps every point.
  const std::string file = (std::filesystem::temp_directory_path() / "korveld_long_series.dxf").string();
  KitHardcopyDriver(1, 8);
  KitHardCopy(file);
  RedrawProfileWindow(p, S, win);
  KitHardCopy("S");
  std::filesystem::remove(file);
  int printed = 0;
  for (const kit::Primitive& q : kit::state().hardcopyRecord.primitives)
    printed += q.kind == kit::Primitive::Kind::Polyline;
  EXPECT_GE(printed, everyFigures);
}

}  // namespace
