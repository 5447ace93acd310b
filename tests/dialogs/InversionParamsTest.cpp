// The inversion step-size dialog: the lengths it shows for a profile's span,
// the bars' live updates, OK and Cancel.
#include "dialogs/InversionParams.h"

#include "engine/InversionRecords.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

enum { Dialog = 112, DerivBar = 1260, DerivX = 1261, DerivZ = 1273, ChangeBar = 1264, ChangeX = 1263, ChangeZ = 1284 };

class InversionParams : public ScriptTest {
protected:
  // Stations at X0, X0 + step, ... in unit XUNIT, elevations in ZUNIT.
  static Profile line(float x0, float step, int n, const char* xunit = "M", const char* zunit = "M") {
    Profile P;
    P.NSTAT = n;
    P.XUNIT = xunit;
    P.ZUNIT = zunit;
    P.PLINSTAT.allocate(n, 0.0f);
    for (int j = 1; j <= n; ++j) P.PLINSTAT(j) = x0 + step * static_cast<float>(j - 1);
    return P;
  }

  // What the dialog showed while it was open, read when it waited.
  struct Shown {
    float dx = -1, dz = -1, cx = -1, cz = -1;
    int derivBar = -1, changeBar = -1;
  };
  void readWhenWaiting(Shown& s) {
    script->act("read the dialog", [&s] {
      WDialogSelect(Dialog);
      WDialogGetReal(DerivX, s.dx);
      WDialogGetReal(DerivZ, s.dz);
      WDialogGetReal(ChangeX, s.cx);
      WDialogGetReal(ChangeZ, s.cz);
      WDialogGetTrackBar(DerivBar, s.derivBar);
      WDialogGetTrackBar(ChangeBar, s.changeBar);
    });
  }
  // The user moves bar FIELD to position POS.
  void moveBar(int field, int pos) {
    script->act("move the bar", [=] { kit::script::setFieldText(Dialog, field, std::to_string(pos)); });
    script->field(Dialog, field, field);
  }
};

TEST_F(InversionParams, ShowsTheStepsForTheStationSpan) {
  struct Case {
    const char* what;
    Profile p;
    float xspan, zspan;
  } cases[] = {
      {"1000 m in metres", line(500.0f, 100.0f, 11), 1000.0f, 1000.0f},
      {"elevations in feet", line(0.0f, 100.0f, 11, "M", "FT"), 1000.0f, 1000.0f * 0.001f / 3.048e-4f},
      {"negative stations: the span reaches 0", line(-900.0f, 100.0f, 5), 900.0f, 900.0f},
      {"no stations", line(0.0f, 1.0f, 0), 0.0f, 0.0f},
      {"an unknown unit: every step 0", line(0.0f, 100.0f, 11, "XX", "M"), 0.0f, 0.0f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown s;
    const bool unknownUnit = c.p.XUNIT == "XX";
    if (unknownUnit) script->answerBox(1);  // "INVALID UNIT IN FCTFND"
    readWhenWaiting(s);
    script->button(1, Dialog);
    int cancel = 7;
    EditInversionParams(c.p, cancel);
    if (unknownUnit) {
      EXPECT_EQ(script->boxes.back().message, "INVALID UNIT IN FCTFND");
    }
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(s.derivBar, 49);
    EXPECT_EQ(s.changeBar, 49);
    EXPECT_NEAR(s.dx, 0.05f * c.xspan, 1e-3f * c.xspan + 1e-4f);
    EXPECT_NEAR(s.dz, 0.025f * c.zspan, 1e-3f * c.zspan + 1e-4f);
    EXPECT_NEAR(s.cx, 0.2f * c.xspan, 1e-3f * c.xspan + 1e-4f);
    EXPECT_NEAR(s.cz, 0.1f * c.zspan, 1e-3f * c.zspan + 1e-4f);
    if (c.p.NSTAT > 0 && !unknownUnit) {
      EXPECT_EQ(c.p.STATMAX - c.p.STATMIN, c.xspan);
    }
    EXPECT_FLOAT_EQ(SharedInversionSteps().DERMULT, 1.0f);
    EXPECT_FLOAT_EQ(SharedInversionSteps().CHGMULT, 1.0f);
    EXPECT_EQ(kit::findDialog(Dialog), nullptr);
  }
}

TEST_F(InversionParams, BarsSetTheirMultipliersAsTheyMove) {
  EXPECT_FLOAT_EQ(TrackBarMultiplier(0), 0.02f);
  EXPECT_FLOAT_EQ(TrackBarMultiplier(49), 1.0f);
  EXPECT_FLOAT_EQ(TrackBarMultiplier(100), 2.02f);

  KitSetOptionSlot(KitFieldChanged, 1);  // as the program runs
  Profile p = line(0.0f, 100.0f, 11);
  Shown s;
  moveBar(DerivBar, 100);
  readWhenWaiting(s);
  moveBar(ChangeBar, 0);
  script->button(2, Dialog);
  int cancel = 0;
  EditInversionParams(p, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_NEAR(s.dx, 2.02f * 50.0f, 1e-3f);  // refreshed as the bar moved
  EXPECT_NEAR(s.cx, 200.0f, 1e-3f);         // the other bar not yet moved
  // Cancel keeps what the moved bars set.
  EXPECT_FLOAT_EQ(SharedInversionSteps().DERMULT, 2.02f);
  EXPECT_FLOAT_EQ(SharedInversionSteps().CHGMULT, 0.02f);

  // OK takes both bars as they stand, moved with or without a message.
  script->act("set both bars", [] {
    kit::script::setFieldText(Dialog, DerivBar, "24");
    kit::script::setFieldText(Dialog, ChangeBar, "74");
  });
  script->button(1, Dialog);
  EditInversionParams(p, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_FLOAT_EQ(SharedInversionSteps().DERMULT, 0.5f);
  EXPECT_FLOAT_EQ(SharedInversionSteps().CHGMULT, 1.5f);
}

}  // namespace
