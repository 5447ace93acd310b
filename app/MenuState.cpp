#include "app/MenuState.h"

#include "app/AppState.h"
#include "kit/Kit.h"

namespace korveld {
namespace {

enum { KindEnable = 1, KindCheck = 2 };

constexpr int MAP_MODE_ITEMS[] = {40002, 40043, 40023, 40147, 40113, 40028, 30101, 40020,
                                  40022, 40024, 40091, 40025, 40097, 40060, 40057};
constexpr int PROFILE_MODE_ITEMS[] = {40002, 40043, 40023, 40008, 40147, 40020, 40022, 40044, 40024,
                                      40091, 30102, 30103, 40097, 40060, 40005, 40010, 40011, 40057};

void check(int id, bool on) { WMenuSetState(id, KindCheck, on ? 1 : 0); }

void setModeItems(const AppState& A, int value) {
  KitSelectWindow(0);
  for (int id : MAP_MODE_ITEMS) WMenuSetState(id, KindEnable, value);
  if (A.IWINPROF > 0) {
    KitSelectWindow(A.IWINPROF);
    for (int id : PROFILE_MODE_ITEMS) WMenuSetState(id, KindEnable, value);
  }
  WDialogSelect(SELECTOR_DLG);
  WDialogFieldState(SELECTOR_LIST, value);
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

}  // namespace

void ResetMapMenu() {
  WMenu(MAP_MENU);
  WMenuItemDelete(40006);
}

void MapModeChecks(AppState& A) {
  Settings& S = A.S;
  if (S.LZOOM) {
    S.LPOLYLINE = false;
    A.LPOLYPICK = false;
  } else if (S.LPOLYLINE) {
    A.LPOLYPICK = false;
  }
  check(40024, S.LZOOM);
  check(40158, S.LPOLYLINE);
  check(40159, A.LPOLYPICK);
  check(40101, S.LGRIDJMP);
  check(40102, S.LGRIDNMP);
}

void ProfileZoomCheck(const AppState& A) {
  if (A.IWINPROF > 0) check(40024, A.S.LZOOM);
}

void EnableMapOpenItems(bool enable) {
  KitSelectWindow(0);
  for (int id : {40003, 40028, 40033}) WMenuSetState(id, KindEnable, enable ? 1 : 0);
}

void DisableMenusForMode(const AppState& A) { setModeItems(A, 0); }

void EnableMenusAfterMode(const AppState& A) { setModeItems(A, 1); }

void ProfileViewChecks(const AppState& A) {
  const Settings& S = A.S;
  check(40080, S.LVLabels);
  check(40068, S.LVIEWLOCK);
  check(40078, S.LVIEWFREE);
  check(40077, S.LCOLFILL);
  check(40026, S.LVIEWPIVOT);
  check(40072, S.LVIEWREG);
  check(40004, S.LVIEWVERT);
  check(40155, S.LVIEWTOPO);
  // Grid switches and the pivot option may come from the settings file.
  check(40056, S.LGRIDJPD);
  check(40096, S.LGRIDNPD);
  check(40099, S.LGRIDJPM);
  check(40100, S.LGRIDNPM);
  check(40032, A.LPIVOTROT);
}

}  // namespace korveld
