#include "dialogs/GridButtons.h"

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GridColumns.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/prompts/Prompts.h"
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

// Cell FROM of COLUMN is copied to cell TO (an empty cell empties TO).
void copyCell(const GridLayout& G, int column, int from, int to) {
  if (G.kind(column) == GridColumn::Check) {
    int state = 0;
    WGridGetCellCheckBox(G.field, column, from, state);
    WGridPutCellCheckBox(G.field, column, to, state);
    return;
  }
  float v = 0;
  BKGRIDGETCELLREAL(G.field, column, from, v);
  if (isMissing(v)) WGridClearCell(G.field, column, to);
  else WGridPutCellReal(G.field, column, to, v);
}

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
  last = number;
  if (G.kind(column) != GridColumn::Real) return;
  const int end = LastFilledRow(G, column);
  if (!GridAddOrMultiplyFits(G.dialog, G.field, column, row, end, number, multiply)) return;
  for (int r = row; r <= end; ++r) {
    if (!filled(G, column, r)) continue;
    float v = 0;
    WGridGetCellReal(G.field, column, r, v);
    WGridPutCellReal(G.field, column, r, GridAddOrMultiplyResult(v, number, multiply));
  }
}

float GridAddOrMultiplyResult(float v, float number, bool multiply) { return multiply ? v * number : v + number; }

// A result beyond single precision is no value a cell can keep (it would
// show as an infinity, or as an empty cell), and one of 1e10 or more would
// turn a value into a missing one; so every result of the column is checked
// before any cell changes, and one refused leaves the whole column as it is.
bool GridAddOrMultiplyFits(int dialog, int field, int column, int first, int last, float number, bool multiply) {
  WDialogSelect(dialog);
  for (int r = first; r <= last; ++r) {
    if (WInfoGridCell(field, column, r, 1) <= 0) continue;
    float v = 0;
    WGridGetCellReal(field, column, r, v);
    const float result = GridAddOrMultiplyResult(v, number, multiply);
    const bool overflow = !std::isfinite(result);
    if (!overflow && !(isMissingOrAt(result) && isPresent(v))) continue;
    // The exact result, so that one beyond single precision shows its size.
    const double exact = multiply ? static_cast<double>(v) * number : static_cast<double>(v) + number;
    std::string message = "Row " + std::to_string(r) + ": the result " + resultText(exact);
    message += overflow ? " is not a number from -3.4028235e+38 to 3.4028235e+38."
                        : " is 1E+10 or more, the mark of a missing value.";
    WINMSG(message + "\nNo cell was changed.");
    WDialogSelect(dialog);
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
