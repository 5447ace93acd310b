// The pointer read-outs of the profile window in the status bar, with their
// cursor shapes and hover outputs, and the station and vertex boxes.
#include "display/ProfileReadouts.h"

#include "WBRKLib/WorldTransforms.h"
#include "display/SectionModels.h"
#include "display/SectionPane.h"
#include "engine/ModelError.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace korveld;
using namespace sectiontest;

namespace {

// What the section read-out returns.
struct Hover {
  INTEGER IBODY = 99, IVERT = 99, IVOFF = 99, IEBODY = 99, IEVERT = 99, IBUNDER = 99, IPIVOT = 99;
  REAL PROPVAL = -1;
};

class ProfileReadoutsTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc main;
    KitOpenMainWindow(main);
    KitWindowDesc child;
    child.title = "Profile";
    win = WindowOpenChild(child);
    KitSelectWindow(win);
    const int widths[5] = {2000, 2000, 2000, 2000, 2000};
    KitStatusBarParts(5, widths);
    PLOTXY(1, 0, 1);
    S.LCOLFILL = false;
    // Under a ground line rising from 100 to 150 m over 0..1000 m (stations
    // every 100 m): a square (vertices 1-4), a triangle (5-7) and a layer
    // (8-14); background 2.0 g/cc.
    p = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {400, -50}, {200, -50}}, 2.4f},
                                             {{{500, 0}, {700, 0}, {600, -100}}, 2.9f},
                                             {{{100, -150}, {500, -120}, {900, -160}}, 2.8f, true}});
    p.DUNITS(1) = "mgal";
    p.RMS = 1.0e20f;
    for (int i = 1; i <= p.NSTAT; ++i) p.PLINDAT(i, 1) = 1.0f + 0.2f * static_cast<float>(i);
    AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
    PlotModelPane(p, p.MODEL, 0, S, E);  // lays the section out and sets the pick tolerances
  }

  const GraphFrame& section() const { return p.PFLEAXIS(1); }
  // Window units of the world point (x, z) of the section, nudged by (DX, DY) window units.
  void pointer(float x, float z, int& wx, int& wy, int dx = 0, int dy = 0) const {
    const Pt pg = pageOf(section(), x, z);
    wx = static_cast<int>(std::lround(pg.first * 1000.0)) + dx;
    wy = static_cast<int>(std::lround(10000.0 - pg.second * 1250.0)) + dy;
  }
  Hover hoverAt(float x, float z, int dx = 0, int dy = 0) {
    int wx = 0, wy = 0;
    pointer(x, z, wx, wy, dx, dy);
    Hover h;
    ShowSectionCursorInfo(wx, wy, p.MODEL, section(), h.IBODY, h.IVERT, h.IVOFF, h.IEBODY, h.IEVERT, h.IBUNDER,
                          h.IPIVOT, PROPLABEL, h.PROPVAL, propDecimals, CXUNIT, CZUNIT, S, E, readout);
    return h;
  }
  // Page position of station I's datum in the data pane.
  Pt stationPage(int i) const {
    const GraphFrame& F = p.PFLSAXIS(1);
    return {F.XORG + PLOFX(p.PLINSTAT(i), F), F.YORG + PLOFY(p.PLINDAT(i, 1), F)};
  }
  INTEGER dataAt(float px, float py, bool zoomBox = false, int ax = 0, int ay = 0) {
    INTEGER hit = 99;
    ShowDataCursorInfo(px, py, p, p.PFLSAXIS(1), zoomBox, hit, ax, ay, CXUNIT, readout);
    return hit;
  }

  std::string part(int i) const { return kit::state().windows[win].statusTexts[static_cast<std::size_t>(i - 1)]; }
  void setParts(const std::string& s) const {
    for (int i = 1; i <= 5; ++i) KitStatusBarText(i, s);
  }
  int cursor() const { return kit::state().windows[win].cursor; }
  // The number at the start of status part I, and the rest after it.
  double numberOf(int i, std::string* rest = nullptr) const {
    const std::string s = part(i);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (rest) *rest = std::string(end);
    return v;
  }

  int win = 0;
  Profile p;
  Settings S;
  SectionEditState E;
  StatusReadout readout;  // kept from one pointer move to the next, as the program keeps it
  FixedText<6> PROPLABEL{"dens: "};
  int propDecimals = 3;  // g/cc
  FixedText<8> CXUNIT{"M"}, CZUNIT{"M"};
};

