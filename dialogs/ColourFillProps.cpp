#include "dialogs/ColourFillProps.h"

#include "WBRKLib/GridColumns.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>

namespace korveld {
namespace {

enum {
  DIALOG = 102,
  GRID_X = 1008,
  GRID_Y = 1009,
  RANGE_FROM = 1010,
  RANGE_TO = 1011,
  REVERSED = 1376,
  AUTOSCALE = 1122,
  BUTTON_OK = 1,
  BUTTON_CANCEL = 2,
};

// Raster bounds; the kit holds a number put into the fields to them, the
// editor holds what the user typed to them as well.
constexpr int MIN_GRID = MIN_COLOR_GRID, MAX_GRID_X = MAX_COLOR_GRID_X, MAX_GRID_Y = MAX_COLOR_GRID_Y;

// A raster size typed into FIELD: held to LO..HI; text that is no number
// leaves VALUE as it was.
void readGridSize(int field, int lo, int hi, INTEGER& value) {
  int v = KitUndefinedInt;
  WDialogGetInteger(field, v);
  if (v == KitUndefinedInt) return;
  value = std::clamp(v, lo, hi);
}

}  // namespace

void ColourFillRange(const Model& MODEL, REAL& FILLMIN, REAL& FILLMAX) {
  FILLMIN = MODEL.DBKG;
  FILLMAX = MODEL.DBKG;
  const INTEGER n = std::min<INTEGER>(MODEL.NBOD, MODEL.DENS.size());
  if (n >= 1) FINDNX(MODEL.DENS.data(), n, FILLMIN, FILLMAX);
}

void EditColorFillProps(const Model& MODEL, Settings& S, DialogPlace& PLACE, int& cancel) {
  WDialogLoad(DIALOG);
  WDialogSelect(DIALOG);
  WDialogPutReal(RANGE_FROM, S.FILLMIN);
  WDialogPutReal(RANGE_TO, S.FILLMAX);
  WDialogPutInteger(GRID_X, S.ColorGridX);
  WDialogPutInteger(GRID_Y, S.ColorGridY);
  WDIALOGPUTCHECKBOXL(REVERSED, S.LREDTOBLUE);

  // The field a refusal names: the keyboard goes to it, its text selected,
  // when the dialog shows again (0: the dialog's first field).
  int refused = 0;
  for (;;) {
    WDialogSelect(DIALOG);
    WDialogShow(PLACE.x, PLACE.y, refused, 1);
    refused = 0;
    const int button = KitDialogWindowInfo(1);
    PLACE.remember();
    if (button == AUTOSCALE) {
      // The range changes at once: a later Cancel keeps it.
      ColourFillRange(MODEL, S.FILLMIN, S.FILLMAX);
      WDialogPutReal(RANGE_FROM, S.FILLMIN);
      WDialogPutReal(RANGE_TO, S.FILLMAX);
    } else if (button == BUTTON_OK) {
      // The kit refused anything but numbers; an empty or reversed range
      // would switch the fill off, so it is put right here too.
      REAL from = S.FILLMIN, to = S.FILLMAX;
      WDialogGetReal(RANGE_FROM, from);
      WDialogGetReal(RANGE_TO, to);
      if (!(from < to)) {
        WINMSG("The fill range is empty or reversed:\n\"Range from\" must be less than \"to\"");
        refused = RANGE_FROM;
        continue;
      }
      S.FILLMIN = from;
      S.FILLMAX = to;
      readGridSize(GRID_X, MIN_GRID, MAX_GRID_X, S.ColorGridX);
      readGridSize(GRID_Y, MIN_GRID, MAX_GRID_Y, S.ColorGridY);
      WDIALOGGETCHECKBOXL(REVERSED, S.LREDTOBLUE);
      cancel = 0;
      break;
    } else if (button == BUTTON_CANCEL) {
      cancel = -1;
      break;
    }
    // Any other closing shows the dialog again.
  }
  WDialogSelect(DIALOG);
  WDialogUnload();
}

}  // namespace korveld
