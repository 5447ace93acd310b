// The GUI kit: every routine the program calls for windows, messages, the
// status bar, message boxes, cursors, file selection, files and the system,
// under the names the program uses. The kit core (KitCore.cpp) keeps the state
// these routines imply; a backend (kit/qt for the real screen, kit/script for
// headless tests) does what needs a screen.
//
// Codes the kit defines itself (documented once, here):
//  - Window style flags (WindowOpen, KitOpenMainWindow, WindowOpenChild): the
//    value is kept but only bit 128 matters: it marks a temporary window without
//    menu, toolbar or status bar (the splash carrier). Other windows get a menu
//    bar, a toolbar area and a status bar.
//  - Window identifiers: 0 is the root (map) window, child windows get 1..99;
//    dialogs are identified by their load identifier (101 and up), so the two
//    never collide.
//  - Pointer positions are window units 0..9999 across the client area, y down;
//    conversions elsewhere accept 10000.
//  - Message times are monotonic milliseconds.
//  - Message box button sets: 0 OK, 1 OK+Cancel, 2 Yes+No+Cancel, 3 Yes+No,
//    4 Retry+Cancel. Icons: 0 none, 1 stop, 2 question, 3 exclamation,
//    4 information. Default button: 1..3 by position; 0 is the second button.
//    The answer (KitDialogWindowInfo(4)): 1 OK/Yes/Retry, 0 Cancel, 2 No.
//  - WSelectFile flags: 1 save selection, 2 confirm (ask before overwriting when
//    saving), 4 the file need not exist, 8 make the chosen file's folder the
//    current folder, 32 append the filter's first extension when the chosen
//    name has none. Opening always asks for an existing file.
//  - A call on a window that does not exist is a kit error: silent at debug
//    level 0, written to standard error above it (KitSetMode).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// Messages

// One GUI event, 16 four-byte words.
struct KitMessage {
  std::int32_t WIN = 0;     // 1: window or dialog identifier (0 = map window)
  std::int32_t VALUE1 = 0;  // 2: key, command, button, mouse button, field left
  std::int32_t VALUE2 = 0;  // 3: field entered or changed
  std::int32_t VALUE3 = 0;  // 4: packed grid cell of a field change
  std::int32_t VALUE4 = 0;  // 5: tab page of a field change
  std::int32_t X = 0;       // 6: pointer x, window units 0..9999
  std::int32_t Y = 0;       // 7: pointer y, window units 0..9999, downwards
  float GX1 = 0.f;          // 8-9: expose rectangle corner, graphics units
  float GY1 = 0.f;
  float GX = 0.f;           // 10-11: pointer in current graphics units
  float GY = 0.f;
  std::int32_t TIME = 0;    // 12: event time, milliseconds
  std::int32_t PX = 0;      // 13-14: pointer in pixels
  std::int32_t PY = 0;
  std::int32_t WIDTH = 0;   // 15-16: width and height (expose, resize)
  std::int32_t HEIGHT = 0;
};
static_assert(sizeof(KitMessage) == 64, "KitMessage is 16 words");

enum KitMessageType : int {
  KitNoMessage = -1,
  KitKeyDown = 1,
  KitMenuSelect = 2,
  KitPushButton = 3,
  KitMouseButDown = 4,
  KitMouseButUp = 5,
  KitMouseMove = 6,
  KitExpose = 7,
  KitResize = 8,
  KitCloseRequest = 9,
  KitFieldChanged = 10,
};

// Mouse buttons in VALUE1 of types 4 and 5.
enum : int { KitLeftButton = 1, KitMiddleButton = 2, KitRightButton = 3 };

// ---------------------------------------------------------------------------
// Windows, events and cursor

struct KitWindowDesc {
  int flags = 0;
  int x = -1, y = -1, width = 640, height = 480;
  int menu = 0;             // menu resource shown in the window (0 = none)
  std::string title;        // caption
  int colours = 256;
};

