// A profile read from the sibling program's binary file, drawn whole through
// the real backend: a VERG file with its own pane axes and a VER8 file whose
// panes are fitted to the data. With KORVELD_DISPLAY_SHOTS naming a folder
// the pictures are saved there as PNG files to be looked at.
#include "QtTestSupport.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ProfileWindow.h"
#include "io/OrxImport.h"
#include "kit/qt/QtBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/OrxWriter.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace korveld;

namespace {

// 21 stations over 2 km at 100 m elevation, a dense block and a basement
// layer, a gravity high over the block; depths positive down.
orxtest::OrxFile surveyFile(char version) {
  orxtest::OrxFile f = orxtest::SampleOrx(version);
  f.code = "GRAV";
  f.xunit = "M";
  f.stat.clear();
  f.data.clear();
  f.syn.clear();
  f.topoDepth.clear();
  f.statDepth.clear();
  f.east.clear();
  f.north.clear();
  f.mask.clear();
  for (int i = 0; i <= 20; ++i) {
    const float x = 100.0f * static_cast<float>(i);
    f.stat.push_back(x);
    f.data.push_back(3.0f * std::exp(-std::pow((x - 900.0f) / 350.0f, 2.0f)) + 0.5f);
    f.syn.push_back(2.8f * std::exp(-std::pow((x - 920.0f) / 360.0f, 2.0f)) + 0.5f);
    f.topoDepth.push_back(-100.0f - 15.0f * std::sin(x / 300.0f));
    f.statDepth.push_back(f.topoDepth.back() - 1.0f);
    f.east.push_back(500000.0f + x);
    f.north.push_back(6000000.0f);
    f.mask.push_back(i == 4);
  }
  for (float x : {1e15f, 1e15f, -1e15f, -1e15f}) f.stat.push_back(x);
  for (float d : {-100.0f, 1e16f, 1e16f, -100.0f}) {
    f.topoDepth.push_back(d);
    f.statDepth.push_back(d);
  }
  f.bodies[0].dens = 0.3f;
  f.bodies[1].dens = 0.1f;
  const float xs[12] = {700, 1100, 1100, 700, -1e15f, 3000, 2000, 1000, 0, -500, -1e15f, -1e15f};
  const float ds[12] = {50, 50, 300, 300, 450, 450, 420, 480, 430, 450, 1e16f, 450};
  // Body 2: the basement layer's top from left to right, closed far right,
  // below and left.
  const float lx[8] = {-500, 0, 1000, 2000, 3000, 1e15f, 1e15f, -1e15f};
  const float ld[8] = {450, 430, 480, 420, 450, 450, 1e16f, 1e16f};
  for (int k = 0; k < 4; ++k) {
    f.vertices[static_cast<std::size_t>(k)].x = xs[k];
    f.vertices[static_cast<std::size_t>(k)].depth = ds[k];
  }
  for (int k = 0; k < 8; ++k) {
    f.vertices[static_cast<std::size_t>(k) + 4].x = lx[k];
    f.vertices[static_cast<std::size_t>(k) + 4].depth = ld[k];
  }
  f.labels = {{"DENSE BLOCK", 900, 200, 400, 150, 40, 0}, {"BASEMENT", 1500, 470, 1600, 380, 40, 0}};
  f.labels[0].wdlab = 11 * 0.65f * 40;
  f.labels[1].wdlab = 8 * 0.65f * 40;
  f.paneXmin = 0;
  f.paneXstep = 400;
  f.paneNX = 5;
  f.dataYmin = 0;
  f.dataYstep = 1;
  f.dataNY = 4;
  f.sectYmin = -600;
  f.sectYstep = 200;
  f.sectNY = 4;
  return f;
}

}  // namespace

TEST(OrxImportShot, ImportedProfilesDrawWithTheirPanesAndModel) {
  qttest::openMapWindow();
  const int win = qttest::openProfileWindow();
  ASSERT_GT(win, 0);
  qttest::drain();

  const testfiles::TempFolder dir("orx-shot");
  for (char v : {'G', '8'}) {
    SCOPED_TRACE(v);
    const std::string path = (dir / "SURVEY.ORX").string();
    orxtest::WriteBytes(path, orxtest::OrxBytes(surveyFile(v)));
    Profile p;
    GraphFrame map;
    ASSERT_TRUE(ReadOrxFile(path, p, map).done());
    Settings S;
    S.LVLabels = true;
    KitSelectWindow(win);
    RedrawProfileWindow(p, S, win);
    qttest::drain();
    const QImage image = qttest::shownPicture(win);
    ASSERT_FALSE(image.isNull());
    if (const char* out = std::getenv("KORVELD_DISPLAY_SHOTS"))
      image.save(QString::fromLocal8Bit(out) + "/orx_import_VER" + QChar(v) + ".png");
    EXPECT_EQ(kit::state().windows[win].title, "Profile: [SURVEY]");
    // The observed data (K_DATA) were drawn and the screen shows exactly the
    // recorded picture.
    EXPECT_GT(qttest::recorded(win, kit::Primitive::Kind::Polyline, S.K_DATA) +
                  qttest::recorded(win, kit::Primitive::Kind::Polygon, S.K_DATA) +
                  qttest::recorded(win, kit::Primitive::Kind::Circle, S.K_DATA),
              0);
    EXPECT_EQ(qttest::differingPixels(image, qttest::replayedPicture(win, image.size())), 0);
  }
  KitCloseDown();
}
