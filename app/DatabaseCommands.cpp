#include "app/FileCommands.h"
#include "app/DatabaseCommands.h"

#include "app/AppState.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/CommandDispatch.h"
#include "app/HelpFile.h"
#include "app/MenuState.h"
#include "app/ProfileWindowShell.h"
#include "app/StartUp.h"
#include "WBRKLib/UserMessages.h"
#include "dbfile/ProfileDatabase.h"
#include "dialogs/prompts/Prompts.h"
#include "display/MapView.h"
#include "kit/Kit.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"

#include <string>

namespace korveld {
namespace {

constexpr int Cancelled = -1;

bool fromMap(const CommandMessage& C) { return C.IMSGWIN == 0; }
bool fromProfile(const Views& V, const CommandMessage& C) { return V.IWINPROF > 0 && C.IMSGWIN == V.IWINPROF; }

// Runs a database action; false (LCANCEL set) when it did not complete.
bool databaseAction(Document& D, Views& V, CommandMessage& C, std::string_view action) {
  INTEGER status = Cancelled;
  ProfileDBFileIO(D.PL, V.MapView, D.ICURPROF, action, D.FILEPATH, status, D.DB);
  if (status != 0) C.LCANCEL = true;
  return status == 0;
}

// The profile a Delete or Rename Profile command acts on: the one picked on
// the map, or the current one from the profile window; 0 for none.
INTEGER actedOnProfile(const Document& D, const Views& V, const CommandMessage& C, PickState& K) {
  INTEGER act = 0;
  if (fromMap(C)) act = K.IPICKPROF;
  else if (fromProfile(V, C)) act = D.ICURPROF;
  K.IPICKPROF = 0;
  return (act >= 1 && act <= D.PL.NPROF) ? act : 0;
}

void popupAtPointer(const CommandMessage& C, int menu) {
  KitSelectWindow(0);
  WMenuFloating(menu, C.MAINMSG.X, C.MAINMSG.Y);
}

}  // namespace

void ShowLoadedDatabase(Document& D, Views& V, PointerState& P, Settings& S) {
  RefillSelector(D, V);
  RememberMapZoom(V);
  RedrawMap(D, V, S);
  if (D.ICURPROF >= 1) TakeCurrentProfile(D, V, P, S);
}

void ClearDataCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, Settings& S) {
  int cancel = 0;
  AskProceed("Delete all Profiles in database?", cancel);
  if (cancel != 0) {
    C.LCANCEL = true;
    return;
  }
  if (!CloseCurrentProfile(D, V, C, S, true)) return;
  if (!OfferDatabaseSave(D, V, C)) return;
  ClearProfiles(D, V, S);
  KitSelectWindow(0);
  ResetMapMenu();
  PasteItemStates(D, true);
  MapModeChecks(P, S);
  EnableMapOpenItems(true);
  D.PL.TITLE = "New Data *";
  D.DB.CDBTITLE = "";
  D.DB.PATH.clear();  // the new database has no file yet
  RefillSelector(D, V);
  KitClearArea();
  RedrawMap(D, V, S);
}

void OpenDatabaseCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, Settings& S) {
  if (!CloseCurrentProfile(D, V, C, S, true)) return;
  if (!OfferDatabaseSave(D, V, C)) return;
  D.databaseReplaced = false;
  if (!databaseAction(D, V, C, "OPEN")) {
    // A read that failed part-way has replaced the database: show what it
    // holds now, with no profile current.
    if (D.databaseReplaced) {
      D.ICURPROF = 0;
      ShowLoadedDatabase(D, V, P, S);
    }
    return;
  }
  ShowLoadedDatabase(D, V, P, S);
  S.LASTFILE = D.PL.TITLE;
  D.PL.LSAVED = true;
}

void SaveCommand(Document& D, Views& V, CommandMessage& C, Settings& S) {
  if (fromMap(C)) {
    if (!databaseAction(D, V, C, "SAVE")) return;
    S.LASTFILE = D.PL.TITLE;
    RedrawMap(D, V, S);  // the title may have changed
  } else if (fromProfile(V, C)) {
    if (D.ICURPROF < 1 || D.ICURPROF > D.PL.NPROF) return;
    if (!CopyProfile(D.PL.PROFILES(D.ICURPROF), D.WP)) {
      C.LCANCEL = true;
      return;
    }
    D.WP.LUNCHANGED = true;
    D.PL.LSAVED = false;
  }
}

void SaveAsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  if (fromMap(C)) {
    if (!databaseAction(D, V, C, "SAVEAS")) return;
    S.LASTFILE = D.PL.TITLE;
    RedrawMap(D, V, S);
  } else if (fromProfile(V, C)) {
    ProfileList& PL = D.PL;
    if (PL.NPROF >= MAXPRF || PL.NPROF >= PL.PROFILES.size()) {
      WINWRN("TOO MANY PROFILES TO STORE IN DATABASE");
      C.LCANCEL = true;
      return;
    }
    FixedText<20> name("new*");
    int cancel = 0;
    GetStringValue("Enter name for new Profile:", name, cancel);
    if (cancel != 0) {
      C.LCANCEL = true;
      return;
    }
    const INTEGER k = PL.NPROF + 1;
    D.WP.PNAME = name;
    PL.PROFILES(k) = Profile();  // nothing of an earlier profile stays in the element
    if (!CopyProfile(PL.PROFILES(k), D.WP)) {
      C.LCANCEL = true;
      return;
    }
    // The new element is the current profile from now on: a later Save
    // keeps the working profile there, under the name it carries.
    PL.PNAMES(k) = name;
    PL.NPROF = k;
    D.ICURPROF = k;
    D.WP.LUNCHANGED = true;
    PL.LSAVED = false;
    RefillSelector(D, V);
    RedrawMap(D, V, S);
    RedrawProfile(D, V, P, S);  // its caption shows the new name
  }
}

