#include "WBRKLib/UserMessages.h"
#include "support/ScriptFixture.h"

#include <functional>

using namespace korveld;

using LibraryBoxes = ScriptTest;

TEST_F(LibraryBoxes, ButtonSetsIconsDefaultsAnswersAndCaption) {
  struct Case {
    const char* name;
    std::function<bool(bool)> show;  // shows the box with LYES on entry; returns the result flag
    bool lyesIn;
    int answer, buttons, icon, def;
    bool result;
  };
  const Case cases[] = {
      {"WINMSG", [](bool) { WINMSG("Cannot allocate database   "); return false; }, false, 1, 0, 4, 1, false},
      {"WINWRN", [](bool) { WINWRN("Too many labels"); return false; }, false, 1, 0, 3, 1, false},
      {"WINQUE yes default", [](bool y) { WINQUE("Proceed?", y); return y; }, true, 1, 3, 2, 1, true},
      {"WINQUE no default", [](bool y) { WINQUE("Proceed?", y); return y; }, false, 1, 3, 2, 2, true},
      {"WINQUE answered No", [](bool y) { WINQUE("Proceed?", y); return y; }, true, 2, 3, 2, 1, false},
      {"WINMSGC ok", [](bool) { bool c = true; WINMSGC("Go on", c); return c; }, false, 1, 1, 4, 1, false},
      {"WINMSGC cancel", [](bool) { bool c = false; WINMSGC("Go on", c); return c; }, false, 0, 1, 4, 1, true},
      // WINANS ignores LYES on entry and always offers No first.
      {"WINANS", [](bool y) { WINANS("Sure?", y); return y; }, true, 1, 3, 3, 0, true},
      {"WINANS no", [](bool y) { WINANS("Sure?", y); return y; }, true, 2, 3, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script->answerBox(c.answer);
    const bool got = c.show(c.lyesIn);
    ASSERT_FALSE(script->boxes.empty());
    const kit::MessageBoxRequest& b = script->boxes.back();
    EXPECT_EQ(b.buttons, c.buttons);
    EXPECT_EQ(b.icon, c.icon);
    EXPECT_EQ(b.defaultButton, c.def);
    EXPECT_EQ(b.caption, "Brakmoor Library Message");
    EXPECT_EQ(got, c.result);
    EXPECT_EQ(KitDialogWindowInfo(4), c.answer);
  }
  // Trailing blanks of the message are not shown.
  EXPECT_EQ(script->boxes.front().message, "Cannot allocate database");
}

TEST_F(LibraryBoxes, BoxWithoutScriptedAnswerFailsTheRun) {
  EXPECT_THROW(WINMSG("Nobody answers"), kit::script::ScriptError);
}

using InterruptPoll = ScriptTest;

TEST_F(InterruptPoll, FlagStateMachine) {
  LKILL(1);
  // Any non-zero reset word clears the flag and takes nothing.
  script->button(2, 152);
  EXPECT_FALSE(LKILL(99));
  EXPECT_FALSE(LKILL(-1));
  EXPECT_FALSE(LKILL(1));
  // The push button is still queued: a poll takes it and sets the flag.
  EXPECT_TRUE(LKILL(0));
  // Nothing pending: the flag stays as it was.
  EXPECT_TRUE(LKILL(0));
  // A key taken later does not clear it.
  script->key('B');
  EXPECT_TRUE(LKILL(0));
  // A reset through the other entry clears it.
  int t = 0;
  KitMessage m;
  m.WIN = 77;
  EXPECT_FALSE(LKILL_MSG(1, t, m));
  EXPECT_EQ(m.WIN, 77);  // a reset leaves the caller's message untouched
  EXPECT_FALSE(LKILL(0));
}

TEST_F(InterruptPoll, MessagePollHandsOverWhatItTakes) {
  LKILL(1);
  int t = 0;
  KitMessage m;
  EXPECT_FALSE(LKILL_MSG(0, t, m));
  EXPECT_EQ(t, -1);
  EXPECT_EQ(m.WIN, -1);
  EXPECT_EQ(m.VALUE1, -1);
  EXPECT_EQ(m.TIME, -1);
  EXPECT_EQ(m.HEIGHT, -1);

  script->expose(3);
  EXPECT_FALSE(LKILL_MSG(0, t, m));
  EXPECT_EQ(t, KitExpose);
  EXPECT_EQ(m.WIN, 3);

  script->button(2, 152);
  EXPECT_TRUE(LKILL_MSG(0, t, m));
  EXPECT_EQ(t, KitPushButton);
  // Set through LKILL_MSG, cleared through LKILL.
  EXPECT_TRUE(LKILL_MSG(0, t, m));
  EXPECT_FALSE(LKILL(1));
  EXPECT_FALSE(LKILL_MSG(0, t, m));
  EXPECT_FALSE(LQUIT());
  EXPECT_EQ(MEMORY(), 0);
}
