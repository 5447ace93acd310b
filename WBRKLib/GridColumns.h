// Dialog grids and fields in the program's conventions: REAL columns that
// may hold missing values (shown as empty cells, read back as MISSING),
// numbers shown with a format chosen by their magnitude, logical check boxes
// and explicit-length strings. Every routine works on the kit's current
// dialog, which the caller has selected.
#pragma once

#include <string_view>

namespace korveld {

// Column put: one kit column put when no value of F(1..N) is missing, else
// row by row with missing values as empty cells. FMT is an edit descriptor
// in parentheses ("(F8.2)"); BKGRIDPUTREAL uses the column's own format.
void BKGRIDPUTREALF(int ifield, int icol, const float* f, int n, std::string_view fmt);
void BKGRIDPUTREAL(int ifield, int icol, const float* f, int n);
// Column get: rows 1..N; an empty cell reads as MISSING.
void BKGRIDGETREAL(int ifield, int icol, float* f, int n);

// Row by row, each value with the format its magnitude calls for
// (gridCellFormat); missing values empty their cells.
void BKGRIDPUTREALG(int ifield, int icol, const float* f, int n);
void BKGRIDPUTCELLREAL(int ifield, int icol, int irow, float v);
// A REAL dialog field: "Unknown" when V is missing, else the number with the
// format its magnitude calls for (dialogFieldFormat).
void BKPUTREAL(int ifield, float v);
// One cell: its value, or MISSING when it is empty.
void BKGRIDGETCELLREAL(int ifield, int icol, int irow, float& v);
// LBACK false: the number of filled cells from row 1 down to the first empty
// one. LBACK true: the first row of the empty block at the bottom of rows
// 1..NROWS (NROWS when row NROWS is filled, 1 when all are empty, NROWS
// itself when NROWS <= 0).
int BKINFOGRIDCELLS(int ifield, int icol, int nrows, bool lback);

// The first LS characters of S; a single blank when LS <= 0 (S is not read).
void PUTDLGSTRING(int ifield, const char* s, int ls);
void WDIALOGPUTCHECKBOXL(int ifield, bool l);
void WDIALOGGETCHECKBOXL(int ifield, bool& l);

// The magnitude formats: strict bounds for grid cells, bounds that include
// equality (and a wider first class) for dialog fields. A NaN gets "(1PE8.1)".
std::string_view gridCellFormat(float v);
std::string_view dialogFieldFormat(float v);

}  // namespace korveld
