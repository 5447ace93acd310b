#include "app/FileCommands.h"
#include "app/DatabaseCommands.h"

#include "app/AppState.h"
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

bool fromMap(const AppState& A) { return A.IMSGWIN == 0; }
bool fromProfile(const AppState& A) { return A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF; }

// Runs a database action; false (LCANCEL set) when it did not complete.
bool databaseAction(AppState& A, std::string_view action) {
  INTEGER status = Cancelled;
  ProfileDBFileIO(A.PL, A.MapView, A.ICURPROF, action, A.FILEPATH, status, A.DB);
  if (status != 0) A.LCANCEL = true;
  return status == 0;
}

// The profile a Delete or Rename Profile command acts on: the one picked on
// the map, or the current one from the profile window; 0 for none.
INTEGER actedOnProfile(AppState& A) {
  INTEGER act = 0;
  if (fromMap(A)) act = A.PICK.IPICKPROF;
  else if (fromProfile(A)) act = A.ICURPROF;
  A.PICK.IPICKPROF = 0;
  return (act >= 1 && act <= A.PL.NPROF) ? act : 0;
}

void popupAtPointer(AppState& A, int menu) {
  KitSelectWindow(0);
  WMenuFloating(menu, A.MAINMSG.X, A.MAINMSG.Y);
}

}  // namespace

void ShowLoadedDatabase(AppState& A) {
  RefillSelector(A);
  RememberMapZoom(A);
  RedrawMap(A);
  if (A.ICURPROF >= 1) TakeCurrentProfile(A);
}

