// The five modal prompts and the library's save-changes dialog, answered by
// the scripted kit.
#include "WBRKLib/FixedText.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/prompts/Prompts.h"
#include "support/ScriptFixture.h"

#include <string>

using namespace korveld;

namespace {

using Prompts = ScriptTest;

// Button ids the scripted kit answers dialogs with: OK and Cancel, plus Yes and No for the save
// questions.
enum { OK = 1, Cancel = 2, Yes = 6, No = 7 };

// Reads a field's text from the loaded dialog; both the dialog and the field must exist, as the
// pointers are not checked.
std::string textOf(int dialog, int field) { return kit::findDialog(dialog)->field(field)->text; }

// A user typing TEXT into a field as it is (a spin box's text too).
void type(int dialog, int field, const std::string& text) { kit::findDialog(dialog)->field(field)->text = text; }

// Sets the dialog's stored position as if the user had moved it; the place tests read it back at
// the next showing.
void moveTo(int dialog, int x, int y) {
  kit::findDialog(dialog)->x = x;
  kit::findDialog(dialog)->y = y;
}

}  // namespace

TEST_F(Prompts, RealValueOkCancelAndTheOldValueShownAgain) {
  float v = 1.5f;
  int cancel = 99;
  std::string shown, prompt;
  // Dialog 118 is the real-value prompt: field 1062 holds the value and 1117 the prompt text. The
  // callback sees the dialog as shown and types the answer before OK is pressed.
  script->answerDialog(118, OK, [&] {
    shown = textOf(118, 1062);
    prompt = textOf(118, 1117);
    kit::script::setFieldText(118, 1062, "2.5");
  });
  // On OK the typed text is parsed into v and cancel becomes 0; it starts at 99 to prove it is
  // written.
  GetRealValue("Please enter number to add:", v, cancel);
  EXPECT_EQ(prompt, "Please enter number to add:");
  EXPECT_EQ(shown, "1.5");
  EXPECT_FLOAT_EQ(v, 2.5f);
  EXPECT_EQ(cancel, 0);

  // Cancel ignores the typed 7: v keeps 2.5 and cancel becomes -1.
  script->answerDialog(118, Cancel, [] { kit::script::setFieldText(118, 1062, "7"); });
  GetRealValue("Please enter density:", v, cancel);
  EXPECT_FLOAT_EQ(v, 2.5f);
  EXPECT_EQ(cancel, -1);

  // The next showing starts from the caller's current value, 2.5.
  script->answerDialog(118, OK, [&] { shown = textOf(118, 1062); });
  GetRealValue("Please enter density:", v, cancel);
  EXPECT_EQ(shown, "2.5");
  EXPECT_EQ(cancel, 0);
}

TEST_F(Prompts, NonNumberIsRefusedWithAMessageAndAskedAgainAsTheUserLeftIt) {
  float v = 3.0f;
  int cancel = 0;
  std::string again;
  // "2,5x" is no number, so a message box appears (answered with button 1) and the prompt reopens
  // showing the text as typed.
  script->answerDialog(118, OK, [] { kit::script::setFieldText(118, 1062, "2,5x"); });
  script->answerBox(1);
  script->answerDialog(118, OK, [&] {
    again = textOf(118, 1062);
    kit::script::setFieldText(118, 1062, "-999");  // the kit's undefined value is a real answer
  });
  GetRealValue("Please enter number to multiply:", v, cancel);
  EXPECT_EQ(again, "2,5x");
  EXPECT_EQ(v, -999.0f);
  EXPECT_EQ(cancel, 0);
  // The refusal reopens the same prompt, so the same dialog is recorded twice.
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{118, 118}));
  // The refusal says why, naming the prompt.
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Please enter number to multiply: \"2,5x\" is not a number.");

  // Cancel after a wrong answer keeps the old value; an empty field is no number either.
  script->answerDialog(118, OK, [] { kit::script::setFieldText(118, 1062, ""); });
  script->answerBox(1);
  // Cancel on the reopened prompt leaves v at -999, its value from before.
  script->answerDialog(118, Cancel);
  GetRealValue("Please enter number to multiply:", v, cancel);
  EXPECT_EQ(v, -999.0f);
  EXPECT_EQ(cancel, -1);

  int n = 4;
  // Dialog 136 with field 1167 is the integer prompt; 4.5 is not whole, so it is refused just as
  // abc is.
  script->answerDialog(136, OK, [] { type(136, 1167, "4.5"); });
  script->answerBox(1);
  script->answerDialog(136, OK, [] { type(136, 1167, "abc"); });
  script->answerBox(1);
  script->answerDialog(136, OK, [] { kit::script::setFieldText(136, 1167, "-999"); });
  GetIntegerValue("Enter number of body to edit (1:  5):", n, cancel);
  EXPECT_EQ(n, -999);
  EXPECT_EQ(cancel, 0);
  // Seven showings in all: two for each real prompt call and three for the integer one.
  EXPECT_EQ(script->modalDialogs.size(), 7u);
}

