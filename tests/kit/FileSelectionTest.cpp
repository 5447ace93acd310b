#include "kit/Kit.h"
#include "support/ScriptFixture.h"

#include <fstream>

namespace fs = std::filesystem;
using FileSelection = ScriptTest;

TEST_F(FileSelection, FiltersAndPatterns) {
  const auto f = kit::parseFileFilter("ASCII Data File|*.DAT;*.CSV;*.TXT;*.ASC|");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].description, "ASCII Data File");
  EXPECT_EQ(f[0].patterns, (std::vector<std::string>{"*.DAT", "*.CSV", "*.TXT", "*.ASC"}));
  const auto two = kit::parseFileFilter("Korveld Binary File|*.KRV|All files|*|");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].patterns, std::vector<std::string>{"*"});

  struct Case { const char* pat; const char* name; bool match; };
  const Case cases[] = {
      {"*.KRV", "survey.krv", true}, {"*.KRV", "SURVEY.KRV", true}, {"*.KRV", "survey.krv.bak", false},
      {"*.XYZ", "a.Xyz", true},      {"LINE?.DAT", "line7.dat", true}, {"LINE?.DAT", "line10.dat", false},
      {"*", "anything", true},       {"*.DAT", "DAT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::matchPattern(c.pat, c.name), c.match) << c.pat << " " << c.name;
}

TEST_F(FileSelection, OpenAnswerGivesFullPathAndChangesFolder) {
  fs::create_directories(tempDir() / "data");
  std::ofstream(tempDir() / "data" / "Site.krv") << "x";
  script->answerFile("data/Site.krv");
  std::string path = "stale";
  WSelectFile("Korveld Binary File|*.KRV|", 42, path, "Open Profile Database");
  EXPECT_EQ(KitDialogWindowInfo(4), 1);
  EXPECT_EQ(fs::path(path), fs::canonical(tempDir() / "data" / "Site.krv"));  // case kept
  EXPECT_EQ(fs::current_path(), fs::canonical(tempDir() / "data"));  // flag 8
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].title, "Open Profile Database");
  EXPECT_EQ(script->selections[0].filters[0].patterns[0], "*.KRV");
}

TEST_F(FileSelection, SaveAppendsTheFilterExtensionOnlyWhenMissing) {
  script->answerFile("newbase");
  std::string path;
  WSelectFile("Korveld Binary File|*.KRV|", 47, path, "Save As");
  EXPECT_EQ(fs::path(path).filename(), "newbase.KRV");
  script->answerFile("other.krv");
  WSelectFile("Korveld Binary File|*.KRV|", 47, path, "Save As");
  EXPECT_EQ(fs::path(path).filename(), "other.krv");
  // Without flag 32 nothing is appended, without flag 8 the folder stays.
  fs::create_directories(tempDir() / "sub");
  const fs::path before = fs::current_path();
  script->answerFile("sub/plain");
  WSelectFile("Korveld Binary File|*.KRV|", 1, path, "Save As");
  EXPECT_EQ(fs::path(path).filename(), "plain");
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FileSelection, CancelBlanksThePathAndAnswersZero) {
  script->cancelFile();
  std::string path = "keep me?";
  WSelectFile("DXF graphics file|*.DXF|", 47, path, "Export");
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(KitDialogWindowInfo(4), 0);
}
