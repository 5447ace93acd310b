// The whole program from start to exit: which database it starts with, what
// it shows then, and the settings it writes at exit and reads at the next
// start.
#include "app/FileCommands.h"
#include "app/ShellFixture.h"

#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace shelltest {
namespace {

// What the program shows at its first wait for a message.
struct FirstSight {
  std::string mapTitle, profileTitle;
  bool selector = false, hint = false;
  int entry = -1;
  std::vector<std::string> entries;
};

class ShellStart : public Shell {
protected:
  // Runs the program with ARGS up to its first wait, then closes the map
  // window.
  FirstSight startAndClose(std::vector<std::string> args) {
    FirstSight seen;
    script->act("first sight", [&] {
      seen.mapTitle = title(0);
      seen.profileTitle = windowOpen(1) ? title(1) : "";
      seen.selector = selectorShown();
      seen.entry = selectorEntry();
      seen.entries = selectorEntries();
      seen.hint = dialogShown(HINTDLG);
    });
    script->close(0);
    EXPECT_EQ(runProgram(std::move(args)), 0);
    EXPECT_TRUE(script->scriptDone());
    return seen;
  }

  std::string settingsText() {
    namespace fs = std::filesystem;
    const char* home = std::getenv("XDG_CONFIG_HOME");
    if (!home) return "";
    for (const auto& e : fs::directory_iterator(fs::path(home) / "Brakmoor"))
      if (e.path().extension() == ".INI") return dbtest::readFile(e.path());
    return "";
  }
};

TEST_F(ShellStart, OpensTheDatabaseItsFirstArgumentNames) {
  struct Case {
    std::string title, file, arg2;
    bool shown;
  } cases[] = {
      {"SURVEY", "SURVEY.KRV", "", true},
      {"survey", "survey.krv", "", true},          // lower-case extension; the path keeps its case
      {"SURVEY", "SURVEY.KRV", "PRINT", false},    // a second argument: loaded, not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.arg2);
    writeDatabase(c.title, c.file);
    std::vector<std::string> args{c.file};
    if (!c.arg2.empty()) args.push_back(c.arg2);
    const FirstSight seen = startAndClose(args);
    if (c.shown) {
      EXPECT_EQ(seen.mapTitle, "Brakmoor 2-D Data Inversion [" + c.title + "]");
      EXPECT_EQ(seen.profileTitle, "Profile: [SOUTH LINE]");
      EXPECT_TRUE(seen.selector);
      EXPECT_EQ(seen.entries, (std::vector<std::string>{"no profile selected", "NORTH LINE", "SOUTH LINE", "EAST LINE"}));
      EXPECT_EQ(seen.entry, 3);
    } else {
      EXPECT_EQ(seen.mapTitle, "Brakmoor Limited 2-D Interpretation");
      EXPECT_EQ(seen.profileTitle, "");
      EXPECT_FALSE(seen.selector);
    }
    EXPECT_TRUE(seen.hint);
    EXPECT_TRUE(script->boxes.empty()) << script->boxes.front().message;
  }
}

TEST_F(ShellStart, WithoutADatabaseShowsTheEmptyMapAndTheHints) {
  writeDatabase("SURVEY");
  const FirstSight seen = startAndClose({"SURVEY.DAT"});  // not a database: nothing loaded
  EXPECT_EQ(seen.mapTitle, "Brakmoor Limited 2-D Interpretation");
  EXPECT_EQ(seen.profileTitle, "");
  EXPECT_FALSE(seen.selector);
  EXPECT_TRUE(seen.hint);
  EXPECT_TRUE(script->boxes.empty());
}

TEST_F(ShellStart, AMissingDatabaseIsReportedAndTheProgramGoesOn) {
  script->answerBox(1);
  const FirstSight seen = startAndClose({"GONE.KRV"});
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_NE(script->boxes[0].message.find("GONE.KRV"), std::string::npos);
  EXPECT_EQ(seen.profileTitle, "");
  EXPECT_FALSE(seen.selector);
}

TEST_F(ShellStart, TheNextStartReopensTheLastFileWithTheSavedSettings) {
  writeDatabase("SURVEY");
  // First run: the database from the command line, topography points
  // switched on with their key.
  script->key('T');
  FirstSight first = startAndClose({"SURVEY.KRV"});
  EXPECT_EQ(first.profileTitle, "Profile: [SOUTH LINE]");
  const std::string ini = settingsText();
  EXPECT_NE(ini.find("Last File=" + (tempDir() / "SURVEY.KRV").string()), std::string::npos) << ini;
  EXPECT_NE(ini.find("LVIEWTOPO=T"), std::string::npos);
  EXPECT_NE(ini.find("ProfLine H=  648"), std::string::npos) << "the stored height reopens the same window";
  EXPECT_NE(ini.find("Window H=  540"), std::string::npos);

  // Second run, no argument: the last file is read again, with the switch.
  bool topoChecked = false;
  script->act("topography check", [&] { topoChecked = item(1, CMD_VIEW_TOPOGRAPHY).checked; });
  FirstSight second = startAndClose({});
  EXPECT_EQ(second.mapTitle, "Brakmoor 2-D Data Inversion [SURVEY]");
  EXPECT_EQ(second.profileTitle, "Profile: [SOUTH LINE]");
  EXPECT_EQ(second.entry, 3);
  EXPECT_TRUE(topoChecked);
  EXPECT_TRUE(script->boxes.empty());
  std::string again = settingsText();
  EXPECT_NE(again.find("ProfLine H=  648"), std::string::npos);
  EXPECT_NE(again.find("Window H=  540"), std::string::npos);

  // Third run with the map window maximised and a normal width of 700: the
  // exit keeps the normal placement and only the state is new.
  const auto replace = [&again](const std::string& from, const std::string& to) {
    const std::size_t at = again.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    again.replace(at, from.size(), to);
  };
  replace("Window W=  864", "Window W=  700");
  replace("Window State=    1", "Window State=    2");
  const char* home = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(home, nullptr);
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(home) / "Brakmoor"))
    if (e.path().extension() == ".INI") dbtest::writeFile(e.path(), again);
  startAndClose({});
  const std::string third = settingsText();
  EXPECT_NE(third.find("Window W=  700"), std::string::npos) << third;
  EXPECT_NE(third.find("Window State=    2"), std::string::npos);
}

