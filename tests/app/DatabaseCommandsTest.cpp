// The database commands on a running shell: Open, Save, Save As, Clear
// Data and Exit with a changed database, Delete, Rename and Select Profile.
#include "KorveldSourceDir.h"
#include "app/ShellFixture.h"

#include "store/ProfileStorage.h"

namespace shelltest {
namespace {

class DatabaseCommands : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    writeDatabase("OTHER");
    start({"SURVEY.KRV"});
    ASSERT_EQ(app->ICURPROF, 2);
    ASSERT_TRUE(windowOpen(1));
  }
  std::string file(const std::string& name) { return (tempDir() / name).string(); }
  // Marks the database changed by an edit of element 1.
  void changeDatabase() {
    app->PL.PROFILES(1).DSOURCE = "changed";
    app->PL.LSAVED = false;
  }
  // An edit of the working profile not kept yet.
  void editWorkingProfile(const char* what = "edited") {
    app->WP.DSOURCE = what;
    app->WP.LUNCHANGED = false;
  }
};

TEST_F(DatabaseCommands, OpenAsksAboutAChangedDatabaseFirst) {
  // Yes saves and then opens.
  changeDatabase();
  script->answerDialog(SaveDialog, Yes);
  script->answerFile("OTHER.KRV");
  command(CMD_OPEN);
  EXPECT_EQ(readBack(file("SURVEY.KRV"))->PROFILES(1).DSOURCE, "changed");
  EXPECT_EQ(app->PL.TITLE, "OTHER");
  EXPECT_EQ(title(0), "Brakmoor 2-D Data Inversion [OTHER]");
  EXPECT_TRUE(app->PL.LSAVED);
  EXPECT_EQ(app->S.LASTFILE, "OTHER");
  EXPECT_EQ(app->ICURPROF, 2);
  EXPECT_EQ(title(1), "Profile: [SOUTH LINE]");
  EXPECT_EQ(selectorEntry(), 3);

  // No opens without saving.
  changeDatabase();
  script->answerDialog(SaveDialog, No);
  script->answerFile("SURVEY.KRV");
  command(CMD_OPEN);
  EXPECT_EQ(app->PL.TITLE, "SURVEY");
  EXPECT_EQ(readBack(file("OTHER.KRV"))->PROFILES(1).DSOURCE, "survey 2012");

  // Cancel: nothing happens.
  changeDatabase();
  script->answerDialog(SaveDialog, CancelButton);
  command(CMD_OPEN);
  EXPECT_EQ(script->selections.size(), 2u);
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_EQ(app->PL.NPROF, 3);
}

