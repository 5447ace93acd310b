// The colour-filled section and its legend on the recording canvas, the
// colour scale, the raster size and the fit of the colour range.
#include "display/ColourFill.h"
#include "display/DisplayCommon.h"

#include "WBRKLib/AxisScales.h"
#include "display/SectionCanvas.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "store/ModelPicking.h"

#include <gtest/gtest.h>

#include <set>

using namespace korveld;
using namespace sectiontest;

namespace {

TEST(FillColours, PaletteIndexOfAValue) {
  struct Case {
    float v;
    bool reversed;
    int index;
  };
  const Case cases[] = {
      {2.67f, false, 176}, {2.67f, true, 95},   // N = nint(0.67 * 239) = 160
      {2.0f, false, 16},   {3.0f, false, 255},  // the ends
      {1.5f, false, 16},   {1.5f, true, 255},   // below the range: the nearer end
      {9.0f, false, 255},  {9.0f, true, 16},    // above it
      {1.0e20f, false, -1},                     // outside the model
  };
  for (const Case& c : cases) EXPECT_EQ(FillColourIndex(c.v, 2.0f, 3.0f, c.reversed), c.index) << c.v;
}

TEST(FillColours, AutoScaleFitsNiceDivisionsOverTheProperties) {
  Profile p = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {300, 0}}, 2.3f},
                                                   {{{500, 50}, {700, 50}, {600, 0}}, 2.9f}},
                                 2.67f);
  Settings S;
  AutoScaleFillColors(p.MODEL, S);
  REAL start = 0, step = 0;
  INTEGER n = 0, minor = 0;
  LINNX(2.3f, 2.9f, start, step, n, minor);
  EXPECT_FLOAT_EQ(S.FILLMIN, start);
  EXPECT_FLOAT_EQ(S.FILLMAX, start + static_cast<float>(n) * step);
  EXPECT_LE(S.FILLMIN, 2.3f);
  EXPECT_GE(S.FILLMAX, 2.9f);
  // Without bodies both ends are the background value: no fill.
  p.MODEL.NBOD = 0;
  AutoScaleFillColors(p.MODEL, S);
  EXPECT_EQ(S.FILLMIN, 2.67f);
  EXPECT_EQ(S.FILLMAX, 2.67f);
}

TEST(FillColours, TheRangeBelongsToAPropertyKind) {
  Profile grav = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {300, 0}}, 2.3f},
                                                      {{{500, 50}, {700, 50}, {600, 0}}, 2.9f}},
                                    2.67f);
  Profile mag = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {300, 0}}, 0.001f},
                                                     {{{500, 50}, {700, 50}, {600, 0}}, 0.012f}},
                                   0.0f);
  mag.DTYPE = "Magnetics Data";
  ASSERT_EQ(PropertyKind(grav), 1);
  ASSERT_EQ(PropertyKind(mag), 2);
  struct Case {
    const char* what;
    float lo, hi;
    int kind;
    const Profile* p;
    bool refitted;
  };
  const Case cases[] = {
      {"start-up range on a magnetic profile", 0.0f, 5.0f, 0, &mag, true},
      {"start-up range on a gravity profile", 0.0f, 5.0f, 0, &grav, true},
      {"a susceptibility range on a gravity profile", 0.0f, 0.02f, 2, &grav, true},
      {"a density range on a magnetic profile", 0.0f, 5.0f, 1, &mag, true},
      {"a density range by hand", 2.6f, 2.7f, 1, &grav, false},
      {"a density range showing none of the values", 3.0f, 4.0f, 1, &grav, false},
      {"a susceptibility range by hand", 0.0f, 0.005f, 2, &mag, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings S;
    S.FILLMIN = c.lo;
    S.FILLMAX = c.hi;
    S.FILLKIND = c.kind;
    FitFillRangeToModel(c.p->MODEL, PropertyKind(*c.p), S);
    EXPECT_EQ(S.FILLKIND, PropertyKind(*c.p));
    Settings fitted;
    AutoScaleFillColors(c.p->MODEL, fitted);
    if (c.refitted) {
      EXPECT_EQ(S.FILLMIN, fitted.FILLMIN);
      EXPECT_EQ(S.FILLMAX, fitted.FILLMAX);
    } else {
      EXPECT_EQ(S.FILLMIN, c.lo);
      EXPECT_EQ(S.FILLMAX, c.hi);
    }
  }
  // Drawn one after the other, each section gets a range of its own kind.
  Settings S;
  FitFillRangeToModel(mag.MODEL, PropertyKind(mag), S);
  EXPECT_LT(S.FILLMAX, 0.1f);
  FitFillRangeToModel(grav.MODEL, PropertyKind(grav), S);
  EXPECT_LE(S.FILLMIN, 2.3f);
  EXPECT_GE(S.FILLMAX, 2.9f);
  // A model without bodies leaves an empty range that belongs to no kind:
  // once bodies are drawn, the range is fitted to them.
  Profile empty = grav;
  empty.MODEL.NBOD = 0;
  Settings E;
  FitFillRangeToModel(empty.MODEL, 1, E);
  EXPECT_EQ(E.FILLMIN, E.FILLMAX);
  EXPECT_EQ(E.FILLKIND, 0);
  FitFillRangeToModel(grav.MODEL, 1, E);
  EXPECT_LE(E.FILLMIN, 2.3f);
  EXPECT_GE(E.FILLMAX, 2.9f);
}

