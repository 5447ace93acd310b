#include "app/ProfileWindowShell.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/MenuState.h"
#include "app/ViewDialogCommands.h"
#include "dialogs/ProfileSelector.h"
#include "display/MapView.h"
#include "display/ProfileReadouts.h"
#include "display/ProfileWindow.h"
#include "kit/Kit.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"
#include "WBRKLib/UserMessages.h"

#include <algorithm>
#include <string>

namespace korveld {
namespace {

constexpr int PRFSBW[5] = {2000, 2000, 2000, 2000, 2000};
constexpr int PROFILE_WINDOW_STYLE = 295;

bool currentInRange(const AppState& A) { return A.ICURPROF >= 1 && A.ICURPROF <= A.PL.NPROF; }

}  // namespace

void OpenProfileWindow(AppState& A) {
  if (A.IWINPROF > 0) {
    KitSelectWindow(A.IWINPROF);
    return;
  }
  Settings& S = A.S;
  const std::string name = A.WP.PNAME.trimmed();
  KitWindowDesc d;
  d.flags = PROFILE_WINDOW_STYLE;
  d.x = S.ProfLineX;
  d.y = S.ProfLineY;
  d.width = S.ProfLineW;
  d.height = S.ProfLineH;
  d.menu = PROFILE_MENU;
  d.title = "Brakmoor Sounding Profile: " + name;
  const int id = WindowOpenChild(d);
  if (id <= 0) {
    A.IWINPROF = -1;
    return;
  }
  A.IWINPROF = id;
  KitSelectWindow(id);
  // The kit shows a window's menu once it is installed.
  WMenu(PROFILE_MENU);
  ProfileViewChecks(A);
  PasteItemStates(A, false);
  // A hidden window could not be seen or closed: it opens normal instead.
  const int state = S.ProfLineState == 3 ? 1 : S.ProfLineState;
  KitMoveWindow(S.ProfLineW, S.ProfLineH, S.ProfLineX, S.ProfLineY, state);
  KitStatusBarParts(5, PRFSBW);
  WindowTitle("Brakmoor Sounding Profile: " + name);
  WMenuToolbar(PROFILE_TOOLBAR, id, 1);
  // The stored height is the client height plus what the menu, toolbar and
  // status bar take, so that reopening gives the same client area.
  if (A.TOOLBARH <= 0 && KitWindowInfo(9) == 1) {
    const int chrome = S.ProfLineH - KitWindowInfo(2);
    if (chrome > 0) A.TOOLBARH = chrome;
  }
}

void CloseProfileWindow(AppState& A) {
  if (A.IWINPROF <= 0) return;
  CloseProfileViewProperties(A);
  Settings& S = A.S;
  KitSelectWindow(A.IWINPROF);
  const int state = KitWindowInfo(9);
  S.ProfLineState = state;
  if (state == 1) {
    S.ProfLineX = KitWindowInfo(5);
    S.ProfLineY = KitWindowInfo(6);
    S.ProfLineW = KitWindowInfo(1);
    // Without the measure the stored height would shrink the next window.
    if (A.TOOLBARH > 0) S.ProfLineH = KitWindowInfo(2) + A.TOOLBARH;
  }
  KitSelectWindow(0);
  WindowCloseChild(A.IWINPROF);
  A.IWINPROF = -1;
}

void ClearProfiles(AppState& A) {
  if (A.IWINPROF > 0) CloseProfileWindow(A);
  A.ICURPROF = 0;
  KitSelectWindow(0);
  ProfileList& PL = A.PL;
  const int n = std::min(PL.NPROF, PL.PROFILES.size());
  // Whole elements are emptied, so a profile made later in one of them
  // inherits nothing of the one that was there.
  for (int i = 1; i <= n; ++i) {
    PL.PROFILES(i) = Profile();
    PL.PNAMES(i) = "";
  }
  PL.NPROF = 0;
}

void RefillSelector(AppState& A) { FillProfileList(A.PL, A.ICURPROF, A.ISELDLG); }

void RedrawMap(Document& D, Views& V, const Settings& S) {
  KitSelectWindow(0);
  if (D.PL.NPROF <= 0 && D.SC.NSCAT <= 0) {
    KitClearArea();
    WindowTitle("Brakmoor 2-D Data Inversion [" + D.PL.TITLE.trimmed() + "]");
  }
  DrawMapView(D.PL, V.MapView, D.SC, D.ICURPROF, S);
}

void RedrawMap(AppState& A) { RedrawMap(A, A, A.S); }

void RedrawProfile(Document& D, const Views& V, const PointerState& P, Settings& S) {
  if (V.IWINPROF <= 0) return;
  KitSelectWindow(V.IWINPROF);
  RedrawProfileWindow(D.WP, S, V.IWINPROF, P.editState());
}

void RedrawProfile(AppState& A) { RedrawProfile(A, A, A, A.S); }

void ToggleCurrentHighlight(AppState& A) {
  if (currentInRange(A)) DrawProfileOnMap(A.PL.PROFILES(A.ICURPROF), A.MapView, 0);
}

void ClearProfileStatus(AppState& A) {
  if (A.IWINPROF <= 0) return;
  KitSelectWindow(A.IWINPROF);
  for (int part = 1; part <= 5; ++part) KitStatusBarText(part, " ");
  A.READOUT = StatusReadout{};
}

bool TakeCurrentProfile(AppState& A) {
  CloseProfileViewProperties(A);  // it edits the profile that was current
  if (!currentInRange(A)) {
    A.ICURPROF = 0;
    return false;
  }
  if (!CopyProfile(A.WP, A.PL.PROFILES(A.ICURPROF), A.CXUNIT, A.CZUNIT)) {
    ToggleCurrentHighlight(A);
    A.ICURPROF = 0;
    if (A.IWINPROF > 0) CloseProfileWindow(A);
    RefillSelector(A);
    return false;
  }
  A.WP.LUNCHANGED = true;
  OpenProfileWindow(A);
  RememberPaneZoom(A);
  if (A.IWINPROF > 0) {
    KitSelectWindow(A.IWINPROF);
    ProfileZoomCheck(A);
    RedrawProfile(A);
    ClearProfileStatus(A);  // nothing of the previous profile stays
  }
  SetPropWord(A);
  return true;
}

bool CloseCurrentProfile(AppState& A, bool ask) {
  if (A.ICURPROF >= 1) {
    if (ask) {
      SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
      if (A.LCANCEL) return false;
    }
    ToggleCurrentHighlight(A);
    LeaveCurrentProfile(A.WP);
  }
  if (A.IWINPROF > 0) CloseProfileWindow(A);
  EnableMapOpenItems(true);
  A.ICURPROF = 0;
  RefillSelector(A);
  return true;
}

void SelectorChanged(AppState& A) {
  KitSelectWindow(0);
  const bool wasCurrent = A.ICURPROF > 0;
  int entry = 1;
  WDialogSelect(SELECTOR_DLG);
  WDialogGetMenu(SELECTOR_LIST, entry);
  // The list reports focus entering it too: an entry that names the profile
  // already current (or none while none is) changes nothing, and the list
  // stays as it is, open if the user is opening it.
  const int chosen = (entry >= 2 && entry - 1 <= A.PL.NPROF) ? entry - 1 : 0;
  if (chosen == A.ICURPROF) return;
  if (wasCurrent) {
    SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
    if (A.LCANCEL) {
      RefillSelector(A);  // the list shows the profile that stays current
      return;
    }
    ToggleCurrentHighlight(A);
    LeaveCurrentProfile(A.WP);
  }
  A.ICURPROF = entry - 1;
  if (A.ICURPROF > A.PL.NPROF) A.ICURPROF = 0;
  if (A.ICURPROF <= 0) {
    A.ICURPROF = 0;
    if (A.IWINPROF > 0) CloseProfileWindow(A);
    EnableMapOpenItems(true);
    RefillSelector(A);
    return;
  }
  if (!wasCurrent) RefillSelector(A);
  ToggleCurrentHighlight(A);
  TakeCurrentProfile(A);
}

void ResetPollAndHideDialog(int DIALOG, DialogPlace& PLACE) {
  int itype = 0;
  KitMessage msg;
  LKILL_MSG(1, itype, msg);
  WDialogSelect(DIALOG);
  PLACE.remember();
  WDialogHide();
}

void SetPropWord(Document& D) {
  D.PROPWORD = D.WP.DTYPE.view().find("Mag") != std::string_view::npos ? "susc: " : "dens: ";
}

}  // namespace korveld
