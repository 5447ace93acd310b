/*
 * Exercises file selection through a scripted fixture: filter strings are parsed into descriptions
 * and pattern lists, patterns are matched against file names, and WSelectFile is driven by queued
 * answers. Each test queues replies on script (a file name, a cancel or a message box button)
 * before calling WSelectFile. It then checks the returned path, KitDialogWindowInfo(4), the
 * current folder, and the requests recorded in selections and boxes. The flag values combine bits:
 * 47 is 32|8|4|2|1, 45 drops 2, and 42 is 32|8|2.
 */
#include "kit/Kit.h"
#include "support/ScriptFixture.h"

#include <fstream>

namespace fs = std::filesystem;
using FileSelection = ScriptTest;

TEST_F(FileSelection, FiltersAndPatterns) {
  // The string alternates description and pattern fields separated by bars, with a closing bar;
  // the patterns within a field are split at semicolons.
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
  // The cases show that matching ignores case, that ? stands for exactly one character ("line10"
  // fails), and that the pattern must cover the whole name, so a trailing ".bak" or a bare "DAT"
  // fails.
  for (const Case& c : cases) EXPECT_EQ(kit::matchPattern(c.pat, c.name), c.match) << c.pat << " " << c.name;
}

TEST_F(FileSelection, OpenAnswerGivesFullPathAndChangesFolder) {
  fs::create_directories(tempDir() / "data");
  std::ofstream(tempDir() / "data" / "Site.krv") << "x";
  script->answerFile("data/Site.krv");
  // Starting from "stale" shows that the call replaces the string rather than appending to it.
  std::string path = "stale";
  WSelectFile("Korveld Binary File|*.KRV|", 42, path, "Open Profile Database");
  // After an accepted selection, KitDialogWindowInfo(4) answers 1; the cancel test expects 0.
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
  // The folder is recorded first, so the test can show that flags 1 alone leave it unchanged even
  // though the answer lies in sub.
  const fs::path before = fs::current_path();
  script->answerFile("sub/plain");
  WSelectFile("Korveld Binary File|*.KRV|", 1, path, "Save As");
  EXPECT_EQ(fs::path(path).filename(), "plain");
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FileSelection, CancelBlanksThePathAndAnswersZero) {
  script->cancelFile();
  // A non-empty path shows that cancelling actively clears it.
  std::string path = "keep me?";
  WSelectFile("DXF graphics file|*.DXF|", 47, path, "Export");
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(KitDialogWindowInfo(4), 0);
}

// A save selection with flag 2 asks about the file it gives, after the
// filter's extension was added, and only when that file exists. No gives the
// selector again at the name as typed.
TEST_F(FileSelection, OverwriteQuestionNamesTheFileThatWillBeWritten) {
  struct Case {
    const char* why;
    std::vector<const char*> present;  // files in the folder
    const char* typed;
    int flags;
    const char* asked;   // the file the question names; nullptr: none
    const char* result;  // file name given on Yes (or without a question)
  } cases[] = {
      {"the extension is added to an existing file", {"OLD.DAT"}, "OLD", 47, "OLD.DAT", "OLD.DAT"},
      {"only the name as typed exists", {"OLD"}, "OLD", 47, nullptr, "OLD.DAT"},
      {"both exist: the one to be written is named", {"OLD", "OLD.DAT"}, "OLD", 47, "OLD.DAT", "OLD.DAT"},
      {"typed with the extension", {"OLD.DAT"}, "OLD.DAT", 47, "OLD.DAT", "OLD.DAT"},
      {"another extension is kept", {"OLD.DAT"}, "OLD.TXT", 47, nullptr, "OLD.TXT"},
      {"another extension, present", {"OLD.TXT"}, "OLD.TXT", 47, "OLD.TXT", "OLD.TXT"},
      {"no question without flag 2", {"OLD.DAT"}, "OLD", 45, nullptr, "OLD.DAT"},
      {"no question when opening", {"OLD.DAT"}, "OLD", 42, nullptr, "OLD.DAT"},
      {"a folder is no file to replace", {}, "DIR", 47, nullptr, "DIR.DAT"},
  };
  const std::string filter = "Flat ASCII Data File|*.DAT|";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case gets its own numbered folder, so files from earlier cases cannot trigger a
    // question.
    const fs::path dir = tempDir() / std::to_string(++n);
    // DIR.DAT is a folder in every case; only the DIR case types a name that resolves to it.
    fs::create_directories(dir / "DIR.DAT");
    for (const char* name : c.present) std::ofstream(dir / name) << name;
    // Typed names are relative, so they resolve inside this case's folder.
    fs::current_path(dir);
    // No is tried before Yes; cases that ask nothing stop after the first pass at the break.
    for (const int answer : {2, 1}) {
      SCOPED_TRACE(answer == 1 ? "Yes" : "No, then another name");
      // The recordings are cleared so that the counts checked below cover only this pass.
      script->boxes.clear();
      script->selections.clear();
      script->answerFile(c.typed);
      if (c.asked) {
        script->answerBox(answer);
        // After No, the selector opens again, and this second answer is expected to come back as
        // NEW.DAT.
        if (answer == 2) script->answerFile("NEW");
      }
      std::string path = "stale";
      WSelectFile(filter, c.flags, path, "Export Data");
      if (!c.asked) {
        EXPECT_TRUE(script->boxes.empty());
        EXPECT_EQ(KitDialogWindowInfo(4), 1);
        EXPECT_EQ(fs::path(path), dir / c.result);
        break;
      }
      ASSERT_EQ(script->boxes.size(), 1u);
      const kit::MessageBoxRequest& box = script->boxes[0];
      EXPECT_EQ(box.message, std::string(c.asked) + " already exists.\nDo you want to replace it?");
      EXPECT_EQ(box.caption, "Export Data");
      EXPECT_EQ(box.buttons, 3);  // Yes and No
      EXPECT_EQ(box.defaultButton, 2);
      EXPECT_EQ(box.icon, 3);
      if (answer == 1) {
        EXPECT_EQ(KitDialogWindowInfo(4), 1);
        EXPECT_EQ(fs::path(path), dir / c.result);
        EXPECT_EQ(script->selections.size(), 1u);
      } else {
        EXPECT_EQ(KitDialogWindowInfo(4), 1);
        EXPECT_EQ(fs::path(path), dir / "NEW.DAT");
        ASSERT_EQ(script->selections.size(), 2u);
        // The repeated selector starts at the name as typed, without the added extension.
        EXPECT_EQ(fs::path(script->selections[1].initialPath), dir / c.typed);
        EXPECT_EQ(script->selections[1].title, "Export Data");
      }
    }
    // Each present file was written with its own name as content, so an unchanged content shows
    // that nothing was overwritten.
    for (const char* name : c.present) {
      std::ifstream in(dir / name);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), name) << "the selection writes nothing";
    }
  }
}
