// The profile selector and the two forms of the profile-line finish dialog.
#include "dialogs/ProfileSelector.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <string>
#include <vector>

using namespace korveld;

namespace {

// Opens a main window and fills PL with ALPHA, BRAVO and CHARLIE as profiles 1 to 3, setting
// PNAMES and each profile's PNAME to the same name.
class ProfileSelector : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
    for (const char* n : {"ALPHA", "BRAVO", "CHARLIE"}) {
      // NPROF is raised first so that the 1-based index names the new slot.
      PL.NPROF++;
      PL.PNAMES(PL.NPROF) = n;
      PL.PROFILES(PL.NPROF).PNAME = n;
    }
  }
  // True only for a dialog that exists and is shown; a dialog that is not found counts as hidden.
  static bool shown(int id) {
    const kit::Dialog* d = kit::findDialog(id);
    return d && d->shown;
  }
  // Reads the kit's option slot for a message type, which the tests check to see whether that type
  // is delivered.
  static bool delivered(int type) { return kit::state().optionSlot[static_cast<std::size_t>(type)]; }
  ProfileList PL;
};

TEST_F(ProfileSelector, ListsNoProfileSelectedAndTheNamesWithTheCurrentOneChosen) {
  INTEGER shownId = 0;
  // Current profile 2 (BRAVO) is passed; the list puts "no profile selected" first, so BRAVO is
  // element 2 and selected entry 3.
  FillProfileList(PL, 2, shownId);
  EXPECT_EQ(shownId, 186);
  ASSERT_TRUE(shown(186));
  kit::FieldState* list = kit::findDialog(186)->field(1289);
  ASSERT_EQ(list->entries.size(), 4u);
  EXPECT_EQ(list->entries[0], "no profile selected");
  EXPECT_EQ(list->entries[2], "BRAVO");
  EXPECT_EQ(list->selected, 3);
  EXPECT_EQ(kit::findDialog(186)->x, 0);
  EXPECT_EQ(kit::findDialog(186)->y, 0);
  for (int type : {KitExpose, KitResize, KitFieldChanged}) EXPECT_TRUE(delivered(type)) << type;

  // A current profile of 0 selects entry 1, "no profile selected".
  FillProfileList(PL, 0, shownId);
  EXPECT_EQ(kit::findDialog(186)->field(1289)->selected, 1);

  // An empty database hides it; the messages are delivered all the same.
  PL.NPROF = 0;
  // With NPROF at 0 the dialog is hidden and shownId comes back as 0.
  FillProfileList(PL, 0, shownId);
  EXPECT_EQ(shownId, 0);
  EXPECT_FALSE(shown(186));
  for (int type : {KitExpose, KitResize, KitFieldChanged}) EXPECT_TRUE(delivered(type)) << type;
}

TEST_F(ProfileSelector, FillingTheListRaisesNoFieldChange) {
  // The slot is switched on before filling, so any field-change message raised by the fill would
  // sit in the queue; an empty queue shows that none was raised.
  KitSetOptionSlot(KitFieldChanged, 1);
  INTEGER shownId = 0;
  FillProfileList(PL, 1, shownId);
  EXPECT_TRUE(kit::state().queue.empty());
}

