#include "dialogs/ProfileDataEditor.h"

#include "WBRKLib/Conventions.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/GridButtons.h"
#include "dialogs/ProfileParams.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace korveld {
namespace {

enum : int {
  FieldType = 1013,
  FieldName = 1026,
  FieldUseMask = 1041,
  FieldHeight = 1151,
  FieldHeightLabel = 1152,
};
enum : int {
  ButtonOk = 1,
  ButtonCancel = 2,
  ButtonAddTo = 1019,
  ButtonMultiplyBy = 1020,
  ButtonInsertCell = 1037,
  ButtonDeleteCell = 1038,
  ButtonInsertRow = 1039,
  ButtonDeleteRow = 1040,
};
enum : int { Hidden = 3, Shown = 1 };

constexpr int MIN_ROWS = 1000;   // the grid's rows at least
constexpr int FREE_ROWS = 1000;  // rows kept free below the last station
constexpr std::string_view WIDE = "(F11.1)";  // coordinates, elevations and large data
constexpr REAL FAR_OUT = 1.0e16f;             // closing points of the topography

// The value of element I of A, missing where A holds none.
REAL at(const Array1<REAL>& a, int i) { return i >= 1 && i <= a.size() ? a(i) : MISSING; }

// The surface under station I: the topography, missing where it has fewer
// points than there are stations.
REAL surfaceAt(const Profile& P, int i) { return i <= P.MODEL.NTOPO ? at(P.MODEL.ZTOPO, i) : MISSING; }

// The sensor's height above the surface at station I (sensor mode 3).
REAL sensorAbove(const Profile& P, int i) {
  const REAL top = surfaceAt(P, i), elev = at(P.PLINELEV, i);
  return isMissing(top) || isMissing(elev) ? MISSING : elev - top;
}

bool sameValue(REAL a, REAL b) { return a == b || (isMissing(a) && isMissing(b)); }

class Editor {
public:
  Editor(Profile& P, GridEditorMemory& memory)
      : P_(P), memory_(memory), mode_(P.SENSMODE), perStation_(P.SENSMODE == 3 || P.SENSMODE == 4),
        dialog_(perStation_ ? 131 : 137), grid_(perStation_ ? 1132 : 1111), columns_(perStation_ ? 8 : 7),
        rows_(std::max(MIN_ROWS, std::max(P.NSTAT, 0) + FREE_ROWS)),
        origin_(static_cast<std::size_t>(rows_ + 1), 0), format_(static_cast<std::size_t>(columns_ + 1)) {}

  void run(int& LCANCEL) {
    fill();
    const GridEditorMemory& m = memory_;
    WDialogShow(m.place.x, m.place.y, 0, 3);
    KitSetOptionSlot(KitFieldChanged, 1);
    KitSetOptionSlot(KitPushButton, 1);
    column_ = m.column >= 2 && m.column <= columns_ ? m.column : 2;
    row_ = m.row >= 1 && m.row <= P_.NSTAT ? m.row : 1;
    WGridSetCell(grid_, column_, row_);
    remember();

    for (;;) {
      int itype = KitNoMessage;
      KitMessage msg;
      if (!NextDialogMessage(dialog_, itype, msg)) {
        LCANCEL = -1;
        break;
      }
      if (itype == KitFieldChanged) {
        if (msg.VALUE2 == grid_) {
          KitUnpackValue(msg.VALUE3, column_, row_);
          remember();
        }
        continue;
      }
      WDialogSelect(dialog_);
      const int button = msg.VALUE1;
      if (button == ButtonCancel) {
        LCANCEL = -1;
        break;
      }
      if (button == ButtonOk) {
        if (ok(LCANCEL)) break;
      } else if (button == ButtonAddTo || button == ButtonMultiplyBy) {
        addOrMultiply(button == ButtonMultiplyBy);
      } else if (button == ButtonInsertCell || button == ButtonDeleteCell) {
        insertOrDeleteCell(button == ButtonInsertCell);
      } else if (button == ButtonInsertRow || button == ButtonDeleteRow) {
        insertOrDeleteRow(button == ButtonInsertRow);
      }
      WDialogSelect(dialog_);
    }
    WDialogSelect(dialog_);
    WDialogHide();
    WDialogUnload();
  }

private:
  int dataColumn() const { return columns_ - 1; }
  int maskColumn() const { return columns_; }
  int surfaceColumn() const { return perStation_ ? 6 : 5; }
  bool realColumn(int c) const { return c >= 2 && c <= dataColumn(); }
  void remember() {
    memory_.column = column_;
    memory_.row = row_;
  }