TEST_F(DatabaseCommands, ASaveThatFailsStopsOpenClearDataAndExit) {
  changeDatabase();
  app->DB.PATH = file("gone/SURVEY.KRV");  // its folder is missing: the save fails
  struct Case {
    int command;
    bool proceedFirst;
  } cases[] = {{CMD_OPEN, false}, {CMD_CLEAR_DATA, true}, {CMD_EXIT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (c.proceedFirst) script->answerDialog(ProceedDialog, OkButton);
    script->answerDialog(SaveDialog, Yes);
    script->answerBox(1);  // "CANNOT OPEN FILE: ..."
    const std::size_t selections = script->selections.size();
    command(c.command);
    EXPECT_NE(lastBox().find("CANNOT OPEN FILE"), std::string::npos);
    EXPECT_EQ(script->selections.size(), selections) << "Open must not go on";
    EXPECT_FALSE(app->quit);
    EXPECT_EQ(app->PL.NPROF, 3);
    EXPECT_EQ(app->PL.PROFILES(1).DSOURCE, "changed");
    EXPECT_FALSE(app->PL.LSAVED);
    EXPECT_TRUE(windowOpen(0));
  }
  // The close box too, and a "*" title whose name selection is cancelled.
  app->PL.TITLE = "SURVEY *";
  script->answerDialog(SaveDialog, Yes);
  script->cancelFile();
  closeBox(0);
  EXPECT_FALSE(app->quit);
  EXPECT_EQ(app->PL.NPROF, 3);
}

// A database whose file would pass the 2 GiB the reader takes (one line of
// 67,108,802 stations, its arrays not held here) is refused by every way of
// saving it: Save and Save As in the map window, and Yes at the question of
// Open, Exit and the close box. Each names the file and the size, leaves
// the file as it was, and the database open and unsaved; Exit does not end
// the program. A smaller database then saves and exits.
TEST_F(DatabaseCommands, ADatabaseTooLargeToSaveStaysOpenAndUnsaved) {
  const std::string before = dbtest::readFile(file("SURVEY.KRV"));
  changeDatabase();
  app->PL.PROFILES(1).NSTAT = 67108802;  // not the current profile: nothing else reads its stations
  const std::string tooLarge =
      "\r\nFILE TOO LARGE: " + std::to_string(DatabaseFileBytes(app->PL)) + " BYTES (AT MOST 2147483647)";
  ASSERT_GT(DatabaseFileBytes(app->PL), 2147483647LL);
  app->S.LASTFILE = "";
  SetDatabaseWriteLimit(1 << 20);  // a save that went ahead would stop at 1 MiB, not fill the disk
  struct Case {
    int command;
    const char* chosen;  // the file Save As is given
    bool asked;          // the save question comes first
    bool closeBox = false;
  } cases[] = {
      {CMD_SAVE, nullptr, false},
      {CMD_SAVE_AS, "COPY.KRV", false},
      {CMD_OPEN, nullptr, true},
      {CMD_EXIT, nullptr, true},
      {0, nullptr, true, true},  // the map window's close box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (c.asked) script->answerDialog(SaveDialog, Yes);
    if (c.chosen) script->answerFile(c.chosen);
    script->answerBox(1);
    const std::size_t selections = script->selections.size();
    if (c.closeBox) closeBox(0);
    else command(c.command);
    EXPECT_EQ(lastBox(), "CANNOT SAVE FILE: " + file(c.chosen ? c.chosen : "SURVEY.KRV") + tooLarge);
    EXPECT_EQ(script->selections.size(), selections + (c.chosen ? 1 : 0)) << "Open must not go on";
    EXPECT_EQ(dbtest::readFile(file("SURVEY.KRV")), before);
    EXPECT_FALSE(std::filesystem::exists(file("COPY.KRV")));
    EXPECT_FALSE(app->quit);
    EXPECT_TRUE(windowOpen(0));
    EXPECT_FALSE(app->PL.LSAVED);
    EXPECT_EQ(app->PL.TITLE, "SURVEY");
    EXPECT_EQ(title(0), "Brakmoor 2-D Data Inversion [SURVEY]");
    EXPECT_EQ(app->DB.PATH, file("SURVEY.KRV"));
    EXPECT_EQ(app->S.LASTFILE, "");
    EXPECT_EQ(app->PL.NPROF, 3);
    EXPECT_EQ(app->PL.PROFILES(1).DSOURCE, "changed");
  }

  SetDatabaseWriteLimit(-1);
  app->PL.PROFILES(1).NSTAT = 6;
  script->answerDialog(SaveDialog, Yes);
  command(CMD_EXIT);
  EXPECT_TRUE(app->quit);
  EXPECT_EQ(readBack(file("SURVEY.KRV"))->PROFILES(1).DSOURCE, "changed");
}

TEST_F(DatabaseCommands, ExitAndTheCloseBoxAskAboutProfileAndDatabase) {
  struct Case {
    bool closeBox;
    int profileAnswer, databaseAnswer;
    bool quits;
  } cases[] = {
      {false, No, CancelButton, false},
      {true, No, CancelButton, false},
      {true, CancelButton, 0, false},
      {false, Yes, No, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeBox) + " " + std::to_string(c.profileAnswer));
    app.reset();
    start({"SURVEY.KRV"});
    editWorkingProfile();
    changeDatabase();
    const std::size_t asked = script->modalDialogs.size();
    script->answerDialog(SaveDialog, c.profileAnswer);
    if (c.databaseAnswer) script->answerDialog(SaveDialog, c.databaseAnswer);
    if (c.closeBox) closeBox(0);
    else command(CMD_EXIT);
    EXPECT_EQ(app->quit, c.quits);
    EXPECT_EQ(script->modalDialogs.size() - asked, c.databaseAnswer ? 2u : 1u);
    if (c.profileAnswer == CancelButton) {
      // Nothing changed: the profile stays current in its window.
      EXPECT_EQ(app->ICURPROF, 2);
      EXPECT_TRUE(windowOpen(1));
    } else if (!c.quits) {
      // The profile was dealt with; the database question returned to the loop.
      EXPECT_EQ(app->ICURPROF, 0);
      EXPECT_FALSE(windowOpen(1));
      EXPECT_EQ(selectorEntry(), 1);
      EXPECT_EQ(app->PL.PROFILES(2).DSOURCE, "survey 2012");
    } else {
      EXPECT_FALSE(windowOpen(0));  // the exit sequence closed the kit down
    }
  }
}