class ProfileLineFinish : public ProfileSelector {
protected:
  void SetUp() override {
    ProfileSelector::SetUp();
    // A frame of 8 by 6 steps of 100 units at origin 1.25. FINDAS and the two PLOTXY calls then
    // prepare the map that FinishProfileLine draws its gather band on.
    map.XORG = 1.25f;
    map.YORG = 1.25f;
    map.XLEN = 1.0f;
    map.YLEN = 1.0f;
    map.XSTEP = 100.0f;
    map.YSTEP = 100.0f;
    map.NX = 8;
    map.NY = 6;
    map.XCLIPMAX = 8.0f;
    map.YCLIPMAX = 6.0f;
    FINDAS(map);
    PLOTXY(1.0f, 0.0f, 1, map);
    PLOTXY(map.XORG, map.YORG, -3, map);
  }
  // Exclusive-or outlines drawn in colour 13 on the map so far.
  static std::vector<kit::Primitive> bands() {
    // Pending graphics are flushed first so that the outlines drawn by the last step are already
    // in record 0.
    kit::flushGraphics();
    std::vector<kit::Primitive> out;
    for (const kit::Primitive& p : kit::state().records[0].primitives)
      if (p.xorMode && p.colour == 13 && p.kind == kit::Primitive::Kind::Polyline) out.push_back(p);
    return out;
  }
  // One naming attempt: type NAME, then press button 1 of dialog 153. The dialog may refuse the
  // name with a message box, which the script must answer.
  void typeName(const std::string& name) {
    script->act("type", [name] { kit::script::setFieldText(153, 1303, name); });
    script->button(1, 153);
  }
  INTEGER run(FixedText<20>& name, INTEGER hint = 0) {
    INTEGER cancel = 99;
    // The same fixed line coordinates are passed in every test; only the hint varies.
    FinishProfileLine(name, PL, 100.0f, 100.0f, 500.0f, 100.0f, cancel, hint, map, S);
    return cancel;
  }
  GraphFrame map;
  Settings S;
};

TEST_F(ProfileLineFinish, RefusesBlankAndUsedNamesAndKeepsTheAcceptedOne) {
  // The \x01 in the preset name is offered as a blank, so the field shows NEW LINE.
  FixedText<20> name("NEW\x01LINE");
  std::string offered;
  script->act("offered", [&] { offered = kit::findDialog(153)->field(1303)->text; });
  // BRAVO is already in PL, and the second try is blank; each refusal raises a box, answered with
  // button 1 before the next try.
  typeName("BRAVO");
  script->answerBox(1);
  typeName("   ");
  script->answerBox(1);
  script->act("width", [] { kit::script::setFieldText(153, 1285, "12.5"); });
  script->act("northing", [] { kit::script::setFieldText(153, 1525, "1"); });
  typeName("DELTA");
  EXPECT_EQ(run(name), 0);
  EXPECT_EQ(offered, "NEW LINE");
  ASSERT_EQ(script->boxes.size(), 2u);
  // The used name is padded to 20 characters inside the message.
  EXPECT_EQ(script->boxes[0].message, "Profile name must be unique. BRAVO                already used");
  EXPECT_EQ(script->boxes[1].message, "Profile name must not be blank");
  EXPECT_EQ(name, "DELTA");
  EXPECT_FLOAT_EQ(S.GATHERPCT, 12.5f);
  // Switching field 1525 on is stored as IDISTMODE 2.
  EXPECT_EQ(S.IDISTMODE, 2);
  EXPECT_EQ(kit::findDialog(153), nullptr);
  // Push buttons of the modeless dialogs still reach the main loop.
  EXPECT_TRUE(kit::state().optionSlot[KitPushButton]);
}

TEST_F(ProfileLineFinish, CancelChangesNothing) {
  FixedText<20> name("LINE");
  script->act("width", [] { kit::script::setFieldText(153, 1285, "20"); });
  script->button(2, 153);
  EXPECT_EQ(run(name), -1);
  EXPECT_EQ(name, "LINE");
  // Cancel leaves GATHERPCT at the default of 5, even though the field was changed to 20.
  EXPECT_FLOAT_EQ(S.GATHERPCT, 5.0f);
  EXPECT_TRUE(kit::state().optionSlot[KitPushButton]);
}