TEST(ReadoutNumber, RoundedToTheDecimalsOfItsUnit) {
  struct Case {
    float v;
    int decimals;
    const char* text;
  };
  for (const Case c : {// The unit's resolution: float noise goes, trailing zeros too, the point stays.
                       Case{3739.99951f, 1, "3740."}, Case{-1959.99963f, 1, "-1960."}, Case{2.94517f, 3, "2.945"},
                       Case{1234.56f, 2, "1234.56"}, Case{0.00123456f, 6, "0.001235"}, Case{-0.04f, 1, "0."},
                       Case{-0.0004f, 3, "0."}, Case{2.0f, 3, "2."}, Case{1.0e20f, 2, "1.000E+20"},
                       // Without a unit: five decimals, or the exponent form.
                       Case{1234.5f, -1, "1234.5"}, Case{1000.0f, -1, "1000."}, Case{0.0f, -1, "0."},
                       Case{-40.25f, -1, "-40.25"}, Case{0.0005f, -1, "5.000E-04"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadoutNumber(c.v, c.decimals), c.text);
  }
}

TEST(ReadoutNumber, EachUnitHasItsResolution) {
  struct Case {
    const char* unit;
    int decimals;
  };
  for (const Case c : {Case{"M", 1}, Case{"ft      ", 1}, Case{"KM", 4}, Case{"MI", 4}, Case{"mgal", 2},
                       Case{"ugal", 0}, Case{"nT  ", 1}, Case{"nT/m", 3}, Case{"ppm ", 1}, Case{"g/cc", 3},
                       Case{"kg/m", 0}, Case{"cgs ", 6}, Case{"ucgs", 0}, Case{"SI  ", 5}, Case{"furlong", -1}}) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(UnitDecimals(c.unit), c.decimals);
  }
  Profile p;
  p.DUNITS(1) = "mgal";
  p.DTYPE = "Gravity Data";
  EXPECT_EQ(DataDecimals(p), 2);
  EXPECT_EQ(MisfitDecimals(p), 3);
  p.DTYPE = "Gravity Gradient";  // mgal per metre
  EXPECT_EQ(DataDecimals(p), 4);
  p.DTYPE = "Magnetics X-V Grad";
  p.DUNITS(1) = "nT";
  EXPECT_EQ(DataDecimals(p), 3);
  p.DENUNIT = 2;
  p.SUSUNIT = 3;
  EXPECT_EQ(PropertyUnitWord(p), "SI  ");
  p.DTYPE = "Gravity Data";
  EXPECT_EQ(PropertyUnitWord(p), "kg/m");
}