// An integer prompt of a range shows the caller's value held to it and
// refuses an answer outside it with a message that names the range.
TEST_F(Prompts, IntegerOfARangeIsRefusedOutsideItWithAMessageNamingIt) {
  int n = 0;
  int cancel = 0;
  std::string shown;
  script->answerDialog(136, OK, [&] {
    shown = textOf(136, 1167);
    type(136, 1167, "6");
  });
  script->answerBox(1);
  script->answerDialog(136, OK, [] { type(136, 1167, "0"); });
  script->answerBox(1);
  script->answerDialog(136, OK, [] { type(136, 1167, "5"); });
  // With a range of 1 to 5, the caller's 0 is shown as 1; 6 and 0 are refused and 5 is accepted.
  GetIntegerValue("Enter number of body to edit (1:  5):", n, 1, 5, cancel);
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(cancel, 0);
  ASSERT_EQ(script->boxes.size(), 2u);
  EXPECT_EQ(script->boxes[0].message, "Enter number of body to edit (1:  5): \"6\" is not a whole number from 1 to 5.");
  EXPECT_EQ(script->boxes[1].message, "Enter number of body to edit (1:  5): \"0\" is not a whole number from 1 to 5.");
  // The range is that call's alone.
  script->answerDialog(136, OK, [] { type(136, 1167, "9"); });
  // The call without a range takes 9 and shows no box, so the count stays at two.
  GetIntegerValue("Enter number:", n, cancel);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(script->boxes.size(), 2u);
}

TEST_F(Prompts, IntegerValueOkAndCancel) {
  int n = 3;
  int cancel = 0;
  std::string shown;
  script->answerDialog(136, OK, [&] {
    shown = textOf(136, 1167);
    kit::script::setFieldText(136, 1167, "2");
  });
  // Field 1167 shows the caller's 3 before the answer replaces it.
  GetIntegerValue("Enter number of body to edit (1:  5):", n, cancel);
  EXPECT_EQ(shown, "3");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(cancel, 0);

  // Cancel keeps n at 2, and the next showing shows 2 again.
  script->answerDialog(136, Cancel, [&] { kit::script::setFieldText(136, 1167, "5"); });
  GetIntegerValue("Enter number of body to edit (1:  5):", n, cancel);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(cancel, -1);
  script->answerDialog(136, Cancel, [&] { shown = textOf(136, 1167); });
  GetIntegerValue("Enter number of body to edit (1:  5):", n, cancel);
  EXPECT_EQ(shown, "2");
}

TEST_F(Prompts, StringValueBlankPaddedToTheCallersLength) {
  // The answer is padded with blanks to the 20 characters of FixedText<20>: eight letters and
  // twelve blanks.
  FixedText<20> name("OLD NAME");
  int cancel = 0;
  std::string shown;
  script->answerDialog(201, OK, [&] {
    shown = textOf(201, 1136);
    kit::script::setFieldText(201, 1136, "NEW NAME");
  });
  GetStringValue("Enter name for new Profile:", name, cancel);
  EXPECT_EQ(shown, "OLD NAME");
  EXPECT_EQ(name.view(), "NEW NAME            ");
  EXPECT_EQ(cancel, 0);

  // Cancel discards THROWN AWAY and leaves name unchanged.
  script->answerDialog(201, Cancel, [] { kit::script::setFieldText(201, 1136, "THROWN AWAY"); });
  GetStringValue("Enter name for new Profile:", name, cancel);
  EXPECT_EQ(name.view(), "NEW NAME            ");
  EXPECT_EQ(cancel, -1);

  // A longer answer is cut to the caller's length.
  char label[5] = {'a', 'b', ' ', ' ', ' '};
  script->answerDialog(201, OK, [] { kit::script::setFieldText(201, 1136, "Gravity high"); });
  // The length given, 5, cuts "Gravity high" to its first five characters, "Gravi".
  GetStringValue("Label Text:", label, 5, cancel);
  EXPECT_EQ(std::string(label, 5), "Gravi");
}