  // --- cells ---------------------------------------------------------------
  // A real cell whose text was left as shown gives the value put in it, in
  // full precision (the kit keeps it), whatever its column's format shows.

  bool filled(int c, int r) const { return WInfoGridCell(grid_, c, r, 1) > 0; }
  bool checked(int r) const {
    int s = 0;
    WGridGetCellCheckBox(grid_, maskColumn(), r, s);
    return s != 0;
  }
  void check(int r, bool on) { WGridPutCellCheckBox(grid_, maskColumn(), r, on ? 1 : 0); }

  REAL value(int c, int r) const {
    if (!filled(c, r)) return MISSING;
    REAL v = 0.0f;
    WGridGetCellReal(grid_, c, r, v);
    return v;
  }
  void put(int c, int r, REAL v) {
    if (isMissing(v)) WGridClearCell(grid_, c, r);
    else WGridPutCellReal(grid_, c, r, v, format_[static_cast<std::size_t>(c)]);
  }
  void putColumn(int c, std::string_view format, int n, REAL (*get)(const Profile&, int)) {
    format_[static_cast<std::size_t>(c)] = std::string(format);
    for (int i = 1; i <= n; ++i) put(c, i, get(P_, i));
  }

  // The last row of column C that holds something (for the mask column: the
  // last checked box), 0 when none.
  int lastFilled(int c) const {
    for (int r = rows_; r >= 1; --r)
      if (c == maskColumn() ? checked(r) : filled(c, r)) return r;
    return 0;
  }
  // A cell moves as it stands: text that is no number stays text, so that
  // OK still refuses it by name where it lands.
  void moveCell(int c, int from, int to) { KitGridCopyCell(grid_, c, from, to); }
  void clearCell(int c, int r) {
    if (c == maskColumn()) check(r, false);
    else put(c, r, MISSING);
  }
  // Rows R..L of column C move down one row (what lies in the last row drops
  // out); row R keeps what it holds.
  void shiftDown(int c, int r, int l) {
    for (int k = std::min(l, rows_ - 1); k >= r; --k) moveCell(c, k, k + 1);
  }
  // Rows R+1..L of column C move up one row over row R; row L is emptied.
  void shiftUp(int c, int r, int l) {
    for (int k = r; k < l; ++k) moveCell(c, k + 1, k);
    clearCell(c, l);
  }

  // --- filling ----------------------------------------------------------------