enum : int {
  KitStyleTemporary = 128,  // style bit: no menu, toolbar or status bar
};

void KitInitialise();
int KitSystemInfo(int code);                // 1 screen width, 2 screen height (pixels)
// A rectangle of the desktop in window-position pixels.
struct KitScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};
// The screens present: the area of each that windows may take (less panels
// and docks), the primary screen first. Never empty.
std::vector<KitScreenArea> KitScreenAreas();
void KitSetMode(int debugLevel);            // kit error reports: 0 silent
void WindowOpen(const KitWindowDesc& desc); // temporary root window
void KitCloseDown();                        // closes every kit window
void KitOpenMainWindow(const KitWindowDesc& desc);  // root window, identifier 0
// Moves and sizes the current window: width = client width, height = whole
// window height (client + menu, toolbar and status bar), x and y the top left
// corner of its frame (title bar included); state 0 minimised, 1 normal,
// 2 maximised, 3 hidden.
void KitMoveWindow(int width, int height, int x, int y, int state);
int WindowOpenChild(const KitWindowDesc& desc);     // returns the window identifier
void WindowCloseChild(int window);
void WindowTitle(std::string_view title);           // caption of the current window
void KitSelectWindow(int window);
// Of the current window: 1 client width, 2 client height (pixels), 5 x, 6 y
// (its frame's top left corner, as KitMoveWindow takes them),
// 9 state (0 minimised, 1 normal, 2 maximised, 3 hidden).
int KitWindowInfo(int code);
// Cursor shapes: 0 arrow, 1 hourglass, 3 cross, 5 no entry, 6 and 9 diagonal
// resize, 7 vertical resize, 8 horizontal resize, 10 move, 11 up arrow.
void WCursorShape(int shape);
void KitWaitMessage(int& itype, KitMessage& msg);   // blocks until a message
void KitPeekMessage(int& itype, KitMessage& msg);   // never waits; -1 when none
void KitSetOptionSlot(int type, int on);            // delivery of one message type

// ---------------------------------------------------------------------------
// Status bar

void KitStatusBarParts(int count, const int* widths);  // widths in window units
void KitStatusBarText(int part, std::string_view text);

// ---------------------------------------------------------------------------
// Message boxes and common-dialog answers

void WMessageBox(int buttons, int icon, int defaultButton, std::string_view message,
                 std::string_view caption);
// 4: answer of the last message box or common dialog (file selection,
// printer dialog). Other codes belong to dialogs.
int KitDialogWindowInfo(int code);

// ---------------------------------------------------------------------------
// Files and system

// File selection. FILTER holds pairs "description|patterns|", patterns
// separated by ";". On OK PATH receives the full path and
// KitDialogWindowInfo(4) is 1; on Cancel PATH is blank and the answer 0.
void WSelectFile(std::string_view filter, int flags, std::string& path, std::string_view title);

// Size of a file in bytes (item 1); below 1 for an empty or missing file.
long long KitFileInfo(std::string_view name, int item = 1);

