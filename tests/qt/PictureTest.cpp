// One picture drawn through the pen plotter reaches the window's image, a
// printed PDF page and the three export files alike.
#include "QtTestSupport.h"
#include "WBRKLib/Annotation.h"
#include "WBRKLib/GraphFrame.h"
#include "WBRKLib/Plotxy.h"
#include "kit/qt/QtBackend.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace korveld;

namespace {

void drawPicture() {
  GraphFrame g{};
  PLOTXY(0.0f, 0.0f, -3, g);  // origin at the page corner
  SET_COL(4);
  PLOTXY(1.0f, 1.0f, 3, g);
  PLOTXY(9.0f, 1.0f, 2, g);
  PLOTXY(9.0f, 7.0f, 2, g);
  PLOTXY(1.0f, 7.0f, 2, g);
  PLOTXY(1.0f, 1.0f, 2, g);
  FIL_RECT(2.0f, 2.0f, 4.0f, 3.5f, 2.0f, 11);
  float xs[4] = {5.0f, 8.0f, 7.5f, 5.5f}, ys[4] = {2.0f, 2.5f, 5.0f, 4.5f};
  FIL_POLY(xs, ys, 4, 8);
  SET_COL(0);
  CENTSY(5.0f, 6.0f, 0.3f, "Korveld test picture", 0.0f, 20);
}

std::size_t fileSize(const fs::path& p) { return fs::exists(p) ? fs::file_size(p) : 0; }

}  // namespace

TEST(Picture, ScreenPdfAndExportFilesShowTheSameDrawing) {
  qttest::openMapWindow();
  GraphFrame g{};
  PLOTXY(1.0f, 0.0f, 1, g);
  drawPicture();
  qttest::drain();
  const QImage shot = qttest::shownPicture(0);
  ASSERT_FALSE(shot.isNull());
  // The frame line (colour 4), the filled rectangle (11) and polygon (8) and
  // the title were recorded, and the screen shows exactly that picture.
  EXPECT_EQ(qttest::recorded(0, kit::Primitive::Kind::Polyline, 4), 1);
  EXPECT_EQ(qttest::recorded(0, kit::Primitive::Kind::Rect, 11), 1);
  EXPECT_EQ(qttest::recorded(0, kit::Primitive::Kind::Polygon, 8), 1);
  EXPECT_EQ(qttest::recorded(0, kit::Primitive::Kind::Text), 1);
  EXPECT_EQ(qttest::differingPixels(shot, qttest::replayedPicture(0, shot.size())), 0);
  if (const char* dir = std::getenv("KORVELD_PICTURE_SHOTS")) shot.save(QString::fromLocal8Bit(dir) + "/picture.png");

  const testfiles::TempFolder folder("picture");
  const fs::path& dir = folder.path();
  struct Export { int driver; const char* name; };
  for (const Export e : {Export{8, "p.dxf"}, Export{9, "p.cgm"}, Export{11, "p.wmf"}, Export{10, "p.pdf"}}) {
    KitHardcopyDriver(1, e.driver);
    KitHardCopy((dir / e.name).string());
    PLOTXY(0.0f, 0.0f, 1, g);
    drawPicture();
    KitHardCopy("S");
    KitGraphicsInit(" ");
    EXPECT_GT(fileSize(dir / e.name), 200u) << e.name;
    // The export records the same primitives as the screen, without exclusive-or.
    EXPECT_EQ(kit::state().hardcopyRecord.primitives.size(), kit::state().records[0].primitives.size()) << e.name;
  }
  std::ifstream pdf(dir / "p.pdf", std::ios::binary);
  char head[4] = {};
  pdf.read(head, 4);
  EXPECT_EQ(std::string(head, 4), "%PDF");
  KitCloseDown();
}