class ColourFillTest : public SectionCanvasTest {
protected:
  void SetUp() override {
    SectionCanvasTest::SetUp();
    S.LCOLFILL = true;
    S.FILLMIN = 2.0f;
    S.FILLMAX = 3.0f;
    S.FILLKIND = 1;  // a density range set by the user
    S.ColorGridX = 40;
    S.ColorGridY = 20;
  }
  // A body of 2.67 well below the ground in a background of 2.0.
  Profile profile() {
    Profile p = makeSectionProfile(slopeStations(), {{{{300, -50}, {700, -50}, {700, -350}, {300, -350}}, 2.67f}},
                                   2.0f);
    p.PFLSAXIS(1).XLEN = 2.0f;  // the data pane laid out for colour fill
    AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
    return p;
  }
  std::uint32_t palette(int k) const { return kit::state().palette[static_cast<std::size_t>(k)]; }
};

TEST_F(ColourFillTest, TheRasterCoversTheAxisBoxUnderTheModelLines) {
  Profile p = profile();
  PlotModelPane(p, p.MODEL, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);
  const auto rasters = ofKind(kit::Primitive::Kind::Raster);
  ASSERT_EQ(rasters.size(), 2u);
  const kit::Primitive& r = *rasters[0];
  ASSERT_EQ(r.columns, 40);
  ASSERT_EQ(r.rows, 20);
  // Row 1 at the top; the section is 8.0 wide beside the legend.
  const std::vector<Pt> corners = pagePoints(r);
  EXPECT_TRUE(nearPt(corners[0], {F.XORG, F.YORG + 3.0f}));
  EXPECT_TRUE(nearPt(corners[1], {F.XORG + 8.0f, F.YORG}));

  // Each cell shows the model at its centre: the body's colour, the
  // background's, and nothing above the ground.
  const float dx = static_cast<float>(F.NX) * F.XSTEP / 40.0f, dz = static_cast<float>(F.NY) * F.YSTEP / 20.0f;
  int inBody = 0, background = 0, above = 0;
  for (int j = 1; j <= 20; ++j)
    for (int i = 1; i <= 40; ++i) {
      const float x = F.XMIN + (static_cast<float>(i) - 0.5f) * dx;
      const float z = F.YMIN + (static_cast<float>(20 - j) + 0.5f) * dz;
      const std::int32_t cell = r.cells[static_cast<std::size_t>((j - 1) * 40 + (i - 1))];
      const bool bodyPoint = x > 305 && x < 695 && z < -55 && z > -345;
      const bool groundAbove = z > 100.0f + 0.05f * x + 1.0f;
      const bool clearBelow = !bodyPoint && z < 100.0f + 0.05f * x - 1.0f && (x < 295 || x > 705 || z > -45 || z < -355);
      if (bodyPoint) {
        EXPECT_EQ(cell, static_cast<std::int32_t>(palette(176))) << i << "," << j;
        ++inBody;
      } else if (groundAbove) {
        EXPECT_EQ(cell, -1) << i << "," << j;
        ++above;
      } else if (clearBelow && x < 1000) {
        EXPECT_EQ(cell, static_cast<std::int32_t>(palette(16))) << i << "," << j;
        ++background;
      }
    }
  EXPECT_GT(inBody, 20);
  EXPECT_GT(background, 100);
  EXPECT_GT(above, 20);
  // The frame and the outlines go over the fill.
  std::size_t firstBody = 0, frame = 0, rasterAt = 0;
  const auto& all = drawn();
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (&all[k] == rasters[0]) rasterAt = k;
    if (all[k].kind != kit::Primitive::Kind::Polyline) continue;
    if (!firstBody && all[k].colour == S.K_BODY(1)) firstBody = k;
    for (const Pt& q : pagePoints(all[k]))
      if (!frame && all[k].colour == S.K_GRID && nearPt(q, {F.XORG, F.YORG})) frame = k;
  }
  EXPECT_LT(rasterAt, frame);
  EXPECT_LT(rasterAt, firstBody);
}

