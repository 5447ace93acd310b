#include "kit/Kit.h"
#include "support/ScriptFixture.h"

#include <fstream>

using Scenario = ScriptTest;

namespace {
// A tiny program: shows each command in the status bar until the close box.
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
    if (t == KitCloseRequest) break;
    if (t == KitMenuSelect) KitStatusBarText(1, "command " + std::to_string(m.VALUE1));
    if (t == KitKeyDown) WCursorShape(m.VALUE1 == 'X' ? 3 : 0);
  }
}
}  // namespace

TEST_F(Scenario, FileDrivesTheProgramAndChecksWhatItShows) {
  std::ofstream(tempDir() / "echo.scenario") << R"(# comments and blank lines are skipped

command 40020 window 0
expect status 1 "command 40020"
key X
expect cursor 3
command 40005
expect status 1 "command 40005"
expect title "Echo"
expect status 1 "command 1"
close 0
)";
  std::string error;
  ASSERT_TRUE(kit::script::loadScenario(*script, (tempDir() / "echo.scenario").string(), error)) << error;
  echoLoop();
  script->finish();
  ASSERT_EQ(script->failures.size(), 1u);
  EXPECT_NE(script->failures[0].find("status is \"command 40005\""), std::string::npos) << script->failures[0];
  EXPECT_TRUE(script->scriptDone());
}

TEST_F(Scenario, BadLinesNameTheirLine) {
  std::ofstream(tempDir() / "bad.scenario") << "command 40020\nfly 3\n";
  std::string error;
  EXPECT_FALSE(kit::script::loadScenario(*script, (tempDir() / "bad.scenario").string(), error));
  EXPECT_NE(error.find("bad.scenario:2"), std::string::npos) << error;
}
