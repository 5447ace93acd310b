/*
 * Runs two dialogs in a fixed order: dialog 191 for the components, then dialog 188 for the
 * display. Dialog 191 is modal and is shown again whenever TEM data get a second component. Dialog
 * 188 runs its own message loop and is filled from a copy of SD. SD is overwritten only when both
 * dialogs end with OK, so a Cancel in either leaves it as it was.
 */
#include "dialogs/SectionDisplay.h"

#include "WBRKLib/UserMessages.h"
#include "dialogs/DialogLoop.h"
#include "kit/Kit.h"

#include <cmath>

namespace korveld {
namespace {

enum { COMPONENTS_DLG = 191, FIRST_COMPONENT = 9002, BOTH_COMPONENTS = 9004 };
enum {
  DISPLAY_DLG = 188,
  CONTOURS_ONLY = 9002,
  COLOURED_SURFACE = 9007,
  REVERSE = 9008,
  ELEVATION = 9009,
  ROTATION = 9010,
};
enum { OK = 1, CANCEL = 2 };
constexpr INTEGER TYPES = 6;

// Matches "TEM" anywhere in DTYPE, with case counting: "Central Loop TEM" has one component, "tem"
// does not.
bool oneComponent(const FixedText<20>& DTYPE) { return DTYPE.view().find("TEM") != std::string_view::npos; }

// Dialog 191: the components chosen (1..3), or 0 after Cancel.
INTEGER askComponents(const FixedText<20>& DTYPE, INTEGER shown) {
  WDialogLoad(COMPONENTS_DLG);
  // Radio button FIRST_COMPONENT + k - 1 stands for choice k: a shown value of 3 selects 9004. A
  // value out of range, or TEM data, starts on the first button.
  if (shown < 1 || shown > 3 || oneComponent(DTYPE)) shown = 1;
  INTEGER chosen = 0;
  for (;;) {
    WDialogSelect(COMPONENTS_DLG);
    WDialogPutRadioButton(FIRST_COMPONENT + shown - 1);
    WDialogShow(-1, -1, 0, 1);
    if (KitDialogWindowInfo(1) != OK) break;
    int pos = shown;
    WDialogSelect(COMPONENTS_DLG);
    WDialogGetRadioButton(FIRST_COMPONENT, pos);
    // A position outside 1..3 is treated as the first component.
    if (pos < 1 || pos > 3) pos = 1;
    if (pos > 1 && oneComponent(DTYPE)) {
      WINMSG("TEM data do not have two components!");
      // The refused choice is dropped; the loop shows the dialog again with the first button
      // chosen.
      shown = 1;
      continue;
    }
    chosen = pos;
    break;
  }
  WDialogSelect(COMPONENTS_DLG);
  WDialogUnload();
  return chosen;
}

// Elevation and rotation belong to the coloured surface only.
void enableView(bool surface) {
  WDialogSelect(DISPLAY_DLG);
  WDialogFieldState(ELEVATION, surface ? 1 : 0);
  WDialogFieldState(ROTATION, surface ? 1 : 0);
}

int chosenType() {
  int pos = 1;
  WDialogSelect(DISPLAY_DLG);
  WDialogGetRadioButton(CONTOURS_ONLY, pos);
  return pos >= 1 && pos <= TYPES ? pos : 1;
}

// Dialog 188 into SD; false after Cancel (SD unchanged).
bool askDisplay(SectionDisplay& SD) {
  WDialogLoad(DISPLAY_DLG);
  WDialogSelect(DISPLAY_DLG);
  // An ITYPE outside 1..6 shows "Contours Only". Type 6 selects 9007, the coloured surface, and is
  // the only type that enables elevation and rotation.
  const INTEGER type = SD.ITYPE >= 1 && SD.ITYPE <= TYPES ? SD.ITYPE : 1;
  WDialogPutRadioButton(CONTOURS_ONLY + type - 1);
  WDialogPutCheckBox(REVERSE, SD.LREVERSE ? 1 : 0);
  WDialogPutReal(ELEVATION, SD.ELEV);
  WDialogPutReal(ROTATION, SD.ROT);
  enableView(type == TYPES);
  WDialogSelect(DISPLAY_DLG);
  WDialogShow(-1, -1, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);

  bool accepted = false;
  int itype = 0;
  KitMessage msg;
  // If this loop ends without OK or Cancel, accepted stays false and the caller treats it like
  // Cancel.
  while (NextDialogMessage(DISPLAY_DLG, itype, msg)) {
    if (itype == KitFieldChanged) {
      enableView(chosenType() == TYPES);
    } else if (msg.VALUE1 == OK) {
      SD.ITYPE = chosenType();
      int reverse = 0;
      WDialogSelect(DISPLAY_DLG);
      WDialogGetCheckBox(REVERSE, reverse);
      SD.LREVERSE = reverse != 0;
      if (SD.ITYPE == TYPES) {
        REAL elev = KitUndefinedReal, rot = KitUndefinedReal;
        WDialogGetReal(ELEVATION, elev);
        WDialogGetReal(ROTATION, rot);
        // A field holding no number, or a non-finite one, keeps the view angle SD already had.
        if (elev != KitUndefinedReal && std::isfinite(elev)) SD.ELEV = elev;
        if (rot != KitUndefinedReal && std::isfinite(rot)) SD.ROT = rot;
      }
      accepted = true;
      break;
    } else if (msg.VALUE1 == CANCEL) {
      break;
    }
  }
  WDialogSelect(DISPLAY_DLG);
  WDialogHide();
  WDialogUnload();
  return accepted;
}

}  // namespace

// A second component of TEM data: "TEM data do not have two components!"
// and the dialog again with the first chosen. The elevation and rotation
// fields are enabled only while "Colored Surface" is chosen.
void EditSectionDisplay(const FixedText<20>& DTYPE, SectionDisplay& SD, int& LCANCEL) {
  LCANCEL = -1;
  const INTEGER components = askComponents(DTYPE, SD.ICOMP);
  if (components == 0) return;
  // Working on a copy means a Cancel in dialog 188 also leaves SD.ICOMP unchanged.
  SectionDisplay chosen = SD;
  chosen.ICOMP = components;
  if (!askDisplay(chosen)) return;
  SD = chosen;
  LCANCEL = 0;
}

}  // namespace korveld