TEST_F(Prompts, ProceedAndSaveChanges) {
  int cancel = 5;
  std::string question;
  // Dialog 192 is the proceed question, and field 1117 shows the question text.
  script->answerDialog(192, OK, [&] { question = textOf(192, 1117); });
  AskProceed("Delete body - are you sure?", cancel);
  EXPECT_EQ(question, "Delete body - are you sure?");
  EXPECT_EQ(cancel, 0);
  script->answerDialog(192, Cancel);
  AskProceed("Delete body - are you sure?", cancel);
  EXPECT_EQ(cancel, -1);

  struct Case {
    int button;
    bool save;
    int cancel;
  };
  // Yes sets save and goes on, No goes on without saving, and Cancel or any other button cancels
  // with save false.
  const Case cases[] = {{Yes, true, 0}, {No, false, 0}, {Cancel, false, -1}, {OK, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    bool save = !c.save;
    cancel = 5;
    std::string name;
    script->answerDialog(127, c.button, [&] { name = textOf(127, 1002); });
    // The name shown in field 1002 has its trailing blanks trimmed.
    AskSaveChanges("PROFILE A           ", save, cancel);
    EXPECT_EQ(name, "PROFILE A");
    EXPECT_EQ(save, c.save);
    EXPECT_EQ(cancel, c.cancel);
  }
}

TEST_F(Prompts, EachPromptRemembersItsOwnPlace) {
  float v = 0;
  int n = 0, cancel = 0;
  bool save = false;
  char text[4] = {' ', ' ', ' ', ' '};
  // Every prompt is moved to its own place ...
  script->answerDialog(118, Cancel, [] { moveTo(118, 110, 111); });
  GetRealValue("r", v, cancel);
  script->answerDialog(136, OK, [] { moveTo(136, 120, 121); });
  GetIntegerValue("i", n, cancel);
  script->answerDialog(201, OK, [] { moveTo(201, 130, 131); });
  GetStringValue("s", text, 4, cancel);
  script->answerDialog(192, OK, [] { moveTo(192, 140, 141); });
  AskProceed("p", cancel);
  script->answerDialog(127, No, [] { moveTo(127, 150, 151); });
  AskSaveChanges("n", save, cancel);

  // ... and reopens there, whatever the others did.
  struct Seen {
    int x = 0, y = 0;
  } seen[5];
  // Returns a callback that records dialog ID's position into S when that dialog shows.
  auto at = [](int id, Seen& s) {
    return [id, &s] {
      s.x = kit::findDialog(id)->x;
      s.y = kit::findDialog(id)->y;
    };
  };
  // Reopened in reverse order, each prompt must still show at its own earlier place, whatever the
  // others did.
  script->answerDialog(127, Cancel, at(127, seen[4]));
  AskSaveChanges("n", save, cancel);
  script->answerDialog(192, Cancel, at(192, seen[3]));
  AskProceed("p", cancel);
  script->answerDialog(201, Cancel, at(201, seen[2]));
  GetStringValue("s", text, 4, cancel);
  script->answerDialog(136, Cancel, at(136, seen[1]));
  GetIntegerValue("i", n, cancel);
  // A non-number keeps the place the user moved it to for the next showing.
  script->answerDialog(118, OK, [&] {
    at(118, seen[0])();
    kit::script::setFieldText(118, 1062, "x");
    // A move made while the answer is being refused must carry over to the reopened prompt.
    moveTo(118, 210, 211);
  });
  script->answerBox(1);
  Seen retry;
  script->answerDialog(118, OK, [&] {
    at(118, retry)();
    kit::script::setFieldText(118, 1062, "1");
  });
  GetRealValue("r", v, cancel);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Prompt i was moved to (110 + 10i, 111 + 10i), from 118 at 110,111 to 127 at 150,151.
    EXPECT_EQ(seen[i].x, 110 + 10 * i);
    EXPECT_EQ(seen[i].y, 111 + 10 * i);
  }
  EXPECT_EQ(retry.x, 210);
  EXPECT_EQ(retry.y, 211);
  // A later showing after Cancel opens at 210 too, so the last place stays remembered.
  script->answerDialog(118, Cancel, at(118, retry));
  GetRealValue("r", v, cancel);
  EXPECT_EQ(retry.x, 210);
}

using SaveFileDialog = ScriptTest;

TEST_F(SaveFileDialog, ButtonsSetTheFlags) {
  struct Case {
    int button;
    bool lyesIn, lcancelIn, lyes, lcancel;
  };
  // LYES changes only on Yes or No; LCANCEL is cleared by Yes and No and set by any other button.
  const Case cases[] = {
      {Yes, false, true, true, false},
      {No, true, true, false, false},
      {Cancel, true, false, true, true},   // LYES unchanged
      {Cancel, false, false, false, true},
      {OK, true, false, true, true},       // any other button counts as Cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    bool lyes = c.lyesIn, lcancel = c.lcancelIn;
    std::string msg;
    int x = 0;
    // Moving the dialog to 300,300 must not carry over: every showing starts at x = -1.
    script->answerDialog(101, c.button, [&] {
      msg = textOf(101, 1002);
      x = kit::findDialog(101)->x;
      moveTo(101, 300, 300);
    });
    // Dialog 101 is built from resource 127 and stays loaded after the call.
    SAVEFILEDLG("DEMO DATABASE   ", lyes, lcancel);
    EXPECT_EQ(msg, "DEMO DATABASE");
    EXPECT_EQ(x, -1);  // always the kit's default place
    EXPECT_EQ(lyes, c.lyes);
    EXPECT_EQ(lcancel, c.lcancel);
    ASSERT_NE(kit::findDialog(101), nullptr);  // left loaded
    EXPECT_EQ(kit::findDialog(101)->resource, 127);
  }
}