// Binary files. Modes: 0 read only, 1 create or truncate for writing,
// 2 existing file for reading and writing. HANDLE >= 0, or -1 on failure;
// anything but a regular file is refused (KitRegularFile).
void IFileOpen(std::string_view name, int mode, int& handle);
void KitFileClose(int handle);
// Writing a file in the place of TARGET only when it is complete (a kill, a
// full disk or a power cut leaves the old file or the new one, never part of
// either). IFileOpenReplacing gives a write-only handle on a new private file
// (0600, created exclusively under a name no other writer takes) beside
// TARGET, or beside the file a link TARGET leads to; a TARGET that is no
// regular file is refused. Temporary files of TARGET left by writers that
// were killed are removed then (see kit/ReplacingFile.h). KitFileCommit flushes it to the disk, gives it the
// mode and, where allowed, the owner of the file it replaces (a new file
// 0666 less the umask), renames it over the target and flushes the folder;
// OK is false when any step failed. KitFileClose without a commit, and any
// failed commit, remove the temporary file and leave the target as it was.
// The handle is closed either way.
void IFileOpenReplacing(std::string_view target, int& handle);
void KitFileCommit(int handle, bool& ok);
// The system's words for the cause of the last failed open or commit
// ("No space left on device", "Permission denied").
void KitFileErrorText(std::string& text);
// Reads up to NBYTES; NREAD < NBYTES at end of file, -1 on a system error.
void IFileReadChar(int handle, char* buffer, int nbytes, int& nread);
void IFileRead(int handle, void* buffer, int nbytes, int& nread);
// Writes NBYTES; NWRITTEN is -1 on an error.
void IFileWriteChar(int handle, const char* buffer, int nbytes, int& nwritten);
void IFileWrite(int handle, const void* buffer, int nbytes, int& nwritten);
// ORIGIN 0 from the start, 1 from the current position. OFFSET returns the new
// absolute position, -1 on failure; a seek past the end succeeds.
void IFileSeek(int handle, int& offset, int origin);
// The first offset from OFFSET on at which the file may hold data: past a
// hole (a stretch a sparse file does not store, which reads as zeros), the
// file's end when only a hole follows, OFFSET itself when data follows or
// the system cannot tell. The file's position stays where it was.
long long KitFileDataFrom(int handle, long long offset);

void IOsDeleteFile(std::string_view name);
void IOsRenameFile(std::string_view oldName, std::string_view newName);
void IOsDirChange(std::string_view path);  // failure leaves the folder unchanged
void IOsDirName(std::string& path);        // the current folder
void IOsDirMake(std::string_view path);
bool KitPathCheck(std::string_view path);  // true only for an existing folder
void IOsUserName(std::string& name);
bool KitFileExists(std::string_view name);
// True only for an existing regular file (links followed): the one kind of
// file the binary and text file routines open. A FIFO, a device, a socket or
// a folder gives false.
bool KitRegularFile(std::string_view name);
// 0: the program's path as started; 1, 2: command-line words (blank when absent).
void KitSetCommandLine(int argc, char** argv);
void KitSystemString(int word, std::string& text);
// 8: the system settings folder.
void KitFileNameInfo(int code, std::string& text);
// Shows the help file in the system's web browser; false when no browser
// could be started (the caller says so).
bool KitHelpTopic(std::string_view helpFile, int topic = 0);
void KitAlarm(std::string_view text);

// ---------------------------------------------------------------------------
// Dialogs and fields
//
// Dialogs come from the resources (kit/Resources.h) and are identified by the
// identifier they were loaded under (by default the resource number). The
// current dialog (WDialogLoad, WDialogSelect) receives every field call; a
// tab page of a loaded dialog is selected by its page resource number.
// Show types: 1 modal (any push button closes it; KitDialogWindowInfo(1)
// gives the button), 2 modeless (buttons arrive as type-3 messages), 3
// modeless with every other window disabled (the caller runs its own loop).
// Field states: 0 disabled, 1 enabled and shown, 2 disabled, 3 hidden.
// Real and integer fields that do not hold a number read as -999.0 / -999.
// Field-changed messages (type 10): VALUE1 the field left (0 when none),
// VALUE2 the field entered or changed, VALUE3 the packed grid cell,
// VALUE4 the tab page holding the field (0 when none).

inline constexpr float KitUndefinedReal = -999.0f;
inline constexpr int KitUndefinedInt = -999;