  void fill() {
    const Profile& P = P_;
    WDialogLoad(dialog_);
    WDialogSelect(dialog_);
    PutDistanceUnits(P);
    WDialogPutString(FieldType, P.DTYPE.trimmedView());
    WDialogPutString(FieldName, P.PLINEAST.allocated() ? P.PNAME.trimmedView() : std::string_view("New Data *"));
    const std::string_view type = P.DTYPE.trimmedView();
    if (type.find("ravi") != std::string_view::npos) WGridLabelColumn(grid_, dataColumn(), "Gravity");
    else if (type.find("Mag") != std::string_view::npos) WGridLabelColumn(grid_, dataColumn(), "Magnetics");
    else WGridLabelColumn(grid_, dataColumn(), "Data");

    WGridRows(grid_, rows_);
    std::vector<int> numbers(static_cast<std::size_t>(rows_));
    for (int r = 1; r <= rows_; ++r) numbers[static_cast<std::size_t>(r - 1)] = r;
    WGridPutInteger(grid_, 1, numbers.data(), rows_);

    if (mode_ == 2) {
      WDialogFieldState(FieldHeight, Shown);
      WDialogFieldState(FieldHeightLabel, Shown);
      WDialogPutReal(FieldHeight, P.SENSHGT);
    } else {
      WDialogFieldState(FieldHeight, Hidden);
      WDialogFieldState(FieldHeightLabel, Hidden);
    }

    const int n = std::max(P.NSTAT, 0);
    for (int i = 1; i <= n; ++i) origin_[static_cast<std::size_t>(i)] = i;
    if (n < 1) return;
    WDialogPutCheckBox(FieldUseMask, P.LUSEMASK ? 1 : 0);
    for (int i = 1; i <= n; ++i)
      if (i <= P.PLINMASK.rows() && P.PLINMASK.cols() >= 1 && (P.PLINMASK(i, 1) & 1) != 0) check(i, true);
    putColumn(2, WIDE, n, [](const Profile& Q, int i) { return at(Q.PLINEAST, i); });
    putColumn(3, WIDE, n, [](const Profile& Q, int i) { return at(Q.PLINNORT, i); });
    putColumn(4, WIDE, n, [](const Profile& Q, int i) { return at(Q.PLINSTAT, i); });

    auto datum = [](const Profile& Q, int i) {
      return i <= Q.PLINDAT.rows() && Q.PLINDAT.cols() >= 1 ? Q.PLINDAT(i, 1) : MISSING;
    };
    REAL lo = 1.0e20f, hi = -1.0e20f;
    for (int i = 1; i <= n; ++i) {
      const REAL d = datum(P, i);
      FINDNX(&d, 1, lo, hi);
    }
    putColumn(dataColumn(), std::max(-lo, hi) > 9999.0f ? WIDE : std::string_view(), n, datum);

    if (!perStation_) {
      putColumn(5, WIDE, n, surfaceAt);
    } else {
      putColumn(6, WIDE, n, surfaceAt);
      if (mode_ == 3)
        putColumn(5, "", n, sensorAbove);
      else
        putColumn(5, WIDE, n, [](const Profile& Q, int i) { return at(Q.PLINELEV, i); });
    }
  }

  // --- buttons ------------------------------------------------------------------

  void addOrMultiply(bool multiply) {
    if (column_ < 1 || row_ < 1) {
      WINMSG("Must be inside data grid to add or multiply");
      return;
    }
    GridEditorMemory& m = memory_;
    REAL number = multiply ? m.factor : m.added;
    int cancel = 0;
    GetRealValue(multiply ? "Please enter number to multiply:" : "Please enter number to add:", number, cancel);
    WDialogSelect(dialog_);
    if (cancel != 0) return;
    if (!realColumn(column_)) {
      (multiply ? m.factor : m.added) = number;
      return;
    }
    const int last = lastFilled(column_);
    // A refused number is not offered again: the last one taken is.
    if (!GridAddOrMultiplyFits(dialog_, grid_, column_, row_, last, number, multiply, true)) return;
    (multiply ? m.factor : m.added) = number;
    for (int r = row_; r <= last; ++r)
      if (filled(column_, r)) put(column_, r, GridAddOrMultiplyResult(value(column_, r), number, multiply));
  }

  void insertOrDeleteCell(bool insert) {
    if (row_ < 1 || row_ >= rows_) return;
    if (column_ == 1) {
      WINMSG("Must be inside data grid to insert cell");
      return;
    }
    if (column_ == maskColumn()) {
      if (insert) {
        shiftDown(column_, row_, rows_);
        check(row_, false);
      } else {
        shiftUp(column_, row_, rows_);
      }
      return;
    }
    if (!realColumn(column_)) return;
    const int last = lastFilled(column_);
    if (row_ > last) return;
    if (insert) shiftDown(column_, row_, last);
    else shiftUp(column_, row_, last);
  }