TEST_F(DatabaseCommands, ClearDataEmptiesTheDatabase) {
  // Cancel at the go-ahead, then at the save question.
  script->answerDialog(ProceedDialog, CancelButton);
  command(CMD_CLEAR_DATA);
  EXPECT_EQ(app->PL.NPROF, 3);
  EXPECT_TRUE(windowOpen(1));

  changeDatabase();
  script->answerDialog(ProceedDialog, OkButton);
  script->answerDialog(SaveDialog, CancelButton);
  command(CMD_CLEAR_DATA);
  EXPECT_EQ(app->PL.NPROF, 3);
  EXPECT_FALSE(windowOpen(1));
  EXPECT_EQ(app->ICURPROF, 0);
  EXPECT_EQ(selectorEntry(), 1);

  script->answerDialog(ProceedDialog, OkButton);
  script->answerDialog(SaveDialog, No);
  command(CMD_CLEAR_DATA);
  EXPECT_EQ(app->PL.NPROF, 0);
  EXPECT_EQ(app->PL.TITLE, "New Data *");
  EXPECT_TRUE(app->DB.CDBTITLE.blank());
  EXPECT_FALSE(selectorShown());
  EXPECT_EQ(title(0), "Brakmoor 2-D Data Inversion [New Data *]");
  EXPECT_EQ(app->PL.PROFILES(1).MODEL.NBOD, 0) << "nothing of the old profiles stays";
  EXPECT_TRUE(item(0, CMD_KEY_DATA).deleted);
}

TEST_F(DatabaseCommands, SaveInTheMapWindowWritesTheDatabase) {
  changeDatabase();
  app->S.LASTFILE = "";
  command(CMD_SAVE);
  EXPECT_TRUE(app->PL.LSAVED);
  EXPECT_EQ(app->S.LASTFILE, "SURVEY");
  EXPECT_EQ(readBack(file("SURVEY.KRV"))->PROFILES(1).DSOURCE, "changed");

  script->answerFile("COPY.KRV");
  command(CMD_SAVE_AS);
  EXPECT_EQ(app->PL.TITLE, "COPY");
  EXPECT_EQ(title(0), "Brakmoor 2-D Data Inversion [COPY]");
  INTEGER icur = 0;
  EXPECT_EQ(readBack(file("COPY.KRV"), &icur)->NPROF, 3);
  EXPECT_EQ(icur, 2);

  script->cancelFile();
  command(CMD_SAVE_AS);
  EXPECT_EQ(app->PL.TITLE, "COPY");
}

// Save As given a name without the extension asks about the database it
// would replace, by the name of that file: No leaves it as it was and gives
// the selector again; Yes replaces it.
TEST_F(DatabaseCommands, SaveAsAsksBeforeItReplacesTheDatabaseTheNameGainsAnExtensionFor) {
  const std::string before = dbtest::readFile(file("OTHER.KRV"));
  changeDatabase();
  script->answerFile("OTHER");
  script->answerBox(2);
  script->cancelFile();
  command(CMD_SAVE_AS);
  EXPECT_EQ(lastBox(), "OTHER.KRV already exists.\nDo you want to replace it?");
  EXPECT_TRUE(dbtest::readFile(file("OTHER.KRV")) == before) << "OTHER.KRV was replaced";
  EXPECT_EQ(app->PL.TITLE, "SURVEY");
  EXPECT_FALSE(app->PL.LSAVED);
  ASSERT_EQ(script->selections.size(), 2u);
  EXPECT_EQ(std::filesystem::path(script->selections[1].initialPath).filename(), "OTHER");

  script->answerFile("OTHER");
  script->answerBox(1);
  command(CMD_SAVE_AS);
  EXPECT_EQ(script->boxes.size(), 2u);
  EXPECT_EQ(readBack(file("OTHER.KRV"))->PROFILES(1).DSOURCE, "changed");
  EXPECT_EQ(app->PL.TITLE, "OTHER");
  EXPECT_TRUE(app->PL.LSAVED);
}

TEST_F(DatabaseCommands, SaveInTheProfileWindowKeepsTheChangesWithoutWriting) {
  const std::string before = dbtest::readFile(file("SURVEY.KRV"));
  editWorkingProfile();
  command(CMD_SAVE, 1);
  EXPECT_EQ(app->PL.PROFILES(2).DSOURCE, "edited");
  EXPECT_TRUE(app->WP.LUNCHANGED);
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_EQ(dbtest::readFile(file("SURVEY.KRV")), before);
}