TEST_F(ColourFillTest, TheLegendCoversTheRangeAndIsAsTallAsTheSection) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    KitClearArea();
    S.FILLMIN = 2.3f;
    S.FILLMAX = 2.9f;
    S.LREDTOBLUE = reversed;
    Profile p = profile();
    PlotModelPane(p, p.MODEL, 0, S, E);
    const GraphFrame& F = p.PFLEAXIS(1);
    const auto rasters = ofKind(kit::Primitive::Kind::Raster);
    ASSERT_EQ(rasters.size(), 2u);
    const kit::Primitive& legend = *rasters[1];
    ASSERT_EQ(legend.columns, 4);
    ASSERT_EQ(legend.rows, 20);
    // The legend axis: nice divisions of 2.3 .. 2.9 over the section's height.
    REAL start = 0, step = 0;
    INTEGER n = 0, minor = 0;
    LINNX(2.3f, 2.9f, start, step, n, minor);
    const float span = static_cast<float>(n) * step;
    const float x0 = F.XORG + 8.01f;
    const std::vector<Pt> c = pagePoints(legend);
    EXPECT_TRUE(nearPt(c[0], {x0, F.YORG + 3.0f * (2.3f - start) / span}));
    EXPECT_TRUE(nearPt(c[1], {x0 + 0.1f, F.YORG + 3.0f * (2.9f - start) / span}));
    // Row 1 holds FILLMIN's colour, the last row FILLMAX's.
    EXPECT_EQ(legend.cells[0], static_cast<std::int32_t>(palette(reversed ? 255 : 16)));
    EXPECT_EQ(legend.cells[19 * 4 + 3], static_cast<std::int32_t>(palette(reversed ? 16 : 255)));
    // Its frame spans the section's height; its title stands to the right.
    bool frame = false;
    for (const kit::Primitive* l : linesOf(S.K_GRID))
      for (const Pt& q : pagePoints(*l))
        frame = frame || nearPt(q, {x0 + 0.1f, F.YORG + 3.0f});
    EXPECT_TRUE(frame);
    bool title = false;
    for (const kit::Primitive* t : ofKind(kit::Primitive::Kind::Text))
      if (t->text == "Density (gm/cc)") {
        title = true;
        EXPECT_EQ(t->font.angle, 90.0);
        EXPECT_GT(pagePoints(*t)[0].first, x0 + 0.1f);
      }
    EXPECT_TRUE(title);
    // Red at one end, nearly blue at the other.
    EXPECT_EQ(palette(16), 0xFF0000u);
    EXPECT_LT(palette(255) >> 16, 0x20u);
    EXPECT_GT(palette(255) & 0xFF, 0xE0u);
  }
}

TEST_F(ColourFillTest, AReversedRangeSwitchesTheFillOffAnEmptyOneDrawsNone) {
  struct Case {
    float lo, hi;
    bool stillOn;
  };
  for (const Case c : {Case{3.0f, 2.0f, false}, Case{2.67f, 2.67f, true}}) {
    SCOPED_TRACE(c.lo);
    KitClearArea();
    S.LCOLFILL = true;
    S.FILLMIN = c.lo;
    S.FILLMAX = c.hi;
    Profile p = profile();
    PlotModelPane(p, p.MODEL, 0, S, E);
    EXPECT_EQ(S.LCOLFILL, c.stillOn);
    EXPECT_TRUE(ofKind(kit::Primitive::Kind::Raster).empty());
  }
}

