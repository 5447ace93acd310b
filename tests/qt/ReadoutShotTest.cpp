// The section read-out through the real backend: the status bar and the
// cursor of the profile window follow the pointer, and the exclusive-or
// outline of a moved body shows over the section and goes again when drawn a
// second time. With KORVELD_DISPLAY_SHOTS naming a folder the picture with
// the outline is saved there as a PNG file to be looked at.
#include "QtTestSupport.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ProfileReadouts.h"
#include "display/SectionModels.h"
#include "display/SectionPane.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace korveld;

TEST(ReadoutShot, SectionReadOutAndMovedBodyOutline) {
  qttest::openMapWindow();
  KitWindowDesc d;
  d.width = 1000;
  d.height = 720;
  d.title = "Profile";
  const int win = WindowOpenChild(d);
  ASSERT_GT(win, 0);
  KitSelectWindow(win);
  const int widths[5] = {2000, 2000, 2000, 2000, 2000};
  KitStatusBarParts(5, widths);
  qttest::drain();

  Settings S;
  S.LCOLFILL = false;
  S.LVIEWDATA = false;
  Profile p = sectiontest::demoSectionProfile();
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
  PLOTXY(1, 0, 1);
  KitClearArea();
  SectionEditState E;
  PlotModelPane(p, p.MODEL, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);

  // The pointer on the dyke's third vertex (480, -420).
  const sectiontest::Pt at = sectiontest::pageOf(F, 480, -420);
  const int wx = static_cast<int>(std::lround(at.first * 1000.0));
  const int wy = static_cast<int>(std::lround(10000.0 - at.second * 1250.0));
  INTEGER ib = 0, iv = 0, ivoff = 0, ieb = 0, iev = 0, iunder = 0, ipiv = 0;
  REAL prop = 0;
  StatusReadout readout;
  ShowSectionCursorInfo(wx, wy, p.MODEL, F, ib, iv, ivoff, ieb, iev, iunder, ipiv, FixedText<6>("dens: "), prop, 3,
                        FixedText<8>("M"), FixedText<8>("M"), S, E, readout);
  qttest::drain();
  EXPECT_EQ(ib, 3);
  EXPECT_EQ(kit::qt::statusBarText(win, 1), " Body: 3");
  EXPECT_EQ(kit::qt::statusBarText(win, 2), " Vrtx: 3 of 4");
  EXPECT_EQ(kit::qt::statusBarText(win, 5), "dens: 2.95");
  QWidget* client = kit::qt::clientWidget(win);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->cursor().shape(), Qt::CrossCursor);

  // The deep intrusion's outline moved 150 m left and 100 m up.
  kit::flushGraphics();
  qttest::drain();
  const QImage before = client->grab().toImage();
  GraphFrame G = F;
  RubberBody(4, -150.0f, 100.0f, p.MODEL, G);
  kit::flushGraphics();
  qttest::drain();
  const QImage outlined = client->grab().toImage();
  if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
    outlined.save(QString::fromLocal8Bit(dir) + "/section_moved_body_outline.png");
  EXPECT_NE(outlined, before);
  RubberBody(4, -150.0f, 100.0f, p.MODEL, G);
  kit::flushGraphics();
  qttest::drain();
  EXPECT_EQ(client->grab().toImage(), before);
  KitCloseDown();
}
