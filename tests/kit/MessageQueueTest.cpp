/*
 * Tests the kit's message queue and window calls against a scripted kit. The ScriptTest fixture
 * supplies a script object that queues commands, keys, mouse events, pauses and exposes.
 * KitWaitMessage and KitPeekMessage take those events back out one at a time. KitSetOptionSlot
 * switches message types on or off, and the tests check that a switched-off type is dropped rather
 * than delivered. The window tests read kit::state() directly to check titles, cursors, the
 * current window and errorCount, which refused calls raise instead of throwing.
 */
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "support/ScriptFixture.h"

using kit::script::ScriptError;
using MessageQueue = ScriptTest;

using namespace korveld;

namespace {
// Wraps KitWaitMessage, which reports the type through its first argument and fills M, so that a
// test can compare the type in one expression.
int waitType(KitMessage& m) {
  int t = 0;
  KitWaitMessage(t, m);
  return t;
}
// Same wrapper for KitPeekMessage, which the tests below expect to return KitNoMessage rather than
// block when nothing is queued.
int peekType(KitMessage& m) {
  int t = 0;
  KitPeekMessage(t, m);
  return t;
}
}  // namespace

TEST_F(MessageQueue, WaitReturnsScriptedMessagesInOrderWithTheirWords) {
  // Mouse releases are off unless asked for (see the third test), so they are switched on here;
  // otherwise the final KitMouseButUp would be dropped and the last wait would fail.
  KitSetOptionSlot(KitMouseButUp, 1);
  script->command(CMD_SAVE, 0);
  script->key('B', 3);
  // The checks below expect the coordinates back exactly as scripted, 1200 and 9999, with the
  // button in VALUE1 and the window in WIN.
  script->mouse(KitMouseButDown, 1200, 9999, KitRightButton, 3);
  // The scripted pause must show up in message time: the release's TIME is expected to be at least
  // 250 after the press.
  script->wait(250);
  script->mouse(KitMouseButUp, 1300, 9000, KitRightButton, 3);
  KitMessage m;
  ASSERT_EQ(waitType(m), KitMenuSelect);
  EXPECT_EQ(m.VALUE1, CMD_SAVE);
  EXPECT_EQ(m.WIN, 0);
  ASSERT_EQ(waitType(m), KitKeyDown);
  EXPECT_EQ(m.VALUE1, 'B');
  EXPECT_EQ(m.WIN, 3);
  ASSERT_EQ(waitType(m), KitMouseButDown);
  EXPECT_EQ(m.VALUE1, KitRightButton);
  EXPECT_EQ(m.X, 1200);
  EXPECT_EQ(m.Y, 9999);
  // Kept to measure the gap from press to release, which must be at least the 250 scripted above.
  const int pressed = m.TIME;
  ASSERT_EQ(waitType(m), KitMouseButUp);
  EXPECT_GE(m.TIME - pressed, 250);  // the release is a drag end, not a click
}

TEST_F(MessageQueue, PeekNeverWaitsAndTakesOneMessage) {
  KitMessage m;
  EXPECT_EQ(peekType(m), KitNoMessage);  // empty script: no failure, no wait
  // The first argument comes back in VALUE1 (2) and the second in WIN (152), as the checks below
  // show.
  script->button(2, 152);
  script->command(CMD_FORWARD);
  EXPECT_EQ(peekType(m), KitPushButton);
  EXPECT_EQ(m.WIN, 152);
  EXPECT_EQ(m.VALUE1, 2);
  // Each peek removes exactly one message: after the button, the menu command comes next and then
  // the queue is empty.
  EXPECT_EQ(peekType(m), KitMenuSelect);
  EXPECT_EQ(peekType(m), KitNoMessage);
}

TEST_F(MessageQueue, SwitchedOffTypesAreDroppedWhenQueued) {
  // Releases, moves and field changes are off until the program asks for them.
  script->mouse(KitMouseMove, 10, 10);
  // Queued while releases are still off; like the move above and the field change below, it must
  // vanish, so the first message waited for is the CMD_OPEN selection.
  script->mouse(KitMouseButUp, 10, 10);
  script->field(186, 1289);
  script->command(CMD_OPEN);
  KitMessage m;
  EXPECT_EQ(waitType(m), KitMenuSelect);

  // Moves switched on and exposes switched off: the expose scripted next is dropped, so the move
  // is the next message waited for.
  KitSetOptionSlot(KitMouseMove, 1);
  KitSetOptionSlot(KitExpose, 0);
  script->expose(0);
  script->mouse(KitMouseMove, 20, 30);
  EXPECT_EQ(waitType(m), KitMouseMove);
  EXPECT_EQ(m.X, 20);
  // A slot keeps exactly what it was last set to.
  KitSetOptionSlot(KitExpose, 1);
  script->expose(0);
  EXPECT_EQ(waitType(m), KitExpose);
}

// With nothing scripted, the wait must throw ScriptError rather than block, so a test that waits
// for more than it scripted fails instead of hanging.
TEST_F(MessageQueue, WaitingOnAnEmptyScriptFailsInsteadOfHanging) {
  KitMessage m;
  int t = 0;
  EXPECT_THROW(KitWaitMessage(t, m), ScriptError);
}

