/*
 * Edits a profile model's geometry in dialog 149, using its own message loop. The geometry is
 * seven ModlHead reals plus the coordinate mode. VALUES links each field to its member, and
 * putValues fills the fields from the model both at opening and after the from-data button. A
 * field-change message only swaps the help text. Push-button messages either recompute the
 * geometry, store the fields on OK, or close on Cancel. Messages for any other window are skipped.
 */
#include "dialogs/ProfileGeometry.h"

#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/WorkingProfile.h"

namespace korveld {
namespace {

enum {
  DIALOG = 149,
  DIRECTION = 1230,
  TIE_DISTANCE = 1231,
  TIE_EAST = 1232,
  TIE_NORTH = 1233,
  STRIKE = 1234,
  BASELINE = 1236,
  HELP = 1239,
  GRID_ROTATION = 1240,
  PROFILE_COORDS = 1242,
  MAP_COORDS = 1243,
  FROM_DATA = 1053,
  BUTTON_OK = 1,
  BUTTON_CANCEL = 2,
};

struct ValueField {
  int field;
  REAL ModlHead::*value;
};
constexpr ValueField VALUES[] = {{DIRECTION, &ModlHead::AZIMUTH},    {TIE_DISTANCE, &ModlHead::TIEDIST},
                                 {TIE_EAST, &ModlHead::TIEEAST},     {TIE_NORTH, &ModlHead::TIENORTH},
                                 {STRIKE, &ModlHead::STRIKEDIR},     {BASELINE, &ModlHead::BASETIE},
                                 {GRID_ROTATION, &ModlHead::GRIDROT}};

// This overwrites whatever is typed in the fields, including the user's unsaved edits when it runs
// after the from-data button.
void putValues(const Model& M) {
  WDialogSelect(DIALOG);
  // "(F)": the fields' own formats (one decimal for the tie point).
  for (const ValueField& v : VALUES) WDialogPutReal(v.field, M.*v.value, "(F)");
  // A COORDMODE of 0 or 1 selects profile coordinates, and 2 or above selects map coordinates.
  WDialogPutRadioButton(M.COORDMODE < 2 ? PROFILE_COORDS : MAP_COORDS);
  WDialogPutString(HELP, GeometryHelpText(DIRECTION));
}

void rememberPlace(DialogPlace& place) {
  WDialogSelect(DIALOG);
  place.remember();
}

}  // namespace

// The texts are string literals, so the pointers stay valid after the call. The empty text for
// other fields lets the caller keep the current help.
const char* GeometryHelpText(int FIELD) {
  switch (FIELD) {
    case DIRECTION:
      return "Profile direction in terms of angle clockwise (east) from true north. If E-N coords are selected, "
             "this is automatically generated from X-Y values.";
    case TIE_DISTANCE:
      return "Coordinate (in profile coordinates) which specifies the tie point along the profile which ties to "
             "the X-Y tie point. Automatically generated if X-Y coords are selected";
    case TIE_EAST:
      return "X coordinate (in map coordinates) which specifies the tie point in X. If X-Y coords are selected, "
             "this is automatically generated from X-Y values.";
    case TIE_NORTH:
      return "Y coordinate (in map coordinates) which specifies the tie point in Y. If X-Y coords are selected, "
             "this is automatically generated from X-Y values.";
    case STRIKE:
      return "Strike direction of bodies clockwise from true north. Usually profile direction minus 90 degrees, "
             "although it can deviate up to 30 degrees + or - from that angle";
    case BASELINE:
      return "Coordinate in profile coordinates at which model baseline ties to profile. Baseline goes through "
             "center of symmetric 2.5-D bodies (with equal + and - strike extents).";
    case GRID_ROTATION:
      return "Rotation between true north and grid north. For UTM, GKK or LO coordinates, this is positive right "
             "of the central meridian and negative left of the central meridian.";
    case PROFILE_COORDS:
    // Both radio buttons of the coordinate group share one text.
    case MAP_COORDS:
      return "If profile coords are selected, X-Y coords are generated from the tie point and profile direction. "
             "Otherwise, the profile direction and coordinates are generated from X-Ys.";
    default: return "";
  }
}

void EditProfileGeometry(Profile& PROF, Model& MODEL, DialogPlace& PLACE, bool& LCANCEL) {
  WDialogLoad(DIALOG);
  putValues(MODEL);
  WDialogShow(PLACE.x, PLACE.y, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);

  // LCANCEL stays true until OK clears it. A loop exit with no message, or a Cancel, therefore
  // reports a cancel.
  LCANCEL = true;
  for (;;) {
    int itype = KitNoMessage;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitNoMessage) break;  // no message source left: as Cancel
    if (msg.WIN != DIALOG) continue;
    WDialogSelect(DIALOG);
    if (itype == KitFieldChanged) {
      const char* text = GeometryHelpText(msg.VALUE2);
      // A field without help text leaves the previous explanation showing.
      if (*text) WDialogPutString(HELP, text);
      continue;
    }
    if (itype != KitPushButton) continue;
    if (msg.VALUE1 == FROM_DATA) {
      // Without stations there is nothing to take the geometry from.
      if (PROF.NSTAT < 1) continue;
      InitProfileGeometry(PROF);
      MODEL.COORDMODE = 2;
      // COORDMODE is set before the refill so the map-coordinates button comes up selected.
      putValues(MODEL);
    } else if (msg.VALUE1 == BUTTON_OK) {
      rememberPlace(PLACE);
      for (const ValueField& v : VALUES) WDialogGetReal(v.field, MODEL.*v.value);
      // Position 1 is the default, and any position of 2 or more is stored as map coordinates (2).
      int position = 1;
      WDialogGetRadioButton(PROFILE_COORDS, position);
      MODEL.COORDMODE = position >= 2 ? 2 : 1;
      WDialogSetField(DIRECTION);
      LCANCEL = false;
      break;
    } else if (msg.VALUE1 == BUTTON_CANCEL) {
      rememberPlace(PLACE);
      break;
    }
  }
  // Reselected because the no-message exit leaves the loop without selecting the dialog.
  WDialogSelect(DIALOG);
  WDialogHide();
  WDialogUnload();
}

}  // namespace korveld
