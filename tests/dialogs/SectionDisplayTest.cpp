// The displayed components and section display of the component data
// families, through dialogs 191 and 188.
#include "dialogs/SectionDisplay.h"

#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

// Dialog 191 picks the components (First, Second, Both) and dialog 188 the display type.
// ContoursOnly and First share the number 9002, but each is a field of a different dialog.
enum { Components = 191, First = 9002, Second = 9003, Both = 9004 };
enum { Display = 188, ContoursOnly = 9002, ColouredGrid = 9005, Surface = 9007, Reverse = 9008 };
enum { Elevation = 9009, Rotation = 9010, Ok = 1, Cancel = 2 };

class SectionDisplayDialogs : public ScriptTest {
protected:
  // Opens the kit main window before each test, after the script fixture's own set up.
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc w;
    KitOpenMainWindow(w);
  }
  // Reads the enabled state (1 or 0) of a field of dialog 188, so it can only run inside a script
  // step while that dialog is open.
  static int state(int field) { return kit::findDialog(Display)->field(field)->state; }
  // The user picks the radio button FIELD of dialog 188 (a reported click).
  void pick(int field) {
    // The radio button is set to "1" first and the change is reported after, so the dialog handles
    // a field whose new state is already in place.
    script->act("pick", [field] { kit::script::setFieldText(Display, field, "1"); });
    script->field(Display, field);
  }
  SectionDisplay SD;
  // Starts at 99, a value EditSectionDisplay never leaves behind: each test sees it overwritten
  // with 0 for OK or -1 for Cancel.
  int cancel = 99;
};

TEST_F(SectionDisplayDialogs, ComponentsThenDisplayTypeWithTheSurfaceViewOnlyForTheSurface) {
  // Answered when dialog 191 opens: Both is chosen, which the test later sees stored as ICOMP 3.
  script->answerDialog(Components, Ok, [] { kit::script::setFieldText(Components, Both, "1"); });
  int shownType = 0, before[2] = {}, during[2] = {}, after[2] = {};
  // The script steps run in the order they are queued, all inside EditSectionDisplay, so these
  // locals are only filled once that call has run.
  script->act("opened", [&] {
    WDialogSelect(Display);
    WDialogGetRadioButton(ContoursOnly, shownType);
    before[0] = state(Elevation), before[1] = state(Rotation);
  });
  // Surface (9007) is the sixth button from 9002, which is why ITYPE is expected to be 6.
  pick(Surface);
  script->act("surface", [&] { during[0] = state(Elevation), during[1] = state(Rotation); });
  script->act("values", [] {
    kit::script::setFieldText(Display, Elevation, "60");
    kit::script::setFieldText(Display, Rotation, "-30");
    kit::script::setFieldText(Display, Reverse, "1");
  });
  // Leaving the surface type for the coloured grid must disable elevation and rotation again; the
  // typed 60 and -30 still reach SD once Surface is picked back.
  pick(ColouredGrid);
  script->act("grid", [&] { after[0] = state(Elevation), after[1] = state(Rotation); });
  pick(Surface);
  script->button(Ok, Display);
  EditSectionDisplay(FixedText<20>("EM Conductivity Data"), SD, cancel);

  EXPECT_EQ(cancel, 0);
  // 1 means the first button of the group, contours only, is the one shown on opening.
  EXPECT_EQ(shownType, 1);
  EXPECT_EQ(before[0], 0);
  EXPECT_EQ(before[1], 0);
  EXPECT_EQ(during[0], 1);
  EXPECT_EQ(during[1], 1);
  EXPECT_EQ(after[0], 0);
  EXPECT_EQ(after[1], 0);
  EXPECT_EQ(SD.ICOMP, 3);
  EXPECT_EQ(SD.ITYPE, 6);
  EXPECT_TRUE(SD.LREVERSE);
  EXPECT_FLOAT_EQ(SD.ELEV, 60.0f);
  EXPECT_FLOAT_EQ(SD.ROT, -30.0f);
  // After OK neither dialog is left open.
  EXPECT_EQ(kit::findDialog(Display), nullptr);
  EXPECT_EQ(kit::findDialog(Components), nullptr);
}

TEST_F(SectionDisplayDialogs, TemDataHaveOneComponent) {
  int offered = 0;
  // The first answer chooses Second, the message box is answered with button 1, and dialog 191
  // then opens again and is read as it is offered.
  script->answerDialog(Components, Ok, [] { kit::script::setFieldText(Components, Second, "1"); });
  script->answerBox(1);
  script->answerDialog(Components, Ok, [&] {
    WDialogSelect(Components);
    WDialogGetRadioButton(First, offered);
  });
  script->button(Ok, Display);
  EditSectionDisplay(FixedText<20>("Central Loop TEM    "), SD, cancel);
  EXPECT_EQ(messages(), std::vector<std::string>{"TEM data do not have two components!"});
  EXPECT_EQ(offered, 1) << "shown again with the first component chosen";
  EXPECT_EQ(SD.ICOMP, 1);
  EXPECT_EQ(cancel, 0);

  // Other families may show the second component.
  script->answerDialog(Components, Ok, [] { kit::script::setFieldText(Components, Second, "1"); });
  script->button(Ok, Display);
  EditSectionDisplay(FixedText<20>("Magnetotelluric Data"), SD, cancel);
  EXPECT_EQ(SD.ICOMP, 2);
}

TEST_F(SectionDisplayDialogs, CancelInEitherDialogChangesNothing) {
  // Preset values that differ from what the dialogs would write, so any write by a cancelled edit
  // shows up.
  SD.ICOMP = 2;
  SD.ITYPE = 4;
  // Cancel in dialog 191 ends the edit before dialog 188 opens, so no step for it is queued.
  script->answerDialog(Components, Cancel, [] { kit::script::setFieldText(Components, Both, "1"); });
  EditSectionDisplay(FixedText<20>("EM Conductivity Data"), SD, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(SD.ICOMP, 2);

  script->answerDialog(Components, Ok, [] { kit::script::setFieldText(Components, Both, "1"); });
  pick(ColouredGrid);
  script->act("reverse", [] { kit::script::setFieldText(Display, Reverse, "1"); });
  script->button(Cancel, Display);
  EditSectionDisplay(FixedText<20>("EM Conductivity Data"), SD, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(SD.ICOMP, 2);
  EXPECT_EQ(SD.ITYPE, 4);
  EXPECT_FALSE(SD.LREVERSE);
  EXPECT_EQ(kit::findDialog(Display), nullptr);
}

}  // namespace
