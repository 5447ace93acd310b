/*
 * Menu grey states and check marks are set through WMenuSetState, which acts on the currently
 * selected window. Each routine therefore selects its window first, or relies on the caller having
 * done so. Mode changes grey or enable fixed lists of items in both windows, and check marks
 * mirror the settings flags.
 */
#include "app/MenuState.h"

#include "app/AppState.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "display/ViewSwitches.h"
#include "kit/Kit.h"

namespace korveld {
namespace {

// The second argument of WMenuSetState: KindEnable takes 1 to enable or 0 to grey, and KindCheck
// takes 1 to set the check mark or 0 to clear it.
enum { KindEnable = 1, KindCheck = 2 };

// The map window's items that are greyed while a pick mode waits for clicks.
constexpr int MAP_MODE_ITEMS[] = {
    SUBMENU_FILE,  SUBMENU_EDIT, SUBMENU_VIEW,  SUBMENU_HELP,     CMD_NEW_PROFILE,
    CMD_OPEN,      CMD_IMPORT_DATA, CMD_SAVE,   CMD_PRINT,        CMD_ZOOM,
    CMD_LAST_ZOOM, CMD_UNZOOM,   CMD_PLOT_COLOURS, CMD_VIEW_PROPERTIES, CMD_HELP_CONTENTS};
constexpr int PROFILE_MODE_ITEMS[] = {
    SUBMENU_FILE,     SUBMENU_EDIT,      SUBMENU_VIEW,     SUBMENU_CALCULATE,    SUBMENU_HELP,
    CMD_SAVE,         CMD_PRINT,         CMD_EDIT_DATA,    CMD_ZOOM,             CMD_LAST_ZOOM,
    CMD_UNZOOM_DATA,  CMD_UNZOOM_MODEL,  CMD_PLOT_COLOURS, CMD_VIEW_PROPERTIES,  CMD_FORWARD,
    CMD_SINGLE_ITERATION, CMD_MULTIPLE_ITERATIONS, CMD_HELP_CONTENTS};

void check(int id, bool on) { WMenuSetState(id, KindCheck, on ? 1 : 0); }

// Window 0 is the map. The profile window's items are touched only while it is open, and the
// selector's list too, before the profile window is made current again.
void setModeItems(const Views& V, int value) {
  KitSelectWindow(0);
  for (int id : MAP_MODE_ITEMS) WMenuSetState(id, KindEnable, value);
  if (V.IWINPROF > 0) {
    KitSelectWindow(V.IWINPROF);
    for (int id : PROFILE_MODE_ITEMS) WMenuSetState(id, KindEnable, value);
  }
  WDialogSelect(SELECTOR_DLG);
  WDialogFieldState(SELECTOR_LIST, value);
  if (V.IWINPROF > 0) KitSelectWindow(V.IWINPROF);
}

}  // namespace

void ResetMapMenu() {
  WMenu(MAP_MENU);
  WMenuItemDelete(CMD_KEY_DATA);
}

void MapModeChecks(PointerState& P, Settings& S) {
  // With both LZOOM and LPOLYLINE set, LPOLYLINE is cleared, so only Zoom ends up checked.
  if (S.LZOOM) {
    S.LPOLYLINE = false;
    P.endMode(Mode::LPOLYPICK);
  } else if (S.LPOLYLINE) {
    P.endMode(Mode::LPOLYPICK);
  }
  check(CMD_ZOOM, S.LZOOM);
  check(CMD_LINE_PROJECTION, S.LPOLYLINE);
  check(CMD_POLYGON_PICK, P.mode == Mode::LPOLYPICK);
  check(CMD_GRID_MAJOR_MAP, S.LGRIDJMP);
  check(CMD_GRID_MINOR_MAP, S.LGRIDNMP);
}

void ProfileZoomCheck(const Views& V, const Settings& S) {
  if (V.IWINPROF > 0) check(CMD_ZOOM, S.LZOOM);
}

void EnableMapOpenItems(bool enable) {
  KitSelectWindow(0);
  for (int id : {SUBMENU_NEW, CMD_OPEN, SUBMENU_ASCII_PROFILE}) WMenuSetState(id, KindEnable, enable ? 1 : 0);
}

void DisableMenusForMode(const Views& V) { setModeItems(V, 0); }

void EnableMenusAfterMode(const Views& V) { setModeItems(V, 1); }

void ProfileViewChecks(const PointerState& P, const Settings& S) {
  // The display switches; AutoCalculate's marks follow the window's drawing.
  for (const ViewSwitch& sw : VIEW_SWITCHES)
    if (sw.key != 0) check(sw.command, S.*sw.flag);
  // Grid switches and the pivot option may come from the settings file.
  check(CMD_GRID_MAJOR_DATA, S.LGRIDJPD);
  check(CMD_GRID_MINOR_DATA, S.LGRIDNPD);
  check(CMD_GRID_MAJOR_MODEL, S.LGRIDJPM);
  check(CMD_GRID_MINOR_MODEL, S.LGRIDNPM);
  check(CMD_PIVOT_ROTATION, P.LPIVOTROT);
}

void PasteItemStates(const Document& D, bool mapWindow) {
  // The three clipboards are paired by index with their Paste and Paste to All items; an empty one
  // leaves its item as it was, never greying it.
  const bool filled[3] = {D.modelClipboardFilled, D.FieldClip.filled, D.RegionalClip.filled};
  const int here[3] = {CMD_PASTE_MODEL, CMD_PASTE_INCIDENT_FIELD, CMD_PASTE_REGIONAL};
  const int all[3] = {CMD_PASTE_MODEL_TO_ALL, CMD_PASTE_INCIDENT_FIELD_TO_ALL, CMD_PASTE_REGIONAL_TO_ALL};
  for (int k = 0; k < 3; ++k)
    if (filled[k]) WMenuSetState(mapWindow ? all[k] : here[k], KindEnable, 1);
}

}  // namespace korveld
