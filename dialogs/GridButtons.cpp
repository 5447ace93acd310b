#include "dialogs/GridButtons.h"

#include "WBRKLib/Conventions.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"

#include <charconv>
#include <cmath>
#include <string>

namespace korveld {
namespace {

bool filled(const GridLayout& G, int column, int row) {
  if (G.kind(column) == GridColumn::Check) {
    int state = 0;
    WGridGetCellCheckBox(G.field, column, row, state);
    return state != 0;
  }
  return WInfoGridCell(G.field, column, row, 1) > 0;
}

// Cell FROM of COLUMN is copied to cell TO as it stands (an empty cell
// empties TO): text that is no number moves as text, so that OK still
// refuses it by name where it lands.
void copyCell(const GridLayout& G, int column, int from, int to) { KitGridCopyCell(G.field, column, from, to); }

void clearCell(const GridLayout& G, int column, int row) {
  if (G.kind(column) == GridColumn::Check) WGridPutCellCheckBox(G.field, column, row, 0);
  else WGridClearCell(G.field, column, row);
}

// Rows ROW..LAST move down one; ROW keeps its value.
void pushDown(const GridLayout& G, int column, int row, int last) {
  if (last >= G.rows) last = G.rows - 1;
  for (int r = last; r >= row; --r) copyCell(G, column, r, r + 1);
}

// Rows ROW+1..LAST move up one over ROW; LAST is emptied.
void pullUp(const GridLayout& G, int column, int row, int last) {
  if (last < row) return;
  for (int r = row; r < last; ++r) copyCell(G, column, r + 1, r);
  clearCell(G, column, last);
}

bool rowInRange(const GridLayout& G, int row) { return row >= 1 && row <= G.rows - 1; }

// The largest single-precision values, as the range messages write them.
constexpr const char* SINGLE_RANGE = " is not a number from -3.4028235E+38 to 3.4028235E+38.";
constexpr const char* AT_MARK = "1E+10 or more, the mark of a missing value.";
constexpr const char* BEYOND_DATA = "-1E+10 or less, which a data file cannot hold.";

// A result for a message: seven significant digits in exponent form, the
// trailing zeros of the decimals dropped ("3.52E+43", "1E+10"); a cell that
// already held an infinity or a NaN gives "Infinity", "-Infinity" or "NaN".
std::string resultText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 6).ptr;
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "E" + text.substr(e + 1);
}

// Why a typed number held as V (single precision) is refused, with NAME
// and the TEXT typed ("Density: \"9999999999\" is held as 1E+10, which is
// 1E+10 or more, ..."); empty when V is taken. The mark holds everywhere,
// -1e10 and less in DATA cells only.
std::string typedRefusal(const std::string& name, std::string text, float v, bool data) {
  const bool atMark = isMissingOrAt(v);
  if (!atMark && !(data && isBeyondDataFiles(v))) return {};
  const std::size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
  text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
  // A number inside the bounds that the cell holds at them says so
  // ("9999999999" is held as 1E+10).
  double typed = 0;
  const bool held = KitReadTypedReal(text, typed) && (atMark ? typed < MISSING_ABOVE : typed > -MISSING_ABOVE);
  return name + ": \"" + text + "\" is " + (held ? "held as " + resultText(v) + ", which is " : std::string()) +
         (atMark ? AT_MARK : BEYOND_DATA);
}

}  // namespace

int LastFilledRow(const GridLayout& G, int column) {
  WDialogSelect(G.dialog);
  for (int r = G.rows; r >= 1; --r)
    if (filled(G, column, r)) return r;
  return 0;
}

// Without a current cell: "Must be inside data grid to add or multiply".
// The prompt: "Please enter number to add:" or "Please enter number to
// multiply:".
void GridAddOrMultiply(const GridLayout& G, int column, int row, bool multiply, float& last) {
  if (column < 1 || row < 1) {
    WINMSG("Must be inside data grid to add or multiply");
    return;
  }
  float number = last;
  int cancel = 0;
  GetRealValue(multiply ? "Please enter number to multiply:" : "Please enter number to add:", number, cancel);
  WDialogSelect(G.dialog);
  if (cancel != 0) return;
  if (G.kind(column) != GridColumn::Real) {
    last = number;
    return;
  }
  const int end = LastFilledRow(G, column);
  // A refused number is not offered again: the next prompt offers the last
  // one taken.
  if (!GridAddOrMultiplyFits(G.dialog, G.field, column, row, end, number, multiply, G.data)) return;
  last = number;
  for (int r = row; r <= end; ++r) {
    if (!filled(G, column, r)) continue;
    float v = 0;
    WGridGetCellReal(G.field, column, r, v);
    WGridPutCellReal(G.field, column, r, GridAddOrMultiplyResult(v, number, multiply));
  }
}

float GridAddOrMultiplyResult(float v, float number, bool multiply) { return multiply ? v * number : v + number; }

