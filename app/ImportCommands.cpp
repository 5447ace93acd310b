#include "app/ImportCommands.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/MenuState.h"
#include "app/ProfileWindowShell.h"
#include "display/MapView.h"
#include "io/XyzImport.h"
#include "kit/Kit.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"

namespace korveld {

void ImportXyzCommand(AppState& A, int id) {
  const std::string_view code = id == 40086 ? "Mag " : "Grav";
  if (A.ICURPROF >= 1) {
    SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
    if (A.LCANCEL) return;
  }
  const INTEGER last = ImportXyzProfileCommand(A.PL, A.S, code);
  if (last < 1 || last > A.PL.NPROF) {
    A.LCANCEL = true;
    return;
  }
  if (A.ICURPROF >= 1) LeaveCurrentProfile(A.WP);
  if (A.IWINPROF > 0) CloseProfileWindow(A);
  A.WP.LUNCHANGED = true;
  A.ICURPROF = last;
  if (!CopyProfile(A.WP, A.PL.PROFILES(last), A.CXUNIT, A.CZUNIT)) {
    A.ICURPROF = 0;
    A.PL.LSAVED = false;
    RefillSelector(A);
    RedrawMap(A);
    return;
  }
  MakeProfileCurrent(A);
}

void MakeProfileCurrent(AppState& A) {
  RefillSelector(A);
  A.PL.LSAVED = false;
  OpenProfileWindow(A);
  RememberPaneZoom(A);
  if (A.IWINPROF > 0) {
    KitSelectWindow(A.IWINPROF);
    ProfileZoomCheck(A);
  }
  KitSelectWindow(0);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RememberMapZoom(A);
  RedrawMap(A);  // highlights the new current profile
  RedrawProfile(A);
  if (A.ICURPROF >= 1 && A.ICURPROF <= A.PL.NPROF) CopyProfile(A.PL.PROFILES(A.ICURPROF), A.WP);
  SetPropWord(A);
}

}  // namespace korveld
