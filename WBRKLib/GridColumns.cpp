/*
 * Shows and reads REAL values in the current dialog's grid cells and fields, showing missing
 * values as empty cells or "Unknown" and choosing each number's edit descriptor from its
 * magnitude. Column puts write cell by cell only when a value is missing, and reads turn empty
 * cells (the kit's cell-info query) into MISSING.
 */
#include "WBRKLib/GridColumns.h"

#include "WBRKLib/Conventions.h"
#include "kit/Kit.h"

#include <cmath>

namespace korveld {

std::string_view gridCellFormat(float v) {
  const float a = std::fabs(v);
  // Every comparison is false for a NaN, which therefore falls to the last class.
  if (a > 10000.0f || v == 0.0f) return "(F8.0)";
  if (a > 1000.0f) return "(F8.1)";
  if (a > 100.0f) return "(F8.2)";
  if (a > 10.0f) return "(F8.3)";
  if (a > 1.0f) return "(F8.4)";
  if (a > 0.1f) return "(F8.5)";
  return "(1PE8.1)";
}

std::string_view dialogFieldFormat(float v) {
  const float a = std::fabs(v);
  // Inclusive bounds: 1000.0 passes a >= 1000 and gets "(F8.1)", one decimal fewer than in a grid
  // cell.
  if (a >= 100000.0f || v == 0.0f) return "(F9.0)";
  if (a >= 10000.0f) return "(F8.0)";
  if (a >= 1000.0f) return "(F8.1)";
  if (a >= 100.0f) return "(F8.2)";
  if (a >= 10.0f) return "(F8.3)";
  if (a >= 1.0f) return "(F8.4)";
  if (a >= 0.1f) return "(F8.5)";
  return "(1PE8.1)";
}

void BKGRIDPUTREALF(int ifield, int icol, const float* f, int n, std::string_view fmt) {
  bool anyMissing = false;
  // The scan stops at the first missing value; only then is the slower cell-by-cell path needed.
  for (int i = 0; i < n && !anyMissing; ++i) anyMissing = isMissing(f[i]);
  if (!anyMissing) {
    WGridPutReal(ifield, icol, f, n, fmt);
    return;
  }
  // Kit rows count from 1 while F counts from 0, hence f[i - 1].
  for (int i = 1; i <= n; ++i) {
    if (isMissing(f[i - 1])) WGridClearCell(ifield, icol, i);
    else WGridPutCellReal(ifield, icol, i, f[i - 1], fmt);
  }
}

void BKGRIDPUTREAL(int ifield, int icol, const float* f, int n) { BKGRIDPUTREALF(ifield, icol, f, n, ""); }

void BKGRIDGETREAL(int ifield, int icol, float* f, int n) {
  for (int i = 1; i <= n; ++i) BKGRIDGETCELLREAL(ifield, icol, i, f[i - 1]);
}

void BKGRIDPUTREALG(int ifield, int icol, const float* f, int n) {
  for (int i = 1; i <= n; ++i) {
    if (isMissing(f[i - 1])) WGridClearCell(ifield, icol, i);
    else BKGRIDPUTCELLREAL(ifield, icol, i, f[i - 1]);
  }
}

void BKGRIDPUTCELLREAL(int ifield, int icol, int irow, float v) {
  WGridPutCellReal(ifield, icol, irow, v, gridCellFormat(v));
}

void BKPUTREAL(int ifield, float v) {
  if (isMissing(v)) WDialogPutString(ifield, "Unknown");
  else WDialogPutReal(ifield, v, dialogFieldFormat(v));
}

void BKGRIDGETCELLREAL(int ifield, int icol, int irow, float& v) {
  if (WInfoGridCell(ifield, icol, irow, 1) > 0) WGridGetCellReal(ifield, icol, irow, v);
  else v = MISSING;
}

int BKINFOGRIDCELLS(int ifield, int icol, int nrows, bool lback) {
  if (!lback) {
    int filled = 0;
    while (filled < nrows && WInfoGridCell(ifield, icol, filled + 1, 1) > 0) ++filled;
    return filled;
  }
  if (nrows <= 0) return nrows;
  int last = nrows;  // the last filled row, scanning upwards
  while (last >= 1 && WInfoGridCell(ifield, icol, last, 1) <= 0) --last;
  // E.g. NROWS 5 with rows 1-3 filled: last is 3, so 4 is returned; all empty gives last 0 and 1.
  return last == nrows ? nrows : last + 1;
}

void PUTDLGSTRING(int ifield, const char* s, int ls) {
  if (ls <= 0) WDialogPutString(ifield, " ");
  else WDialogPutString(ifield, std::string_view(s, static_cast<std::size_t>(ls)));
}

void WDIALOGPUTCHECKBOXL(int ifield, bool l) { WDialogPutCheckBox(ifield, l ? 1 : 0); }

void WDIALOGGETCHECKBOXL(int ifield, bool& l) {
  int st = 0;
  WDialogGetCheckBox(ifield, st);
  // Any positive state reads as checked.
  l = st > 0;
}

}  // namespace korveld
