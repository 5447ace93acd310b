// The new-profile parameter dialogs 139 (gravity) and 140 (magnetics),
// answered by the scripted kit.
#include "dialogs/ProfileParams.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

using ProfileParams = ScriptTest;

enum { OK = 1, Cancel = 2 };

// The position of the selected button in the radio group of FIRST.
int radioPosition(int dialog, int first) {
  int pos = 0;
  WDialogSelect(dialog);
  WDialogGetRadioButton(first, pos);
  return pos;
}

int listEntry(int dialog, int field) { return kit::findDialog(dialog)->field(field)->selected; }

void set(int dialog, int field, const std::string& text) { ASSERT_TRUE(kit::script::setFieldText(dialog, field, text)); }

}  // namespace

TEST(DistanceUnitEntry, CodesMatchWithoutRegardToCase) {
  struct Case {
    const char* code;
    int entry;
  } cases[] = {
      {"M", 1},     {"KM", 2},  {"km", 2},  {"Km      ", 2}, {"FT", 3},   {"kft", 4},
      {"MI", 5},    {"MILES", 5}, {"miles", 5}, {"", 1},     {"        ", 1},
      {"YD", 0},    {" KM", 0},  {"KMS", 0},
  };
  for (const Case& c : cases) {
    FixedText<8> code(c.code);
    EXPECT_EQ(DistanceUnitEntry(code.data(), code.size()), c.entry) << "\"" << c.code << "\"";
  }
  // An empty-profile template's code is zero bytes: blank, so Meters.
  const char zeros[8] = {};
  EXPECT_EQ(DistanceUnitEntry(zeros, 8), 1);
}

