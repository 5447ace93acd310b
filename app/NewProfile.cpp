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
#include <string_view>
#include <vector>

namespace korveld {
namespace {

// The database's own refusals, for a command that names none of its own.
constexpr std::string_view FULL_DATABASE = "TOO MANY PROFILES TO STORE IN DATABASE";
constexpr std::string_view NO_MEMORY = "CANNOT ALLOCATE PROFILE DATA";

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
    WINMSG(NO_MEMORY);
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

// The keep-changes question of the current profile; false after Cancel.
bool keepChanges(Document& D) {
  if (D.ICURPROF < 1) return true;
  bool cancel = false;
  SaveCurrentProfile(D.WP, D.PL, D.ICURPROF, cancel);
  return !cancel;
}

// Makes profile LAST current. The scratch record (LAST = NPROF + 1) gets its
// name slot and is counted here; profiles the read counted are not counted
// again. The new profile replaces the working profile: a copy refused memory
// leaves the old one current and the scratch record uncounted, or, after
// counted profiles (whose profile window is closed by then), none current.
bool makeCurrent(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, int last) {
  ProfileList& PL = D.PL;
  const bool scratch = last == PL.NPROF + 1;
  Profile& element = PL.PROFILES(last);
  if (scratch) PL.PNAMES(last) = element.PNAME;
  if (D.ICURPROF >= 1) LeaveCurrentProfile(D.WP);
  const bool copied = CopyProfile(D.WP, element, D.CXUNIT, D.CZUNIT);
  if (!copied && scratch) return false;
  if (V.IWINPROF > 0) CloseProfileWindow(V, S);
  D.WP.LUNCHANGED = true;
  if (!copied) {
    D.ICURPROF = 0;
    PL.LSAVED = false;
    RefillSelector(D, V);
    RedrawMap(D, V, S);
    return false;
  }
  if (scratch) PL.NPROF = last;
  D.ICURPROF = last;
  MakeProfileCurrent(D, V, P, S);
  C.LCANCEL = false;
  return true;
}

}  // namespace

// In order: the full list refused and the keep-changes question, in the
// order the import gives; element NPROF + 1 emptied to the template, so that
// nothing of a profile deleted before shows through; the import's prepare
// step (the parameter dialog); its read.
int ReadNewProfiles(ProfileList& PL, const ProfileImport& IMPORT, const std::function<bool()>& KEEPCHANGES) {
  const auto keep = [&] { return !KEEPCHANGES || KEEPCHANGES(); };
  if (IMPORT.keepChangesFirst && !keep()) return 0;
  const int e = PL.NPROF + 1;
  if (e > MAXPRF || e > PL.PROFILES.size()) {
    WINWRN(IMPORT.fullText.empty() ? FULL_DATABASE : IMPORT.fullText);
    return 0;
  }
  if (!IMPORT.keepChangesFirst && !keep()) return 0;
  Profile& element = PL.PROFILES(e);
  if (!IMPORT.keepElement) {
    try {
      element = Profile();
    } catch (const std::bad_alloc&) {
      WINMSG(IMPORT.memoryText.empty() ? NO_MEMORY : IMPORT.memoryText);
      return 0;
    }
    element.NSTAT = 0;
  }
  if (IMPORT.prepare && !IMPORT.prepare(element)) return 0;
  return IMPORT.read ? IMPORT.read(PL) : 0;
}

// Then the scratch record completed, the old profile window closed and the
// last profile read made current (makeCurrent).
bool ImportProfiles(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                    const ProfileImport& IMPORT) {
  ProfileList& PL = D.PL;
  C.LCANCEL = true;
  const int last = ReadNewProfiles(PL, IMPORT, [&D] { return keepChanges(D); });
  if (last < 1 || last > PL.NPROF + 1) return false;
  if (last == PL.NPROF + 1 && IMPORT.complete && !IMPORT.complete(PL, last)) return false;
  return makeCurrent(D, V, C, P, S, last);
}

bool AskDataParameters(Profile& P, std::string_view CODE) {
  int cancel = -1;
  if (CODE == "Mag ") GetMagProfileParams(P, cancel);
  else GetGravProfileParams(P, cancel);
  return cancel == 0;
}

bool AddProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                const std::function<bool(Profile&)>& PREPARE, const std::function<bool(Profile&)>& STATIONS) {
  ProfileImport add;
  add.prepare = PREPARE;
  add.read = [&STATIONS](ProfileList& PL) {
    const int e = PL.NPROF + 1;
    Profile& element = PL.PROFILES(e);
    return STATIONS(element) && element.NSTAT >= 1 ? e : 0;
  };
  add.complete = completeElement;
  return ImportProfiles(D, V, C, P, S, add);
}

bool AddNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, NewProfileKind KIND,
                   const std::function<bool(Profile&)>& STATIONS) {
  return AddProfile(
      D, V, C, P, S,
      [KIND](Profile& P) {
        const bool magnetics = KIND == NewProfileKind::Magnetics;
        P.DTYPE = magnetics ? "Magnetics Data" : "Gravity Data";
        return AskDataParameters(P, magnetics ? "Mag " : "Grav");
      },
      STATIONS);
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