void RequestExit(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L) {
  if (!CloseCurrentProfile(D, V, C, S, true)) return;
  KitSelectWindow(0);
  if (!OfferDatabaseSave(D, V, C)) return;
  ExitSequence(D, V, C, S, L);
}

void ExitCommand(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L) {
  if (fromMap(C)) RequestExit(D, V, C, S, L);
  else if (fromProfile(V, C)) CloseCurrentProfile(D, V, C, S, true);
}

void KeyDataCommand() { WINMSG("DATA KEYING IS DISABLED"); }

void NewProfilePopupCommand(const CommandMessage& C) { popupAtPointer(C, POPUP_NEW_PROFILE); }

void ImportPopupCommand(const CommandMessage& C) { popupAtPointer(C, POPUP_IMPORT); }

void DeleteProfileCommand(Document& D, Views& V, CommandMessage& C, PickState& K, Settings& S) {
  if (!fromMap(C) && !fromProfile(V, C)) return;
  const INTEGER act = actedOnProfile(D, V, C, K);
  if (act < 1) return;
  ProfileList& PL = D.PL;
  int cancel = 0;
  AskProceed("Delete Profile " + PL.PNAMES(act).trimmed() + " from database?", cancel);
  if (cancel != 0) {
    C.LCANCEL = true;
    return;
  }
  if (act == D.ICURPROF) {
    ToggleCurrentHighlight(D, V);
    LeaveCurrentProfile(D.WP);
    CloseProfileWindow(V, S);
    D.ICURPROF = 0;
    D.WP.LUNCHANGED = true;
    EnableMapOpenItems(true);
  }
  DeleteProfileFromList(PL, act);
  // A profile deleted before the current one moves it down a place; the
  // working profile is still that profile and keeps its changes.
  if (D.ICURPROF > act) --D.ICURPROF;
  PL.LSAVED = false;
  RedrawMap(D, V, S);
  RefillSelector(D, V);
  K.IACTPROF = 0;
}

void SelectProfileCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, PickState& K, Settings& S) {
  KitSelectWindow(0);
  const INTEGER pick = K.IPICKPROF;
  K.IPICKPROF = 0;
  if (pick < 1 || pick > D.PL.NPROF) return;
  if (D.ICURPROF >= 1) {
    SaveCurrentProfile(D.WP, D.PL, D.ICURPROF, C.LCANCEL);
    if (C.LCANCEL) return;
    ToggleCurrentHighlight(D, V);
    LeaveCurrentProfile(D.WP);
  }
  D.ICURPROF = pick;
  // The pointer's highlight of the picked line gives way to the current one.
  if (P.IHILITE == pick) {
    DrawProfileOnMap(D.PL.PROFILES(pick), V.MapView, 3);
    P.IHILITE = 0;
  }
  ToggleCurrentHighlight(D, V);
  K.IACTPROF = 0;
  if (!TakeCurrentProfile(D, V, P, S)) return;
  RefillSelector(D, V);
  if (V.IWINPROF > 0) KitSelectWindow(V.IWINPROF);
}

void RenameProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, PickState& K, Settings& S) {
  if (!fromMap(C) && !fromProfile(V, C)) return;
  const INTEGER act = actedOnProfile(D, V, C, K);
  if (act < 1) return;
  ProfileList& PL = D.PL;
  FixedText<20> name = PL.PNAMES(act);
  const std::string prompt = "Enter new name for Profile (old name is " + name.trimmed() + "):";
  // A blank name would leave the profile without a title or a selector
  // entry: it is refused and the question asked again.
  for (;;) {
    int cancel = 0;
    GetStringValue(prompt, name, cancel);
    if (cancel != 0) {
      C.LCANCEL = true;
      return;
    }
    if (!name.trimmed().empty()) break;
    WINMSG("A profile name cannot be blank.");
    name = PL.PNAMES(act);
  }
  PL.PNAMES(act) = name;
  PL.PROFILES(act).PNAME = name;
  KitSelectWindow(0);
  KitStatusBarText(3, " ");  // the map's read-out may name the profile
  RefillSelector(D, V);
  if (act == D.ICURPROF) {
    D.WP.PNAME = name;
    OpenProfileWindow(D, V, P, S);
    RedrawProfile(D, V, P, S);
  }
  PL.LSAVED = false;
  K.IACTPROF = 0;
}

void LineProjectionCommand(PointerState& P, Settings& S) {
  S.LPOLYLINE = true;
  P.endMode(Mode::LPOLYPICK);
  S.LZOOM = false;
  KitSelectWindow(0);
  MapModeChecks(P, S);
}

void PolygonPickCommand(PointerState& P, Settings& S) {
  P.mode = Mode::LPOLYPICK;
  S.LPOLYLINE = false;
  S.LZOOM = false;
  KitSelectWindow(0);
  MapModeChecks(P, S);
}

void HelpContentsCommand(const Views& V, const CommandMessage& C) {
  if (!fromMap(C) && !fromProfile(V, C)) return;
  const std::string file = HelpFilePath();
  if (!KitFileExists(file)) WINMSG("HELP FILE NOT FOUND:\n" + file);
  else if (!KitHelpTopic(file, 0))
    WINMSG("No web browser could be started to show the help.\nThe help file is:\n" + file);
}

void AboutCommand() {
  enum { AboutDialog = 114 };
  WDialogLoad(AboutDialog);
  WDialogShow(-1, -1, 0, 1);
  WDialogSelect(AboutDialog);
  WDialogUnload();
}

}  // namespace korveld
