// The View Properties dialogs of the map and of the profile window: what
// they show, the inch / centimetre conversions, what Apply and OK read back,
// Cancel, and the modal map route.
#include "dialogs/ViewProperties.h"

#include "WBRKLib/AxisScales.h"
#include "display/MapView.h"
#include "display/ScatterSet.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"

#include <cstdlib>
#include <string>

using namespace korveld;
using build::frame;

namespace {

enum { Ok = 1, Cancel = 2, Apply = 1090, Map = 176, Prof = 193, East = 178, North = 177 };
enum { Dist = 203, Data = 138, Elev = 116 };

class ViewProps : public ScriptTest {
protected:
  Settings S;
  bool open = false, cancel = false;

  static kit::FieldState& field(int dialog, int f) { return *kit::findDialog(dialog)->field(f); }
  static std::string text(int dialog, int f) { return field(dialog, f).text; }
  static REAL real(int dialog, int f) { return std::strtof(text(dialog, f).c_str(), nullptr); }
  static void set(int dialog, int f, const std::string& t) { ASSERT_TRUE(kit::script::setFieldText(dialog, f, t)); }
  static KitMessage msg(int win, int v1, int v2 = 0, int page = 0) {
    KitMessage m;
    m.WIN = win;
    m.VALUE1 = v1;
    m.VALUE2 = v2;
    m.VALUE4 = page;
    return m;
  }
  bool mapButton(GraphFrame& G, int button) {
    return ViewPropCheckMap(KitPushButton, msg(Map, button), G, S, open, cancel);
  }
  bool mapLeft(GraphFrame& G, int left, int page, int entered = 0) {
    return ViewPropCheckMap(KitFieldChanged, msg(Map, left, entered, page), G, S, open, cancel);
  }
};

TEST(AxisValueFormat, ByTheMagnitudeOfTheStep) {
  EXPECT_STREQ(AxisValueFormat(2500.0f), "(F11.0)");
  EXPECT_STREQ(AxisValueFormat(-2500.0f), "(F11.0)");
  EXPECT_STREQ(AxisValueFormat(1000.0f), "(F11.3)");
  EXPECT_STREQ(AxisValueFormat(0.005f), "(F11.6)");
  EXPECT_STREQ(AxisValueFormat(0.000002f), "(1PE11.3)");
  EXPECT_STREQ(AxisValueFormat(0.5f), "(F11.3)");
}

TEST_F(ViewProps, MapPagesShowTheAxesAndApplyKeepsTheirLengthOnThePage) {
  GraphFrame G = frame(1000, 2500, 5, 1.6f, 500, 0.005f, 4, 1.5f);
  S.CLEAST() = "East (m)";
  ViewPropSetupMap(G, S, open);
  EXPECT_TRUE(open);
  EXPECT_EQ(kit::findDialog(East)->title, "Easting");
  EXPECT_EQ(kit::findDialog(North)->title, "Northing");
  EXPECT_EQ(field(East, 1099).format, "(F11.0)");
  EXPECT_EQ(field(North, 1142).format, "(F11.6)");
  EXPECT_EQ(text(East, 1091), "East (m)");
  EXPECT_EQ(field(East, 1093).value, 5);
  // Centimetres at program start: the inch fields are disabled.
  EXPECT_EQ(field(Map, 1114).state, 0);
  EXPECT_EQ(field(Map, 1115).state, 1);
  EXPECT_EQ(field(East, 1382).state, 0);
  EXPECT_EQ(field(East, 1383).state, 1);

  // 5 -> 10 divisions halves XLEN; then 4 gives 5/4 of the opening XLEN.
  set(East, 1093, "10");
  set(East, 1099, "2000");
  set(East, 1091, "Easting (km)");
  ASSERT_TRUE(mapButton(G, Apply));
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(open);
  EXPECT_EQ(G.NX, 10);
  EXPECT_FLOAT_EQ(G.XLEN, 0.8f);
  EXPECT_EQ(G.XMIN, 2000.0f);
  EXPECT_EQ(S.CLEAST(), "Easting (km)");
  set(East, 1093, "4");
  ASSERT_TRUE(mapButton(G, Apply));
  EXPECT_FLOAT_EQ(G.XLEN, 2.0f);

  // A step of 0, or no number, keeps the step; divisions out of range keep theirs.
  set(East, 1142, "0");
  set(North, 1142, "abc");
  set(North, 1093, "0");
  ASSERT_TRUE(mapButton(G, Ok));
  EXPECT_EQ(G.XSTEP, 2500.0f);
  EXPECT_EQ(G.YSTEP, 0.005f);
  EXPECT_EQ(G.NY, 4);
  EXPECT_FALSE(open);
  EXPECT_EQ(kit::findDialog(Map), nullptr);  // closed
}

TEST_F(ViewProps, HeightsConvertAsTypedAndTheUnitButtonsSwitchTheFields) {
  GraphFrame G = frame(0, 100, 5, 1.6f, 0, 100, 4, 1.5f);
  S.HIMAPV = 0.2f;
  ViewPropSetupMap(G, S, open);
  EXPECT_NEAR(real(North, 1383), 0.508f, 1e-4);
  // 1 cm typed into the offset field of the northing page, then left.
  set(North, 1386, "1");
  ASSERT_TRUE(mapLeft(G, 1386, North, 1382));
  EXPECT_TRUE(cancel);  // nothing to redraw
  EXPECT_NEAR(real(North, 1387), 0.3937f, 1e-4);
  set(Map, 1115, "2.54");
  ASSERT_TRUE(mapLeft(G, 1115, 0));
  EXPECT_NEAR(real(Map, 1114), 1.0f, 1e-5);

  // Inches: every centimetre field of every page is disabled; OK reads the
  // inch fields and rewrites the centimetre fields.
  set(Map, 1116, "1");
  ASSERT_TRUE(mapLeft(G, 1116, 0, 1116));
  for (int page : {East, North}) {
    EXPECT_EQ(field(page, 1383).state, 0);
    EXPECT_EQ(field(page, 1386).state, 0);
    EXPECT_EQ(field(page, 1382).state, 1);
  }
  EXPECT_EQ(field(Map, 1115).state, 0);
  set(East, 1382, "0.5");
  ASSERT_TRUE(mapButton(G, Ok));
  EXPECT_FLOAT_EQ(S.HIMAPH, 0.5f);
  EXPECT_NEAR(S.OFFMAPV, 0.3937f, 1e-4);
  EXPECT_FLOAT_EQ(S.HICNAME, 1.0f);

  // The unit is kept for the run: the next dialog opens in inches.
  ViewPropSetupMap(G, S, open);
  EXPECT_EQ(field(East, 1382).state, 1);
  EXPECT_NEAR(real(East, 1383), 1.27f, 1e-4);
  set(Map, 1118, "1");
  ASSERT_TRUE(mapLeft(G, 1118, 0, 1118));
  EXPECT_EQ(field(East, 1382).state, 0);
  ASSERT_TRUE(mapButton(G, Cancel));
}

TEST_F(ViewProps, CancelReadsNothingAndOtherDialogsAreNotTaken) {
  GraphFrame G = frame(0, 100, 5, 1.6f, 0, 100, 4, 1.5f);
  const GraphFrame before = G;
  ViewPropSetupMap(G, S, open);
  set(East, 1093, "7");
  EXPECT_FALSE(ViewPropCheckMap(KitPushButton, msg(186, Ok), G, S, open, cancel));
  EXPECT_TRUE(open);
  ASSERT_TRUE(mapButton(G, Cancel));
  EXPECT_TRUE(cancel);
  EXPECT_FALSE(open);
  EXPECT_EQ(G.NX, before.NX);
}

TEST_F(ViewProps, ProfilePagesEditTheDataAndSectionFrames) {
  FixedArray1<GraphFrame, 2> V{};
  V(1) = frame(0, 200, 5, 1.6f, -10, 5, 4, 0.5f);
  V(2) = frame(0, 200, 5, 1.6f, -300, 100, 3, 1.0f);
  FixedText<40> dataTitle = S.AXTITLE(AX_MGAL);
  ViewPropSetup3(V, S, dataTitle, open);
  EXPECT_EQ(kit::findDialog(Dist)->title, "Distance");
  EXPECT_EQ(kit::findDialog(Data)->title, "Data");
  EXPECT_EQ(kit::findDialog(Elev)->title, "Elevation");
  EXPECT_EQ(text(Data, 1091), "Gravity Data (mgal)");
  EXPECT_EQ(text(Elev, 1091), "Elevation (m)");
  set(Dist, 1093, "10");
  set(Dist, 1142, "100");
  set(Data, 1091, "Bouguer anomaly (mgal)");
  set(Elev, 1099, "-400");
  set(Elev, 1093, "6");
  ASSERT_TRUE(ViewPropCheck3(KitPushButton, msg(Prof, Ok), V, S, dataTitle, open, cancel));
  EXPECT_FALSE(cancel);
  EXPECT_FALSE(open);
  EXPECT_EQ(dataTitle, "Bouguer anomaly (mgal)");
  EXPECT_EQ(V(1).NX, 10);
  EXPECT_FLOAT_EQ(V(1).XLEN, 0.8f);
  EXPECT_EQ(V(2).YMIN, -400.0f);
  EXPECT_FLOAT_EQ(V(2).YLEN, 0.5f);
  // The section takes the data pane's x axis.
  EXPECT_EQ(V(2).NX, 10);
  EXPECT_EQ(V(2).XSTEP, 100.0f);
  EXPECT_FLOAT_EQ(V(2).XLEN, 0.8f);
}

// The map's dialog belongs to the map window whichever window is current
// (the kit places it beside the map), and each dialog comes back where the
// user left it, not where the other one was left.
TEST_F(ViewProps, EachDialogKeepsItsOwnPlaceAndTheMapsBelongsToTheMap) {
  KitWindowDesc d;
  d.width = 800;
  d.height = 600;
  d.title = "Profile";
  const int prof = WindowOpenChild(d);
  ASSERT_GT(prof, 0);
  KitSelectWindow(prof);
  FixedArray1<GraphFrame, 2> V{};
  V(1) = frame(0, 200, 5, 1.6f, -10, 5, 4, 0.5f);
  V(2) = frame(0, 200, 5, 1.6f, -300, 100, 3, 1.0f);
  FixedText<40> dataTitle = S.AXTITLE(AX_MGAL);
  ViewPropSetup3(V, S, dataTitle, open);
  EXPECT_EQ(kit::findDialog(Prof)->owner, prof);
  kit::findDialog(Prof)->x = 700;  // where the user moved it
  kit::findDialog(Prof)->y = 50;
  ASSERT_TRUE(ViewPropCheck3(KitPushButton, msg(Prof, Cancel), V, S, dataTitle, open, cancel));

  GraphFrame G = frame(0, 100, 5, 1.6f, 0, 100, 4, 1.5f);
  ViewPropSetupMap(G, S, open);  // the profile window still current
  EXPECT_EQ(kit::findDialog(Map)->owner, IWINMAP);
  EXPECT_EQ(kit::findDialog(Map)->x, -1);
  EXPECT_EQ(kit::findDialog(Map)->y, -1);
  ASSERT_TRUE(mapButton(G, Cancel));

  KitSelectWindow(prof);
  ViewPropSetup3(V, S, dataTitle, open);
  EXPECT_EQ(kit::findDialog(Prof)->x, 700);
  EXPECT_EQ(kit::findDialog(Prof)->y, 50);
  ASSERT_TRUE(ViewPropCheck3(KitPushButton, msg(Prof, Cancel), V, S, dataTitle, open, cancel));
}

TEST_F(ViewProps, ModalMapDialogAppliesRedrawsAndCancelReturnsToTheLastApply) {
  ProfileList PL;
  ScatterSet SC;
  SC.NSCAT = 2;
  SC.SCEAST = Array1<REAL>(2);
  SC.SCNORTH = Array1<REAL>(2);
  SC.SCEAST(2) = SC.SCNORTH(2) = 1000;
  GraphFrame G = frame(0, 100, 5, 1.6f, 0, 100, 4, 1.5f);
  script->act("set", [] {
    ASSERT_TRUE(kit::script::setFieldText(East, 1093, "10"));
    EXPECT_EQ(kit::findDialog(Map)->field(Apply)->state, 0);
    EXPECT_EQ(kit::findDialog(East)->field(1099)->format, "(F11.1)");
  });
  script->field(Map, 1099, 1093);
  script->button(Apply, Map);
  GraphFrame applied{};
  script->act("set", [&] {
    applied = G;  // as Apply laid it out and the redraw fitted it to the window
    EXPECT_EQ(kit::findDialog(Map)->field(Apply)->state, 0);
    ASSERT_TRUE(kit::script::setFieldText(East, 1093, "2"));
  });
  script->button(Cancel, Map);
  bool cancel = false;
  EditMapViewProps(PL, G, SC, 0, S, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(G.NX, 10);
  EXPECT_EQ(G.XLEN, applied.XLEN);
  EXPECT_LT(G.XLEN, 1.0f);
}

}  // namespace