void WDialogLoad(int resource);
void WDialogLoad(int resource, int identifier, int ownerWindow);
void WDialogSelect(int identifier);
// X, Y screen pixels (-1, -1: the kit's default place); FOCUS 0: first field.
void WDialogShow(int x, int y, int focusField, int type);
void WDialogHide();
void WDialogUnload();
void WDialogTitle(std::string_view title);
void WDialogSetField(int field);
void WDialogFieldState(int field, int state);
// Format: an edit descriptor in parentheses ("(F8.2)"); "(F)" or empty: the
// field's resource format, else the kit's default (at most 7 significant
// digits, trailing zeros dropped). A real field or grid cell that still shows the
// text of the value put gives that value back in full, whatever its format
// showed; a text the user typed is read as typed.
void WDialogPutReal(int field, float value, std::string_view format = "");
void WDialogGetReal(int field, float& value);
// False while real FIELD shows the text of the value last put in it (left
// alone, or that text typed again); true after any other text.
bool KitFieldEdited(int field);
// FIELD of the current dialog as messages name it: its label without the
// colon ("Density"), else the text before it.
std::string KitFieldName(int field);
void WDialogPutInteger(int field, int value);
void WDialogGetInteger(int field, int& value);
// The whole numbers integer FIELD takes, LEAST to MOST, in place of its
// resource range: later puts are held to it, and OK refuses a value outside
// it with a message that names the range.
void WDialogRangeInteger(int field, int least, int most);
void WDialogPutString(int field, std::string_view text);
void WDialogGetString(int field, std::string& text);
void WDialogGetString(int field, char* text, int length);  // blank-padded to LENGTH
void WDialogPutCheckBox(int field, int state);             // 0 off, 1 on
void WDialogGetCheckBox(int field, int& state);
void WDialogPutRadioButton(int field);                     // selects it in its group
void WDialogGetRadioButton(int firstField, int& position); // 1-based in the group
// A drop-down list: the first COUNT entries, entry SELECTED (1-based) chosen.
void WDialogPutMenu(int field, const std::string* entries, int count, int selected);
void WDialogGetMenu(int field, int& selected);
void WDialogPutTrackBar(int field, int position);
void WDialogGetTrackBar(int field, int& position);
void WDialogPutProgressBar(int field, int percent);
// Run-time colours of a field: text and background RGB (256: the default).
void WDialogFieldColours(int field, int textR, int textG, int textB, int backR, int backG, int backB);

// ---------------------------------------------------------------------------
// Grid fields (of the current dialog; columns and rows 1-based). A grid cell
// is packed into one value as column * 65536 + row.

void WGridRows(int field, int rows);
void WGridLabelColumn(int field, int column, std::string_view text);
void WGridPutInteger(int field, int column, const int* values, int count);
// Puts COUNT values into rows 1..COUNT; rows below keep what they hold.
void WGridPutReal(int field, int column, const float* values, int count, std::string_view format = "");
// Reads rows 1..COUNT; an empty or unreadable cell gives -999.0.
void WGridGetReal(int field, int column, float* values, int count);
void WGridPutCellReal(int field, int column, int row, float value, std::string_view format = "");
void WGridGetCellReal(int field, int column, int row, float& value);
void WGridPutCellInteger(int field, int column, int row, int value);
void WGridGetCellInteger(int field, int column, int row, int& value);
void WGridPutCheckBox(int field, int column, const int* states, int count);
void WGridGetCheckBox(int field, int column, int* states, int count);
void WGridPutCellCheckBox(int field, int column, int row, int state);
void WGridGetCellCheckBox(int field, int column, int row, int& state);
void WGridPutMenu(int field, int column, int row, const std::string* entries, int count, int selected);
void WGridGetMenu(int field, int column, int row, int& selected);
void WGridClearCell(int field, int column, int row);
// The text an integer or real cell shows, as it stands; empty for an empty cell.
void WGridGetCellString(int field, int column, int row, std::string& text);
// Cell FROM_ROW of COLUMN copied whole to TO_ROW: the text it shows as it
// stands (a number, or text that is none), the value put in it, its box or
// its list; an empty cell empties TO_ROW.
void KitGridCopyCell(int field, int column, int fromRow, int toRow);
// Code 1: greater than 0 when the cell holds something.
int WInfoGridCell(int field, int column, int row, int code);
// A cell as messages name it: its column's heading and its row ("Gravity,
// row 3"; "Column 2, row 3" under an empty heading).
std::string KitGridCellName(int field, int column, int row);
// Whether OK would refuse real or integer cell (COLUMN, ROW) as it stands,
// and WHY, in the words OK uses ("Gravity, row 3: \"1,5\" is not a
// number."); false for an empty cell, one holding a number it takes and one
// still showing the text of the value put in it, whatever that text is.
bool KitGridCellRefused(int field, int column, int row, std::string& why);
// False while real cell (COLUMN, ROW) shows the text of the value last put in
// it (left alone, or that text typed again) or is empty; true after any other text.
bool KitGridCellEdited(int field, int column, int row);
// Code 4: current column, 5: current row; 1: rows, 2: columns.
int KitGridInfo(int field, int code);
void WGridSetCell(int field, int column, int row);
void KitUnpackValue(int packed, int& column, int& row);
int KitPackGridCell(int column, int row);

