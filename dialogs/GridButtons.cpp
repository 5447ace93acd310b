#include "dialogs/GridButtons.h"

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GridColumns.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/Kit.h"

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
  for (int r = row; r <= end; ++r) {
    if (!filled(G, column, r)) continue;
    float v = 0;
    WGridGetCellReal(G.field, column, r, v);
    WGridPutCellReal(G.field, column, r, multiply ? v * number : v + number);
  }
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