// A cell holding text that is no number gives no operand (read as a number,
// it would be replaced by one the user never gave). A result beyond single
// precision is no value a cell can keep (it would show as an infinity, or as
// an empty cell), and one of 1e10 or more would turn a value into a missing
// one. So every cell and result of the column is checked before any cell
// changes, and one refused leaves the whole column as it is.
bool GridAddOrMultiplyFits(int dialog, int field, int column, int first, int last, float number, bool multiply,
                           bool data) {
  WDialogSelect(dialog);
  for (int r = first; r <= last; ++r) {
    if (WInfoGridCell(field, column, r, 1) <= 0) continue;
    std::string message = GridCellRefusal(field, column, r, data);
    if (message.empty()) {
      float v = 0;
      WGridGetCellReal(field, column, r, v);
      const float result = GridAddOrMultiplyResult(v, number, multiply);
      const bool overflow = !std::isfinite(result);
      const bool atMark = isMissingOrAt(result) && isPresent(v);
      const bool beyondData = data && isBeyondDataFiles(result);
      if (!overflow && !atMark && !beyondData) continue;
      // The result as the cell would hold it; beyond single precision, the
      // exact result, so that it shows its size.
      const double shown =
          overflow ? (multiply ? static_cast<double>(v) * number : static_cast<double>(v) + number) : result;
      message = "Row " + std::to_string(r) + ": the result " + resultText(shown) +
                (overflow ? SINGLE_RANGE : std::string(" is ") + (atMark ? AT_MARK : BEYOND_DATA));
    }
    WINMSG(message + "\nNo cell was changed.");
    WDialogSelect(dialog);
    return false;
  }
  return true;
}

// A typed number is held to the rule of a result: one that single precision
// keeps as 1e10 or more would be read as missing once stored, and the datum
// would vanish without a word; one of -1e10 or less would be lost from the
// data files. A value the program put is left to it, unread.
std::string GridCellRefusal(int field, int column, int row, bool data) {
  if (!KitGridCellEdited(field, column, row)) return {};
  std::string why;
  if (KitGridCellRefused(field, column, row, why)) return why;
  float v = 0;
  WGridGetCellReal(field, column, row, v);
  std::string text;
  WGridGetCellString(field, column, row, text);
  return typedRefusal(KitGridCellName(field, column, row), text, v, data);
}

std::string TypedFieldRefusal(int field) {
  if (!KitFieldEdited(field)) return {};
  float v = 0;
  WDialogGetReal(field, v);
  std::string text;
  WDialogGetString(field, text);
  return typedRefusal(KitFieldName(field), text, v, false);
}

bool GridAcceptTypedValues(const GridLayout& G, const std::vector<int>& columns, int rows, int& column, int& row) {
  WDialogSelect(G.dialog);
  for (int r = 1; r <= rows; ++r)
    for (int c : columns) {
      const std::string why = GridCellRefusal(G.field, c, r, G.data);
      if (why.empty()) continue;
      column = c;
      row = r;
      GridRefuseCell(G, c, r, why);
      return false;
    }
  return true;
}

// The row-number column: "Must be inside data grid to insert cell".
void GridInsertCell(const GridLayout& G, int column, int row) {
  WDialogSelect(G.dialog);
  if (G.kind(column) == GridColumn::RowNumber) {
    WINMSG("Must be inside data grid to insert cell");
    return;
  }
  if (!rowInRange(G, row)) return;
  if (G.kind(column) == GridColumn::Check) {
    pushDown(G, column, row, G.rows - 1);
    clearCell(G, column, row);
    return;
  }
  const int last = LastFilledRow(G, column);
  if (row <= last) pushDown(G, column, row, last);
}

void GridDeleteCell(const GridLayout& G, int column, int row) {
  WDialogSelect(G.dialog);
  if (G.kind(column) == GridColumn::RowNumber) {
    WINMSG("Must be inside data grid to insert cell");
    return;
  }
  if (!rowInRange(G, row)) return;
  pullUp(G, column, row, G.kind(column) == GridColumn::Check ? G.rows : LastFilledRow(G, column));
}

void GridInsertRow(const GridLayout& G, int row) {
  WDialogSelect(G.dialog);
  if (!rowInRange(G, row)) return;
  for (int c = 1; c <= static_cast<int>(G.columns.size()); ++c) {
    if (G.kind(c) == GridColumn::RowNumber) continue;
    const int last = LastFilledRow(G, c);
    if (row <= last) pushDown(G, c, row, last);
  }
}

void GridDeleteRow(const GridLayout& G, int row) {
  WDialogSelect(G.dialog);
  if (!rowInRange(G, row)) return;
  for (int c = 1; c <= static_cast<int>(G.columns.size()); ++c)
    if (G.kind(c) != GridColumn::RowNumber) pullUp(G, c, row, LastFilledRow(G, c));
}

void GridRefuseCell(const GridLayout& G, int column, int row, std::string_view message) {
  WDialogSelect(G.dialog);
  WGridSetCell(G.field, column, row);
  WINMSG(message);
  // The message took the keyboard; the dialog takes it back into the cell.
  WDialogSelect(G.dialog);
  WDialogSetField(G.field);
}

}  // namespace korveld
