#include "kit/Kit.h"
#include "support/ScriptFixture.h"

using MessageQueue = ScriptTest;

TEST_F(MessageQueue, WaitReturnsScriptedMessagesInOrder) {
  script->command(40020, 0);
  script->key('B', 0);
  int t = 0;
  KitMessage m;
  KitWaitMessage(t, m);
  EXPECT_EQ(t, KitMenuSelect);
  EXPECT_EQ(m.VALUE1, 40020);
  KitWaitMessage(t, m);
  EXPECT_EQ(t, KitKeyDown);
  EXPECT_EQ(m.VALUE1, 'B');
}
