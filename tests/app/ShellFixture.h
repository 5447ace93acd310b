// Tests of the application shell on the scripted kit: the whole program
// (KorveldMain), or the shell started with StartUp and then fed messages one
// at a time through HandleMessage, so that a test can prepare and read the
// program's state between messages.
#pragma once

#include "app/FileCommands.h"
#include "app/AppState.h"
#include "app/EventLoop.h"
#include "app/KorveldMain.h"
#include "app/StartUp.h"
#include "dbfile/DbTestSupport.h"
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace shelltest {

using namespace korveld;

// Buttons of the prompts the shell asks.
enum { SaveDialog = 127, Yes = 6, No = 7, CancelButton = 2 };
enum { ProceedDialog = 192, StringDialog = 201, StringField = 1136, OkButton = 1 };

class Shell : public ScriptTest {
protected:
  void TearDown() override {
    app.reset();
    ScriptTest::TearDown();
  }

  // The three-profile database of the database tests (profile 2 "SOUTH
  // LINE" current), saved with title TITLE into FILE in the test's folder.
  void writeDatabase(const std::string& title, const std::string& file = "") {
    auto pl = std::make_unique<ProfileList>();
    GraphFrame map;
    INTEGER icur = 0;
    dbtest::makeDatabase(*pl, map, icur);
    pl->TITLE = title;
    DatabaseFile db;
    INTEGER status = -1;
    ProfileDBFileIO(*pl, map, icur, "SAVE", "", status, db);
    ASSERT_EQ(status, 0);
    if (!file.empty()) std::filesystem::rename(tempDir() / (title + ".KRV"), tempDir() / file);
  }

  // Reads the database file PATH into a fresh list.
  std::unique_ptr<ProfileList> readBack(const std::string& path, INTEGER* icur = nullptr) {
    auto pl = std::make_unique<ProfileList>();
    GraphFrame map;
    INTEGER cur = 0, status = -1;
    DatabaseFile db;
    ProfileDBFileIO(*pl, map, cur, "LOAD", path, status, db);
    EXPECT_EQ(status, 0) << path;
    if (icur) *icur = cur;
    return pl;
  }

  static std::vector<char*> argvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
  }

  // The whole program with the command-line words ARGS.
  int runProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "korveld");
    std::vector<char*> argv = argvOf(args);
    return KorveldMain(static_cast<int>(args.size()), argv.data());
  }

  // The shell started with ARGS, ready for messages.
  AppState& start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "korveld");
    words_ = args;
    std::vector<char*> argv = argvOf(words_);
    app = std::make_unique<AppState>();
    EXPECT_TRUE(StartUp(*app, static_cast<int>(words_.size()), argv.data()));
    return *app;
  }

  // Handles one message as the loop does (answers for its dialogs queued
  // before).
  void handle(int type, KitMessage m) {
    app->IMSGTYPE = type;
    app->MAINMSG = m;
    HandleMessage(*app);
  }
  void command(int id, int window = 0) {
    KitMessage m;
    m.WIN = window;
    m.VALUE1 = id;
    handle(KitMenuSelect, m);
  }
  void key(int code, int window = 0) {
    KitMessage m;
    m.WIN = window;
    m.VALUE1 = code;
    handle(KitKeyDown, m);
  }
  void button(int id, int dialog) {
    KitMessage m;
    m.WIN = dialog;
    m.VALUE1 = id;
    handle(KitPushButton, m);
  }
  void closeBox(int window) {
    KitMessage m;
    m.WIN = window;
    handle(KitCloseRequest, m);
  }
  // The user chooses ENTRY (1: "no profile selected") in the selector.
  void choose(int entry) {
    ASSERT_TRUE(kit::script::setFieldText(186, 1289, std::to_string(entry)));
    KitMessage m;
    m.WIN = 186;
    m.VALUE2 = 1289;
    handle(KitFieldChanged, m);
  }

  // --- what the kit shows ---------------------------------------------------
  static bool windowOpen(int id) { return kit::findWindow(id) != nullptr; }
  static std::string title(int id) {
    const kit::Window* w = kit::findWindow(id);
    return w ? w->title : "<no window>";
  }
  static bool dialogShown(int id) {
    const kit::Dialog* d = kit::findDialog(id);
    return d && d->shown;
  }
  static bool selectorShown() { return dialogShown(186); }
  static int selectorEntry() {
    kit::Dialog* d = kit::findDialog(186);
    return d ? d->field(1289)->selected : -1;
  }
  static std::vector<std::string> selectorEntries() {
    kit::Dialog* d = kit::findDialog(186);
    std::vector<std::string> out;
    if (!d) return out;
    for (std::string e : d->field(1289)->entries) {
      while (!e.empty() && e.back() == ' ') e.pop_back();
      out.push_back(e);
    }
    return out;
  }
  static kit::ItemState item(int window, int id) { return kit::state().menus[window].items[id]; }
  std::size_t boxes() const { return script->boxes.size(); }
  std::string lastBox() const { return script->boxes.empty() ? "" : script->boxes.back().message; }

  std::unique_ptr<AppState> app;

private:
  std::vector<std::string> words_;
};

}  // namespace shelltest
