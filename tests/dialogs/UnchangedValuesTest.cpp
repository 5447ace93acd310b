// Every editing dialog confirmed without an edit, on profiles whose values
// are not exact in four decimals: each stored value comes back bit for bit,
// and the model file written after is the text written before. A value
// typed is stored as typed, and a small one is not shown as 0.
#include "dialogs/BodyEditor.h"
#include "dialogs/ColourFillProps.h"
#include "dialogs/InversionParams.h"
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileDataEditor.h"
#include "dialogs/ProfileGeometry.h"
#include "dialogs/ProfileParams.h"
#include "dialogs/ViewProperties.h"
#include "display/MapView.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/NumericTests.h"
#include "engine/InversionRecords.h"
#include "io/ModelFile.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/BodyRings.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"
#include "support/TestFiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace korveld;
using build::frame;

namespace {

enum { Ok = 1 };

// Every real a dialog may write, by name, as its bits.
class StoredReals {
public:
  // Keeps the bit pattern rather than the value, so a change in the last bit, or 0 turning into
  // -0, counts as a change. memcpy copies four bytes, the size of the unsigned integer.
  void add(const std::string& name, REAL v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    values_.push_back({name, bits});
  }
  void add(const std::string& name, const Array1<REAL>& a) {
    // Elements are named from 1, such as "DENS(3)", as the arrays are indexed from 1.
    for (int i = 1; i <= a.size(); ++i) add(name + "(" + std::to_string(i) + ")", a(i));
  }
  void add(const std::string& name, const StationArray2<REAL>& a) {
    // Columns outer and rows inner, so names follow the array's column order.
    for (int j = 1; j <= a.cols(); ++j)
      for (int i = 1; i <= a.rows(); ++i) add(name + "(" + std::to_string(i) + "," + std::to_string(j) + ")", a(i, j));
  }
  void add(const std::string& name, const GraphFrame& G) {
    // The twenty reals of the frame, named by position from [1] to [20].
    const REAL* r[] = {&G.XORG, &G.YORG, &G.XLEN, &G.YLEN, &G.XMIN, &G.YMIN, &G.XSTEP, &G.YSTEP, &G.XINT, &G.YINT,
                       &G.XSCL, &G.YSCL, &G.TICKMAX, &G.XDRAWMIN, &G.XDRAWMAX, &G.LABELEXT,
                       &G.XCLIPMIN, &G.XCLIPMAX, &G.YCLIPMIN, &G.YCLIPMAX};
    for (std::size_t k = 0; k < std::size(r); ++k) add(name + "[" + std::to_string(k + 1) + "]", *r[k]);
  }
  void add(const std::string& name, const Profile& P) {
    const Model& M = P.MODEL;
    // changedFrom compares by position, so every snapshot must add its names in this same order; a
    // value that moved would show as a change of two names.
    for (const auto& [n, v] : {std::pair{"DBKG", M.DBKG}, {"BKGREMS", M.BKGREMS}, {"BKGDIPS", M.BKGDIPS},
                               {"BKGDECS", M.BKGDECS}, {"BKGXTENT1", M.BKGXTENT1}, {"BKGXTENT2", M.BKGXTENT2},
                               {"AZIMUTH", M.AZIMUTH}, {"TIEDIST", M.TIEDIST}, {"STRIKE", M.STRIKE},
                               {"TIEEAST", M.TIEEAST}, {"TIENORTH", M.TIENORTH}, {"STRIKEDIR", M.STRIKEDIR},
                               {"BASETIE", M.BASETIE}, {"GRIDROT", M.GRIDROT}, {"LINE_E1", P.LINE_E1},
                               {"LINE_N1", P.LINE_N1}, {"LINE_E2", P.LINE_E2}, {"LINE_N2", P.LINE_N2},
                               {"FIELD", P.FIELD}, {"FINC", P.FINC}, {"FDEC", P.FDEC}, {"SENSHGT", P.SENSHGT},
                               {"STATMIN", P.STATMIN}, {"STATMAX", P.STATMAX}})
      add(name + "." + n, v);
    // Five coefficients each of the regional in x and in y.
    for (int k = 1; k <= 5; ++k) {
      add(name + ".REGX(" + std::to_string(k) + ")", P.REGX(k));
      add(name + ".REGY(" + std::to_string(k) + ")", P.REGY(k));
    }
    // Pointers are listed so each array is read in place, not copied into the list.
    for (const auto& [n, a] : {std::pair{"XTOPO", &M.XTOPO}, {"ZTOPO", &M.ZTOPO}, {"XPIVOT", &M.XPIVOT},
                               {"ZPIVOT", &M.ZPIVOT}, {"DENS", &M.DENS}, {"REMS", &M.REMS}, {"DIPS", &M.DIPS},
                               {"DECS", &M.DECS}, {"XVRT", &M.XVRT}, {"ZVRT", &M.ZVRT}, {"XTENT1", &M.XTENT1},
                               {"XTENT2", &M.XTENT2}, {"AREAS", &M.AREAS}, {"PLINEAST", &P.PLINEAST},
                               {"PLINNORT", &P.PLINNORT}, {"PLINSTAT", &P.PLINSTAT}, {"PLINELEV", &P.PLINELEV},
                               {"PCREG", &P.PCREG}})
      add(name + "." + n, *a);
    add(name + ".PLINDAT", P.PLINDAT);
  }
  void add(const Settings& S) {
    // The settings' names get the prefix "S.", as they belong to no profile.
    for (const auto& [n, v] : {std::pair{"HICNAME", S.HICNAME}, {"HIDATV", S.HIDATV}, {"HIDATH", S.HIDATH},
                               {"HIMODV", S.HIMODV}, {"OFFDATV", S.OFFDATV}, {"OFFDATH", S.OFFDATH},
                               {"OFFMODV", S.OFFMODV}, {"HIMAPV", S.HIMAPV}, {"HIMAPH", S.HIMAPH},
                               {"OFFMAPV", S.OFFMAPV}, {"OFFMAPH", S.OFFMAPH}, {"FILLMIN", S.FILLMIN},
                               {"FILLMAX", S.FILLMAX}})
      add(std::string("S.") + n, v);
  }