TEST_F(ProfileReadoutsTest, AVertexOrTopographyPointUnderThePointerIsReadOut) {
  struct Case {
    float x, z;
    INTEGER body, vert, voff;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases = {
      {400, 50, 1, 2, 0, {" Body: 1", " Vrtx: 2 of 4", " Dist: 400.", " Elev: 50.", "dens: 2.4"}},
      {600, -100, 2, 7, 4, {" Body: 2", " Vrtx: 3 of 3", " Dist: 600.", " Elev: -100.", "dens: 2.9"}},
      // A layer counts its four closing vertices.
      {500, -120, 3, 9, 7, {" Layer: 3", " Vrtx: 2 of 7", " Dist: 500.", " Elev: -120.", "dens: 2.8"}},
      {400, 120, 0, 5, 0, {" Background", " Vrtx: 5 of 11", " Dist: 400.", " Elev: 120.", "dens: 2."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts[0]);
    const Hover h = hoverAt(c.x, c.z, 3, -2);
    EXPECT_EQ(h.IBODY, c.body);
    EXPECT_EQ(h.IVERT, c.vert);
    EXPECT_EQ(h.IVOFF, c.voff);
    EXPECT_EQ(h.IPIVOT, 0);
    EXPECT_EQ(cursor(), 3);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(part(i), c.parts[static_cast<std::size_t>(i - 1)]) << "part " << i;
  }
  // The magnetic label and a missing property.
  PROPLABEL = "susc: ";
  p.MODEL.DENS(2) = 1.0e20f;
  hoverAt(400, 50);
  EXPECT_EQ(part(5), "susc: 2.4");
  const Hover h = hoverAt(600, -100);
  EXPECT_EQ(h.PROPVAL, 1.0e20f);
  EXPECT_EQ(part(5), "");
}

TEST_F(ProfileReadoutsTest, PositionsAndPropertiesAreShownToTheResolutionOfTheirUnits) {
  // After an inversion: a vertex and a density a little off round numbers.
  p.MODEL.XVRT(7) = 600.04f;
  p.MODEL.ZVRT(7) = -99.96002f;
  p.MODEL.DENS(2) = 2.94517f;
  hoverAt(600, -100);
  EXPECT_EQ(part(3), " Dist: 600.");
  EXPECT_EQ(part(4), " Elev: -100.");
  EXPECT_EQ(part(5), "dens: 2.945");
  // A magnetic profile in cgs; distances in kilometres.
  PROPLABEL = "susc: ";
  propDecimals = UnitDecimals("cgs ");
  p.MODEL.DENS(2) = 0.00123456f;
  CXUNIT = "KM";
  hoverAt(600, -100);
  EXPECT_EQ(part(3), " Dist: 600.04");
  EXPECT_EQ(part(5), "susc: 0.001235");
}

TEST_F(ProfileReadoutsTest, AnEdgeShowsThePositionTheBodysPropertyAndItsVertices) {
  Hover h = hoverAt(300, 50);  // the top edge of the square
  EXPECT_EQ(h.IBODY, -1);
  EXPECT_EQ(h.IEBODY, 1);
  EXPECT_EQ(h.IEVERT, 1);
  EXPECT_EQ(h.IVOFF, 0);
  EXPECT_EQ(cursor(), 11);
  std::string rest;
  EXPECT_NEAR(numberOf(1, &rest), 300.0, 1.0);
  EXPECT_EQ(rest, " M");
  EXPECT_NEAR(numberOf(2, &rest), 50.0, 1.0);
  EXPECT_EQ(rest, " M");
  EXPECT_EQ(part(3), "dens: 2.4 Fixed");
  EXPECT_EQ(part(4), "Vertices: 1, 2");
  EXPECT_EQ(part(5), "");

  // The closing edge of the triangle, whose body is free.
  p.MODEL.LVFIX(2) = true;
  h = hoverAt(550, -50);
  EXPECT_EQ(h.IEBODY, 2);
  EXPECT_EQ(h.IEVERT, 7);
  EXPECT_EQ(h.IVOFF, 4);
  EXPECT_EQ(part(3), "dens: 2.9 Free");
  EXPECT_EQ(part(4), "Vertices: 3, 1");
}

TEST_F(ProfileReadoutsTest, WithNothingNearThePointerTheRegionUnderItIsShown) {
  struct Case {
    float x, z;
    INTEGER region;
    float prop;
    const char* part4;
    const char* part5;
  };
  for (const Case c : {Case{260, 20, 1, 2.4f, " Body: 1, 4 Vertices", "dens: 2.4"},
                       Case{800, 50, 0, 2.0f, "Background", "dens: 2."},
                       Case{800, 200, -1, 1.0e20f, "", ""}}) {
    SCOPED_TRACE(c.part4);
    setParts("old");
    const Hover h = hoverAt(c.x, c.z);
    EXPECT_EQ(h.IBODY, -1);
    EXPECT_EQ(h.IEBODY, 0);
    EXPECT_EQ(h.IBUNDER, c.region);
    EXPECT_EQ(h.PROPVAL, c.prop);
    EXPECT_EQ(cursor(), 0);
    std::string rest;
    EXPECT_NEAR(numberOf(1, &rest), c.x, 1.0);
    EXPECT_EQ(rest, " M");
    EXPECT_NEAR(numberOf(2), c.z, 1.0);
    EXPECT_EQ(part(3), "old");  // kept
    EXPECT_EQ(part(4), c.part4);
    EXPECT_EQ(part(5), c.part5);
  }
}

TEST_F(ProfileReadoutsTest, APivotIsPickedOnlyWhilePivotsAreShown) {
  p.MODEL.XPIVOT(2) = 600;
  p.MODEL.ZPIVOT(2) = -30;
  setParts("old");
  Hover h = hoverAt(600, -30);
  EXPECT_EQ(h.IPIVOT, 0);
  EXPECT_EQ(h.IBUNDER, 2);
  EXPECT_EQ(part(4), " Body: 2, 3 Vertices");

  S.LVIEWPIVOT = true;
  setParts("old");
  h = hoverAt(600, -30);
  EXPECT_EQ(h.IPIVOT, 2);
  EXPECT_EQ(h.IBODY, 2);
  EXPECT_EQ(h.IVERT, 0);
  EXPECT_EQ(cursor(), 3);
  EXPECT_EQ(part(1), " Body:     2");
  EXPECT_EQ(part(2), "Pivot Point");
  EXPECT_EQ(part(3), "");
  EXPECT_EQ(part(4), "");
  EXPECT_EQ(part(5), "old");
}

TEST_F(ProfileReadoutsTest, PickRadiusAndWeights) {
  // 0.073 page units right of the triangle's lowest vertex: picked; 0.077: not.
  EXPECT_EQ(hoverAt(600, -100, 73).IVERT, 7);
  EXPECT_EQ(hoverAt(600, -100, 77).IBODY, -1);

  // A second square shares the corner (400, 50); the first square's corner
  // follows it. At equal distance the leader wins over the earlier follower.
  p = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {400, -50}, {200, -50}}, 2.4f},
                                           {{{400, 50}, {480, 50}, {480, -50}, {400, -50}}, 2.6f}});
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
  PlotModelPane(p, p.MODEL, 0, S, E);
  EXPECT_EQ(hoverAt(400, 50, 0, -20).IVERT, 2);
  p.MODEL.IPOINT(2) = 5;
  const Hover h = hoverAt(400, 50, 0, -20);
  EXPECT_EQ(h.IBODY, 2);
  EXPECT_EQ(h.IVERT, 5);
}

