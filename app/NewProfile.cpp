#include "app/NewProfile.h"

#include "app/AppState.h"
#include "app/ImportCommands.h"
#include "app/ProfileWindowShell.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/ProfileDataEditor.h"
#include "dialogs/ProfileParams.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"

#include <new>
#include <vector>

namespace korveld {
namespace {

// The element's model for its new stations: the topography under them is
// the ground the stations step left, when it follows the stations, else
// the station elevations.
bool completeElement(ProfileList& PL, int e) {
  Profile& P = PL.PROFILES(e);
  const int n = P.NSTAT;
  const Model& M = P.MODEL;
  const bool ground = M.NTOPO == n && M.ZTOPO.size() >= n + 4;
  try {
    std::vector<REAL> surface(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) surface[static_cast<std::size_t>(i - 1)] = ground ? M.ZTOPO(i) : P.PLINELEV(i);
    if (!MakeStationModel(P, surface.data())) throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }
  P.LSYN = false;
  P.NSPANE = 1;
  PL.PNAMES(e) = P.PNAME;
  InitProfileGeometry(P);
  AutoScaleProfileAxes(P);
  AutoScaleSectionZ(P.PFLEAXIS(1), P.MODEL, P);
  return true;
}

// The stations typed in the data grid editor.
bool typedStations(AppState& A, Profile& P) {
  int cancel = -1;
  EditProfileData(P, A.DATAEDITOR, cancel);
  return cancel == 0;
}

}  // namespace

bool ReadyForNewProfile(AppState& A) {
  ProfileList& PL = A.PL;
  A.LCANCEL = true;
  const int e = PL.NPROF + 1;
  if (e > MAXPRF || e > PL.PROFILES.size()) {
    WINWRN("TOO MANY PROFILES TO STORE IN DATABASE");
    return false;
  }
  if (A.ICURPROF >= 1) {
    bool cancel = false;
    SaveCurrentProfile(A.WP, PL, A.ICURPROF, cancel);
    if (cancel) return false;
  }
  return true;
}

bool CountNewProfile(AppState& A) {
  ProfileList& PL = A.PL;
  const int e = PL.NPROF + 1;
  Profile& P = PL.PROFILES(e);
  PL.PNAMES(e) = P.PNAME;
  // The new profile replaces the working profile; a copy refused memory
  // leaves the old one current and the element uncounted.
  if (A.ICURPROF >= 1) LeaveCurrentProfile(A.WP);
  if (!CopyProfile(A.WP, P, A.CXUNIT, A.CZUNIT)) return false;
  if (A.IWINPROF > 0) CloseProfileWindow(A, A.S);
  A.WP.LUNCHANGED = true;
  PL.NPROF = e;
  A.ICURPROF = e;
  MakeProfileCurrent(A);
  A.LCANCEL = false;
  return true;
}

bool AddNewProfile(AppState& A, NewProfileKind KIND, const std::function<bool(Profile&)>& STATIONS) {
  return AddProfile(
      A,
      [KIND](Profile& P) {
        int cancel = -1;
        if (KIND == NewProfileKind::Magnetics) {
          P.DTYPE = "Magnetics Data";
          GetMagProfileParams(P, cancel);
        } else {
          P.DTYPE = "Gravity Data";
          GetGravProfileParams(P, cancel);
        }
        return cancel == 0;
      },
      STATIONS);
}

// In order: the full list refused and the keep-changes question
// (ReadyForNewProfile); element NPROF + 1 emptied to the template, so that
// nothing of a profile deleted before shows through; PREPARE; STATIONS; the
// element completed (completeElement); then the old profile window closes,
// NPROF rises by one and the element is made current (CountNewProfile).
bool AddProfile(AppState& A, const std::function<bool(Profile&)>& PREPARE,
                const std::function<bool(Profile&)>& STATIONS) {
  ProfileList& PL = A.PL;
  if (!ReadyForNewProfile(A)) return false;
  const int e = PL.NPROF + 1;
  Profile& P = PL.PROFILES(e);
  try {
    P = Profile();
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }
  P.NSTAT = 0;
  if (!PREPARE(P)) return false;
  if (!STATIONS(P) || P.NSTAT < 1) return false;
  if (!completeElement(PL, e)) return false;
  return CountNewProfile(A);
}

void NewGravityProfileCommand(AppState& A) {
  AddNewProfile(A, NewProfileKind::Gravity, [&A](Profile& P) { return typedStations(A, P); });
}
void NewMagneticsProfileCommand(AppState& A) {
  AddNewProfile(A, NewProfileKind::Magnetics, [&A](Profile& P) { return typedStations(A, P); });
}

}  // namespace korveld