  // The names of the values that differ from BEFORE's.
  std::vector<std::string> changedFrom(const StoredReals& before) const {
    std::vector<std::string> changed;
    // A snapshot of a different length, such as after an array was resized, gives one entry
    // instead of matching names.
    if (before.values_.size() != values_.size()) return {"(a different count of values)"};
    for (std::size_t k = 0; k < values_.size(); ++k)
      if (values_[k] != before.values_[k]) changed.push_back(values_[k].first);
    return changed;
  }

private:
  std::vector<std::pair<std::string, std::uint32_t>> values_;
};

// Stations from -12.34568 every 123.456789 along a gently sloping ground.
build::Ring stationPoints() {
  build::Ring r;
  // Eleven stations; for k = 1 the point is at -12.34568 + 123.456789 = 111.111109, 0.123457 up.
  for (int k = 0; k < 11; ++k) {
    const REAL n = static_cast<REAL>(k);
    r.push_back({-12.34568f + 123.456789f * n, 0.123457f * n});
  }
  return r;
}

// A body with vertices at -12.34568 and 123.456789, its neighbour, and a
// layer closed as the program closes layers.
std::vector<build::Body> bodies(REAL first, REAL second, REAL third) {
  // The first body is a rectangle from -12.34568 to 123.456789 across and -20.123457 to -150.98765
  // down; the typed-value test checks these same vertices in ZVRT and XVRT.
  build::Body a = build::block({{-12.34568f, -20.123457f}, {123.456789f, -20.123457f}, {123.456789f, -150.98765f},
                                {-12.34568f, -150.98765f}},
                               first);
  a.xtent1 = 1234.5678f;
  a.xtent2 = 987.65432f;
  a.rems = 0.1234567f;
  a.dips = 12.345678f;
  a.decs = -3.3333333f;
  build::Body b = build::block(build::square(300.12345f, -30.54321f, 77.777777f), second);
  // A layer reaching to LAYER_FAR, marked closed as the program closes layers.
  build::Body layer = build::layer(build::closedLayer({{-500.5f, -600.06f}, {1800.8f, -650.65f}}, LAYER_FAR), third);
  layer.closed = true;
  return {a, b, layer};
}

void spans(Profile& P) {
  // STATMIN starts at 1.0e30 and STATMAX at 0 before FINDNX reads the NSTAT station distances into
  // them.
  P.STATMIN = 1.0e30f;
  P.STATMAX = 0.0f;
  FINDNX(P.PLINSTAT.data(), P.NSTAT, P.STATMIN, P.STATMAX);
}

Profile gravityProfile() {
  // Every value here has seven or eight significant digits, so a dialog that shows four decimals
  // and reads the text back would change it.
  Profile P = build::ProfileBuilder("GRAV 1")
                  .stations(stationPoints())
                  .onMap(512345.67f, 6012345.5f)
                  .data([](int i, int) { return 0.381234f * static_cast<REAL>(i) - 1.2345678f; })
                  .background(0.1234567f)
                  .regional(3, {{-12.34568f, 0.000123f}, {617.28394f, 1.2345678f}, {1222.2222f, -0.98765432f}})
                  .then([](Profile& Q) {
                    Q.SENSHGT = 1.2345679f;
                    Q.MODEL.TIEDIST = 12.34568f;
                    Q.MODEL.BASETIE = 0.000123f;
                    Q.MODEL.GRIDROT = 0.7654321f;
                    // The strike direction is set from the azimuth the builder gave.
                    Q.MODEL.STRIKEDIR = Q.MODEL.AZIMUTH - 90.123456f;
                  })
                  .build();
  build::setBodies(P.MODEL, bodies(2.381234f, 2.6666667f, 2.7123457f));
  spans(P);
  return P;
}

Profile magneticProfile() {
  // The magnetic susceptibilities are small (0.000123, 0.00004 and 0.0012345); the typed-value
  // test reads the first two back from the dialog as "0.000123" and "0.00004".
  Profile P = build::ProfileBuilder("MAG 1", "Magnetics Total Fld")
                  .stations(stationPoints())
                  .onMap(512345.67f, 6012345.5f)
                  .data([](int i, int) { return 51234.567f + 1.2345678f * static_cast<REAL>(i); })
                  .field(51234.567f, 63.123456f, -2.3456789f)
                  .background(0.00004f)
                  .then([](Profile& Q) {
                    Q.MODEL.BKGREMS = 0.2345678f;
                    Q.MODEL.BKGDIPS = -45.678901f;
                    Q.MODEL.BKGDECS = 7.7777777f;
                  })
                  .build();
  build::setBodies(P.MODEL, bodies(0.000123f, 0.00004f, 0.0012345f));
  spans(P);
  return P;
}

// The sensor on the surface (1), a constant height above it (2), a height
// above it per station (3) or at the station elevations (4). Above the
// surface the elevation is one that the sum of ground and height misses in
// its last digit.
Profile withSensor(Profile P, int mode) {
  P.SENSMODE = mode;
  // On the surface the station elevations are kept as built.
  if (mode == 1) return P;
  for (int i = 1; i <= P.NSTAT; ++i) {
    // Mode 2 uses SENSHGT for every station; modes 3 and 4 use 1.2345679 times the station number,
    // such as 2.4691358 at station 2.
    const REAL height = mode == 2 ? P.SENSHGT : 1.2345679f * static_cast<REAL>(i);
    // nextafter moves the sum one step of a float up, so the stored elevation differs from ground
    // plus height, and a dialog that recomputes it from the two would change it.
    P.PLINELEV(i) = std::nextafter(P.MODEL.ZTOPO(i) + height, 1.0e30f);
  }
  return P;
}

class UnchangedValues : public ScriptTest {
protected:
  // Only grav and mag are rebuilt for each case; S, map and view keep what earlier cases left.
  Profile grav = gravityProfile(), mag = magneticProfile();
  Settings S;
  GraphFrame map = frame(512345.67f, 123.456789f, 5, 1.2345678f, 6012345.5f, 0.004567891f, 4, 0.9876543f);
  FixedArray1<GraphFrame, 2> view{};
  FixedText<40> dataTitle = S.AXTITLE(AX_MGAL);
  GridEditorMemory memory;
  DialogPlace place;

