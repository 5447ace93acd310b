#include "app/ProfileWindowShell.h"

#include "app/AppState.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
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

bool currentInRange(const Document& D) { return D.ICURPROF >= 1 && D.ICURPROF <= D.PL.NPROF; }

}  // namespace

void OpenProfileWindow(const Document& D, Views& V, const PointerState& P, Settings& S) {
  if (V.IWINPROF > 0) {
    KitSelectWindow(V.IWINPROF);
    return;
  }
  const std::string name = D.WP.PNAME.trimmed();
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
    V.IWINPROF = -1;
    return;
  }
  V.IWINPROF = id;
  KitSelectWindow(id);
  // The kit shows a window's menu once it is installed.
  WMenu(PROFILE_MENU);
  ProfileViewChecks(P, S);
  PasteItemStates(D, false);
  // A hidden window could not be seen or closed: it opens normal instead.
  const int state = S.ProfLineState == 3 ? 1 : S.ProfLineState;
  KitMoveWindow(S.ProfLineW, S.ProfLineH, S.ProfLineX, S.ProfLineY, state);
  KitStatusBarParts(5, PRFSBW);
  WindowTitle("Brakmoor Sounding Profile: " + name);
  WMenuToolbar(PROFILE_TOOLBAR, id, 1);
  // The stored height is the client height plus what the menu, toolbar and
  // status bar take, so that reopening gives the same client area.
  if (V.TOOLBARH <= 0 && KitWindowInfo(9) == 1) {
    const int chrome = S.ProfLineH - KitWindowInfo(2);
    if (chrome > 0) V.TOOLBARH = chrome;
  }
}

void OpenZoomedProfileWindow(const Document& D, Views& V, const PointerState& P, Settings& S) {
  OpenProfileWindow(D, V, P, S);
  RememberPaneZoom(D, V);
  if (V.IWINPROF > 0) {
    KitSelectWindow(V.IWINPROF);
    ProfileZoomCheck(V, S);
  }
}

void CloseProfileWindow(Views& V, Settings& S) {
  if (V.IWINPROF <= 0) return;
  CloseProfileViewProperties(V, S);
  KitSelectWindow(V.IWINPROF);
  const int state = KitWindowInfo(9);
  S.ProfLineState = state;
  if (state == 1) {
    S.ProfLineX = KitWindowInfo(5);
    S.ProfLineY = KitWindowInfo(6);
    S.ProfLineW = KitWindowInfo(1);
    // Without the measure the stored height would shrink the next window.
    if (V.TOOLBARH > 0) S.ProfLineH = KitWindowInfo(2) + V.TOOLBARH;
  }
  KitSelectWindow(0);
  WindowCloseChild(V.IWINPROF);
  V.IWINPROF = -1;
}

void ClearProfiles(Document& D, Views& V, Settings& S) {
  if (V.IWINPROF > 0) CloseProfileWindow(V, S);
  D.ICURPROF = 0;
  KitSelectWindow(0);
  ProfileList& PL = D.PL;
  const int n = std::min(PL.NPROF, PL.PROFILES.size());
  // Whole elements are emptied, so a profile made later in one of them
  // inherits nothing of the one that was there.
  for (int i = 1; i <= n; ++i) {
    PL.PROFILES(i) = Profile();
    PL.PNAMES(i) = "";
  }
  PL.NPROF = 0;
}

void RefillSelector(const Document& D, Views& V) { FillProfileList(D.PL, D.ICURPROF, V.ISELDLG); }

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

void ToggleCurrentHighlight(Document& D, Views& V) {
  if (currentInRange(D)) DrawProfileOnMap(D.PL.PROFILES(D.ICURPROF), V.MapView, 0);
}

void ClearProfileStatus(const Views& V, PointerState& P) {
  if (V.IWINPROF <= 0) return;
  KitSelectWindow(V.IWINPROF);
  for (int part = 1; part <= 5; ++part) KitStatusBarText(part, " ");
  P.READOUT = StatusReadout{};
}

bool TakeCurrentProfile(Document& D, Views& V, PointerState& P, Settings& S) {
  CloseProfileViewProperties(V, S);  // it edits the profile that was current
  if (!currentInRange(D)) {
    D.ICURPROF = 0;
    return false;
  }
  if (!CopyProfile(D.WP, D.PL.PROFILES(D.ICURPROF), D.CXUNIT, D.CZUNIT)) {
    ToggleCurrentHighlight(D, V);
    D.ICURPROF = 0;
    if (V.IWINPROF > 0) CloseProfileWindow(V, S);
    RefillSelector(D, V);
    return false;
  }
  D.WP.LUNCHANGED = true;
  OpenZoomedProfileWindow(D, V, P, S);
  if (V.IWINPROF > 0) {
    RedrawProfile(D, V, P, S);
    ClearProfileStatus(V, P);  // nothing of the previous profile stays
  }
  SetPropWord(D);
  return true;
}

bool CloseCurrentProfile(Document& D, Views& V, CommandMessage& C, Settings& S, bool ask) {
  if (D.ICURPROF >= 1) {
    if (ask) {
      SaveCurrentProfile(D.WP, D.PL, D.ICURPROF, C.LCANCEL);
      if (C.LCANCEL) return false;
    }
    ToggleCurrentHighlight(D, V);
    LeaveCurrentProfile(D.WP);
  }
  if (V.IWINPROF > 0) CloseProfileWindow(V, S);
  EnableMapOpenItems(true);
  D.ICURPROF = 0;
  RefillSelector(D, V);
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
      RefillSelector(A, A);  // the list shows the profile that stays current
      return;
    }
    ToggleCurrentHighlight(A, A);
    LeaveCurrentProfile(A.WP);
  }
  A.ICURPROF = entry - 1;
  if (A.ICURPROF > A.PL.NPROF) A.ICURPROF = 0;
  if (A.ICURPROF <= 0) {
    A.ICURPROF = 0;
    if (A.IWINPROF > 0) CloseProfileWindow(A, A.S);
    EnableMapOpenItems(true);
    RefillSelector(A, A);
    return;
  }
  if (!wasCurrent) RefillSelector(A, A);
  ToggleCurrentHighlight(A, A);
  TakeCurrentProfile(A, A, A, A.S);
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
