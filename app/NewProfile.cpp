#include "app/NewProfile.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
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
bool typedStations(EditorMemories& E, Profile& P) {
  int cancel = -1;
  EditProfileData(P, E.DATAEDITOR, cancel);
  return cancel == 0;
}

}  // namespace

bool ReadyForNewProfile(Document& D, CommandMessage& C) {
  ProfileList& PL = D.PL;
  C.LCANCEL = true;
  const int e = PL.NPROF + 1;
  if (e > MAXPRF || e > PL.PROFILES.size()) {
    WINWRN("TOO MANY PROFILES TO STORE IN DATABASE");
    return false;
  }
  if (D.ICURPROF >= 1) {
    bool cancel = false;
    SaveCurrentProfile(D.WP, PL, D.ICURPROF, cancel);
    if (cancel) return false;
  }
  return true;
}

bool CountNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  ProfileList& PL = D.PL;
  const int e = PL.NPROF + 1;
  Profile& element = PL.PROFILES(e);
  PL.PNAMES(e) = element.PNAME;
  // The new profile replaces the working profile; a copy refused memory
  // leaves the old one current and the element uncounted.
  if (D.ICURPROF >= 1) LeaveCurrentProfile(D.WP);
  if (!CopyProfile(D.WP, element, D.CXUNIT, D.CZUNIT)) return false;
  if (V.IWINPROF > 0) CloseProfileWindow(V, S);
  D.WP.LUNCHANGED = true;
  PL.NPROF = e;
  D.ICURPROF = e;
  MakeProfileCurrent(D, V, P, S);
  C.LCANCEL = false;
  return true;
}

bool AddNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, NewProfileKind KIND,
                   const std::function<bool(Profile&)>& STATIONS) {
  return AddProfile(
      D, V, C, P, S,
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
bool AddProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                const std::function<bool(Profile&)>& PREPARE, const std::function<bool(Profile&)>& STATIONS) {
  ProfileList& PL = D.PL;
  if (!ReadyForNewProfile(D, C)) return false;
  const int e = PL.NPROF + 1;
  Profile& element = PL.PROFILES(e);
  try {
    element = Profile();
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }
  element.NSTAT = 0;
  if (!PREPARE(element)) return false;
  if (!STATIONS(element) || element.NSTAT < 1) return false;
  if (!completeElement(PL, e)) return false;
  return CountNewProfile(D, V, C, P, S);
}

void NewGravityProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                              Settings& S) {
  AddNewProfile(D, V, C, P, S, NewProfileKind::Gravity, [&E](Profile& element) { return typedStations(E, element); });
}
void NewMagneticsProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                                Settings& S) {
  AddNewProfile(D, V, C, P, S, NewProfileKind::Magnetics, [&E](Profile& element) { return typedStations(E, element); });
}

}  // namespace korveld