  void SetUp() override {
    ScriptTest::SetUp();
    // Settings values with more digits than four decimals show.
    S.HICNAME = 0.2765432f;
    S.HIDATV = 0.1834567f;
    S.HIDATH = 0.2123457f;
    S.HIMODV = 0.1777777f;
    S.OFFDATV = 0.0123457f;
    S.OFFDATH = -0.0345679f;
    S.OFFMODV = 0.3333333f;
    S.HIMAPV = 0.1912345f;
    S.HIMAPH = 0.2087654f;
    S.OFFMAPV = 0.0456789f;
    S.OFFMAPH = -0.0111111f;
    S.FILLMIN = -0.0123457f;
    S.FILLMAX = 2.381234f;
    view(1) = frame(-12.34568f, 123.456789f, 10, 0.7234567f, -1.2345678f, 0.3456789f, 5, 0.4567891f);
    // 7 divisions of 0.3210987: the axis length divided by 7 misses it.
    view(2) = frame(-12.34568f, 123.456789f, 10, 0.7234567f, -700.12345f, 123.45679f, 7, 0.3210987f);
  }

  // The snapshot includes the shared inversion steps DERMULT and CHGMULT beside the profiles, the
  // settings and the three frames.
  StoredReals stored() const {
    StoredReals r;
    r.add("grav", grav);
    r.add("mag", mag);
    r.add(S);
    r.add("map", map);
    r.add("view(1)", view(1));
    r.add("view(2)", view(2));
    const InversionSteps& st = SharedInversionSteps();
    r.add("DERMULT", st.DERMULT);
    r.add("CHGMULT", st.CHGMULT);
    return r;
  }

