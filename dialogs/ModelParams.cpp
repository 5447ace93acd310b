#include "dialogs/ModelParams.h"

#include "WBRKLib/GridColumns.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/GridButtons.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"

#include <algorithm>
#include <vector>

namespace korveld {
namespace {

enum {
  GRAVITY_PARAMS = 105,
  MAGNETIC_PARAMS = 134,
  GRAVITY_BACKGROUND = 128,
  MAGNETIC_BACKGROUND = 129,
  REGIONAL = 146,
  BODY_GRID = 1106,
  REGIONAL_GRID = 1219,
  PROPERTY = 1068,
  PARAMS_KRATIO = 1126,
  BACKGROUND_KRATIO = 1078,
  INCLINATION = 1081,
  DECLINATION = 1083,
  ADD_TO = 1019,
  MULTIPLY_BY = 1020,
  BUTTON_OK = 1,
  BUTTON_CANCEL = 2,
  REGIONAL_ROWS = 5,
};


// What the loop of a dialog receives: a push button, or the end of the
// messages (treated as Cancel). Field changes of a grid move its current cell.
int nextButton(int dialog, int grid, GridEditorMemory* memory) {
  for (;;) {
    int itype = KitNoMessage;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitNoMessage) return BUTTON_CANCEL;
    if (msg.WIN != dialog) continue;
    WDialogSelect(dialog);
    if (itype == KitFieldChanged && memory && msg.VALUE2 == grid) KitUnpackValue(msg.VALUE3, memory->column, memory->row);
    if (itype == KitPushButton) return msg.VALUE1;
  }
}

void showGridDialog(GridEditorMemory& m, int grid, int lastCol, int rows) {
  WDialogShow(m.place.x, m.place.y, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);
  if (m.column < 2 || m.column > lastCol) m.column = 2;
  if (m.row < 1 || m.row > rows) m.row = 1;
  WGridSetCell(grid, m.column, m.row);
}

// Add To or Multiply By from the current cell; INSIDE false: there is no
// cell to act on.
void columnArithmetic(const GridLayout& G, GridEditorMemory& m, int button, bool inside) {
  if (!inside) WINMSG("Must be inside data grid to add or multiply");
  else if (button == MULTIPLY_BY) GridAddOrMultiply(G, m.column, m.row, true, m.factor);
  else GridAddOrMultiply(G, m.column, m.row, false, m.added);
}

// Cancel: the place is kept; true for LCANCEL.
bool cancelled(GridEditorMemory& m) {
  m.place.remember();
  return true;
}

void closeDialog(int dialog) {
  WDialogSelect(dialog);
  WDialogHide();
  WDialogUnload();
}

// The background fields of dialog 105/134 or 128/129 (KRATIO differs).
void putBackground(const Model& M, bool gravity, int kratio) {
  WDialogPutReal(PROPERTY, M.DBKG);
  if (gravity) return;
  WDialogPutReal(kratio, M.BKGREMS);
  WDialogPutReal(INCLINATION, M.BKGDIPS);
  WDialogPutReal(DECLINATION, M.BKGDECS);
}
void getBackground(Model& M, bool gravity, int kratio) {
  WDialogGetReal(PROPERTY, M.DBKG);
  if (gravity) return;
  WDialogGetReal(kratio, M.BKGREMS);
  WDialogGetReal(INCLINATION, M.BKGDIPS);
  WDialogGetReal(DECLINATION, M.BKGDECS);
}

// The real columns of the body grid and the arrays they edit.
struct BodyColumn {
  int column;
  Array1<REAL> Model::*values;
};
constexpr BodyColumn BODY_COLUMNS[] = {{2, &Model::DENS},   {4, &Model::XTENT2}, {5, &Model::XTENT1},
                                       {6, &Model::REMS}, {7, &Model::DIPS},   {8, &Model::DECS}};
constexpr int FREE_COLUMN = 3;

// The first empty cell of the real columns in rows 1..ROWS, row by row;
// false when every one holds something.
bool firstEmptyCell(int grid, const std::vector<int>& columns, int rows, int& col, int& row) {
  for (int r = 1; r <= rows; ++r)
    for (int c : columns)
      if (WInfoGridCell(grid, c, r, 1) <= 0) {
        col = c;
        row = r;
        return true;
      }
  return false;
}

}  // namespace

