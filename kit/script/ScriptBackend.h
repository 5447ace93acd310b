// The headless backend: a test or a scenario file queues messages and answers;
// the kit takes them in order when the program waits, peeks, shows a message
// box or selects a file. A program that waits on an empty script, or shows a
// box or a file selection with no answer queued, ends the run with
// ScriptError (a test failure with a clear message, never a hang).
#pragma once

#include "kit/KitCore.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kit::script {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptBackend : public Backend {
public:
  // --- what the script does, in order -----------------------------------
  // A message of TYPE; its TIME is the script clock unless set (TIME != 0).
  void message(int type, KitMessage msg);
  void key(int code, int window = 0);
  void command(int id, int window = 0);
  void button(int id, int dialog);
  void field(int dialog, int entered, int left = 0);
  // Mouse press (4), release (5) or move (6) at window units (x, y).
  void mouse(int type, int x, int y, int button = KitLeftButton, int window = 0);
  void close(int window);
  void resize(int window, int width, int height);
  void expose(int window);
  // Advances the script clock by MS milliseconds (times of later messages).
  void wait(int ms);
  // Answer of the next message box: 1 OK/Yes, 2 No, 0 Cancel.
  void answerBox(int answer);
  // Answer of the next file selection: a path (relative to the current folder
  // at the time of the selection) or Cancel.
  void answerFile(const std::string& path);
  void cancelFile();
  // Answer of the next modal dialog (WDialogShow type 1): FILL runs first (it
  // sets fields as a user would, e.g. with setFieldText), then BUTTON closes
  // the dialog. DIALOG 0 accepts any dialog, else it must be that one.
  void answerDialog(int dialog, int button, std::function<void()> fill = {});
  // The user makes cell (COLUMN, ROW) of grid FIELD in dialog DIALOG the
  // current cell and, unless TEXT is "-", types TEXT into it ("" empties a
  // number cell; a check column takes "1" or "0"; a read-only column takes
  // nothing): an action, then the grid's field-changed message with the
  // packed cell.
  void gridCell(int dialog, int field, int column, int row, const std::string& text = "-");
  // An action run when the program reaches this point of the script, like a
  // user typing into a modeless dialog before pressing one of its buttons.
  void act(std::string description, std::function<void()> action);
  // A check run when the program reaches this point of the script (at its
  // next wait for a message, or at the end of the script).
  void check(std::string description, std::function<std::string()> failureText);

  // The user presses Cancel in the next progress window at its first bar
  // position of PERCENT or beyond (once; a progress window with no such
  // answer runs to its end).
  void cancelProgressAt(int percent);

  // --- what the program did ---------------------------------------------
  std::vector<MessageBoxRequest> boxes;
  std::vector<FileSelection> selections;
  struct Popup {
    int window, menu, x, y;
  };
  std::vector<Popup> popups;          // pop-up menus shown
  std::vector<int> modalDialogs;      // modal dialogs shown, by identifier
  std::vector<std::string> failures;  // checks that failed
  int beeps = 0;
  // Progress windows: the titles and texts of those shown, the bar positions
  // shown, and whether one is up now. PROGRESSDELAY is the time the work
  // runs before one shows (0: at the first step).
  std::vector<std::string> progressShown;
  std::vector<int> progressPercents;
  bool progressUp = false;
  int progressDelay = 0;
  std::vector<std::string> helpShown;
  bool scriptDone() const { return steps_.empty(); }
  // Runs the checks left at the end of the script.
  void finish();

  // --- simulated screen -------------------------------------------------
  int screenW = 1920, screenH = 1080;
  // The screens' usable areas; empty: one screen of screenW by screenH.
  std::vector<KitScreenArea> screens;
  static constexpr int kChromeHeight = 66;  // menu bar, toolbar and status bar

  // Backend
  int screenWidth() override { return screenW; }
  int screenHeight() override { return screenH; }
  std::vector<KitScreenArea> screenAreas() override {
    return screens.empty() ? Backend::screenAreas() : screens;
  }
  void openWindow(const Window& w) override;
  void closeWindow(int id) override;
  void setTitle(int, const std::string&) override {}
  void moveWindow(int id, int width, int height, int x, int y, int state) override;
  int windowInfo(int id, int code) override;
  void setCursor(int, int) override {}
  void setStatusBar(int, const std::vector<int>&) override {}
  void setStatusText(int, int, const std::string&) override {}
  void pumpEvents(bool wait) override;
  int messageBox(const MessageBoxRequest& box) override;
  bool selectFile(const FileSelection& sel, std::string& path) override;
  void beep() override { ++beeps; }
  int progressDelayMs() override { return progressDelay; }
  void progressShow(const std::string& title, const std::string& text) override;
  bool progressUpdate(int percent) override;
  void progressHide() override { progressUp = false; }
  void dialogShow(Dialog&, int) override {}
  int dialogRunModal(Dialog& d) override;
  void dialogHide(Dialog&) override {}
  void dialogUnload(Dialog&) override {}
  void popupMenu(int window, int menu, int x, int y) override { popups.push_back({window, menu, x, y}); }
  // The printer dialog takes the next file answer: a path prints into that
  // PDF file (recorded only, headless), Cancel cancels. PRINTERWINDOW is the
  // window it was shown beside the last time (-1: never shown).
  bool printerOptions(int window) override;
  int printerWindow = -1;
  // With PRINTERFAILURE set, the printer fails at the end of each job with
  // that cause, as a full disk fails a PDF file.
  std::string printerFailure;
  std::unique_ptr<Canvas> printerCanvas(bool, const std::string&) override;
  // The help viewer starts unless the test says there is none.
  bool helpViewer = true;
  bool showHelp(const std::string& file, int) override {
    helpShown.push_back(file);
    return helpViewer;
  }