  std::string modelText(const Profile& P, const std::string& name) {
    // The file goes into the fixture's temporary directory, and the text read back is compared as
    // a whole.
    const std::string path = (tempDir() / name).string();
    EXPECT_TRUE(WriteModelFile(path, P, P.MODEL).done());
    return testfiles::contents(path);
  }

  // VALUE1 carries the field or button, VALUE2 a second field, and VALUE4 the page that sent it.
  static KitMessage message(int dialog, int v1, int v2 = 0, int page = 0) {
    KitMessage m;
    m.WIN = dialog;
    m.VALUE1 = v1;
    m.VALUE2 = v2;
    m.VALUE4 = page;
    return m;
  }

  // The profile window's View Properties: each field of LEFT left in turn
  // (field, its page), then OK.
  void profileViewProperties(const std::vector<std::pair<int, int>>& left) {
    // cancel starts true so the test sees OK clear it.
    bool open = false, cancel = true;
    ViewPropSetup3(view, S, dataTitle, open);
    for (const auto& [field, page] : left)
      ViewPropCheck3(KitFieldChanged, message(PROFILE_VIEWPROPS_DLG, field, 0, page), view, S, dataTitle, open, cancel);
    ASSERT_TRUE(ViewPropCheck3(KitPushButton, message(PROFILE_VIEWPROPS_DLG, Ok), view, S, dataTitle, open, cancel));
    EXPECT_FALSE(cancel);
  }
  // The unit of both View Properties dialogs: inches or centimetres.
  void viewUnit(bool inches) {
    bool open = false, cancel = true;
    ViewPropSetup3(view, S, dataTitle, open);
    // 1116 is the inch button and 1118 the centimetre one; the change is reported with VALUE1 0
    // and the button in VALUE2.
    ASSERT_TRUE(kit::script::setFieldText(PROFILE_VIEWPROPS_DLG, inches ? 1116 : 1118, "1"));
    ViewPropCheck3(KitFieldChanged, message(PROFILE_VIEWPROPS_DLG, 0, inches ? 1116 : 1118), view, S, dataTitle, open,
                   cancel);
    // Closes with button 2, and profileViewProperties then opens the dialog again in the chosen
    // unit.
    ViewPropCheck3(KitPushButton, message(PROFILE_VIEWPROPS_DLG, 2), view, S, dataTitle, open, cancel);
  }
};

TEST_F(UnchangedValues, OkWithoutAnEditChangesNoStoredValue) {
  // B is the body number, and LAYER(b) tells EditBody whether that body is a layer.
  auto body = [this](Profile& P, int dialog, bool gravity, int b) {
    script->button(Ok, dialog);
    bool cancel = true;
    EditBody(P.MODEL, b, gravity, P.MODEL.LAYER(b), memory, cancel);
    EXPECT_FALSE(cancel);
  };
  auto dataEditor = [this] {
    // A gravity profile whose sensor mode is 3 or more opens dialog 131, any other opens 137.
    script->button(Ok, grav.SENSMODE >= 3 ? 131 : 137);
    int cancel = -1;
    EditProfileData(grav, memory, cancel);
    EXPECT_EQ(cancel, 0);
  };
  // Unit fields: the name height on the dialog, heights and offsets on
  // the pages (distance 203, data 138, elevation 116).
  const std::vector<std::pair<int, int>> unitFields = {
      {1115, 0},    {1114, 0},    {1383, 203}, {1382, 203}, {1386, 203}, {1387, 203},
      {1383, 138},  {1382, 138},  {1386, 138}, {1387, 138}, {1383, 116}, {1382, 116}, {1386, 116}, {1387, 116}};
  const struct {
    const char* name;
    std::function<void()> confirm;
    // Cases that leave it out run with the sensor on the surface.
    int sensorMode = 1;  // of the gravity profile
  } cases[] = {
      {"Edit Body, gravity", [&] { body(grav, 107, true, 1); }},
      {"Edit Body, a layer", [&] { body(grav, 107, true, 3); }},
      {"Edit Body, magnetic", [&] { body(mag, 123, false, 1); }},
      {"Edit Body, magnetic, the small susceptibility", [&] { body(mag, 123, false, 2); }},
      {"Model Parameters, gravity",
       [&] {
         script->button(Ok, 105);
         bool cancel = true;
         EditModelParams(grav.MODEL, true, memory, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"Model Parameters, magnetic",
       [&] {
         script->button(Ok, 134);
         bool cancel = true;
         EditModelParams(mag.MODEL, false, memory, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"Background, gravity",
       [&] {
         script->button(Ok, 128);
         bool cancel = true;
         EditBackground(grav.MODEL, true, place, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"Background, magnetic",
       [&] {
         script->button(Ok, 129);
         bool cancel = true;
         EditBackground(mag.MODEL, false, place, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"Regional",
       [&] {
         script->button(Ok, 146);
         bool cancel = true;
         EditRegional(grav, memory, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"Profile data, sensor on the surface", dataEditor, 1},
      {"Profile data, sensor a constant height above it", dataEditor, 2},
      {"Profile data, sensor height per station", dataEditor, 3},
      {"Profile data, sensor elevation per station", dataEditor, 4},
      {"Data parameters, gravity",
       [&] {
         script->answerDialog(139, Ok);
         int cancel = -1;
         GetGravProfileParams(grav, cancel, true);
         EXPECT_EQ(cancel, 0);
       }},
      {"Data parameters, magnetic",
       [&] {
         script->answerDialog(140, Ok);
         int cancel = -1;
         GetMagProfileParams(mag, cancel, true);
         EXPECT_EQ(cancel, 0);
       }},
      {"Inversion parameters",
       [&] {
         script->button(Ok, 112);
         int cancel = -1;
         EditInversionParams(grav, cancel);
         EXPECT_EQ(cancel, 0);
       }},
      {"Geometry",
       [&] {
         script->button(Ok, 149);
         bool cancel = true;
         EditProfileGeometry(grav, grav.MODEL, place, cancel);
         EXPECT_FALSE(cancel);
       }},
      {"View Properties of the profile, centimetres", [&] { profileViewProperties({}); }},
      {"View Properties of the profile, every unit field left in turn", [&] { profileViewProperties(unitFields); }},
      {"View Properties of the profile, inches",
       [&] {
         // The unit is switched back to centimetres after, so the cases that follow open in
         // centimetres.
         viewUnit(true);
         profileViewProperties(unitFields);
         viewUnit(false);
       }},
      {"View Properties of the map",
       [&] {
         bool open = false, cancel = true;
         ViewPropSetupMap(map, S, open);
         // One field of the map dialog and one each on the easting and northing pages.
         for (const auto& [field, page] : {std::pair{1115, 0}, {1383, MAP_EASTING_PAGE}, {1386, MAP_NORTHING_PAGE}})
           ViewPropCheckMap(KitFieldChanged, message(MAP_VIEWPROPS_DLG, field, 0, page), map, S, open, cancel);
         ASSERT_TRUE(ViewPropCheckMap(KitPushButton, message(MAP_VIEWPROPS_DLG, Ok), map, S, open, cancel));
         EXPECT_FALSE(cancel);
       }},
      {"Colour fill",
       [&] {
         script->answerDialog(102, Ok);
         int cancel = -1;
         EditColorFillProps(grav.MODEL, S, place, cancel);
         EXPECT_EQ(cancel, 0);
       }},
  };
  // Each case rebuilds the profiles, takes the snapshot and both model texts, confirms, and
  // compares; SCOPED_TRACE names the case in any failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grav = withSensor(gravityProfile(), c.sensorMode);
    mag = magneticProfile();
    const StoredReals before = stored();
    // The same file names serve every case and are overwritten each time.
    const std::string gravText = modelText(grav, "before.MDL"), magText = modelText(mag, "before-mag.MDL");
    c.confirm();
    // Every queued script step must have been used by the dialog.
    EXPECT_TRUE(script->scriptDone());
    // An empty list means no value changed; otherwise the names of the changed values are printed.
    EXPECT_EQ(stored().changedFrom(before), std::vector<std::string>{});
    EXPECT_EQ(modelText(grav, "after.MDL"), gravText);
    EXPECT_EQ(modelText(mag, "after-mag.MDL"), magText);
  }
}

}  // namespace

namespace {

// What the user types is stored as typed, beside values left as they were;
// small susceptibilities show their digits, not 0.
TEST_F(UnchangedValues, ATypedValueIsStoredAsTypedAndASmallOneIsShown) {
  std::string first, second, background;
  script->act("read", [&] {
    // Runs once dialog 134 is open, before any typing: cells {2,1} and {2,2} of grid 1106 hold the
    // susceptibilities of the first two bodies, and field 1068 the background.
    const kit::Dialog* d = kit::findDialog(134);
    first = d->fields.at(1106).grid.cells.at({2, 1}).text;
    second = d->fields.at(1106).grid.cells.at({2, 2}).text;
    background = d->fields.at(1068).text;
  });
  // Typed into the first body's cell, and 1081 takes the background dip.
  script->gridCell(134, 1106, 2, 1, "0.0000271828");
  script->act("type", [] { ASSERT_TRUE(kit::script::setFieldText(134, 1081, "-45.678912")); });
  script->button(Ok, 134);
  bool cancel = true;
  EditModelParams(mag.MODEL, false, memory, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(first, "0.000123");
  EXPECT_EQ(second, "0.00004");
  EXPECT_EQ(background, "0.00004");
  // Exact equality: the value is stored as the float of the typed text, with no rounding to the
  // digits shown.
  EXPECT_EQ(mag.MODEL.DENS(1), 0.0000271828f);
  EXPECT_EQ(mag.MODEL.BKGDIPS, -45.678912f);
  // Values left untouched keep their bits beside the typed ones.
  EXPECT_EQ(mag.MODEL.DENS(2), 0.00004f);
  EXPECT_EQ(mag.MODEL.BKGREMS, 0.2345678f);

  // Cell {4,2} of grid 1106 in dialog 107 is the depth of the second vertex, ZVRT(2).
  script->gridCell(107, 1106, 4, 2, "-20.1234567");
  script->button(Ok, 107);
  EditBody(grav.MODEL, 1, true, false, memory, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(grav.MODEL.ZVRT(2), -20.1234567f);
  // The other vertices keep their built values.
  EXPECT_EQ(grav.MODEL.ZVRT(1), -20.123457f);
  EXPECT_EQ(grav.MODEL.XVRT(2), 123.456789f);

  // Centimetres: a height typed and left. An offset typed in centimetres,
  // then in inches after a switch of the unit, then the unit switched back:
  // the last typed counts.
  bool open = false;
  // Sets the text, then reports the field as left on its page.
  auto left = [&](int dialog, int field, const std::string& text, int page) {
    ASSERT_TRUE(kit::script::setFieldText(dialog, field, text));
    ViewPropCheck3(KitFieldChanged, message(PROFILE_VIEWPROPS_DLG, field, 0, page), view, S, dataTitle, open, cancel);
  };
  ViewPropSetup3(view, S, dataTitle, open);
  // 1.27 cm on the distance page is stored in inches: 1.27 / 2.54 = 0.5 in HIDATH.
  left(203, 1383, "1.27", 203);
  // 2.54 cm is typed as the data offset, then replaced by 0.75 typed in the inch field after the
  // switch; switching back to centimetres keeps 0.75 in OFFDATV.
  left(138, 1386, "2.54", 138);
  left(PROFILE_VIEWPROPS_DLG, 1116, "1", 0);  // inches
  left(138, 1387, "0.75", 138);
  left(PROFILE_VIEWPROPS_DLG, 1118, "1", 0);  // centimetres again
  ASSERT_TRUE(ViewPropCheck3(KitPushButton, message(PROFILE_VIEWPROPS_DLG, Ok), view, S, dataTitle, open, cancel));
  EXPECT_EQ(S.HIDATH, 1.27f / 2.54f);
  EXPECT_EQ(S.OFFDATV, 0.75f);
  // The data height was never typed, so it stays as SetUp set it.
  EXPECT_EQ(S.HIDATV, 0.1834567f);
}

}  // namespace