// The database saved into one folder while a later file selection (an
// export into another folder) leaves that other folder current at exit: the
// next start still finds it. Settings of older runs, which name the database
// only, find it in their last folder as before.
TEST_F(ShellStart, TheLastDatabaseIsFoundByItsFullPath) {
  namespace fs = std::filesystem;
  writeDatabase("SURVEY");
  const fs::path a = tempDir() / "A", b = tempDir() / "B";
  fs::create_directories(a);
  fs::create_directories(b);
  script->answerFile((a / "TOUR1.KRV").string());
  script->command(CMD_SAVE_AS, 0);
  script->answerFile((b / "LINE.DAT").string());
  script->command(CMD_EXPORT_ASCII_DATA, 1);
  startAndClose({"SURVEY.KRV"});
  ASSERT_TRUE(fs::exists(a / "TOUR1.KRV"));
  ASSERT_TRUE(fs::exists(b / "LINE.DAT"));
  std::string ini = settingsText();
  EXPECT_NE(ini.find("Last File=" + (a / "TOUR1.KRV").string() + "\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("LastDir=" + b.string()), std::string::npos) << "the export's folder stays current";

  FirstSight second = startAndClose({});
  EXPECT_EQ(second.mapTitle, "Brakmoor 2-D Data Inversion [TOUR1]");
  EXPECT_EQ(second.profileTitle, "Profile: [SOUTH LINE]");
  EXPECT_TRUE(script->boxes.empty()) << script->boxes.front().message;
  ini = settingsText();
  EXPECT_NE(ini.find("Last File=" + (a / "TOUR1.KRV").string() + "\n"), std::string::npos) << ini;

  // Older settings: the bare name, in the field of 24, and the last folder.
  const auto replaceLine = [&ini](const std::string& key, const std::string& line) {
    const std::size_t at = ini.find("\n" + key);
    ASSERT_NE(at, std::string::npos) << key;
    ini.replace(at + 1, ini.find('\n', at + 1) - at - 1, line);
  };
  replaceLine("Last File=", "Last File=TOUR1                   ");
  replaceLine("LastDir=", "LastDir=" + a.string());
  for (const auto& e : fs::directory_iterator(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Brakmoor"))
    if (e.path().extension() == ".INI") dbtest::writeFile(e.path(), ini);
  fs::current_path(b);
  FirstSight third = startAndClose({});
  EXPECT_EQ(third.mapTitle, "Brakmoor 2-D Data Inversion [TOUR1]");
  EXPECT_TRUE(script->boxes.empty()) << script->boxes.front().message;
}

// Hostile settings: colours and a line width at the integer limit, windows
// off the screen or far larger than it. The program starts, draws and places
// both windows wholly on the screen; the exit stores what it used.
TEST_F(ShellStart, SettingsOutOfRangeCannotBreakTheProgram) {
  writeDatabase("SURVEY");
  startAndClose({"SURVEY.KRV"});
  std::string ini = settingsText();
  const auto setValue = [&ini](const std::string& key, const std::string& value) {
    const std::size_t at = ini.find("\n" + key);
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t end = ini.find('\n', at + 1);
    ini.replace(at + 1, end - at - 1, key + value);
  };
  setValue("Window X=", "-40000");
  setValue("Window W=", "99999");
  setValue("ProfLine X=", "32767");
  setValue("ProfLine Y=", "32767");
  setValue("ProfLine W=", "99999");
  setValue("ProfLine H=", "2147483647");
  setValue("Line Width=", "2147483647");
  setValue("K_GRID=", "2147483647");
  setValue("K_BODY=", "2147483647 -2147483648");
  setValue("Color Grid X=", "2147483647");
  const char* home = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(home, nullptr);
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(home) / "Brakmoor"))
    if (e.path().extension() == ".INI") dbtest::writeFile(e.path(), ini);

  struct Place {
    int x, y, w, h;
  } map{}, profile{};
  script->act("placements", [&] {
    KitSelectWindow(0);
    map = {KitWindowInfo(5), KitWindowInfo(6), KitWindowInfo(1), KitWindowInfo(2)};
    KitSelectWindow(1);
    profile = {KitWindowInfo(5), KitWindowInfo(6), KitWindowInfo(1), KitWindowInfo(2)};
  });
  const FirstSight seen = startAndClose({});
  EXPECT_EQ(seen.profileTitle, "Profile: [SOUTH LINE]");
  EXPECT_TRUE(script->boxes.empty());
  for (const Place& p : {map, profile}) {
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + p.w, script->screenW);
    EXPECT_LE(p.y + p.h, script->screenH);
    EXPECT_GE(p.w, 200);
  }
  EXPECT_EQ(map.w, script->screenW);
  const std::string after = settingsText();
  EXPECT_NE(after.find("Window X=    0\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Line Width=    2\n"), std::string::npos);
  EXPECT_NE(after.find("K_GRID=    4\n"), std::string::npos);
  EXPECT_NE(after.find("K_BODY=    2    3    4"), std::string::npos);
  EXPECT_NE(after.find("Color Grid X=  150\n"), std::string::npos);
}

TEST_F(ShellStart, ALastFileThatCannotBeReadLeavesANewDatabase) {
  writeDatabase("SURVEY");
  FirstSight first = startAndClose({"SURVEY.KRV"});
  std::filesystem::remove(tempDir() / "SURVEY.KRV");
  // Second run: the last file is gone; the user is told and the new
  // database is empty, so Save asks for a name instead of taking the old one.
  script->answerBox(1);
  script->command(CMD_SAVE);
  script->cancelFile();
  FirstSight second = startAndClose({});
  EXPECT_EQ(second.profileTitle, "");
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "SURVEY.KRV"));
}

