#include "app/FileCommands.h"
#include "app/StartUp.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/DatabaseCommands.h"
#include "app/MenuState.h"
#include "app/ProfileWindowShell.h"
#include "app/SettingsFile.h"
#include "app/WindowPlacement.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "dbfile/ProfileDatabase.h"
#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"

#include <fcntl.h>

#include <string>

namespace korveld {
namespace {

constexpr int MAPSBW[5] = {2800, 2800, 4500, 500, 500};
constexpr int MAIN_WINDOW_STYLE = 39;
constexpr int SPLASH_WINDOW_STYLE = 167;
constexpr int SPLASH_DIALOG = 212;
constexpr int HINT_DIALOG = 155;
constexpr int Cancelled = -1;

bool containsNoCase(std::string_view s, std::string_view what) {
  auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
  for (std::size_t i = 0; i + what.size() <= s.size(); ++i) {
    std::size_t k = 0;
    while (k < what.size() && up(s[i + k]) == up(what[k])) ++k;
    if (k == what.size()) return true;
  }
  return false;
}

bool blankText(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The debug log stays open and empty for the run. It is appended to, never
// truncated, and a link in its place is not followed.
void openDebugLog(AppState& A) {
  A.debugLog.close();
  A.debugLog.fd = ::open("Korveld.dbg", O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

bool readDatabase(AppState& A, std::string_view action, const std::string& path) {
  INTEGER status = Cancelled;
  ProfileDBFileIO(A.PL, A.MapView, A.ICURPROF, action, path, status, A.DB);
  return status == 0;
}

}  // namespace

void InstallDatabaseHooks(AppState& A) {
  AppState* app = &A;
  A.DB.hooks.clearProfiles = [app](ProfileList&, INTEGER&) {
    app->databaseReplaced = true;
    ClearProfiles(*app, *app, app->S);
  };
  A.DB.hooks.autoScaleProfileAxes = [](Profile& P) { AutoScaleProfileAxes(P); };
  A.DB.hooks.autoScaleSectionZ = [](GraphFrame& F, Model& M, Profile& P) { AutoScaleSectionZ(F, M, P); };
  A.DB.hooks.fitMapToPage = [app](ProfileList& PL, GraphFrame& G) { FitMapToPage(PL, G, app->SC); };
}

bool StartUp(AppState& A, int argc, char** argv) {
  Settings& S = A.S;
  ProfileList& PL = A.PL;

  KitSetCommandLine(argc, argv);
  KitInitialise();
  LMODELERR = false;
  const int H = KitSystemInfo(2);
  const int W = KitSystemInfo(1);
  S.setPlacementDefaults(W, H);

  PL.TITLE = "New *";
  PL.LSAVED = true;
  S.LASTFILE = "";
  S.Debug = 0;
  // Reading the settings may make their last folder current; a database
  // named on the command line is found from the folder the program was
  // started in.
  std::string startFolder;
  IOsDirName(startFolder);

  // The splash shows on a temporary window while the settings are read.
  KitWindowDesc temp;
  temp.flags = SPLASH_WINDOW_STYLE;
  temp.x = S.WindowX;
  temp.y = S.WindowY;
  temp.width = S.WindowW;
  temp.height = S.WindowH;
  temp.colours = 256;
  WindowOpen(temp);
  WDialogLoad(SPLASH_DIALOG);
  WDialogShow(-1, -1, 0, 2);
  std::string lastFile;
  ReadIniSettings(S, lastFile);
  // The last database by its full path; settings of older runs name it
  // only, in the folder their "LastDir=" made current.
  const std::string lastPath = IsLastFilePath(lastFile) ? lastFile : std::string();
  S.LASTFILE = lastPath.empty() ? FixedText<24>(lastFile) : DatabaseTitleFromPath(lastPath);
  // Placements kept on another set of screens, or damaged, open on these.
  FitStoredPlacements(S, KitScreenAreas());
  WDialogSelect(SPLASH_DIALOG);
  WDialogUnload();
  KitCloseDown();
  KitSetMode(S.Debug);

  // The map window.
  KitWindowDesc root;
  root.flags = MAIN_WINDOW_STYLE;
  root.x = S.WindowX;
  root.y = S.WindowY;
  root.width = S.WindowW;
  root.height = S.WindowH;
  root.menu = MAP_MENU;
  root.title = "Brakmoor Limited 2-D Interpretation";
  root.colours = 256;
  KitCharAttributes(4);
  KitOpenMainWindow(root);
  KitMoveWindow(S.WindowW, S.WindowH, S.WindowX, S.WindowY, S.WindowState);
  ResetMapMenu();
  MapModeChecks(A, A.S);
  KitStatusBarParts(5, MAPSBW);
  WMenuToolbar(MAP_TOOLBAR, 0, 1);
  // What the menu, toolbar and status bar take of the window's height, so
  // that the height kept at exit reopens the same client area.
  if (KitWindowInfo(9) == 1) A.MAINFRAMEH = S.WindowH - KitWindowInfo(2);

  openDebugLog(A);

  if (!PL.PROFILES.allocated() || !PL.PNAMES.allocated()) {
    WINMSG("Cannot allocate database");
    A.debugLog.close();
    KitCloseDown();
    return false;
  }
  PL.NPROF = 0;
  FitMapToPage(PL, A.MapView, A.SC);
  WDialogLoad(SELECTOR_DLG, SELECTOR_DLG, 0);
  A.IMSGWIN = 0;
  A.ISELDLG = 0;
  InstallDatabaseHooks(A);

  CHR_CHK(S.LASTFILE);
  EnableMapOpenItems(true);

  // The database to start with: argument 1 when it names a database file
  // (the extension in any case; the path is used as it is), else the last
  // file of the settings.
  std::string path;
  KitSystemString(1, path);
  if (!path.empty() && path.front() != '/' && !startFolder.empty()) path = startFolder + "/" + path;
  bool loaded = false;
  bool read = false;
  A.databaseReplaced = false;
  if (containsNoCase(path, ".KRV")) {
    read = readDatabase(A, "LOAD", path);
    if (read) {
      std::string second;
      KitSystemString(2, second);
      loaded = blankText(second);
      RememberMapZoom(A);
      // Not shown: no profile is current until one is chosen.
      if (!loaded) A.ICURPROF = 0;
    }
  } else if (!S.LASTFILE.blank()) {
    PL.TITLE = S.LASTFILE;
    read = lastPath.empty() ? readDatabase(A, "RELOAD", path) : readDatabase(A, "LOAD", lastPath);
    loaded = read;
    if (read) RememberMapZoom(A);
    else if (!A.databaseReplaced) PL.TITLE = "New *";  // nothing was read: still the new database
  }

  if (loaded) {
    RefillSelector(A, A);
    KitSelectWindow(0);
    PL.LSAVED = true;
    ResetMapMenu();
    MapModeChecks(A, A.S);
    RedrawMap(A);
    if (A.ICURPROF >= 1) {
      TakeCurrentProfile(A, A, A, A.S);  // the redrawn map highlights it
    }
  } else if (!read && A.databaseReplaced) {
    // A read that failed part-way replaced the database: show what it holds.
    A.ICURPROF = 0;
    RefillSelector(A, A);
    RedrawMap(A);
  }

  KitSetOptionSlot(KitMouseButUp, 1);
  KitSetOptionSlot(KitFieldChanged, 1);
  A.rubber.forget(Rubber::LRUBBERBOX);
  A.drag = Drag::NONE;
  A.mode = Mode::NONE;
  KitSetOptionSlot(KitMouseMove, 1);

  // The hint panel, a small window beside the map window (the kit's place
  // for it), so that it hides nothing of the map; the keys stay with the map.
  WDialogLoad(HINT_DIALOG, HINTDLG, 0);
  WDialogShow(-1, -1, 0, 2);
  A.LHINTSHOWN = true;
  A.rubber.forget(Rubber::LRUBBERLINE);
  A.rubber.forget(Rubber::LTRACESHOWN);
  return true;
}

void ExitSequence(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L) {
  if (V.IWINPROF > 0) CloseProfileWindow(V, S);
  KitSelectWindow(0);
  const int state = KitWindowInfo(9);
  S.WindowState = state;
  if (state == 1) {
    S.WindowX = KitWindowInfo(5);
    S.WindowY = KitWindowInfo(6);
    S.WindowW = KitWindowInfo(1);
    if (V.MAINFRAMEH > 0) S.WindowH = KitWindowInfo(2) + V.MAINFRAMEH;
  }
  S.CDBTITLE = D.DB.CDBTITLE;
  // The file's full path when the database has one, so that the next start
  // finds it whatever folder a later file selection made current.
  WriteIniSettings(S, D.DB.PATH.empty() ? std::string(D.DB.CDBTITLE.trimmedView()) : D.DB.PATH);
  ClearProfiles(D, V, S);
  L.close();
  KitCloseDown();
  C.quit = true;
}

}  // namespace korveld
