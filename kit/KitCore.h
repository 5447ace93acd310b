// The kit core: the state behind the routines of Kit.h, and the interface a
// backend implements. Backends and tests include this header; the program
// includes only Kit.h.
#pragma once

#include "kit/Kit.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// What the core knows of one window, whatever the backend.
struct Window {
  int id = 0;
  KitWindowDesc desc;
  std::string title;
  int cursor = 0;
  std::vector<int> statusWidths;        // in window units, as given
  std::vector<std::string> statusTexts; // trailing blanks dropped
  bool temporary = false;
};

// One filter of a file selection: its description and patterns ("*.KRV").
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};
std::vector<FileFilter> parseFileFilter(std::string_view filter);
// True when NAME matches PATTERN ("*", "?" wildcards, case ignored).
bool matchPattern(std::string_view pattern, std::string_view name);

struct FileSelection {
  std::vector<FileFilter> filters;
  int flags = 0;
  std::string initialPath;  // folder or file the selection starts from
  std::string title;
};

struct MessageBoxRequest {
  int buttons = 0;
  int icon = 0;
  int defaultButton = 1;
  std::string message;  // trailing blanks trimmed
  std::string caption;
};

// What a backend does for the core. Every call names windows by kit identifier.
class Backend {
public:
  virtual ~Backend() = default;
  virtual void initialise() {}
  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  virtual void openWindow(const Window& w) = 0;
  virtual void closeWindow(int id) = 0;
  virtual void setTitle(int id, const std::string& title) = 0;
  virtual void moveWindow(int id, int width, int height, int x, int y, int state) = 0;
  // 1 client width, 2 client height, 5 x, 6 y, 9 state.
  virtual int windowInfo(int id, int code) = 0;
  virtual void setCursor(int id, int shape) = 0;
  // Part widths in window units (see statusPixelWidths).
  virtual void setStatusBar(int id, const std::vector<int>& unitWidths) = 0;
  virtual void setStatusText(int id, int part, const std::string& text) = 0;
  // Lets the window system deliver events into the core queue. WAIT true: block
  // until at least one event arrived; false: process what is pending and return.
  virtual void pumpEvents(bool wait) = 0;
  // Returns the answer: 1 OK/Yes/Retry, 0 Cancel, 2 No.
  virtual int messageBox(const MessageBoxRequest& box) = 0;
  // Returns true and fills PATH on OK.
  virtual bool selectFile(const FileSelection& sel, std::string& path) = 0;
  virtual void beep() {}
  virtual void showHelp(const std::string& file, int topic) { (void)file; (void)topic; }
};

// Installs the backend the kit works through (before KitInitialise).
void installBackend(std::unique_ptr<Backend> backend);
Backend* backend();

// The core's state, readable by tests and backends.
struct State {
  int debugLevel = 0;
  int errorCount = 0;
  std::string lastError;
  std::map<int, Window> windows;
  int currentWindow = 0;
  int nextChildId = 1;
  // Delivery of message types 1..10.
  std::array<bool, 11> optionSlot{};
  std::deque<std::pair<int, KitMessage>> queue;
  int lastCommonAnswer = 0;
  std::vector<std::string> commandLine;
  std::string programPath;
};
State& state();
// Back to the state before KitInitialise (tests).
void reset();

// A backend's events enter here; a switched-off type is dropped.
void post(int type, const KitMessage& msg);
// Monotonic milliseconds since the kit started.
std::int32_t nowMs();
// Files a kit error: silent at debug level 0, written to standard error above.
void error(std::string_view routine, std::string_view what);
Window* findWindow(int id);
// Status-bar part widths in pixels for a client of WIDTH pixels (window-unit
// widths that add up to more than 10000 are scaled to the window).
std::vector<int> statusPixelWidths(const std::vector<int>& units, int width);

}  // namespace kit