// With the start-up settings a magnetic section (susceptibilities of a few
// thousandths inside the start-up range 0..5) is not one block of colour:
// the whole window's drawing fits the range to its kind.
TEST_F(ColourFillTest, AMagneticSectionWithTheStartUpRangeShowsItsBodies) {
  Settings fresh;
  fresh.LCOLFILL = true;
  Profile p = magneticSurveyProfile();
  RedrawProfileWindow(p, fresh, win);
  EXPECT_EQ(fresh.FILLKIND, 2);
  EXPECT_LE(fresh.FILLMIN, 0.0f);
  EXPECT_GE(fresh.FILLMAX, 0.006f);
  EXPECT_LT(fresh.FILLMAX, 0.01f);
  const auto rasters = ofKind(kit::Primitive::Kind::Raster);
  ASSERT_EQ(rasters.size(), 2u);  // the section and its legend
  std::set<std::int32_t> colours(rasters[0]->cells.begin(), rasters[0]->cells.end());
  colours.erase(-1);
  EXPECT_GE(colours.size(), 3u);
  // The legend's labels and upright title ("Suscept. (cgs)", whose letters
  // stand left of its baseline) end inside the window: the panes gave way.
  int titles = 0;
  for (const kit::Primitive* t : ofKind(kit::Primitive::Kind::Text)) {
    EXPECT_LE(t->points[0].x * 10.0 + (t->font.angle == 90.0 ? 0.25 * t->font.height * 8.0 : 0.0), 10.0) << t->text;
    if (t->font.angle == 90.0 && t->text == "Suscept. (cgs)") ++titles;
    if (t->font.angle == 0.0 && t->font.justification == 0) {
      EXPECT_LE(t->points[0].x * 10.0 + t->font.width * 10.0 * static_cast<double>(t->text.size()), 10.0) << t->text;
    }
  }
  EXPECT_EQ(titles, 1);
  EXPECT_LT(p.PFLEAXIS(1).XLEN * static_cast<float>(p.PFLEAXIS(1).NX), 8.0f);
}