TEST_F(ShellStart, TheSelectorChoosesTheProfileShown) {
  writeDatabase("SURVEY");
  std::string atStart, shown, afterNone;
  script->act("look at start", [&] { atStart = title(1); });
  script->act("choose EAST LINE", [] { kit::script::setFieldText(186, 1289, "4"); });
  script->field(186, 1289);
  script->act("look", [&] { shown = title(1); });
  script->act("choose none", [] { kit::script::setFieldText(186, 1289, "1"); });
  script->field(186, 1289);
  script->act("look again", [&] { afterNone = windowOpen(1) ? title(1) : "closed"; });
  startAndClose({"SURVEY.KRV"});
  EXPECT_EQ(atStart, "Profile: [SOUTH LINE]");
  EXPECT_EQ(shown, "Profile: [EAST LINE]");
  EXPECT_EQ(afterNone, "closed");
}

TEST_F(ShellStart, ADatabaseArgumentIsFoundFromTheFolderTheProgramStartedIn) {
  namespace fs = std::filesystem;
  // A first run leaves the test's folder as the settings' last folder.
  writeDatabase("SURVEY");
  startAndClose({"SURVEY.KRV"});
  // The next run starts in another folder, naming a database there.
  fs::create_directories(tempDir() / "elsewhere");
  writeDatabase("OTHER");
  fs::rename(tempDir() / "OTHER.KRV", tempDir() / "elsewhere" / "OTHER.KRV");
  fs::current_path(tempDir() / "elsewhere");
  FirstSight seen = startAndClose({"OTHER.KRV"});
  EXPECT_EQ(seen.mapTitle, "Brakmoor 2-D Data Inversion [OTHER]");
  EXPECT_TRUE(script->boxes.empty());
}