TEST_F(ProfileLineFinish, TheGatherBandFollowsTheWidthField) {
  FixedText<20> name("LINE");
  std::vector<kit::Primitive> first, after;
  script->act("opened", [&] { first = bands(); });
  script->act("width", [] { kit::script::setFieldText(153, 1285, "10"); });
  // Signals a change to field 1285, which makes the dialog redraw the band for the new width.
  script->field(153, 1285);
  script->act("changed", [&] { after = bands(); });
  script->button(2, 153);
  run(name);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(after.size(), 1u);  // the old band drawn again removed it; the new one
  auto height = [](const kit::Primitive& p) {
    double lo = 1, hi = 0;
    for (const kit::PointF& q : p.points) {
      lo = std::min(lo, q.y);
      hi = std::max(hi, q.y);
    }
    return hi - lo;
  };
  EXPECT_EQ(first[0].points.size(), 5u);
  // Width 10 against the default of 5 should double the band's vertical extent.
  EXPECT_NEAR(height(after[0]), 2 * height(first[0]), 1e-6) << "twice the width";
}

// Each case sets IDISTMODE to kept and passes hint. It then reads which button of group 1524 is on
// and the state of field 1526; for example, kept 1 with hint 200 shows button 3 with state 0.
TEST_F(ProfileLineFinish, TheDirectionHintChoosesTheStationCoordinates) {
  struct Case {
    INTEGER kept, hint;
    INTEGER chosen;
    int state;  // of the three buttons
  } cases[] = {
      {0, 5, 1, 1}, {1, -5, 2, 1}, {2, 0, 2, 1}, {3, 5, 3, 1}, {1, 200, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    S.IDISTMODE = c.kept;
    FixedText<20> name("LINE");
    int chosen = -1, state = -1;
    script->act("look", [&] {
      WDialogSelect(153);
      WDialogGetRadioButton(1524, chosen);
      state = kit::findDialog(153)->field(1526)->state;
    });
    // Button 2 closes each run after the look, so no case's choices reach S.
    script->button(2, 153);
    run(name, c.hint);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(state, c.state);
  }
}

// The simple form: the name only, by the same rules, at the place the user
// left it.
TEST_F(ProfileSelector, SimpleLineFinishAsksForAnAcceptedNameAtItsPlace) {
  enum { Dialog = 189, Name = 1303 };
  FixedText<20> name("NEW\x01LINE");
  // The dialog should open at (40, 50), and where the user leaves it before the accepted OK is
  // written back into place.
  DialogPlace place{40, 50};
  std::string offered;
  int shownX = 0, shownY = 0;
  script->answerDialog(Dialog, 1, [&] {
    offered = kit::findDialog(Dialog)->field(Name)->text;
    shownX = kit::findDialog(Dialog)->x;
    shownY = kit::findDialog(Dialog)->y;
    kit::script::setFieldText(Dialog, Name, "CHARLIE");
  });
  // Each refusal shows a box; answering it lets the dialog open again for the next scripted
  // answer.
  script->answerBox(1);
  script->answerDialog(Dialog, 1, [] { kit::script::setFieldText(Dialog, Name, " "); });
  script->answerBox(1);
  script->answerDialog(Dialog, 1, [] {
    kit::script::setFieldText(Dialog, Name, "DELTA");
    kit::findDialog(Dialog)->x = 300;  // the user moved it
    kit::findDialog(Dialog)->y = 200;
  });
  INTEGER cancel = 99;
  FinishProfileLineName(name, PL, cancel, place);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(name, "DELTA");
  EXPECT_EQ(offered, "NEW LINE");
  EXPECT_EQ(shownX, 40);
  EXPECT_EQ(shownY, 50);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Profile name must be unique. CHARLIE              already used",
                                                  "Profile name must not be blank"}));
  EXPECT_EQ(place.x, 300);
  EXPECT_EQ(place.y, 200);
  // After an accepted name the dialog is unloaded.
  EXPECT_EQ(kit::findDialog(Dialog), nullptr);

  // Cancel with a new name typed returns -1 and leaves name at DELTA.
  script->answerDialog(Dialog, 2, [] { kit::script::setFieldText(Dialog, Name, "ECHO"); });
  FinishProfileLineName(name, PL, cancel, place);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(name, "DELTA");
}

}  // namespace