TEST_F(DatabaseCommands, SaveAsInTheProfileWindowMakesTheNewProfileCurrent) {
  editWorkingProfile();
  script->answerDialog(StringDialog, OkButton, [] { kit::script::setFieldText(StringDialog, StringField, "NEW LINE"); });
  command(CMD_SAVE_AS, 1);
  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  EXPECT_EQ(PL.PNAMES(4), "NEW LINE");
  EXPECT_EQ(PL.PROFILES(4).DSOURCE, "edited");
  EXPECT_EQ(PL.PROFILES(2).PNAME, "SOUTH LINE");
  EXPECT_EQ(PL.PROFILES(2).DSOURCE, "survey 2012");
  EXPECT_EQ(title(1), "Profile: [NEW LINE]");
  EXPECT_EQ(selectorEntry(), 5);
  // A later Save keeps the working profile in the new element.
  editWorkingProfile("again");
  command(CMD_SAVE, 1);
  EXPECT_EQ(PL.PROFILES(4).DSOURCE, "again");
  EXPECT_EQ(PL.PROFILES(2).DSOURCE, "survey 2012");
  EXPECT_TRUE(ProfileNamesAgree(PL));
}

TEST_F(DatabaseCommands, SaveAsRefusesAFullList) {
  app->PL.NPROF = MAXPRF;
  script->answerBox(1);
  command(CMD_SAVE_AS, 1);
  EXPECT_EQ(lastBox(), "TOO MANY PROFILES TO STORE IN DATABASE");
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_EQ(app->PL.NPROF, MAXPRF);
}

TEST_F(DatabaseCommands, DeletingAProfileKeepsTheCurrentOne) {
  struct Case {
    int deleted;
    int window;
    int current;
    const char* workingName;
  } cases[] = {
      {1, 0, 1, "SOUTH LINE"},  // below the current one: it moves down a place
      {3, 0, 2, "SOUTH LINE"},  // above: nothing moves
      {2, 1, 0, nullptr},       // the current one, from its window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    app.reset();
    start({"SURVEY.KRV"});
    editWorkingProfile();
    if (c.window == 0) app->PICK.IPICKPROF = c.deleted;
    script->answerDialog(ProceedDialog, OkButton);
    command(CMD_DELETE_PROFILE, c.window);
    EXPECT_EQ(app->PL.NPROF, 2);
    EXPECT_EQ(app->ICURPROF, c.current);
    EXPECT_FALSE(app->PL.LSAVED);
    EXPECT_TRUE(ProfileNamesAgree(app->PL));
    EXPECT_EQ(selectorEntry(), c.current + 1);
    if (c.workingName) {
      EXPECT_EQ(app->PL.PNAMES(c.current), c.workingName);
      EXPECT_EQ(app->WP.PNAME, c.workingName);
      EXPECT_EQ(app->WP.DSOURCE, "edited") << "the working profile keeps its changes";
      EXPECT_FALSE(app->WP.LUNCHANGED);
      EXPECT_TRUE(windowOpen(1));
    } else {
      EXPECT_FALSE(windowOpen(1));
    }
  }
  // Cancel at the question deletes nothing.
  app->PICK.IPICKPROF = 1;
  script->answerDialog(ProceedDialog, CancelButton);
  command(CMD_DELETE_PROFILE);
  EXPECT_EQ(app->PL.NPROF, 2);
}