// The cells the fill paints are those that testing each cell's centre on its
// own (BodyAtPoint) gives: long, steep, flat, stepped and backtracking
// ground lines, nested bodies, a layer, bodies sharing edges, cell centres
// exactly on station points, ground segments and body vertices.
TEST_F(ColourFillTest, EveryCellIsTheBodyItsCentreLiesIn) {
  // Frames whose cell centres fall on round values: 0..1000 in 40 columns
  // (centres 12.5, 37.5, ...), elevations -500..300 in 32 rows of 25.
  auto frameOver = [](Profile& p) {
    GraphFrame& f = p.PFLEAXIS(1);
    f.XMIN = 0.0f;
    f.NX = 4;
    f.XSTEP = 250.0f;
    f.YMIN = -500.0f;
    f.NY = 8;
    f.YSTEP = 100.0f;
    f.XLEN = 2.0f;
    f.YLEN = 0.5f;
    f.XCLIPMAX = 8.0f;
  };
  Ring hills, flat, steps, backtrack, tilted, gaps;
  for (int i = 0; i <= 3000; ++i) {
    const float x = static_cast<float>(i) / 3.0f;
    hills.push_back({x, 60.0f + 80.0f * std::sin(x / 90.0f) + 4.0f * std::sin(x * 1.3f)});
  }
  for (int i = 0; i <= 80; ++i) flat.push_back({12.5f * static_cast<float>(i), 112.5f});  // on cell centres
  for (int i = 0; i <= 40; ++i) {  // vertical steps at cell-centre columns
    steps.push_back({25.0f * static_cast<float>(i) + 12.5f, 12.5f + 25.0f * static_cast<float>(i % 5)});
    steps.push_back({25.0f * static_cast<float>(i) + 12.5f, 37.5f + 25.0f * static_cast<float>(i % 5)});
  }
  for (float x : {0.0f, 300.0f, 250.0f, 600.0f, 560.0f, 1000.0f}) backtrack.push_back({x, 50.0f + 0.1f * x});
  for (int i = 0; i <= 8; ++i) tilted.push_back({125.0f * static_cast<float>(i), 12.5f + 25.0f * static_cast<float>(i)});
  // Stations without an elevation (the last one among them) or a distance.
  for (std::size_t i = 0; i < hills.size(); i += 10) {
    const bool noElevation = i % 70 == 0 || i + 10 >= hills.size(), noDistance = i % 130 == 0;
    gaps.push_back({noDistance ? MISSING : hills[i].first, noElevation ? MISSING : hills[i].second});
  }
  const std::vector<Body> bodies = {
      {{{100, -50}, {400, -50}, {400, -350}, {100, -350}}, 2.4f},
      {{{187.5f, -112.5f}, {312.5f, -112.5f}, {312.5f, -287.5f}, {187.5f, -287.5f}}, 2.9f},  // nested, on centres
      {{{400, -50}, {650, -50}, {650, -350}, {400, -350}}, 2.6f},                            // shares an edge
      {{{-100, -400}, {400, -420}, {900, -390}, {1100, -410}}, 2.8f, true},                  // a layer
      {{{700, -100}, {800, -200}, {700, -300}, {800, -100}}, 2.2f},                          // crossing itself
  };
  const struct {
    const char* what;
    const Ring* ground;
  } cases[] = {{"3001 stations over hills", &hills}, {"flat ground through cell centres", &flat},
               {"vertical steps", &steps},           {"ground stepping back", &backtrack},
               {"ground through cell corners", &tilted}, {"stations without elevation or distance", &gaps}};
  S.ColorGridX = 40;
  S.ColorGridY = 32;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Profile p = makeSectionProfile(*c.ground, bodies, 2.0f);
    frameOver(p);
    clearRecord();
    int status = -1;
    ColorFillSection(p.PFLEAXIS(1), p.MODEL, status, S);
    ASSERT_EQ(status, 0);
    const auto rasters = ofKind(kit::Primitive::Kind::Raster);
    ASSERT_EQ(rasters.size(), 2u);
    const kit::Primitive& r = *rasters[0];
    ASSERT_EQ(r.cells.size(), 40u * 32u);
    const GraphFrame& f = p.PFLEAXIS(1);
    std::set<int> seen;
    int differ = 0;
    for (int i = 1; i <= 40; ++i)
      for (int j = 1; j <= 32; ++j) {
        const float x = f.XMIN + (static_cast<float>(i) - 0.5f) * 25.0f;
        const float z = f.YMIN + (static_cast<float>(32 - j) + 0.5f) * 25.0f;
        const INTEGER b = BodyAtPoint(x, z, p.MODEL);
        seen.insert(b);
        const float v = b > 0 ? p.MODEL.DENS(b) : b == 0 ? p.MODEL.DBKG : 1.0e20f;
        const int index = FillColourIndex(v, S.FILLMIN, S.FILLMAX, S.LREDTOBLUE);
        const std::int64_t expected = index < 0 ? -1 : static_cast<std::int64_t>(palette(index));
        const std::int64_t painted = r.cells[static_cast<std::size_t>((j - 1) * 40 + (i - 1))];
        if (painted != expected && ++differ <= 5)
          ADD_FAILURE() << "cell " << i << ", " << j << " at (" << x << ", " << z << "): body " << b << " painted " << painted << " not " << expected;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GE(seen.size(), 6u);  // above the ground, the background and every body show
  }
}

TEST_F(ColourFillTest, RasterSizeFromTheSettingsWithAFallbackForOneColumnOrRow) {
  struct Case {
    int gx, gy;
    int columns, rows;  // 0: no fill
  };
  const Case cases[] = {
      {30, 20, 30, 20},  {1, 75, 500, 250}, {150, 1, 500, 250}, {0, 75, 500, 250},
      {-4, 9, 500, 250}, {2, 2, 2, 2},      {100000, 100000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gx) + " x " + std::to_string(c.gy));
    KitClearArea();
    S.ColorGridX = c.gx;
    S.ColorGridY = c.gy;
    Profile p = profile();
    PlotModelPane(p, p.MODEL, 0, S, E);
    const auto rasters = ofKind(kit::Primitive::Kind::Raster);
    if (c.columns == 0) {
      EXPECT_TRUE(rasters.empty());
      EXPECT_FALSE(linesOf(S.K_BODY(1)).empty());  // the section is drawn without fill
      INTEGER status = 0;
      ColorFillSection(p.PFLEAXIS(1), p.MODEL, status, S);
      EXPECT_EQ(status, 1);
      continue;
    }
    ASSERT_EQ(rasters.size(), 2u);
    EXPECT_EQ(rasters[0]->columns, c.columns);
    EXPECT_EQ(rasters[0]->rows, c.rows);
    EXPECT_EQ(rasters[1]->rows, c.rows);
    for (const kit::Primitive* r : rasters)
      for (const kit::PointF& f : r->points) EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
  }
}

}  // namespace
