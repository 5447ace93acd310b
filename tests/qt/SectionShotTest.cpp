// The model section drawn through the real backend: a section of several
// bodies, a layer and the topography, with and without colour fill, alone and
// under the data pane. With KORVELD_DISPLAY_SHOTS naming a folder the
// pictures are saved there as PNG files to be looked at.
#include "QtTestSupport.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ColourFill.h"
#include "display/DisplayCommon.h"
#include "display/SectionModels.h"
#include "display/SectionPane.h"
#include "kit/qt/QtBackend.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace korveld;

namespace {

}  // namespace

TEST(SectionShot, ModelSectionWithAndWithoutColourFill) {
  qttest::openMapWindow();
  KitWindowDesc d;
  d.width = 1000;
  d.height = 720;
  d.title = "Profile";
  const int win = WindowOpenChild(d);
  ASSERT_GT(win, 0);
  qttest::drain();

  struct Shot {
    const char* name;
    bool fill;
    bool underDataPane;
  };
  for (const Shot shot : {Shot{"section_fill", true, false}, Shot{"section_nofill", false, false},
                          Shot{"section_lower_fill", true, true}}) {
    SCOPED_TRACE(shot.name);
    Settings S;
    S.LCOLFILL = shot.fill;
    S.LVIEWDATA = shot.underDataPane;
    S.LVIEWPIVOT = S.LVIEWLOCK = true;
    S.LVLabels = true;
    Profile p = sectiontest::demoSectionProfile();
    AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
    AutoScaleFillColors(p.MODEL, S);
    p.PFLSAXIS(1).XLEN = ProfilePaneWidth(S) / static_cast<float>(p.PFLSAXIS(1).NX);
    PlotLabels& L = p.LABELS;
    L.NLAB = 1;
    L.CMODL(1) = "Dyke";
    L.XCLAB(1) = 180;
    L.YCLAB(1) = -250;
    L.WDLAB(1) = 160;
    L.HILAB(1) = 60;
    L.XARRO(1) = 420;
    L.YARRO(1) = -200;
    L.IWINDOW(1) = 3;

    KitSelectWindow(win);
    PLOTXY(1, 0, 1);
    KitClearArea();
    SectionEditState E;
    PlotModelPane(p, p.MODEL, 0, S, E);
    qttest::drain();
    const QImage image = qttest::shownPicture(win);
    ASSERT_FALSE(image.isNull());
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      image.save(QString::fromLocal8Bit(dir) + "/" + shot.name + ".png");
    // The window shows exactly the recorded section: the bodies' outlines,
    // and the colour-fill raster only with the fill on.
    EXPECT_GT(qttest::recorded(win, kit::Primitive::Kind::Polyline), p.MODEL.NBOD);
    EXPECT_EQ(qttest::recorded(win, kit::Primitive::Kind::Raster) > 0, shot.fill);
    EXPECT_EQ(qttest::differingPixels(image, qttest::replayedPicture(win, image.size())), 0);
  }
  KitCloseDown();
}