// ---------------------------------------------------------------------------
// Menus and toolbars (of the current window)

void WMenu(int menuResource);
void WMenuItemDelete(int identifier);
// Kind 1: value 1 enables, 0 greys the item and the toolbar button of the
// same identifier (a sub-menu identifier greys the whole sub-menu);
// kind 2: value 1 sets, 0 clears the check mark.
void WMenuSetState(int identifier, int kind, int value);
// Shows a pop-up menu at (X, Y) in window units of the current window (values
// outside 0..9999 are allowed: the toolbar lies above the client area); the
// chosen item arrives as a type-2 message.
void WMenuFloating(int popupResource, int x, int y, int flags = 0);
void WMenuToolbar(int toolbarResource, int window, int style);

// ---------------------------------------------------------------------------
// Graphics
//
// Drawing goes to the current window (KitSelectWindow), or to the hard copy
// while one runs. User units (IGrUnits) spread over the whole graphics area,
// x to the right, y upwards, whatever the area's aspect ratio. Colours are
// palette indices 0..255; the palette holds RGB values. The hue circle of
// KitDefineColourHls and KitHlsToRgb starts at blue (kit hue = standard hue +
// 120). Exclusive-or mode ("E") combines each pixel with key(c) = RGB(c) XOR
// white (white itself draws as black), so a figure drawn twice leaves the
// picture as it was and every colour shows as itself on the white page.
//
// Codes the kit defines:
//  - KitLineStyle(a, b): a is the line width in tenths of a millimetre on
//    paper (on screen one pixel per 2 tenths, at least one pixel); b is kept
//    and not used.
//  - KitFillPattern(4, 1, 1): solid fill, the only pattern.
//  - WGrTextFont(family, style, width, height, ...): family 102 a serif face,
//    103 and 101 a sans-serif face, 0 keeps the current family; style 1
//    normal; width and height of a character as fractions of the graphics
//    area; the later arguments are kept and not used.
//  - KitTextSettings(justification 0 left, 1 centre, 2 right, angle degrees).
//  - KitCharFontNumber, KitCharKind, KitCharAttributes: accepted, no effect
//    (the text font is chosen by WGrTextFont alone).
//  - KitPgNewGraph(kind, sets, columns, rows, options): starts a raster of
//    palette indices; only the columns and rows matter.