TEST_F(ProfileParams, GravityOpensWithTheProfileAndOkWritesTheChoices) {
  Profile P;
  P.DTYPE = "Gravity Gradient";
  P.DENUNIT = 2;
  P.XUNIT = "km";  // lower case, as imports and old files bring it
  P.ZUNIT = "KFT";
  P.SENSMODE = 2;
  P.SENSHGT = 1.5f;
  P.DUNITS(2) = "xx";
  P.FIELD = 123.0f;  // not the gravity dialog's

  int typePos = 0, densPos = 0, sensPos = 0, xEntry = 0, zEntry = 0;
  std::string height;
  script->answerDialog(139, OK, [&] {
    typePos = radioPosition(139, 1133);
    densPos = radioPosition(139, 1138);
    sensPos = radioPosition(139, 1127);
    xEntry = listEntry(139, 1105);
    zEntry = listEntry(139, 1119);
    height = kit::findDialog(139)->field(1151)->text;
  });
  int cancel = 99;
  GetGravProfileParams(P, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(typePos, 3);
  EXPECT_EQ(densPos, 2);
  EXPECT_EQ(sensPos, 2);
  EXPECT_EQ(xEntry, 2);  // "km" shows KiloMeters, so OK does not rescale to metres
  EXPECT_EQ(zEntry, 4);
  EXPECT_EQ(height, "1.5");
  // OK without changes rewrites every field of the dialog from what it shows.
  EXPECT_EQ(P.DTYPE, "Gravity Gradient");
  EXPECT_EQ(P.DUNITS(1), "mgal");
  EXPECT_EQ(P.DUNITS(2), "xx");
  EXPECT_EQ(P.DENUNIT, 2);
  EXPECT_EQ(P.XUNIT, "KM");
  EXPECT_EQ(P.ZUNIT, "KFT");
  EXPECT_EQ(P.SENSMODE, 2);
  EXPECT_FLOAT_EQ(P.SENSHGT, 1.5f);
  EXPECT_FLOAT_EQ(P.FIELD, 123.0f);

  // The user's changes.
  script->answerDialog(139, OK, [] {
    set(139, 1134, "1");
    set(139, 1138, "1");
    set(139, 1105, "5");
    set(139, 1119, "1");
    set(139, 1128, "1");
    set(139, 1151, "-2.25");
  });
  GetGravProfileParams(P, cancel);
  EXPECT_EQ(P.DTYPE, "Microgravity Data");
  EXPECT_EQ(P.DTYPE.view(), "Microgravity Data   ");  // blank-filled to 20
  EXPECT_EQ(P.DUNITS(1).view(), "ugal");
  EXPECT_EQ(P.DENUNIT, 1);
  EXPECT_EQ(P.XUNIT, "MI");
  EXPECT_EQ(P.ZUNIT, "M");
  EXPECT_EQ(P.SENSMODE, 4);
  EXPECT_FLOAT_EQ(P.SENSHGT, -2.25f);
}

// A new profile's dialog keeps its title; on an existing profile (Data
// Parameters) it is titled by what it edits.
TEST_F(ProfileParams, TitledByWhatTheyEdit) {
  struct Case {
    bool gravity, existing;
    const char* title;
  } cases[] = {{true, false, "New Profile Parameters"},
               {false, false, "New Profile Parameters"},
               {true, true, "Data Parameters: LINE 12"},
               {false, true, "Data Parameters: LINE 12"}};
  for (const Case& c : cases) {
    Profile P;
    P.PNAME = "LINE 12";
    P.DTYPE = c.gravity ? "Gravity Data" : "Magnetics Data";
    const int dialog = c.gravity ? 139 : 140;
    std::string title;
    script->answerDialog(dialog, Cancel, [&] { title = kit::findDialog(dialog)->title; });
    int cancel = 0;
    if (c.gravity) GetGravProfileParams(P, cancel, c.existing);
    else GetMagProfileParams(P, cancel, c.existing);
    EXPECT_EQ(title, c.title) << c.gravity << c.existing;
  }
}

TEST_F(ProfileParams, CancelChangesNothing) {
  Profile P;
  P.DTYPE = "Magnetics Data";
  P.XUNIT = "MILES";
  P.SUSUNIT = 3;
  P.FIELD = 50000.0f;
  script->answerDialog(140, Cancel, [] {
    set(140, 1141, "1");
    set(140, 1153, "1");
    set(140, 1105, "2");
  });
  int cancel = 0;
  GetMagProfileParams(P, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(P.DTYPE, "Magnetics Data");
  EXPECT_EQ(P.XUNIT, "MILES");
  EXPECT_EQ(P.SUSUNIT, 3);
  EXPECT_FLOAT_EQ(P.FIELD, 50000.0f);

  script->answerDialog(139, Cancel);
  GetGravProfileParams(P, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(P.DTYPE, "Magnetics Data");
}

TEST_F(ProfileParams, MagneticTypesUnitsAndInducingField) {
  // DTYPE -> the button shown, and the unit OK writes for it.
  struct Case {
    const char* dtype;
    int position;
    const char* written;
    const char* unit;
  } cases[] = {
      {"Magnetics Total Fld", 1, "Magnetics Total Fld", "nT"},
      {"Magnetics Vert Grad", 2, "Magnetics Vert Grad", "nT/m"},
      {"Magnetics Y-Ccomp", 4, "Magnetics Y-Ccomp", "nT"},
      {"Magnetics Z-V Grad", 8, "Magnetics Z-V Grad", "nT"},
      {"Magnetics Data", 1, "Magnetics Total Fld", "nT"},      // no row: the first
      {"magnetics vert grad", 1, "Magnetics Total Fld", "nT"}, // type titles keep their case
  };
  for (const Case& c : cases) {
    Profile P;
    P.DTYPE = c.dtype;
    int shown = 0;
    script->answerDialog(140, OK, [&] { shown = radioPosition(140, 1140); });
    int cancel = 99;
    GetMagProfileParams(P, cancel);
    EXPECT_EQ(shown, c.position) << c.dtype;
    EXPECT_EQ(P.DTYPE, c.written) << c.dtype;
    EXPECT_EQ(P.DUNITS(1), c.unit) << c.dtype;
  }

  // The empty-profile template: Meters, Same as Surface, a field of 0, 0, 0.
  Profile P;
  P.SUSUNIT = 2;
  int sus = 0, sens = 0, x = 0;
  std::string field;
  script->answerDialog(140, OK, [&] {
    sus = radioPosition(140, 1208);
    sens = radioPosition(140, 1127);
    x = listEntry(140, 1105);
    field = kit::findDialog(140)->field(1153)->text;
    set(140, 1209, "1");  // SI units, third in the group
    set(140, 1153, "52000");
    set(140, 1154, "-65.5");
    set(140, 1155, "3");
    set(140, 1131, "1");
  });
  int cancel = 99;
  GetMagProfileParams(P, cancel);
  EXPECT_EQ(sus, 2);
  EXPECT_EQ(sens, 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(field, "0");
  EXPECT_EQ(P.SUSUNIT, 3);
  EXPECT_FLOAT_EQ(P.FIELD, 52000.0f);
  EXPECT_FLOAT_EQ(P.FINC, -65.5f);
  EXPECT_FLOAT_EQ(P.FDEC, 3.0f);
  EXPECT_EQ(P.SENSMODE, 3);
  EXPECT_EQ(P.XUNIT, "M");
  EXPECT_EQ(P.DENUNIT, 0);  // the gravity dialog's
}

TEST_F(ProfileParams, SensorModesOutsideTheGroupOpenAsSameAsSurface) {
  for (int mode : {0, 5, -1}) {
    Profile P;
    P.SENSMODE = mode;
    int shown = 0;
    script->answerDialog(139, OK, [&] { shown = radioPosition(139, 1127); });
    int cancel = 99;
    GetGravProfileParams(P, cancel);
    EXPECT_EQ(shown, 1) << mode;
    EXPECT_EQ(P.SENSMODE, 1) << mode;
  }
}

TEST_F(ProfileParams, DataParametersCanKeepATypeTheDialogDoesNotList) {
  Profile P;
  P.DTYPE = "Gravity/Mag Data";
  P.DUNITS(1) = "mgal";
  int cancel = 99;
  script->answerDialog(139, OK);
  GetGravProfileParams(P, cancel, /*KEEPUNMATCHEDTYPE=*/true);
  EXPECT_EQ(P.DTYPE, "Gravity/Mag Data");
  EXPECT_EQ(P.DUNITS(1), "mgal");

  Profile V;
  V.DTYPE = "VLF In-Phase/Quad";
  V.DUNITS(1) = "ppm";
  script->answerDialog(140, OK);
  GetMagProfileParams(V, cancel, true);
  EXPECT_EQ(V.DTYPE, "VLF In-Phase/Quad");
  EXPECT_EQ(V.DUNITS(1), "ppm");

  // A type the user picks is taken.
  script->answerDialog(140, OK, [] { set(140, 1146, "1"); });
  GetMagProfileParams(V, cancel, true);
  EXPECT_EQ(V.DTYPE, "Magnetics Z-Comp");

  // Without the option the first type is written, as for a new profile.
  script->answerDialog(139, OK);
  GetGravProfileParams(P, cancel);
  EXPECT_EQ(P.DTYPE, "Gravity Data");
}