TEST_F(ProfileReadoutsTest, NothingChangesWhileADragRuns) {
  setParts("old");
  E.LDRAGBODY = true;
  const Hover h = hoverAt(400, 50);
  EXPECT_EQ(h.IBODY, 99);
  EXPECT_EQ(h.IEBODY, 99);
  EXPECT_EQ(h.PROPVAL, -1.0f);
  EXPECT_EQ(part(1), "old");
}

TEST_F(ProfileReadoutsTest, TheDataPaneShowsTheNearestStationOnceAndThePointer) {
  // Station 4 lies at 300 m with the datum 1.8 mgal.
  Pt at = stationPage(4);
  EXPECT_EQ(dataAt(at.first + 0.03f, at.second), 4);
  EXPECT_EQ(cursor(), 3);
  EXPECT_EQ(part(3), "      4 Point");
  EXPECT_EQ(part(4), "300. M");
  EXPECT_EQ(part(5), "1.8 mgal");
  std::string rest;
  EXPECT_NEAR(numberOf(1, &rest), 303.5, 0.1);
  EXPECT_EQ(rest, " M");
  EXPECT_EQ(part(2), "1.80         mgal");

  // Within reach of the same station nothing is written again ...
  KitStatusBarText(3, "kept");
  EXPECT_EQ(dataAt(at.first - 0.02f, at.second + 0.01f), 4);
  EXPECT_EQ(part(3), "kept");
  // ... until another read-out has written the same parts.
  hoverAt(260, 20);
  EXPECT_EQ(dataAt(at.first, at.second), 4);
  EXPECT_EQ(part(3), "      4 Point");

  // Away from every station, inside the axes: parts 3 to 5 blank.
  EXPECT_EQ(dataAt(at.first, at.second + 1.0f), 0);
  EXPECT_EQ(cursor(), 0);
  EXPECT_EQ(part(3), "");
  EXPECT_EQ(part(5), "");

  // A station without a datum is never picked.
  p.PLINDAT(6, 1) = 1.0e20f;
  const GraphFrame& F = p.PFLSAXIS(1);
  EXPECT_EQ(dataAt(F.XORG + PLOFX(500, F), F.YORG + PLOFY(2.0f, F)), 0);
}