  // A row inserted is new (nothing of the old stations); the stations below
  // move with their rows.
  void insertOrDeleteRow(bool insert) {
    if (row_ < 1 || row_ >= rows_) return;
    for (int c = 2; c <= maskColumn(); ++c) {
      const int last = lastFilled(c);
      if (row_ > last) continue;
      if (insert) shiftDown(c, row_, last);
      else shiftUp(c, row_, last);
    }
    const auto r = origin_.begin() + row_;
    if (insert) {
      std::copy_backward(r, origin_.end() - 1, origin_.end());
      *r = 0;
    } else {
      std::copy(r + 1, origin_.end(), r);
      origin_.back() = 0;
    }
  }

  // --- OK -------------------------------------------------------------------------

  // True when the editor closes: after OK with stations (LCANCEL 0), or with
  // none or without memory (LCANCEL -1, P unchanged).
  bool ok(int& LCANCEL) {
    memory_.place.remember();
    // A number typed at the missing-value mark would vanish once stored,
    // one of -1e10 or less from the data files.
    std::vector<int> numbers;
    for (int c = 2; c <= dataColumn(); ++c) numbers.push_back(c);
    int col = 0, row = 0;
    if (!GridAcceptTypedValues(GridLayout{dialog_, grid_, rows_, {}, true}, numbers, rows_, col, row)) {
      column_ = col;
      row_ = row;
      remember();
      return false;
    }
    std::string name;
    WDialogGetString(FieldName, name);
    if (name.find('*') != std::string::npos) {
      WINMSG("Please enter valid data set name");
      // The keyboard back in the name, its text selected for the new one.
      WDialogSelect(dialog_);
      WDialogSetField(FieldName);
      return false;
    }
    int n = 0;
    for (int r = rows_; r >= 1 && n == 0; --r)
      if (filled(2, r) || filled(3, r) || filled(4, r)) n = r;
    if (n == 0) {
      LCANCEL = -1;
      return true;
    }
    try {
      rebuild(n, name);
    } catch (const std::bad_alloc&) {
      WINMSG("CANNOT ALLOCATE PROFILE DATA");
      LCANCEL = -1;
      return true;
    }
    LCANCEL = 0;
    return true;
  }

