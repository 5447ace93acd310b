#include "dialogs/ColumnChoice.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/GridColumns.h"
#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

namespace korveld {
namespace {

enum { ButtonOk = 1, ButtonCancel = 2 };
constexpr int Cancelled = -1;

enum {
  FieldPreview = 1043,
  FieldFirstRowCheck = 1046,
  FieldFirstRow = 1047,
  FieldLastRowCheck = 1048,
  FieldLastRow = 1049,
};
enum { FieldShown = 1, FieldHidden = 3 };

constexpr std::size_t PreviewBytes = 32767;

std::string_view withoutFolder(std::string_view name) {
  const auto cut = name.find_last_of("/\\");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// The start of the file for the preview and the number of line feeds in the
// whole file. False, after its message and with STATUS set, when the file
// cannot be read or no memory is left for reading it.
bool readStart(std::string_view name, std::string_view routine, std::string& preview, INTEGER& nlines,
               int& STATUS) {
  const std::string shown(withoutFolder(name));
  // A FIFO or a device would never end (or never begin) the reading below.
  if (KitFileExists(name) && !CheckRegularFile(name, shown)) {
    STATUS = Cancelled;
    return false;
  }
  if (KitFileInfo(name, 1) < 1) {
    WINMSG("FILE HAS NO LENGTH:" + shown);
    STATUS = Cancelled;
  }
  const INTEGER handle = IOPNRLY(name);
  if (handle < 0) {
    WINMSG("CANNOT OPEN FILE: " + shown);
    STATUS = Cancelled;
    return false;
  }
  constexpr INTEGER Chunk = 65536;
  std::vector<char> buffer;
  try {
    buffer.resize(Chunk);
    preview.clear();
    preview.reserve(PreviewBytes);
  } catch (const std::bad_alloc&) {
    ICLSFIL(handle);
    WINMSG("CANNOT ALLOCATE ARRAY IN " + std::string(routine));
    STATUS = Cancelled;
    return false;
  }
  long long lineFeeds = 0;
  for (;;) {
    const INTEGER missing = IREDFIL(handle, buffer.data(), Chunk);
    const INTEGER got = missing > Chunk ? 0 : Chunk - missing;
    for (INTEGER i = 0; i < got; ++i)
      if (buffer[static_cast<std::size_t>(i)] == '\n') ++lineFeeds;
    if (preview.size() < PreviewBytes)
      preview.append(buffer.data(), std::min<std::size_t>(static_cast<std::size_t>(got), PreviewBytes - preview.size()));
    if (missing != 0) break;  // end of the file, or an error that ends the reading
  }
  ICLSFIL(handle);
  nlines = lineFeeds > 2147483647LL ? 2147483647 : static_cast<INTEGER>(lineFeeds);
  return true;
}

// A column variable into its spin field; a negative one leaves the default.
void putColumn(int field, INTEGER value) {
  if (value >= 0) WDialogPutInteger(field, value);
}

void getColumn(int field, INTEGER& value) {
  int v = value;
  WDialogGetInteger(field, v);
  value = v;
}

// |V|, the most negative INTEGER giving the largest.
int magnitude(INTEGER v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

void putRows(INTEGER firstRow, INTEGER lastRow) {
  WDialogPutInteger(FieldFirstRow, magnitude(firstRow));
  if (lastRow != 0) WDialogPutInteger(FieldLastRow, magnitude(lastRow));
  WDialogPutCheckBox(FieldFirstRowCheck, firstRow > 0 ? 1 : 0);
  WDialogPutCheckBox(FieldLastRowCheck, lastRow > 0 ? 1 : 0);
}

void getRows(INTEGER& firstRow, INTEGER& lastRow) {
  int on = 0, row = 0;
  WDialogGetCheckBox(FieldFirstRowCheck, on);
  WDialogGetInteger(FieldFirstRow, row);
  firstRow = on ? row : -row;
  WDialogGetCheckBox(FieldLastRowCheck, on);
  WDialogGetInteger(FieldLastRow, row);
  lastRow = on ? row : -row;
}

// One column variable and the field that shows it.
struct ColumnField {
  int field;
  INTEGER& value;
};

// The steps every column dialog shares: the start of file NAME read (its
// failure ends the call, ROUTINE naming the caller in the memory message),
// dialog ID loaded with the preview, COLUMNS and the row range put, LABELS
// run to set the dialog's own labels and fields, the dialog shown modally;
// OK reads every column and the row range back (STATUS 0), Cancel sets
// STATUS -1.
void runColumnDialog(int id, std::string_view routine, std::string_view name, std::initializer_list<ColumnField> columns,
                     INTEGER& firstRow, INTEGER& lastRow, INTEGER& nlines, int& STATUS,
                     const std::function<void()>& labels) {
  std::string preview;
  if (!readStart(name, routine, preview, nlines, STATUS)) return;
  WDialogLoad(id);
  WDialogSelect(id);
  PUTDLGSTRING(FieldPreview, preview.data(), static_cast<int>(preview.size()));
  for (const ColumnField& c : columns) putColumn(c.field, c.value);
  if (labels) labels();
  putRows(firstRow, lastRow);

  WDialogShow(-1, -1, 0, 1);
  const int button = KitDialogWindowInfo(1);
  if (button == ButtonOk) {
    for (const ColumnField& c : columns) getColumn(c.field, c.value);
    getRows(firstRow, lastRow);
    STATUS = 0;
  } else if (button == ButtonCancel) {
    STATUS = Cancelled;
  }
  WDialogHide();
}

// The data-column label for CODE; empty for a code of neither kind.
std::string_view dataLabel(std::string_view code) {
  if (code == "Grav" || code == "GMag") return "Column for Grav:";
  if (code == "Mag ") return "Column for Mag:";
  return {};
}

enum {
  FieldEast = 1275,
  FieldNorth = 1277,
  FieldElevLabel = 1278,
  FieldElev = 1281,
  FieldStation = 1280,
  FieldDataLabel = 1282,
  FieldData = 1283,
  FieldSixthLabel = 1244,
  FieldSixth = 1245,
  FieldPercent = 1335,
  FieldPpm = 1098,
};

}  // namespace

// Shared by the three dialogs: messages show the file's name without its
// folder. An empty file shows "FILE HAS NO LENGTH:" and its name, and the
// dialog still opens, with an empty preview (its OK clears STATUS again). A
// file that cannot be read: "CANNOT OPEN FILE: " and its name, STATUS set,
// the variables unchanged, no dialog. The row range ("First Row=", "Last
// Row="): the absolute value is the row shown, a value of 0 or less means
// that its check box is off (a LASTROW of 0 shows 1000); on OK it is read
// from its fields and check boxes (negated when the box is off).
void GetColsXYZGravMagVLF(INTEGER& IEAST, INTEGER& INORTH, INTEGER& IELEV, INTEGER& ISTAT, INTEGER& IDATA,
                          INTEGER& ISIXTH, INTEGER& FIRSTROW, INTEGER& LASTROW, std::string_view NAME,
                          std::string_view CODE, INTEGER SENSMODE, INTEGER& NLINES, int& STATUS) {
  runColumnDialog(182, "GetColsXYZGravMagVLF", NAME,
                  {{FieldEast, IEAST}, {FieldNorth, INORTH}, {FieldElev, IELEV}, {FieldStation, ISTAT},
                   {FieldData, IDATA}, {FieldSixth, ISIXTH}},
                  FIRSTROW, LASTROW, NLINES, STATUS, [&] {
                    const std::string_view label = dataLabel(CODE);
                    WDialogPutString(FieldDataLabel, label.empty() ? std::string_view("Col for Tilt Angle:") : label);
                    WDialogPutString(FieldElevLabel, SENSMODE >= 4   ? "Col for Sensor Elev:"
                                                     : SENSMODE == 3 ? "Col for Sensor Height:"
                                                                     : "Column for Elevation:");
                    const int sixthState = SENSMODE >= 3 ? FieldShown : FieldHidden;
                    WDialogFieldState(FieldSixth, sixthState);
                    WDialogFieldState(FieldSixthLabel, sixthState);
                    const int vlfState = CODE == "VLF " ? FieldShown : FieldHidden;
                    WDialogFieldState(FieldPercent, vlfState);
                    WDialogFieldState(FieldPpm, vlfState);
                  });
}

void GetScatterCols(INTEGER& IEAST, INTEGER& INORTH, INTEGER& IELEV, INTEGER& IDATA, INTEGER& ITOPO,
                    INTEGER& FIRSTROW, INTEGER& LASTROW, std::string_view NAME, std::string_view CODE,
                    INTEGER& NLINES, int& STATUS) {
  runColumnDialog(151, "GetScatterCols", NAME,
                  {{FieldEast, IEAST}, {FieldNorth, INORTH}, {FieldElev, IELEV}, {FieldData, IDATA},
                   {FieldSixth, ITOPO}},
                  FIRSTROW, LASTROW, NLINES, STATUS, [&] {
                    const std::string_view label = dataLabel(CODE);
                    if (!label.empty()) WDialogPutString(FieldDataLabel, label);
                    WDialogPutString(FieldElevLabel, "Column for Elevation:");
                    WDialogFieldState(FieldSixth, FieldHidden);
                    WDialogFieldState(FieldSixthLabel, FieldHidden);
                  });
}

void GetColsRegional(INTEGER& ISTAT, INTEGER& IREG, INTEGER& ISKIP, INTEGER& FIRSTROW, INTEGER& LASTROW,
                     std::string_view NAME, int& STATUS) {
  enum { FieldStationCol = 1227, FieldRegionalCol = 1226, FieldSkip = 1225 };
  INTEGER lines = 0;
  runColumnDialog(147, "GetColsRegional", NAME,
                  {{FieldStationCol, ISTAT}, {FieldRegionalCol, IREG}, {FieldSkip, ISKIP}}, FIRSTROW, LASTROW,
                  lines, STATUS, {});
}

}  // namespace korveld