// Frames that a database holds but that cannot be drawn are laid out by the
// program's own autoscaling as the file is read (the file layer alone only
// makes them safe).
TEST_F(ShellStart, FramesThatCannotBeDrawnAreLaidOutByTheProgramsAutoscaling) {
  auto pl = std::make_unique<ProfileList>();
  GraphFrame map;
  INTEGER icur = 0;
  dbtest::makeDatabase(*pl, map, icur);
  pl->TITLE = "FRAMES";
  map.NX = 0;                                  // the map
  pl->PROFILES(1).PFLSAXIS(1).XSTEP = 0.0f;    // a data pane
  pl->PROFILES(3).PFLEAXIS(1).NY = 100000;     // a section pane
  DatabaseFile db;
  INTEGER status = -1;
  ProfileDBFileIO(*pl, map, icur, "SAVE", "", status, db);
  ASSERT_EQ(status, 0);

  start({"FRAMES.KRV"});
  auto same = [](const GraphFrame& a, const GraphFrame& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Profile& data = pl->PROFILES(1);
  AutoScaleProfileAxes(data);
  EXPECT_TRUE(same(app->PL.PROFILES(1).PFLSAXIS(1), data.PFLSAXIS(1)));
  Profile& section = pl->PROFILES(3);
  AutoScaleSectionZ(section.PFLEAXIS(1), section.MODEL, section);
  EXPECT_TRUE(same(app->PL.PROFILES(3).PFLEAXIS(1), section.PFLEAXIS(1)));
  // The map as read is kept for Last Zoom before the map is drawn.
  KitSelectWindow(0);
  FitMapToPage(*pl, map, ScatterSet{});
  EXPECT_TRUE(same(app->LastZoomMapView, map));
}

}  // namespace
}  // namespace shelltest
