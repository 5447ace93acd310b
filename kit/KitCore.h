// The kit core: the state behind the routines of Kit.h, and the interface a
// backend implements. Backends and tests include this header; the program
// includes only Kit.h.
#pragma once

#include "kit/Canvas.h"
#include "kit/Kit.h"
#include "kit/Resources.h"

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
  bool again = false;  // shown again after No to the question before a file is replaced
};

struct MessageBoxRequest {
  int buttons = 0;
  int icon = 0;
  int defaultButton = 1;
  std::string message;  // trailing blanks trimmed
  std::string caption;
  int window = 0;  // the window the message is about (the kit's current one): it shows over it
};

// A real the program put into a field or grid cell, and the text it was
// shown as. While the field still shows that text, reading it gives the
// value put, in full: a value the user left alone comes back as it was,
// whatever the format showed of it. Any other text is read as typed.
struct PutReal {
  bool held = false;
  float value = 0.0f;
  std::string text;
  void take(float v, const std::string& shown) {
    held = true;
    value = v;
    text = shown;
  }
};

// One cell of a grid. Empty cells are absent from the grid's map.
struct GridCell {
  std::string text;                  // int and real cells: the text shown
  PutReal put;                       // real cells: the value put and its text
  int check = 0;                     // check cells
  std::vector<std::string> entries;  // list cells
  int selected = 0;
};

struct GridState {
  int rows = 0;
  std::vector<res::GridColumn> columns;  // from the layout resource
  std::map<std::pair<int, int>, GridCell> cells;  // (column, row)
  int currentColumn = 1, currentRow = 1;
  GridCell* find(int column, int row);
};

// The value of one field, whatever widget shows it.
struct FieldState {
  const res::FieldTemplate* t = nullptr;
  std::string text;                  // text, real, int, static, preview fields
  int value = 0;                     // check 0/1, radio 1 = selected, track bar, progress, spin-int
  std::vector<std::string> entries;  // lists
  int selected = 0;                  // lists: 1-based, 0 none
  int state = 1;                     // 0 disabled, 1 enabled, 2 disabled, 3 hidden
  bool coloured = false;
  res::Colours colours;
  std::string format;                // real fields: format of the last put
  PutReal put;                       // real fields: the value put and its text
  res::Range range;                  // number fields: the values allowed ([Ranges], or set by the program)
  GridState grid;
};

struct Dialog {
  int id = 0;         // load identifier (for a tab page: the page's resource number)
  int resource = 0;
  int owner = 0;      // owner window
  int parent = 0;     // for a tab page: the dialog that holds it
  const res::DialogTemplate* t = nullptr;
  std::string title;
  std::map<int, FieldState> fields;
  std::vector<int> pages;  // tab pages held by this dialog
  bool shown = false;
  int showType = 0;
  int x = -1, y = -1;      // last screen position (-1: never shown)
  int focus = 0;
  FieldState* field(int id);
};

// Menu item states of one window.
struct ItemState {
  bool enabled = true;
  bool checked = false;
  bool deleted = false;
};

struct MenuState {
  int menu = 0;     // installed menu resource (0: none)
  int toolbar = 0;  // attached toolbar resource
  std::map<int, ItemState> items;
};