TEST_F(DatabaseCommands, RenameChangesTheListAndTheWorkingProfile) {
  app->PICK.IPICKPROF = 1;
  script->answerDialog(StringDialog, OkButton, [] { kit::script::setFieldText(StringDialog, StringField, "FIRST"); });
  command(CMD_RENAME_PROFILE);
  EXPECT_EQ(app->PL.PNAMES(1), "FIRST");
  EXPECT_EQ(app->PL.PROFILES(1).PNAME, "FIRST");
  EXPECT_EQ(app->WP.PNAME, "SOUTH LINE");
  EXPECT_EQ(selectorEntries()[1], "FIRST");
  EXPECT_FALSE(app->PL.LSAVED);

  KitSelectWindow(0);
  KitStatusBarText(3, "Profile: SOUTH LINE");
  script->answerDialog(StringDialog, OkButton, [] { kit::script::setFieldText(StringDialog, StringField, "SECOND"); });
  command(CMD_RENAME_PROFILE, 1);
  EXPECT_EQ(kit::findWindow(0)->statusTexts.at(2), "");  // the map's read-out names no old name
  EXPECT_EQ(app->PL.PNAMES(2), "SECOND");
  EXPECT_EQ(app->WP.PNAME, "SECOND");
  EXPECT_EQ(title(1), "Profile: [SECOND]");

  script->answerDialog(StringDialog, CancelButton);
  command(CMD_RENAME_PROFILE, 1);
  EXPECT_EQ(app->PL.PNAMES(2), "SECOND");

  // A blank name is refused and asked for again; Cancel then keeps the old one.
  script->boxes.clear();
  script->answerDialog(StringDialog, OkButton, [] { kit::script::setFieldText(StringDialog, StringField, "   "); });
  script->answerBox(1);
  script->answerDialog(StringDialog, CancelButton);
  command(CMD_RENAME_PROFILE, 1);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "A profile name cannot be blank.");
  EXPECT_EQ(app->PL.PNAMES(2), "SECOND");
  EXPECT_EQ(title(1), "Profile: [SECOND]");
}

TEST_F(DatabaseCommands, SelectProfileFromTheMapMakesThePickedOneCurrent) {
  // Read-outs of the profile before stay nowhere in the profile window.
  KitSelectWindow(1);
  for (int part = 1; part <= 5; ++part) KitStatusBarText(part, "old");
  app->PICK.IPICKPROF = 3;
  command(CMD_SELECT_PROFILE);
  for (int part = 1; part <= 5; ++part)
    EXPECT_EQ(kit::findWindow(1)->statusTexts.at(static_cast<std::size_t>(part - 1)), "") << part;
  EXPECT_EQ(app->ICURPROF, 3);
  EXPECT_EQ(title(1), "Profile: [EAST LINE]");
  EXPECT_EQ(selectorEntry(), 4);
  EXPECT_EQ(app->PICK.IPICKPROF, 0);
  EXPECT_EQ(app->PROPWORD, "dens: ");
}

TEST_F(DatabaseCommands, XyzImportMakesTheLastImportedProfileCurrent) {
  const std::string data = std::string(KORVELD_SOURCE_DIR) + "/tests/data/survey_lines.XYZ";
  editWorkingProfile();
  // Cancel at the keep-changes question: no import.
  script->answerDialog(SaveDialog, CancelButton);
  command(CMD_IMPORT_XYZ_GRAVITY);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{SaveDialog}));
  EXPECT_EQ(app->PL.NPROF, 3);

  script->answerDialog(SaveDialog, No);
  script->answerDialog(139, OkButton);
  script->answerFile(data);
  script->answerDialog(182, OkButton);
  command(CMD_IMPORT_XYZ_GRAVITY);
  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 6);
  EXPECT_EQ(app->ICURPROF, 6);
  EXPECT_EQ(app->WP.PNAME, PL.PNAMES(6));
  EXPECT_EQ(title(1), "Profile: [" + PL.PNAMES(6).trimmed() + "]");
  EXPECT_EQ(selectorEntry(), 7);
  EXPECT_FALSE(PL.LSAVED);
  EXPECT_EQ(PL.PROFILES(2).DSOURCE, "survey 2012") << "the answer was No";
}

// The selector reports focus entering it as a change of its list. Naming
// the profile already current (or none while none is), it changes nothing:
// no keep-changes question, the working copy and the list stay (a list
// rebuilt there would close under the user's click).
TEST_F(DatabaseCommands, SelectorEntryOfTheCurrentProfileChangesNothing) {
  editWorkingProfile();
  choose(3);  // SOUTH LINE, current: no save question is scripted
  EXPECT_EQ(app->ICURPROF, 2);
  EXPECT_EQ(app->WP.DSOURCE, "edited");
  EXPECT_TRUE(windowOpen(1));

  script->answerDialog(SaveDialog, No);
  closeBox(1);
  ASSERT_EQ(app->ICURPROF, 0);
  kit::findDialog(186)->title = "loaded before";  // a reloaded list would lose it
  choose(1);
  EXPECT_EQ(kit::findDialog(186)->title, "loaded before");
  EXPECT_EQ(app->ICURPROF, 0);
  EXPECT_FALSE(windowOpen(1));

  choose(2);  // a real choice still works
  EXPECT_EQ(app->ICURPROF, 1);
  EXPECT_TRUE(windowOpen(1));
}

}  // namespace
}  // namespace shelltest