TEST_F(ProfileReadoutsTest, OutsideTheDataAxesTheCountAndMisfitAreShown) {
  setParts("old");
  const GraphFrame& F = p.PFLSAXIS(1);
  EXPECT_EQ(dataAt(F.XORG - 0.5f, F.YORG + 1.0f), 0);
  EXPECT_EQ(cursor(), 0);
  EXPECT_EQ(part(1), "11 Points");
  EXPECT_EQ(part(2), "") << "no misfit without valid synthetic values";
  EXPECT_EQ(part(3), "old");
  const struct {
    bool lsyn;
    float rms;
    const char* want;
  } cases[] = {{true, 1.0e20f, "1.000E+20 mgal"}, {true, 0.25f, "0.25 mgal"}, {false, 0.25f, ""}};
  for (const auto& c : cases) {
    p.LSYN = c.lsyn;
    p.RMS = c.rms;
    dataAt(F.XORG + 1.0f, F.YORG + 5.0f);
    EXPECT_EQ(part(2), c.want);
  }
}

TEST_F(ProfileReadoutsTest, AZoomBoxShowsItsWidthAndHeight) {
  // Anchored at (100 m, 1 mgal), the pointer at (350 m, 2.5 mgal).
  const GraphFrame& F = p.PFLSAXIS(1);
  const int ax = static_cast<int>(std::lround((F.XORG + PLOFX(100, F)) * 1000.0));
  const int ay = static_cast<int>(std::lround(10000.0 - (F.YORG + PLOFY(1.0f, F)) * 1250.0));
  dataAt(F.XORG + PLOFX(350, F), F.YORG + PLOFY(2.5f, F), true, ax, ay);
  EXPECT_EQ(part(3), "    250.0 Wide");
  EXPECT_EQ(part(4), "      1.5 High");
  EXPECT_EQ(part(5), "");

  // The box gone, its size does not stay: outside the axes the parts are
  // blanked, and over a station its read-out is written.
  dataAt(F.XORG - 0.5f, F.YORG + 1.0f);
  EXPECT_EQ(part(3), "");
  EXPECT_EQ(part(4), "");
  dataAt(F.XORG + PLOFX(350, F), F.YORG + PLOFY(2.5f, F), true, ax, ay);
  const Pt at = stationPage(4);
  EXPECT_EQ(dataAt(at.first, at.second), 4);
  EXPECT_EQ(part(3), "      4 Point");
}

TEST_F(ProfileReadoutsTest, TheStationBoxDescribesOneStation) {
  p.PLINEAST(2) = 5100;
  p.PLINNORT(2) = 7000;
  p.PLINELEV(2) = 105;
  p.PLINSYN(2, 1) = 1.0e20f;
  p.PLINMASK(2, 1) = 1;
  script->answerBox(1);
  ShowStationInfo(p, 2);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message,
            "East:    5100.0 North:    7000.0 Station:     100.0  Elevation:     105.0\r\n"
            "Data:       1.4 Synthetic:********* Mask: YES");
  EXPECT_EQ(cursor(), 0);
  ShowStationInfo(p, 0);
  ShowStationInfo(p, 12);
  EXPECT_EQ(script->boxes.size(), 1u);
}

