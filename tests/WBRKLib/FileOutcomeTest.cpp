/*
 * Tests FileOutcome: merging appends the other outcome's messages after its own and takes on its
 * failure or cancellation, and ShowFileOutcome shows each message in its own box, in order, with
 * an icon chosen by the message's kind.
 */
#include "WBRKLib/FileOutcome.h"
#include "support/ScriptFixture.h"

using namespace korveld;

using FileOutcomes = ScriptTest;

TEST_F(FileOutcomes, MergeKeepsOrderAndTakesOverAFailureOrCancel) {
  FileOutcome out;
  out.warn("NO WORD IN COLUMN 3");
  FileOutcome part;
  part.inform("SKIPPED");
  out.merge(part);
  // Merging a part that only informs leaves the outcome done.
  EXPECT_TRUE(out.done());
  out.merge(FileOutcome().fail("READ ERROR"));
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.texts(), (std::vector<std::string>{"NO WORD IN COLUMN 3", "SKIPPED", "READ ERROR"}));
  EXPECT_TRUE(FileOutcome().merge(FileOutcome().cancel()).cancelled());
  // A failure with no text adds no message.
  EXPECT_TRUE(FileOutcome().fail().messages.empty());
}

TEST_F(FileOutcomes, ShownInOrderEachInItsBox) {
  FileOutcome out;
  out.warn("first").inform("second").failWarning("third");
  for (int i = 0; i < 3; ++i) script->answerBox(1);
  ShowFileOutcome(out);
  ASSERT_EQ(script->boxes.size(), 3u);
  const int icons[] = {3, 4, 3};  // exclamation, information, exclamation
  const char* texts[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(script->boxes[i].message, texts[i]);
    EXPECT_EQ(script->boxes[i].icon, icons[i]);
    EXPECT_EQ(script->boxes[i].caption, "Brakmoor Library Message");
  }
}