// What a backend does for the core. Every call names windows by kit identifier.
class Backend {
public:
  virtual ~Backend() = default;
  virtual void initialise() {}
  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  // The usable area of each screen, the primary first; by default the one
  // screen of screenWidth() by screenHeight().
  virtual std::vector<KitScreenArea> screenAreas() { return {{0, 0, screenWidth(), screenHeight()}}; }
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
  // Dialogs. The core holds every field value; a backend with widgets builds
  // them from the template when a dialog is shown and keeps them in step:
  // fieldChanged after the core changed a field, and user input written back
  // into the core's FieldState as it happens.
  virtual void dialogShow(Dialog& d, int type) = 0;
  // Shows a modal dialog and returns the push button that closed it, with the
  // field values already in the core.
  virtual int dialogRunModal(Dialog& d) = 0;
  virtual void dialogHide(Dialog& d) = 0;
  virtual void dialogUnload(Dialog& d) = 0;
  virtual void dialogTitle(Dialog& d) { (void)d; }
  virtual void fieldChanged(Dialog& d, int field) { (void)d; (void)field; }
  // Puts the keyboard on FIELD with its text selected (a grid: on its current
  // cell), so that what the user types replaces it.
  virtual void setFocusField(Dialog& d, int field) { (void)d; (void)field; }
  // Screen position of a shown dialog (the core keeps the last one).
  virtual bool dialogPosition(Dialog& d, int& x, int& y) { (void)d; (void)x; (void)y; return false; }
  // Menus and toolbars: the window's MenuState changed.
  virtual void menuChanged(int window) { (void)window; }
  virtual void popupMenu(int window, int menu, int x, int y) = 0;
  // Graphics. The canvas of a window's picture (nullptr: the kit only
  // records it); a printer canvas after printerOptions said OK (nullptr:
  // printing is not possible); the length of TEXT in character widths.
  virtual Canvas* windowCanvas(int window) { (void)window; return nullptr; }
  // Called after drawing into a window's canvas, before the kit waits.
  virtual void windowDrawn(int window) { (void)window; }
  // The size in pixels of a window's picture, when it has pixels (false: the
  // kit only records it).
  virtual bool windowPixels(int window, int& width, int& height) {
    (void)window;
    (void)width;
    (void)height;
    return false;
  }
  // The printer dialog, shown beside WINDOW (the window being printed);
  // true on OK.
  virtual bool printerOptions(int window) {
    (void)window;
    return false;
  }
  virtual std::unique_ptr<Canvas> printerCanvas(bool portrait, const std::string& pdfPath) {
    (void)portrait;
    (void)pdfPath;
    return nullptr;
  }
  // The PDF file printerCanvas writes (blank: the printer's paper).
  virtual std::string printerFile(const std::string& pdfPath) { return pdfPath; }
  virtual double textLength(const TextStyle& font, const std::string& text) {
    (void)font;
    return static_cast<double>(text.size());
  }
  // Progress of long work (KitProgressBegin): how long the work runs before
  // the progress window shows, in milliseconds; showing it with its title
  // and text; moving its bar to PERCENT while the window system's events
  // are delivered (false once Cancel was pressed); closing it.
  virtual int progressDelayMs() { return 1000; }
  virtual void progressShow(const std::string& title, const std::string& text) {
    (void)title;
    (void)text;
  }
  virtual bool progressUpdate(int percent) {
    (void)percent;
    return true;
  }
  virtual void progressHide() {}
  virtual void beep() {}
  // True when a viewer of the help file started.
  virtual bool showHelp(const std::string& file, int topic) {
    (void)file;
    (void)topic;
    return false;
  }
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
  std::map<int, Dialog> dialogs;   // by load identifier (tab pages by page number)
  int currentDialog = 0;
  int lastModalButton = 0;
  std::map<int, MenuState> menus;  // by window
  std::vector<std::string> commandLine;
  std::string programPath;
  // Graphics state of the current device.
  struct Graphics {
    float ux1 = 0, uy1 = 0, ux2 = 10, uy2 = 8;  // user units
    float ax1 = 0, ay1 = 0, ax2 = 1, ay2 = 1;   // graphics area, fractions of the window
    int colour = 0;
    bool xorMode = false;
    int lineWidth = 2;
    float penX = 0, penY = 0;  // user units
    TextStyle font;
    int pgColumns = 0, pgRows = 0;
    float pgX1 = 0, pgY1 = 0, pgX2 = 1, pgY2 = 1;  // raster sides, fractions of the area
    bool clipped = false;  // drawing is clipped to the rectangle clipFrom-clipTo
    PointF clipFrom, clipTo;  // fractions of the window
  } gfx;
  std::array<std::uint32_t, 256> palette{};
  Primitive pending;          // pen draws gathered into one polyline
  bool hasPending = false;
  std::map<int, RecordingCanvas> records;  // each window's picture since its last clear
  int hardcopyDriver = 10;
  bool portrait = false;
  std::string printerPdf;      // printer dialog answered with a PDF file (headless)
  std::unique_ptr<Canvas> hardcopy;
  bool hardcopyComplete = false;   // the last hard copy was started and finished whole
  std::string hardcopyFile;        // the file it went into (blank: paper)
  RecordingCanvas hardcopyRecord;  // what the last hard copy received
  // The progress of long work (KitProgressBegin).
  struct Progress {
    bool active = false;     // between Begin and End
    bool shown = false;      // its window is up
    bool cancelled = false;  // Cancel was pressed
    std::string title, text;
    std::int32_t startMs = 0, lastUpdateMs = 0;
    int percent = -1;        // last shown
  } progress;
};
State& state();
// Back to the state before KitInitialise (tests).
void reset();
// Sends gathered pen draws to their canvas (before waiting, peeking, or any
// other drawing) and tells the backend which windows changed.
void flushGraphics();
// The kit's default palette (entry 14 stays as it is here).
std::array<std::uint32_t, 256> defaultPalette();
// RGB of a colour on the kit's hue circle (blue at 0).
std::uint32_t hlsToRgb(int kitHue, int lightness, int saturation);