TEST_F(ProfileReadoutsTest, TheVertexBoxDescribesOneVertexAndRepairsItsLock) {
  Model& m = p.MODEL;
  m.IPOINT(7) = 0;
  script->answerBox(1);
  ShowVertexInfo(m, 2, 7, 4, false);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message,
            "Body:       2 Vertex:       3 Position:     600.0  Elevation:    -100.0\r\n"
            "Density:       2.9  Free: NO  Free in X: NO  Free in Z: NO  Lock: NO");
  EXPECT_EQ(m.IPOINT(7), 7);

  // A locked vertex of a layer, free in X, on a magnetic profile.
  m.IPOINT(9) = 2;
  m.LXFIX(9) = true;
  m.LVFIX(3) = true;
  script->answerBox(1);
  ShowVertexInfo(m, 3, 9, 7, true);
  ASSERT_EQ(script->boxes.size(), 2u);
  EXPECT_EQ(script->boxes[1].message,
            "Layer:       3 Vertex:       2 Position:     500.0  Elevation:    -120.0\r\n"
            "Susceptibility:       2.8  Free: YES  Free in X: YES  Free in Z: NO  Lock: YES");

  ShowVertexInfo(m, 2, 0, 4, false);
  ShowVertexInfo(m, 4, 7, 4, false);
  EXPECT_EQ(script->boxes.size(), 2u);
}

TEST_F(ProfileReadoutsTest, OutlinesOfAMovedBodyOrEdgeAreExclusiveOrFigures) {
  kit::flushGraphics();
  kit::state().records[win].primitives.clear();
  const GraphFrame& F = section();
  GraphFrame G = F;
  RubberBody(1, 10.0f, -20.0f, p.MODEL, G);
  RubberEdge(2, 1, 10.0f, -20.0f, p.MODEL, G);
  kit::flushGraphics();
  const auto& drawn = kit::state().records[win].primitives;
  ASSERT_EQ(drawn.size(), 2u);
  const std::vector<Pt> body = pagePoints(drawn[0]);
  const std::vector<Pt> edge = pagePoints(drawn[1]);
  for (const kit::Primitive& q : drawn) {
    EXPECT_TRUE(q.xorMode);
    EXPECT_EQ(q.colour, 13);
  }
  // The displaced ring, closed; the edge 2-3 displaced between the unmoved
  // vertices 1 and 4.
  const std::vector<Pt> ring = {pageOf(F, 210, 30), pageOf(F, 410, 30), pageOf(F, 410, -70), pageOf(F, 210, -70),
                                pageOf(F, 210, 30)};
  const std::vector<Pt> moved = {pageOf(F, 200, 50), pageOf(F, 410, 30), pageOf(F, 410, -70), pageOf(F, 200, -50)};
  ASSERT_EQ(body.size(), ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) EXPECT_TRUE(nearPt(body[i], ring[i], 2e-3)) << i;
  ASSERT_EQ(edge.size(), moved.size());
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(nearPt(edge[i], moved[i], 2e-3)) << i;
  EXPECT_FALSE(penState().LXOR);

  // The station within 0.1 page units (about 12 m) of the press in x.
  INTEGER st = 0;
  const GraphFrame& D = p.PFLSAXIS(1);
  NearestStationAtAnchor(p, p.PFLSAXIS, 1, static_cast<int>(std::lround((D.XORG + PLOFX(310, D)) * 1000.0)), st);
  EXPECT_EQ(st, 4);
  EXPECT_EQ(cursor(), 3);
  NearestStationAtAnchor(p, p.PFLSAXIS, 1, static_cast<int>(std::lround((D.XORG + PLOFX(350, D)) * 1000.0)), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(cursor(), 0);
}

}  // namespace
