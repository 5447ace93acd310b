// The View Properties dialogs on the real backend: the map dialog (modal
// route) and the profile dialog (modeless) open with their tab pages
// titled and filled, the unit fields switched as the unit says. With
// KORVELD_DISPLAY_SHOTS naming a folder each page is saved there as a PNG
// file for a look by eye.
#include "dialogs/ViewProperties.h"
#include "WBRKLib/AxisScales.h"
#include "display/ScatterSet.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace korveld;
using kit::qt::dialogWidget;
using kit::qt::fieldWidget;

GraphFrame frame(REAL xmin, REAL xstep, int nx, REAL ymin, REAL ystep, int ny) {
  GraphFrame G{};
  G.XMIN = xmin;
  G.XSTEP = xstep;
  G.NX = nx;
  G.XLEN = 8.0f / static_cast<REAL>(nx);
  G.YMIN = ymin;
  G.YSTEP = ystep;
  G.NY = ny;
  G.YLEN = 5.0f / static_cast<REAL>(ny);
  G.NXMINOR = G.NYMINOR = 5;
  FINDAS(G);
  return G;
}

// Saves every tab page of DIALOG's widget as NAME-<tab>.png; returns the
// tab texts.
QStringList shootPages(int dialog, const std::string& name) {
  QWidget* w = dialogWidget(dialog);
  EXPECT_NE(w, nullptr);
  if (!w) return {};
  EXPECT_TRUE(w->isVisible());
  auto* tabs = w->findChild<QTabWidget*>();
  EXPECT_NE(tabs, nullptr);
  QStringList texts;
  if (!tabs) return texts;
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    texts << tabs->tabText(i);
    const QImage shot = w->grab().toImage();
    EXPECT_GT(shot.width(), 200);
    EXPECT_GT(shot.height(), 150);
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      shot.save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + "-" + tabs->tabText(i) + ".png");
  }
  return texts;
}

class ViewPropertiesShots : public ::testing::Test {
protected:
  void SetUp() override {
    qttest::openMapWindow();
    KitSetMode(1);
  }
  void TearDown() override {
    EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
    KitCloseDown();
  }
  static QString text(int dialog, int field) {
    auto* e = dynamic_cast<QLineEdit*>(fieldWidget(dialog, field));
    return e ? e->text() : QString("<none>");
  }
};

TEST_F(ViewPropertiesShots, MapDialogShowsBothAxisPages) {
  ProfileList PL;
  ScatterSet SC;
  Settings S;
  GraphFrame G = frame(512000, 2500, 4, 6234000, 1000, 5);
  bool cancel = false, seen = false;
  qttest::when([] { QWidget* w = dialogWidget(176); return w && w->isVisible(); }, [&] {
    EXPECT_EQ(shootPages(176, "view-properties-map"), (QStringList{"Easting", "Northing"}));
    EXPECT_EQ(text(178, 1099).trimmed(), "512000.0");
    EXPECT_EQ(text(178, 1091), "Easting (m)");
    EXPECT_FALSE(fieldWidget(178, 1382)->isEnabled());  // centimetres at start
    EXPECT_TRUE(fieldWidget(178, 1383)->isEnabled());
    EXPECT_EQ(kit::findDialog(176)->field(1090)->state, 0) << "core";
    EXPECT_FALSE(fieldWidget(176, 1090)->isEnabled());  // Apply waits for a change
    seen = true;
    QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(176, 2)), Qt::LeftButton);
  });
  EditMapViewProps(PL, G, SC, 0, S, cancel);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(cancel);
}

TEST_F(ViewPropertiesShots, ProfileDialogShowsDistanceDataAndElevationPages) {
  Settings S;
  FixedArray1<GraphFrame, 2> V{};
  V(1) = frame(0, 250, 8, -12, 4, 6);
  V(2) = frame(0, 250, 8, -600, 200, 4);
  FixedText<40> title = S.AXTITLE(AX_MGAL);
  bool open = false;
  ViewPropSetup3(V, S, title, open);
  QTest::qWait(100);
  EXPECT_EQ(shootPages(193, "view-properties-profile"), (QStringList{"Distance", "Data", "Elevation"}));
  EXPECT_EQ(text(138, 1091), "Gravity Data (mgal)");
  EXPECT_EQ(text(203, 1142).trimmed(), "250.000");
  KitMessage m;
  m.WIN = 193;
  m.VALUE1 = 2;
  bool cancel = false;
  ViewPropCheck3(KitPushButton, m, V, S, title, open, cancel);
  EXPECT_FALSE(open);
}

}  // namespace