void ClearDataCommand(AppState& A) {
  int cancel = 0;
  AskProceed("Delete all Profiles in database?", cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  if (!CloseCurrentProfile(A, true)) return;
  if (!OfferDatabaseSave(A)) return;
  ClearProfiles(A);
  KitSelectWindow(0);
  ResetMapMenu();
  PasteItemStates(A, true);
  MapModeChecks(A);
  EnableMapOpenItems(true);
  A.PL.TITLE = "New Data *";
  A.DB.CDBTITLE = "";
  A.DB.PATH.clear();  // the new database has no file yet
  RefillSelector(A);
  KitClearArea();
  RedrawMap(A);
}

void OpenDatabaseCommand(AppState& A) {
  if (!CloseCurrentProfile(A, true)) return;
  if (!OfferDatabaseSave(A)) return;
  A.databaseReplaced = false;
  if (!databaseAction(A, "OPEN")) {
    // A read that failed part-way has replaced the database: show what it
    // holds now, with no profile current.
    if (A.databaseReplaced) {
      A.ICURPROF = 0;
      ShowLoadedDatabase(A);
    }
    return;
  }
  ShowLoadedDatabase(A);
  A.S.LASTFILE = A.PL.TITLE;
  A.PL.LSAVED = true;
}

void SaveCommand(AppState& A) {
  if (fromMap(A)) {
    if (!databaseAction(A, "SAVE")) return;
    A.S.LASTFILE = A.PL.TITLE;
    RedrawMap(A);  // the title may have changed
  } else if (fromProfile(A)) {
    if (A.ICURPROF < 1 || A.ICURPROF > A.PL.NPROF) return;
    if (!CopyProfile(A.PL.PROFILES(A.ICURPROF), A.WP)) {
      A.LCANCEL = true;
      return;
    }
    A.WP.LUNCHANGED = true;
    A.PL.LSAVED = false;
  }
}

void SaveAsCommand(AppState& A) {
  if (fromMap(A)) {
    if (!databaseAction(A, "SAVEAS")) return;
    A.S.LASTFILE = A.PL.TITLE;
    RedrawMap(A);
  } else if (fromProfile(A)) {
    ProfileList& PL = A.PL;
    if (PL.NPROF >= MAXPRF || PL.NPROF >= PL.PROFILES.size()) {
      WINWRN("TOO MANY PROFILES TO STORE IN DATABASE");
      A.LCANCEL = true;
      return;
    }
    FixedText<20> name("new*");
    int cancel = 0;
    GetStringValue("Enter name for new Profile:", name, cancel);
    if (cancel != 0) {
      A.LCANCEL = true;
      return;
    }
    const INTEGER k = PL.NPROF + 1;
    A.WP.PNAME = name;
    PL.PROFILES(k) = Profile();  // nothing of an earlier profile stays in the element
    if (!CopyProfile(PL.PROFILES(k), A.WP)) {
      A.LCANCEL = true;
      return;
    }
    // The new element is the current profile from now on: a later Save
    // keeps the working profile there, under the name it carries.
    PL.PNAMES(k) = name;
    PL.NPROF = k;
    A.ICURPROF = k;
    A.WP.LUNCHANGED = true;
    PL.LSAVED = false;
    RefillSelector(A);
    RedrawMap(A);
    RedrawProfile(A);  // its caption shows the new name
  }
}

void RequestExit(AppState& A) {
  if (!CloseCurrentProfile(A, true)) return;
  KitSelectWindow(0);
  if (!OfferDatabaseSave(A)) return;
  ExitSequence(A);
}

void ExitCommand(AppState& A) {
  if (fromMap(A)) RequestExit(A);
  else if (fromProfile(A)) CloseCurrentProfile(A, true);
}

void KeyDataCommand(AppState&) { WINMSG("DATA KEYING IS DISABLED"); }

void NewProfilePopupCommand(AppState& A) { popupAtPointer(A, POPUP_NEW_PROFILE); }

void ImportPopupCommand(AppState& A) { popupAtPointer(A, POPUP_IMPORT); }

void DeleteProfileCommand(AppState& A) {
  if (!fromMap(A) && !fromProfile(A)) return;
  const INTEGER act = actedOnProfile(A);
  if (act < 1) return;
  ProfileList& PL = A.PL;
  int cancel = 0;
  AskProceed("Delete Profile " + PL.PNAMES(act).trimmed() + " from database?", cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  if (act == A.ICURPROF) {
    ToggleCurrentHighlight(A);
    LeaveCurrentProfile(A.WP);
    CloseProfileWindow(A);
    A.ICURPROF = 0;
    A.WP.LUNCHANGED = true;
    EnableMapOpenItems(true);
  }
  DeleteProfileFromList(PL, act);
  // A profile deleted before the current one moves it down a place; the
  // working profile is still that profile and keeps its changes.
  if (A.ICURPROF > act) --A.ICURPROF;
  PL.LSAVED = false;
  RedrawMap(A);
  RefillSelector(A);
  A.PICK.IACTPROF = 0;
}

void SelectProfileCommand(AppState& A) {
  KitSelectWindow(0);
  const INTEGER pick = A.PICK.IPICKPROF;
  A.PICK.IPICKPROF = 0;
  if (pick < 1 || pick > A.PL.NPROF) return;
  if (A.ICURPROF >= 1) {
    SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
    if (A.LCANCEL) return;
    ToggleCurrentHighlight(A);
    LeaveCurrentProfile(A.WP);
  }
  A.ICURPROF = pick;
  // The pointer's highlight of the picked line gives way to the current one.
  if (A.IHILITE == pick) {
    DrawProfileOnMap(A.PL.PROFILES(pick), A.MapView, 3);
    A.IHILITE = 0;
  }
  ToggleCurrentHighlight(A);
  A.PICK.IACTPROF = 0;
  if (!TakeCurrentProfile(A)) return;
  RefillSelector(A);
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

void RenameProfileCommand(AppState& A) {
  if (!fromMap(A) && !fromProfile(A)) return;
  const INTEGER act = actedOnProfile(A);
  if (act < 1) return;
  ProfileList& PL = A.PL;
  FixedText<20> name = PL.PNAMES(act);
  const std::string prompt = "Enter new name for Profile (old name is " + name.trimmed() + "):";
  // A blank name would leave the profile without a title or a selector
  // entry: it is refused and the question asked again.
  for (;;) {
    int cancel = 0;
    GetStringValue(prompt, name, cancel);
    if (cancel != 0) {
      A.LCANCEL = true;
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
  RefillSelector(A);
  if (act == A.ICURPROF) {
    A.WP.PNAME = name;
    OpenProfileWindow(A);
    RedrawProfile(A);
  }
  PL.LSAVED = false;
  A.PICK.IACTPROF = 0;
}

void LineProjectionCommand(AppState& A) {
  A.S.LPOLYLINE = true;
  A.endMode(Mode::LPOLYPICK);
  A.S.LZOOM = false;
  KitSelectWindow(0);
  MapModeChecks(A);
}

void PolygonPickCommand(AppState& A) {
  A.mode = Mode::LPOLYPICK;
  A.S.LPOLYLINE = false;
  A.S.LZOOM = false;
  KitSelectWindow(0);
  MapModeChecks(A);
}

void HelpContentsCommand(AppState& A) {
  if (!fromMap(A) && !fromProfile(A)) return;
  const std::string file = HelpFilePath();
  if (!KitFileExists(file)) WINMSG("HELP FILE NOT FOUND:\n" + file);
  else if (!KitHelpTopic(file, 0))
    WINMSG("No web browser could be started to show the help.\nThe help file is:\n" + file);
}

void AboutCommand(AppState&) {
  enum { AboutDialog = 114 };
  WDialogLoad(AboutDialog);
  WDialogShow(-1, -1, 0, 1);
  WDialogSelect(AboutDialog);
  WDialogUnload();
}

}  // namespace korveld
