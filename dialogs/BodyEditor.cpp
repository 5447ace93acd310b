#include "dialogs/BodyEditor.h"

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GridColumns.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/GridButtons.h"
#include "engine/ForwardCalc.h"
#include "kit/Kit.h"
#include "store/BodyRings.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/ProfileStorage.h"

#include <string>
#include <vector>

namespace korveld {
namespace {

enum {
  GRAVITY_DIALOG = 107,
  MAGNETIC_DIALOG = 123,
  GRID = 1106,
  BODY_NUMBER = 1077,
  BODY_WORD = 1252,
  PROPERTY = 1068,
  PROPERTY_FREE = 1069,
  KRATIO = 1078,
  INCLINATION = 1081,
  DECLINATION = 1083,
  EXTENT_IN = 1074,
  EXTENT_OUT = 1073,
  ADD_TO = 1019,
  MULTIPLY_BY = 1020,
  INSERT_CELL = 1037,
  DELETE_CELL = 1038,
  INSERT_ROW = 1039,
  DELETE_ROW = 1040,
  BUTTON_OK = 1,
  BUTTON_CANCEL = 2,
  COL_X = 2,
  COL_XFREE = 3,
  COL_Z = 4,
  COL_ZFREE = 5,
};

GridLayout layoutOf(int dialog) {
  return {dialog, GRID, BODY_EDITOR_ROWS,
          {GridColumn::RowNumber, GridColumn::Real, GridColumn::Check, GridColumn::Real, GridColumn::Check}};
}

// Top vertices of body B: a layer's ring ends in four far closing vertices.
int shownRows(const Model& M, int b) {
  const int places = M.IV2(b) - M.IV1(b) + 1;
  return M.LAYER(b) ? places - 4 : places;
}

// Delete Cell or Delete Row (FIELD) is offered while the list holds more
// than the minimum: row 4 of a body's X column, row 2 of a layer's, is filled.
bool aboveMinimum(bool layer) { return WInfoGridCell(GRID, COL_X, layer ? 2 : 4, 1) > 0; }

void putProperties(bool gravity, REAL dens, bool free, REAL rems, REAL dips, REAL decs, REAL in, REAL out) {
  WDialogPutReal(PROPERTY, dens);
  WDIALOGPUTCHECKBOXL(PROPERTY_FREE, free);
  if (!gravity) {
    WDialogPutReal(KRATIO, rems);
    WDialogPutReal(INCLINATION, dips);
    WDialogPutReal(DECLINATION, decs);
  }
  WDialogPutReal(EXTENT_IN, in);
  WDialogPutReal(EXTENT_OUT, out);
}

void fill(const Model& M, int ibod, bool gravity, bool layer) {
  WDialogPutInteger(BODY_NUMBER, ibod);
  WDialogPutString(BODY_WORD, layer ? "Layer" : "Body");
  if (ibod > M.NBOD) {
    // A new body starts with the values AddBody gives it (a 2-D body, no
    // remanence), so that fields left as they are read back as those.
    putProperties(gravity, 0.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  } else {
    putProperties(gravity, M.DENS(ibod), M.LVFIX(ibod), M.REMS(ibod), M.DIPS(ibod), M.DECS(ibod), M.XTENT2(ibod),
                  M.XTENT1(ibod));
    const int n = shownRows(M, ibod);
    const int first = M.IV1(ibod);
    if (n >= 1) {
      BKGRIDPUTREAL(GRID, COL_X, M.XVRT.data() + (first - 1), n);
      BKGRIDPUTREAL(GRID, COL_Z, M.ZVRT.data() + (first - 1), n);
      std::vector<int> fx(static_cast<std::size_t>(n)), fz(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) {
        fx[static_cast<std::size_t>(k)] = M.LXFIX(first + k) ? 1 : 0;
        fz[static_cast<std::size_t>(k)] = M.LZFIX(first + k) ? 1 : 0;
      }
      WGridPutCheckBox(GRID, COL_XFREE, fx.data(), n);
      WGridPutCheckBox(GRID, COL_ZFREE, fz.data(), n);
    }
  }
  WGridRows(GRID, BODY_EDITOR_ROWS);
  std::vector<int> numbers(BODY_EDITOR_ROWS);
  for (int r = 1; r <= BODY_EDITOR_ROWS; ++r) numbers[static_cast<std::size_t>(r - 1)] = r;
  WGridPutInteger(GRID, 1, numbers.data(), BODY_EDITOR_ROWS);
}

// The vertex rows as typed.
struct Rows {
  int n = 0;
  std::vector<REAL> x, z;
  std::vector<LogicalWord> fx, fz;
};

int lastVertexRow(const GridLayout& G) {
  int n = 0;
  for (int c : {COL_X, COL_XFREE, COL_Z}) {
    const int last = LastFilledRow(G, c);
    if (last > n) n = last;
  }
  return n;
}

// Rows 1..N read back; false (after the message, with the cell current and
// open for typing) when an X or Z cell among them is empty or holds a
// number typed at the missing-value mark.
bool readRows(const GridLayout& G, int n, Rows& rows, GridEditorMemory& mem) {
  rows.n = n;
  rows.x.assign(static_cast<std::size_t>(n), 0.0f);
  rows.z.assign(static_cast<std::size_t>(n), 0.0f);
  rows.fx.assign(static_cast<std::size_t>(n), false);
  rows.fz.assign(static_cast<std::size_t>(n), false);
  for (int r = 1; r <= n; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    for (int c : {COL_X, COL_Z}) {
      std::string why;
      if (WInfoGridCell(GRID, c, r, 1) <= 0) why = "Not all cells contain valid values";
      else why = GridCellRefusal(GRID, c, r, false);  // a number typed at the missing-value mark
      if (why.empty()) continue;
      mem.column = c;
      mem.row = r;
      GridRefuseCell(G, c, r, why);
      return false;
    }
    WGridGetCellReal(GRID, COL_X, r, rows.x[i]);
    WGridGetCellReal(GRID, COL_Z, r, rows.z[i]);
    int state = 0;
    WGridGetCellCheckBox(GRID, COL_XFREE, r, state);
    rows.fx[i] = state != 0;
    WGridGetCellCheckBox(GRID, COL_ZFREE, r, state);
    rows.fz[i] = state != 0;
  }
  return true;
}

// Gives existing body IBOD the typed rows. False (model as it was) when
// memory is refused.
bool rebuildExisting(Model& M, int ibod, bool layer, const Rows& rows) {
  const int oldLast = M.IV2(ibod);
  const int oldCount = ModelVertexCount(M);
  const int newLast = M.IV1(ibod) + rows.n - 1 + (layer ? 4 : 0);
  const int delta = newLast - oldLast;
  std::vector<INTEGER> iv1(M.IV1.vec().begin(), M.IV1.vec().begin() + M.NBOD);
  std::vector<INTEGER> iv2(M.IV2.vec().begin(), M.IV2.vec().begin() + M.NBOD);
  for (int k = ibod + 1; k <= M.NBOD; ++k) {
    M.IV1(k) += delta;
    M.IV2(k) += delta;
  }
  M.IV2(ibod) = newLast;
  if (!ResizeBodyVertices(M, ibod, oldLast, oldCount)) {
    std::copy(iv1.begin(), iv1.end(), M.IV1.vec().begin());
    std::copy(iv2.begin(), iv2.end(), M.IV2.vec().begin());
    return false;
  }
  const int first = M.IV1(ibod);
  for (int k = 0; k < rows.n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    M.XVRT(first + k) = rows.x[i];
    M.ZVRT(first + k) = rows.z[i];
    M.LXFIX(first + k) = rows.fx[i];
    M.LZFIX(first + k) = rows.fz[i];
  }
  if (layer) {
    const int L = newLast;
    M.XVRT(L - 3) = M.XVRT(L - 2) = LAYER_FAR;
    M.XVRT(L - 1) = M.XVRT(L) = -LAYER_FAR;
    M.ZVRT(L - 3) = M.ZVRT(L - 4);
    M.ZVRT(L - 2) = M.ZVRT(L - 1) = -LAYER_FAR;
    M.ZVRT(L) = M.ZVRT(first);
    for (int v = L - 3; v <= L; ++v) M.LXFIX(v) = M.LZFIX(v) = false;
  }
  return true;
}

// The first vertex of body IBOD whose edges cross the model, 0 when none.
int crossingVertex(const Model& M, int ibod) {
  for (int v = M.IV1(ibod); v <= M.IV2(ibod); v += 2)
    if (CheckVertex(v, 0, M)) return v;
  return 0;
}

void readProperties(Model& M, int ibod, bool gravity) {
  WDialogGetReal(PROPERTY, M.DENS(ibod));
  bool free = false;
  WDIALOGGETCHECKBOXL(PROPERTY_FREE, free);
  M.LVFIX(ibod) = free;
  if (!gravity) {
    WDialogGetReal(KRATIO, M.REMS(ibod));
    WDialogGetReal(INCLINATION, M.DIPS(ibod));
    WDialogGetReal(DECLINATION, M.DECS(ibod));
  }
  WDialogGetReal(EXTENT_IN, M.XTENT2(ibod));
  WDialogGetReal(EXTENT_OUT, M.XTENT1(ibod));
}

enum class Ok { Stay, Done };

Ok pressOk(Model& M, int ibod, bool gravity, bool layer, const GridLayout& G, bool& changed,
           GridEditorMemory& mem) {
  WDialogSelect(G.dialog);
  mem.place.remember();
  // A density typed at the missing-value mark, as the density cells of the
  // model's parameters refuse it.
  if (const std::string why = TypedFieldRefusal(PROPERTY); !why.empty()) {
    WINMSG(why);
    WDialogSelect(G.dialog);
    WDialogSetField(PROPERTY);
    return Ok::Stay;
  }
  const int n = lastVertexRow(G);
  if (layer && n < 1) {
    WINMSG("Layers need at least one vertex");
    return Ok::Stay;
  }
  if (!layer && n < 3) {
    WINMSG("Bodies need at least three vertices");
    return Ok::Stay;
  }
  Rows rows;
  if (!readRows(G, n, rows, mem)) return Ok::Stay;

  if (ibod > M.NBOD) {
    const int base = ModelVertexCount(M);
    std::vector<INTEGER> lock(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) lock[static_cast<std::size_t>(k)] = base + k + 1;
    if (!AddBody(M, rows.x.data(), rows.z.data(), n, rows.fx.data(), rows.fz.data(), 0.0f, lock.data(), layer))
      return Ok::Stay;
  } else if (!rebuildExisting(M, ibod, layer, rows)) {
    return Ok::Stay;
  }
  ComputeBodyAreas(M);
  bool nestingChanged = false;
  UpdateNesting(M, nestingChanged);

  WDialogSelect(G.dialog);
  if (const int v = crossingVertex(M, ibod)) {
    mem.column = COL_X;
    mem.row = v - M.IV1(ibod) + 1;
    GridRefuseCell(G, mem.column, mem.row, "Edges in new body overlap other bodies");
    changed = true;
    return Ok::Stay;
  }
  readProperties(M, ibod, gravity);
  return Ok::Done;
}

}  // namespace

// Refusals on OK: "Bodies need at least three vertices" (a layer: "Layers
// need at least one vertex"), "Not all cells contain valid values", "Edges
// in new body overlap other bodies" (tested after AddBody or
// ResizeBodyVertices rebuilt the ring). Before showing: "Body ... has more
// vertices than the editor's 1000 rows".
void EditBody(Model& MODEL, int IBOD, bool GRAVITY, bool LAYER, GridEditorMemory& MEM, bool& LCANCEL) {
  LCANCEL = true;
  if (IBOD >= 1 && IBOD <= MODEL.NBOD && shownRows(MODEL, IBOD) > BODY_EDITOR_ROWS) {
    WINMSG((LAYER ? "Layer " : "Body ") + std::to_string(IBOD) +
           " has more vertices than the editor's 1000 rows and cannot be edited here");
    return;
  }
  Model backup;
  if (!CopyModel(backup, MODEL, false)) return;

  const int dialog = GRAVITY ? GRAVITY_DIALOG : MAGNETIC_DIALOG;
  const GridLayout G = layoutOf(dialog);
  WDialogLoad(dialog);
  WDialogSelect(dialog);
  fill(MODEL, IBOD, GRAVITY, LAYER);

  WDialogShow(MEM.place.x, MEM.place.y, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);
  int& curCol = MEM.column;
  int& curRow = MEM.row;
  if (curCol < COL_X || curCol > COL_ZFREE) curCol = COL_X;
  const int total = ModelVertexCount(MODEL);
  if (curRow < 1 || curRow > (total >= 1 ? total : 1)) curRow = 1;
  WGridSetCell(GRID, curCol, curRow);
  WDialogFieldState(DELETE_CELL, aboveMinimum(LAYER) ? 1 : 2);

  bool changed = false;
  bool done = false;
  while (!done) {
    int itype = KitNoMessage;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitNoMessage) {  // no message source left: leave as a Cancel
      if (changed) CopyModel(MODEL, backup, false);
      done = true;
      continue;
    }
    if (msg.WIN != dialog) continue;
    WDialogSelect(dialog);
    if (itype == KitFieldChanged) {
      if (msg.VALUE2 == GRID) KitUnpackValue(msg.VALUE3, curCol, curRow);
      WDialogFieldState(DELETE_CELL, aboveMinimum(LAYER) ? 1 : 2);
      continue;
    }
    if (itype != KitPushButton) continue;
    switch (msg.VALUE1) {
      case ADD_TO: GridAddOrMultiply(G, curCol, curRow, false, MEM.added); break;
      case MULTIPLY_BY: GridAddOrMultiply(G, curCol, curRow, true, MEM.factor); break;
      case INSERT_CELL:
      case DELETE_CELL:
        if (msg.VALUE1 == INSERT_CELL) GridInsertCell(G, curCol, curRow);
        else GridDeleteCell(G, curCol, curRow);
        WDialogFieldState(DELETE_CELL, aboveMinimum(LAYER) ? 1 : 2);
        break;
      case INSERT_ROW:
        GridInsertRow(G, curRow);
        if (aboveMinimum(LAYER)) WDialogFieldState(DELETE_ROW, 1);
        break;
      case DELETE_ROW:
        GridDeleteRow(G, curRow);
        if (!aboveMinimum(LAYER)) WDialogFieldState(DELETE_ROW, 2);
        break;
      case BUTTON_CANCEL:
        MEM.place.remember();
        if (changed) CopyModel(MODEL, backup, false);
        LCANCEL = true;
        done = true;
        break;
      case BUTTON_OK:
        if (pressOk(MODEL, IBOD, GRAVITY, LAYER, G, changed, MEM) == Ok::Done) {
          LCANCEL = false;
          done = true;
        }
        break;
      default: break;
    }
  }
  WDialogSelect(dialog);
  WDialogHide();
  WDialogUnload();
}

}  // namespace korveld