  // Builds every new array first and changes P only when all were granted.
  void rebuild(int n, const std::string& name) {
    Profile& P = P_;
    const int ncomp = P.NCOMP == 2 ? 2 : 1;
    Profile fresh;
    fresh.NSTAT = n;
    fresh.NCOMP = ncomp;
    int istat = 0;
    AllocProfileArrays(fresh, istat);
    Array1<REAL> xtopo, ztopo;
    if (istat != 0 || !xtopo.allocate(n + 4) || !ztopo.allocate(n + 4)) throw std::bad_alloc();

    for (int i = 1; i <= n; ++i) {
      fresh.PLINEAST(i) = value(2, i);
      fresh.PLINNORT(i) = value(3, i);
      fresh.PLINSTAT(i) = value(4, i);
      ztopo(i) = value(surfaceColumn(), i);
      fresh.PLINDAT(i, 1) = value(dataColumn(), i);
      fresh.PLINMASK(i, 1) = checked(i) ? -1 : 0;
      if (ncomp == 2) {
        const int o = origin_[static_cast<std::size_t>(i)];
        const bool kept = o >= 1 && o <= P.PLINDAT.rows() && P.PLINDAT.cols() >= 2;
        fresh.PLINDAT(i, 2) = kept ? P.PLINDAT(o, 2) : MISSING;
        fresh.PLINMASK(i, 2) = o >= 1 && o <= P.PLINMASK.rows() && P.PLINMASK.cols() >= 2 ? P.PLINMASK(o, 2) : 0;
      }
    }

    REAL height = P.SENSHGT;
    if (mode_ == 2) WDialogGetReal(FieldHeight, height);
    for (int i = 1; i <= n; ++i) {
      const REAL ground = ztopo(i);
      REAL& elev = fresh.PLINELEV(i);
      if ((mode_ == 2 || mode_ == 3) && keptElevation(i, ground, mode_ == 2 ? height : value(5, i), elev)) continue;
      if (mode_ == 2) elev = isMissing(ground) ? MISSING : ground + height;
      else if (mode_ == 3) elev = isMissing(ground) || isMissing(value(5, i)) ? MISSING : ground + value(5, i);
      else if (mode_ == 4) elev = value(5, i);
      else elev = ground;
    }
    for (int i = 1; i <= n; ++i) xtopo(i) = fresh.PLINSTAT(i);
    xtopo(n + 1) = xtopo(n + 2) = FAR_OUT;
    xtopo(n + 3) = xtopo(n + 4) = -FAR_OUT;
    ztopo(n + 1) = ztopo(n);
    ztopo(n + 2) = ztopo(n + 3) = -FAR_OUT;
    ztopo(n + 4) = ztopo(1);
    int useMask = 0;
    WDialogGetCheckBox(FieldUseMask, useMask);

    // Everything granted: P changes from here on.
    P.PNAME = name;
    TakeDistanceUnits(P);
    P.NSTAT = n;
    P.NCOMP = ncomp;
    if (ncomp == 1 || P.NPANE < 1 || P.NPANE > 2) P.NPANE = 1;
    P.LUSEMASK = useMask != 0;
    if (mode_ == 2) P.SENSHGT = height;
    StationRows::take(P, fresh);
    P.MODEL.NTOPO = n;
    P.MODEL.XTOPO = std::move(xtopo);
    P.MODEL.ZTOPO = std::move(ztopo);
    P.LINE_E1 = P.PLINEAST(1);
    P.LINE_N1 = P.PLINNORT(1);
    P.LINE_E2 = P.PLINEAST(n);
    P.LINE_N2 = P.PLINNORT(n);
  }

  // Sensor modes 2 and 3 work the elevation out from the surface and the
  // sensor height. While row I still shows the surface and sensor height of
  // the station it held at opening, that station's elevation is kept as
  // stored (in ELEV): the sum worked out again could differ in its last digit.
  bool keptElevation(int i, REAL ground, REAL sensor, REAL& elev) const {
    const int o = origin_[static_cast<std::size_t>(i)];
    if (o < 1 || o > P_.NSTAT) return false;
    const REAL shownSensor = mode_ == 2 ? P_.SENSHGT : sensorAbove(P_, o);
    if (!sameValue(ground, surfaceAt(P_, o)) || !sameValue(sensor, shownSensor)) return false;
    elev = at(P_.PLINELEV, o);
    return true;
  }

  Profile& P_;
  GridEditorMemory& memory_;
  const int mode_;
  const bool perStation_;  // sensor height or elevation given per station
  const int dialog_, grid_, columns_;
  const int rows_;
  std::vector<int> origin_;          // [row]: the station it held at opening, 0 new
  std::vector<std::string> format_;  // [column]
  int column_ = 2, row_ = 1;         // the current cell
};

}  // namespace

// The grid: columns "No.", East, North, Station, then the surface (modes 1
// and 2) or the sensor (mode 3: height above the surface, mode 4:
// elevation) and the surface, then the data and a "Mask?" check box; at
// least 1000 rows. Unit codes select their list entry without regard to
// case. A name holding "*" on OK: "Please enter valid data set name". The
// topography takes the surface under the stations and the four closing
// points at X +-1e16; new rows of a two-component profile are missing and
// unmasked. Refused memory: "CANNOT ALLOCATE PROFILE DATA".
void EditProfileData(Profile& P, GridEditorMemory& MEM, int& LCANCEL) {
  LCANCEL = -1;
  try {
    Editor editor(P, MEM);
    editor.run(LCANCEL);
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    LCANCEL = -1;
  }
}

}  // namespace korveld