private:
  struct Step {
    enum Kind { Message, Box, File, Check, DialogAnswer, Action } kind = Message;
    int type = 0;
    KitMessage msg;
    int answer = 0;
    bool ok = false;
    std::string path;
    std::string description;
    std::function<std::string()> check;
  };
  struct Geometry {
    int x = 0, y = 0, w = 640, h = 480, state = 1;
    bool temporary = false;
  };
  void push(Step s) { steps_.push_back(std::move(s)); }
  // Takes answer, action and check steps off the script, up to the next
  // message, or only up to the first step of kind UNTIL.
  void takeAnswersAndChecks(int until = -1);
  void runCheck(const Step& s);

  std::deque<Step> steps_;
  std::deque<int> boxAnswers_;
  std::deque<std::pair<bool, std::string>> fileAnswers_;
  struct ModalAnswer {
    int dialog, button;
    std::function<void()> fill;
  };
  std::deque<ModalAnswer> dialogAnswers_;
  std::map<int, Geometry> geometry_;
  std::deque<int> progressCancels_;  // bar positions at which Cancel is pressed
  std::int32_t clock_ = 1000;
};

// Installs a fresh scripted backend, initialises the kit and returns the
// backend (owned by the kit).
ScriptBackend& installScript();

// Sets field FIELD of loaded dialog DIALOG from TEXT as a user would: edits
// and spin boxes take the text, check boxes, radio buttons and track bars a
// number, lists the 1-based entry. Returns false when there is no such field
// (or a number is needed and TEXT is none).
bool setFieldText(int dialog, int field, const std::string& text);

// Reads a scenario file into the script. Lines (blank and "#" lines skipped):
//   command ID [window W]          key CODE|LETTER [window W]
//   button ID dialog D             field D ENTERED [left L]
//   press|release|move X Y [button B] [window W]
//   close W    resize W WIDTH HEIGHT    expose W    wait MS
//   answer-box yes|ok|no|cancel    answer-file "PATH"|cancel
//   expect status PART "TEXT" [window W]    expect title "TEXT" [window W]
//   expect box "TEXT"              expect cursor SHAPE [window W]
//   answer-dialog D button B [set FIELD "TEXT"]...   (the next modal dialog)
//   set-field D FIELD "TEXT"       expect field D FIELD "TEXT"
//   expect popup MENU
// ID and MENU are numbers or the generated names of resources/identifiers.txt
// (CMD_SAVE, POPUP_LABEL). Returns false and sets ERROR (with the line number) on a bad line.
bool loadScenario(ScriptBackend& script, const std::string& path, std::string& error);

}  // namespace kit::script