TEST_F(MessageQueue, ClosingAWindowDropsItsPendingMessages) {
  KitWindowDesc d;
  KitOpenMainWindow(d);
  const int child = WindowOpenChild(d);
  ASSERT_GT(child, 0);
  // KitMessage{child, CMD_FORWARD} sets WIN and then VALUE1, aiming this message at the child; the
  // next one targets window 0.
  kit::post(KitMenuSelect, KitMessage{child, CMD_FORWARD});
  kit::post(KitMenuSelect, KitMessage{0, CMD_OPEN});
  // Closing the child must discard only the messages for its window, leaving the main window's
  // CMD_OPEN as the sole pending message.
  WindowCloseChild(child);
  KitMessage m;
  ASSERT_EQ(peekType(m), KitMenuSelect);
  EXPECT_EQ(m.VALUE1, CMD_OPEN);
  EXPECT_EQ(peekType(m), KitNoMessage);
}

using KitWindows = ScriptTest;

TEST_F(KitWindows, CallsOnMissingWindowsAreSilentKitErrors) {
  KitWindowDesc d;
  d.title = "Brakmoor Limited 2-D Interpretation   ";
  KitOpenMainWindow(d);
  // Trailing blanks of the title are trimmed when it is stored.
  EXPECT_EQ(kit::state().windows[0].title, "Brakmoor Limited 2-D Interpretation");
  const int before = kit::state().errorCount;
  KitSelectWindow(-1);           // refused: drawing stays in the current window
  // Closing a child that was never opened is the second refusal; each refusal adds one to
  // errorCount and neither throws.
  WindowCloseChild(7);
  EXPECT_EQ(kit::state().errorCount, before + 2);
  EXPECT_EQ(kit::state().currentWindow, 0);

  const int child = WindowOpenChild(d);
  KitSelectWindow(child);
  // These blanks sit inside the brackets, not at the end, so the title is stored exactly as given.
  WindowTitle("Profile: [LINE 1              ]");
  WCursorShape(5);
  EXPECT_EQ(kit::state().windows[child].title, "Profile: [LINE 1              ]");
  EXPECT_EQ(kit::state().windows[child].cursor, 5);
  // WCursorShape changes only the selected window; the main window keeps cursor 0.
  EXPECT_EQ(kit::state().windows[0].cursor, 0);
  WindowCloseChild(child);
  // Closing the selected child makes the main window, 0, current again.
  EXPECT_EQ(kit::state().currentWindow, 0);
}

TEST_F(KitWindows, StatusBarPartsWiderThanTheWindowAreScaled) {
  // The map window's parts add up to 11100 window units.
  const auto px = kit::statusPixelWidths({2800, 2800, 4500, 500, 500}, 1110);
  // Parts scale by the window width over their sum, 1110/11100, a tenth: 2800 becomes 280 and 500
  // becomes 50.
  EXPECT_EQ(px, (std::vector<int>{280, 280, 450, 50, 50}));
  // Parts summing to 10000 units in a 1000-pixel window also scale by a tenth: 2000 becomes 200.
  EXPECT_EQ(kit::statusPixelWidths({2000, 2000, 2000, 2000, 2000}, 1000),
            (std::vector<int>{200, 200, 200, 200, 200}));

  KitWindowDesc d;
  KitOpenMainWindow(d);
  const int widths[5] = {2800, 2800, 4500, 500, 500};
  KitStatusBarParts(5, widths);
  // Part numbers count from 1, so part 2 is stored in statusTexts[1], with its trailing blanks
  // trimmed.
  KitStatusBarText(2, "Err: 0.5 mGal    ");
  EXPECT_EQ(kit::state().windows[0].statusTexts[1], "Err: 0.5 mGal");
  const int before = kit::state().errorCount;
  // A part past the five set is refused as a kit error counted in errorCount, not thrown.
  KitStatusBarText(6, "no such part");
  EXPECT_EQ(kit::state().errorCount, before + 1);
}

TEST_F(KitWindows, PlacementRoundTripsThroughWindowInfo) {
  KitWindowDesc d;
  KitOpenMainWindow(d);
  // KitWindowInfo(2) may report a Y different from the 540 given; frame keeps that difference so
  // the next move can add it back.
  KitMoveWindow(864, 540, 960, 3, 1);
  const int frame = 540 - KitWindowInfo(2);
  EXPECT_EQ(KitWindowInfo(1), 864);
  EXPECT_EQ(KitWindowInfo(5), 960);
  EXPECT_EQ(KitWindowInfo(6), 3);
  // Feeding the values read back into a new move, with frame added to Y, must leave the window
  // where it was.
  KitMoveWindow(KitWindowInfo(1), KitWindowInfo(2) + frame, 960, 3, 1);
  EXPECT_EQ(KitWindowInfo(1), 864);
  EXPECT_EQ(KitWindowInfo(2) + frame, 540);
  // The last argument of the move is the one KitWindowInfo(9) reports.
  KitMoveWindow(864, 540, 960, 3, 2);
  EXPECT_EQ(KitWindowInfo(9), 2);
}
