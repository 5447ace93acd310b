// The column buttons shared by the grid editors: Add To and Multiply By on a
// column from the current row down, and Insert Cell, Delete Cell, Insert Row
// and Delete Row; and the refusal of a cell on OK. A grid is described by
// its dialog, field, row count and the kind of each column; every routine
// selects the dialog itself. Cells move as they stand: empty cells as empty
// cells, numbers and text that is no number as the text they show; results
// of Add To and Multiply By are put in the kit's default real format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korveld {

enum class GridColumn { RowNumber, Real, Check };

struct GridLayout {
  int dialog = 0;
  int field = 0;
  int rows = 0;                     // rows of the grid
  std::vector<GridColumn> columns;  // kind of column 1, 2, ...
  // Cells of data that the data files keep, whose columns hold no number at
  // -1e10 or less (GridCellRefusal).
  bool data = false;
  GridColumn kind(int column) const {
    return column >= 1 && column <= static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(column - 1)]
                                                                   : GridColumn::RowNumber;
  }
};

// The highest row of COLUMN holding something (a real column) or a checked
// box (a check column); 0 when none.
int LastFilledRow(const GridLayout& G, int column);

// Add To (MULTIPLY false) or Multiply By on the current cell (COLUMN, ROW):
// asks for the number, offering LAST (which takes the number given); unless
// it is cancelled or the column is not real, every filled cell of the column
// from ROW to its last filled row gets the number added or multiplied, once
// GridAddOrMultiplyFits has found that a cell holds every result (else no
// cell changes, and LAST keeps the number last taken).
// Without a current cell (column or row below 1) a message says so and
// nothing is asked.
void GridAddOrMultiply(const GridLayout& G, int column, int row, bool multiply, float& last);

// What Add To (MULTIPLY false) or Multiply By NUMBER writes in a cell
// holding V: the sum or product in single precision, as the cell keeps it.
float GridAddOrMultiplyResult(float v, float number, bool multiply);

// Checks, before Add To or Multiply By NUMBER writes anything, every filled
// cell of real COLUMN of grid FIELD in DIALOG from row FIRST to LAST and its
// result. True when each cell holds a number and a cell holds each result.
// False when a cell is refused (GridCellRefusal, DATA as there), or a result
// is no finite single-precision number, or is 1e10 or more (the
// missing-value mark) where the cell held a value, or (DATA) is -1e10 or
// less: a message names the first such cell or row (from FIRST down) with
// what it holds or its result as a cell would hold it, and DIALOG is
// selected again.
bool GridAddOrMultiplyFits(int dialog, int field, int column, int first, int last, float number, bool multiply,
                           bool data);

// Why Add To, Multiply By or OK refuses real cell (COLUMN, ROW) of grid
// FIELD (of the current dialog) as it stands, naming it: text that is no
// number, in the words of OK ("Gravity, row 3: \"1,5\" is not a number."),
// or a number the user typed that single precision holds as 1e10 or more,
// the missing-value mark, or (a cell of DATA) as -1e10 or less, which the
// data files cannot hold. Empty for an empty cell, one holding a number it
// takes, and a value the program put, which costs no reading of its text.
std::string GridCellRefusal(int field, int column, int row, bool data);

// Why OK refuses real FIELD of the current dialog as it stands, naming it:
// a number the user typed that single precision holds as 1e10 or more, as
// GridCellRefusal words it ("Density: \"9999999999\" is held as 1E+10,
// ..."). Empty for a value the program put and any other number.
std::string TypedFieldRefusal(int field);

// On OK: the first cell of COLUMNS (real columns) in rows 1..ROWS, row by
// row, that GridCellRefusal refuses is refused (GridRefuseCell with its
// message), COLUMN and ROW name it, and false; true when there is none.
bool GridAcceptTypedValues(const GridLayout& G, const std::vector<int>& columns, int rows, int& column, int& row);

// Insert Cell and Delete Cell at (COLUMN, ROW), ROW 1..rows-1 (else nothing).
// A real column: Insert moves rows ROW..L (its last filled row) down one and
// ROW keeps its value; Delete moves ROW+1..L up over ROW and empties L;
// nothing when ROW lies below L. A check column: every box from ROW down
// moves (the last row's box drops out, or the last row is cleared) and an
// inserted box is clear. The row-number column: a message, nothing moved.
void GridInsertCell(const GridLayout& G, int column, int row);
void GridDeleteCell(const GridLayout& G, int column, int row);

// Insert Row and Delete Row at ROW (1..rows-1, else nothing): every real and
// check column, each up to its own last filled row, as Insert Cell or Delete
// Cell on a real column (an inserted row repeats ROW, check boxes included).
void GridInsertRow(const GridLayout& G, int row);
void GridDeleteRow(const GridLayout& G, int row);

// A cell (COLUMN, ROW) refused on OK: it becomes the grid's current cell,
// MESSAGE says why, and the keyboard goes back to the cell, its editor open
// with its text selected, so that what the user types next replaces it.
void GridRefuseCell(const GridLayout& G, int column, int row, std::string_view message);

}  // namespace korveld
