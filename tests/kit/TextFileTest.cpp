#include "kit/TextFile.h"
#include "support/ScriptFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using TextFile = ScriptTest;

namespace {

using testfiles::writeFile;
using testfiles::contents;

// Every line of the file, until the first status other than Ok.
std::vector<std::string> allLines(KitTextFile& f, KitTextStatus* last = nullptr) {
  std::vector<std::string> lines;
  std::string line;
  KitTextStatus st;
  while ((st = f.readLine(line)) == KitTextStatus::Ok) lines.push_back(line);
  if (last) *last = st;
  return lines;
}

}  // namespace

TEST_F(TextFile, LineEndsLastLineAndEmptyLines) {
  writeFile("in.txt", "one\r\ntwo\n\n  four  \r\nlast");
  KitTextFile f;
  ASSERT_TRUE(f.openRead(" in.txt "));
  KitTextStatus st;
  EXPECT_EQ(allLines(f, &st), (std::vector<std::string>{"one", "two", "", "  four  ", "last"}));
  EXPECT_EQ(st, KitTextStatus::EndOfFile);
  std::string line = "x";
  EXPECT_EQ(f.readLine(line), KitTextStatus::EndOfFile);  // stays at the end
  EXPECT_EQ(line, "");

  writeFile("empty.txt", "");
  ASSERT_TRUE(f.openRead("empty.txt"));
  EXPECT_EQ(f.readLine(line), KitTextStatus::EndOfFile);
}

TEST_F(TextFile, LongLinesAreCutAndTheRestSkipped) {
  const std::string longLine(1500, 'a');
  const std::string exact = std::string(1023, 'b') + "c";
  writeFile("long.txt", longLine + "\n" + exact + "\r\n" + std::string(1030, 'd') + "\r\nend\n");
  KitTextFile f;
  ASSERT_TRUE(f.openRead("long.txt"));
  auto lines = allLines(f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(1024, 'a'));
  EXPECT_EQ(lines[1], exact);  // 1024 characters and a CR LF: nothing cut, no CR
  EXPECT_EQ(lines[2], std::string(1024, 'd'));
  EXPECT_EQ(lines[3], "end");
}

TEST_F(TextFile, StepBackReadsTheLastLineAgainAndRewindStartsOver) {
  writeFile("s.txt", "L1\nL2\nL3\n");
  KitTextFile f;
  ASSERT_TRUE(f.openRead("s.txt"));
  std::string line;
  EXPECT_FALSE(f.stepBack());  // nothing read yet
  f.readLine(line);
  f.readLine(line);
  ASSERT_TRUE(f.stepBack());
  EXPECT_FALSE(f.stepBack());  // one line back, no further
  f.readLine(line);
  EXPECT_EQ(line, "L2");
  ASSERT_TRUE(f.stepBack());  // the line read again can be stepped back over again
  f.readLine(line);
  EXPECT_EQ(line, "L2");

  // After the end: the last line read comes again.
  EXPECT_EQ(allLines(f), (std::vector<std::string>{"L3"}));
  ASSERT_TRUE(f.stepBack());
  EXPECT_EQ(f.readLine(line), KitTextStatus::Ok);
  EXPECT_EQ(line, "L3");

  ASSERT_TRUE(f.rewind());
  EXPECT_FALSE(f.stepBack());
  EXPECT_EQ(allLines(f), (std::vector<std::string>{"L1", "L2", "L3"}));
}

// Reading keeps no record of the lines behind it: a file of a million empty
// lines is read holding what a file of a thousand holds.
TEST_F(TextFile, ReadingHoldsTheSameMemoryHoweverManyLines) {
  writeFile("empty-lines.txt", std::string(1000000, '\n'));
  KitTextFile f;
  ASSERT_TRUE(f.openRead("empty-lines.txt"));
  std::string line;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(f.readLine(line), KitTextStatus::Ok);
  const std::size_t early = f.heldBytes();
  int lines = 1000;
  while (f.readLine(line) == KitTextStatus::Ok) ++lines;
  EXPECT_EQ(lines, 1000000);
  EXPECT_EQ(f.heldBytes(), early);
  EXPECT_LT(early, 100000u);
}

TEST_F(TextFile, WriteReplacesAndAppendGoesOnOrCreates) {
  writeFile("out.txt", "old contents that are longer\n");
  KitTextFile f;
  ASSERT_TRUE(f.openWrite("out.txt"));
  EXPECT_TRUE(f.write("a="));
  EXPECT_TRUE(f.writeLine("1"));
  EXPECT_TRUE(f.writeLine(""));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(contents("out.txt"), "a=1\n\n");

  ASSERT_TRUE(f.openAppend("out.txt"));
  EXPECT_TRUE(f.writeLine("more"));
  f.close();
  EXPECT_EQ(contents("out.txt"), "a=1\n\nmore\n");

  ASSERT_TRUE(f.openAppend("new.txt"));
  EXPECT_TRUE(f.writeLine("first"));
  f.close();
  EXPECT_EQ(contents("new.txt"), "first\n");
}

TEST_F(TextFile, ReplaceTakesTheTargetsPlaceOnlyWhenClosed) {
  writeFile("out.txt", "old\n");
  auto folderEntries = [] { return testfiles::namesIn(".").size(); };
  {
    KitTextFile f;
    ASSERT_TRUE(f.openReplace("out.txt"));
    EXPECT_TRUE(f.writeLine("new"));
    EXPECT_EQ(contents("out.txt"), "old\n");  // untouched while writing
    f.abandon();
    EXPECT_FALSE(f.isOpen());
  }
  EXPECT_EQ(contents("out.txt"), "old\n");
  {
    KitTextFile f;
    ASSERT_TRUE(f.openReplace("out.txt"));
    EXPECT_TRUE(f.writeLine("half"));
  }  // left to the destructor: not completed
  EXPECT_EQ(contents("out.txt"), "old\n");
  EXPECT_EQ(folderEntries(), 1u);  // no temporary file left behind

  KitTextFile f;
  ASSERT_TRUE(f.openReplace("out.txt"));
  EXPECT_TRUE(f.write("a="));
  EXPECT_TRUE(f.writeLine("1"));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(contents("out.txt"), "a=1\n");
  EXPECT_EQ(folderEntries(), 1u);
  EXPECT_FALSE(f.openReplace("no-such-folder/out.txt"));
}

TEST_F(TextFile, ErrorsAreNotEndOfFile) {
  KitTextFile f;
  std::string line;
  EXPECT_FALSE(f.openRead("missing.txt"));
  EXPECT_FALSE(f.openRead("   "));
  EXPECT_EQ(f.readLine(line), KitTextStatus::Error);  // not open
  EXPECT_FALSE(f.writeLine("x"));

  // A folder opens for reading but cannot be read.
  std::filesystem::create_directory("folder");
  if (f.openRead("folder")) {
    EXPECT_EQ(f.readLine(line), KitTextStatus::Error);
  }

  ASSERT_TRUE(f.openWrite("w.txt"));
  EXPECT_EQ(f.readLine(line), KitTextStatus::Error);  // open for writing
  ASSERT_TRUE(f.openRead("w.txt"));
  EXPECT_FALSE(f.writeLine("x"));  // open for reading
}