// An empty real cell on OK: "Not all cells contain valid values", the cell
// current and being edited.
void EditModelParams(Model& MODEL, bool GRAVITY, GridEditorMemory& MEM, bool& LCANCEL) {
  const int dialog = GRAVITY ? GRAVITY_PARAMS : MAGNETIC_PARAMS;
  const int lastCol = GRAVITY ? 5 : 8;
  const int nbod = MODEL.NBOD > 0 ? MODEL.NBOD : 0;
  // The row numbers, the real columns and the Free? boxes, which take no
  // arithmetic.
  GridLayout G{dialog, BODY_GRID, nbod, {GridColumn::RowNumber}};
  std::vector<int> realColumns;
  for (int c = 2; c <= lastCol; ++c) G.columns.push_back(c == FREE_COLUMN ? GridColumn::Check : GridColumn::Real);
  for (const BodyColumn& c : BODY_COLUMNS)
    if (c.column <= lastCol) realColumns.push_back(c.column);

  WDialogLoad(dialog);
  WDialogSelect(dialog);
  putBackground(MODEL, GRAVITY, PARAMS_KRATIO);
  WGridRows(BODY_GRID, nbod);
  std::vector<int> numbers(static_cast<std::size_t>(nbod)), free(static_cast<std::size_t>(nbod));
  for (int j = 1; j <= nbod; ++j) {
    numbers[static_cast<std::size_t>(j - 1)] = j;
    free[static_cast<std::size_t>(j - 1)] = MODEL.LVFIX(j) ? 1 : 0;
  }
  WGridPutInteger(BODY_GRID, 1, numbers.data(), nbod);
  WGridPutCheckBox(BODY_GRID, FREE_COLUMN, free.data(), nbod);
  for (const BodyColumn& c : BODY_COLUMNS)
    if (c.column <= lastCol) BKGRIDPUTREAL(BODY_GRID, c.column, (MODEL.*c.values).data(), nbod);

  GridEditorMemory& m = MEM;
  showGridDialog(m, BODY_GRID, lastCol, nbod);
  for (;;) {
    const int button = nextButton(dialog, BODY_GRID, &m);
    if (button == ADD_TO || button == MULTIPLY_BY) {
      columnArithmetic(G, m, button, nbod >= 1);
    } else if (button == BUTTON_CANCEL) {
      LCANCEL = cancelled(m);
      break;
    } else if (button == BUTTON_OK) {
      m.place.remember();
      int col = 0, row = 0;
      if (firstEmptyCell(BODY_GRID, realColumns, nbod, col, row)) {
        m.column = col;
        m.row = row;
        GridRefuseCell(G, col, row, "Not all cells contain valid values");
        continue;
      }
      if (!GridAcceptTypedValues(G, realColumns, nbod, col, row)) {
        m.column = col;
        m.row = row;
        continue;
      }
      for (const BodyColumn& c : BODY_COLUMNS)
        if (c.column <= lastCol) BKGRIDGETREAL(BODY_GRID, c.column, (MODEL.*c.values).data(), nbod);
      for (int j = 1; j <= nbod; ++j) {
        int state = 0;
        WGridGetCellCheckBox(BODY_GRID, FREE_COLUMN, j, state);
        MODEL.LVFIX(j) = state != 0;
      }
      getBackground(MODEL, GRAVITY, PARAMS_KRATIO);
      LCANCEL = false;
      break;
    }
  }
  closeDialog(dialog);
}

void EditBackground(Model& MODEL, bool GRAVITY, DialogPlace& PLACE, bool& LCANCEL) {
  const int dialog = GRAVITY ? GRAVITY_BACKGROUND : MAGNETIC_BACKGROUND;
  WDialogLoad(dialog);
  WDialogSelect(dialog);
  putBackground(MODEL, GRAVITY, BACKGROUND_KRATIO);
  WDialogShow(PLACE.x, PLACE.y, 0, 3);
  KitSetOptionSlot(KitPushButton, 1);
  for (;;) {
    const int button = nextButton(dialog, 0, nullptr);
    if (button != BUTTON_OK && button != BUTTON_CANCEL) continue;
    PLACE.remember();
    LCANCEL = button != BUTTON_OK;
    if (!LCANCEL) getBackground(MODEL, GRAVITY, BACKGROUND_KRATIO);
    break;
  }
  closeDialog(dialog);
}

// A cell without a number on OK: "Not all cells contain valid values.".
void EditRegional(Profile& PROF, GridEditorMemory& MEM, bool& LCANCEL) {
  // Control points of the data, which the data files keep.
  const GridLayout G{REGIONAL, REGIONAL_GRID, REGIONAL_ROWS,
                     {GridColumn::RowNumber, GridColumn::Real, GridColumn::Real}, true};
  WDialogLoad(REGIONAL);
  WDialogSelect(REGIONAL);
  const int numbers[REGIONAL_ROWS] = {1, 2, 3, 4, 5};
  WGridPutInteger(REGIONAL_GRID, 1, numbers, REGIONAL_ROWS);
  // Only five control points exist, whatever count a file brought.
  const int nreg = std::min(PROF.NREG, INTEGER{REGIONAL_ROWS});
  if (nreg >= 1) {
    BKGRIDPUTREAL(REGIONAL_GRID, 2, PROF.REGX.data(), nreg);
    BKGRIDPUTREAL(REGIONAL_GRID, 3, PROF.REGY.data(), nreg);
  }

  GridEditorMemory& m = MEM;
  showGridDialog(m, REGIONAL_GRID, 3, REGIONAL_ROWS);
  for (;;) {
    const int button = nextButton(REGIONAL, REGIONAL_GRID, &m);
    if (button == ADD_TO || button == MULTIPLY_BY) {
      columnArithmetic(G, m, button, m.column >= 2 && m.row >= 1);
    } else if (button == BUTTON_CANCEL) {
      LCANCEL = cancelled(m);
      break;
    } else if (button == BUTTON_OK) {
      m.place.remember();
      const int n = std::max(LastFilledRow(G, 2), LastFilledRow(G, 3));
      int col = 0, row = 0;
      if (firstEmptyCell(REGIONAL_GRID, {2, 3}, n, col, row)) {
        m.column = col;
        m.row = row;
        GridRefuseCell(G, col, row, "Not all cells contain valid values.");
        continue;
      }
      if (!GridAcceptTypedValues(G, {2, 3}, n, col, row)) {
        m.column = col;
        m.row = row;
        continue;
      }
      for (int r = 1; r <= n; ++r) {
        WGridGetCellReal(REGIONAL_GRID, 2, r, PROF.REGX(r));
        WGridGetCellReal(REGIONAL_GRID, 3, r, PROF.REGY(r));
      }
      PROF.NREG = n;
      LCANCEL = false;
      break;
    }
  }
  closeDialog(REGIONAL);
}

}  // namespace korveld