// A backend's events enter here; a switched-off type is dropped.
void post(int type, const KitMessage& msg);
// Monotonic milliseconds since the kit started.
std::int32_t nowMs();
// Files a kit error: silent at debug level 0, written to standard error above.
void error(std::string_view routine, std::string_view what);
// Opens NAME (open(2) FLAGS) only when it is a regular file; the descriptor
// (blocking, close-on-exec), or -1 with WHY. A FIFO, a device, a socket or a
// folder is refused without waiting and without reading from it.
int openRegularFile(const std::string& name, int flags, std::string& why);
Window* findWindow(int id);
Dialog* findDialog(int id);
// Posts a field-changed message of dialog D (its top dialog and tab page).
void postFieldChanged(const Dialog& d, int left, int entered, int packedCell = 0);
// Posts a push-button message of dialog D.
void postButton(const Dialog& d, int button);
// Posts a command of WINDOW (menus, toolbars, pop-ups) at window units (X, Y).
void postCommand(int window, int command, int x, int y);
// The name of field FIELD of dialog D in messages: its resource name=, else
// its label=, else the text of the static, check box or read-only text just before it
// in the file as it shows now, else its group box's caption; trailing colons
// dropped. "Field N" when none says it.
std::string fieldName(const Dialog& d, int field);
// The first enabled, editable number field (not flagged own-check) of top dialog D and its tab pages
// (real, int and spin kinds, and the filled int and real cells of grids) that
// holds no number, no whole number where one is asked (int and spin-int
// kinds, int cells), a real too large for single precision (real and
// spin-real kinds, real cells) or a number outside the field's range, in
// file order;
// false when there is none. DIALOG is the page or dialog holding it; COLUMN
// and ROW name a grid cell (0 otherwise).
struct NonNumber {
  int dialog = 0, field = 0, column = 0, row = 0;
  std::string message;  // names the field and what it holds
};
bool findNonNumber(Dialog& d, NonNumber& bad);
// Whether push button BUTTON of top dialog D may take the dialog's values:
// OK (1) and the buttons flagged accept are refused while findNonNumber
// finds a field, with a message box (titled as the dialog) that names it,
// the value it holds and what it takes ("Grid Size X: \"3000\" is not a whole
// number from 25 to 2000."), and the focus put on it (backends select its
// text, so that typing replaces it). Every other button passes.
bool acceptButton(Dialog& d, int button);
// Parses a real or integer from a field's text; false when it is not a number.
// A real beyond double precision is read as the largest double of its sign
// when too large and as 0 when too small (KitReadTypedReal).
bool parseReal(const std::string& text, double& v);
bool parseInt(const std::string& text, int& v);
// The text of a real for a field or grid cell with FORMAT (empty or "(F)":
// the free form below). A finite value too wide for the format's field
// ("(F11.1)" of 9999998976) shows in the exponent form of the same width
// with as many digits as fit ("1.00000E+10"), never as asterisks; in the
// free form when even one digit does not fit.
std::string formatReal(float v, const std::string& format);
// The free form of a real in a field or grid cell: at most 7 significant
// digits (what a single-precision value holds), trailing zeros dropped;
// plain decimals from 1e-5 to below 1e7 (and 0) where they take at most 12
// characters and a sign, as the exponent form does at most; the exponent
// form otherwise (0.00001234568 shows as 1.234568e-05).
// The text may read back as a neighbouring value: a field or cell left as
// shown gives the value put all the same (PutReal).
std::string freeFormReal(float v);
// V (finite) to DIGITS (1 to 17) significant digits, trailing zeros of the
// decimals dropped: in plain decimals when PLAIN ("-0.5013"), else in the
// exponent form ("-1.11e-15").
std::string significantDigits(double v, int digits, bool plain);
// The real a field or cell with TEXT gives: the value put while TEXT is the
// text it was shown as, else TEXT as typed, a number too small for single
// precision as the nearest value it holds (0 at the last); false when it is
// no number or one too large for single precision.
bool readReal(const std::string& text, const PutReal& put, float& v);
// Status-bar part widths in pixels for a client of WIDTH pixels (window-unit
// widths that add up to more than 10000 are scaled to the window).
std::vector<int> statusPixelWidths(const std::vector<int>& units, int width);

}  // namespace kit
