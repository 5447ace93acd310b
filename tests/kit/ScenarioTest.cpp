/*
 * Tests scenario files, which loadScenario turns into queued script events and expectations.
 * echoLoop then plays a small program against them, and finish reports what did not hold. Each
 * expectation is checked against what the program shows at that point in the script. One expect
 * line below is deliberately wrong, which gives the single failure counted.
 */
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "support/ScriptFixture.h"

#include <fstream>

using Scenario = ScriptTest;

namespace {
// A tiny program: shows each command (its name, or its number when it has
// none) in the status bar until the close box.
void echoLoop() {
  KitWindowDesc d;
  d.title = "Echo";
  KitOpenMainWindow(d);
  const int widths[2] = {5000, 5000};
  KitStatusBarParts(2, widths);
  for (;;) {
    int t = 0;
    KitMessage m;
    KitWaitMessage(t, m);
    // A close request ends the loop; without one, the wait would throw once the script ran out.
    if (t == KitCloseRequest) break;
    if (t == KitMenuSelect) {
      // An id without a name is shown as its number, so command 7 shows as "command 7".
      const std::string_view name = korveld::NameOfIdentifier(m.VALUE1);
      KitStatusBarText(1, "command " + (name.empty() ? std::to_string(m.VALUE1) : std::string(name)));
    }
    // Only X sets cursor 3; any other key sets it back to 0.
    if (t == KitKeyDown) WCursorShape(m.VALUE1 == 'X' ? 3 : 0);
  }
}
}  // namespace

TEST_F(Scenario, FileDrivesTheProgramAndChecksWhatItShows) {
  std::ofstream(tempDir() / "echo.scenario") << R"(# comments and blank lines are skipped

command CMD_SAVE window 0
expect status 1 "command CMD_SAVE"
command 7
expect status 1 "command 7"
key X
expect cursor 3
command CMD_FORWARD
expect status 1 "command CMD_FORWARD"
expect title "Echo"
expect status 1 "command 1"
close 0
)";
  std::string error;
  ASSERT_TRUE(kit::script::loadScenario(*script, (tempDir() / "echo.scenario").string(), error)) << error;
  echoLoop();
  script->finish();
  // Only the expectation of "command 1" is wrong, because the status still reads "command
  // CMD_FORWARD".
  ASSERT_EQ(script->failures.size(), 1u);
  EXPECT_NE(script->failures[0].find("status is \"command CMD_FORWARD\""), std::string::npos) << script->failures[0];
  EXPECT_TRUE(script->scriptDone());
}

TEST_F(Scenario, BadLinesNameTheirLine) {
  std::ofstream(tempDir() / "bad.scenario") << "command CMD_SAVE\nfly 3\n";
  std::string error;
  EXPECT_FALSE(kit::script::loadScenario(*script, (tempDir() / "bad.scenario").string(), error));
  EXPECT_NE(error.find("bad.scenario:2"), std::string::npos) << error;
  std::ofstream(tempDir() / "unnamed.scenario") << "command CMD_SAVE\ncommand CMD_NO_SUCH_THING\n";
  // An identifier name that does not exist is also a load error, reported at its line.
  EXPECT_FALSE(kit::script::loadScenario(*script, (tempDir() / "unnamed.scenario").string(), error));
  EXPECT_NE(error.find("unnamed.scenario:2"), std::string::npos) << error;
}