void IGrUnits(float x1, float y1, float x2, float y2);
void IGrArea(float x1, float y1, float x2, float y2);  // fractions of the window
// Everything drawn from now on (lines, fills, text, rasters) shows only inside
// the rectangle with corners (X1, Y1) and (X2, Y2) in user units, as the
// units and area are now, until KitClipOff or KitGraphicsInit. A line drawn
// along the rectangle's edge (a frame) lies outside it: on screen the pixels
// of such a line, on paper half the width of a line of 2 tenths of a
// millimetre. The window, the printer and the DXF, CGM and WMF files clip
// (DXF, which has no clipping, by cutting the figures: a text shows whole
// when its anchor point is inside, else not at all).
void KitClipRect(float x1, float y1, float x2, float y2);
void KitClipOff();
void KitClearArea();
void KitClearArea(int rgb);
void KitPixelToUser(int px, int py, float& x, float& y);
void KitUserToPixel(float x, float y, int& px, int& py);
// 4: the current character height in user units.
float KitGraphicsInfoReal(int code);
void KitDefineColourHls(int index, int hue, int lightness, int saturation);
void KitHlsToRgb(int hue, int lightness, int saturation, int& r, int& g, int& b);
void KitDefineColourRgb(int index, int r, int g, int b);
void IGrColourN(int index);
void IGrColour(std::string_view name);  // "WHITE", "BLACK"
void KitPlotMode(std::string_view mode);  // "N" normal, "E" exclusive-or
void KitMoveTo(float x, float y);
void KitLineTo(float x, float y);
void KitLineStyle(int width, int other);
void KitFillPattern(int kind, int density, int hatch);
// Fills the axis-parallel rectangle with corners (XA, YA) and (XB, YB).
void IGrTrapezium(float xa, float ya, float xb, float yb, float width, int kind);
void KitPolygonFill(const float* x, const float* y, int n);
void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
void IGrCircle(float x, float y, float radius);
void WGrTextFont(int family, int style, float width, float height, int a5 = 0, int a6 = 2, int a7 = 0);
void KitTextSettings(int justification, float angle);
void KitStrokeText(float x, float y, std::string_view text);
// Length of TEXT in character widths of the current font.
float KitTextLength(std::string_view text, int mode = 0);
void KitCharFontNumber(int number);
void KitCharKind(std::string_view kind);
void KitCharAttributes(int family, int a2 = 0, int a3 = 0, int a4 = 0);
// Text at a window position (window units 0..10000, y down) of the current window.
void KitGraphicsTextAt(int x, int y, std::string_view text);
void KitPgNewGraph(int kind, int sets, int columns, int rows, int options);
void IPgArea(float x1, float y1, float x2, float y2);
// Sides of the first and last columns and rows, as fractions of the area (y up).
void KitPgPlotFractions(float xFirst, float yFirst, float xLast, float yLast);
// Paints the COLUMNS x ROWS raster of palette indices (row by row, row 1
// first); -1 leaves a cell unpainted.
void KitPgBars(const int* indices, int columns, int rows);

// ---------------------------------------------------------------------------
// Hard copy and graphics export
//
// Drivers: 8 DXF file, 9 CGM file (binary), 10 the printer, 11 WMF file
// (placeable). KitHardCopy(" ") starts output through the selected driver,
// KitHardCopy(path) starts it into that file, KitHardCopy("S") ends it.
// KitGraphicsInit("HP") resets the graphics state and ends any hard copy in
// progress; " " resets the graphics state. While hard copy runs, selecting a
// window or clearing the area neither ends nor clears it. IGrEndPage ends a
// page: the next drawing starts a new page of the same output (a printer's
// pages stay one job, a PDF one file). KitHardcopyOption(5, 2) asks for
// portrait pages and (5, 1) for landscape ones: for the next output, or,
// while one runs, from its next page on.

void KitHardcopyDriver(int code, int driver);
void KitHardcopyOption(int code, int value);  // 5 = 2: portrait, 5 = 1: landscape
// The printer dialog, beside the current window (the one being printed);
// KitDialogWindowInfo(4) = 1 on OK.
void WHardcopyOptions();
void KitHardCopy(std::string_view arg);
// True when the last hard copy was started and ended with its output whole
// (a file driver's file then replaces the old file; otherwise the old file
// stays as it was and a kit error names the cause).
bool KitHardcopyComplete();
// The file the last hard copy went into: the picture file, or the PDF file
// the printer wrote; blank for a printer's paper.
void KitHardcopyFile(std::string& name);
void KitGraphicsInit(std::string_view options);
void IGrEndPage();
