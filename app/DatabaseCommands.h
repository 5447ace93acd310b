// The commands that act on the whole database or on the choice of the
// current profile: Clear Data, Open, Save, Save As, Exit, Key Data, the two
// toolbar buttons that open pop-up menus, Delete, Select and Rename Profile,
// the two Create Profile modes and the Help menu. Each takes the command
// message in A.MAINMSG; "map" commands act when it came from the map window,
// "profile" commands when it came from the profile window.
#pragma once

namespace korveld {

struct AppState;

void ClearDataCommand(AppState& A);
void OpenDatabaseCommand(AppState& A);
void SaveCommand(AppState& A);
void SaveAsCommand(AppState& A);
void ExitCommand(AppState& A);
void KeyDataCommand(AppState& A);
void NewProfilePopupCommand(AppState& A);
void ImportPopupCommand(AppState& A);
void DeleteProfileCommand(AppState& A);
void SelectProfileCommand(AppState& A);
void RenameProfileCommand(AppState& A);
void LineProjectionCommand(AppState& A);
void PolygonPickCommand(AppState& A);
void HelpContentsCommand(AppState& A);
void AboutCommand(AppState& A);

// The end of the program as the user asks for it (File > Exit or the close
// box of the map window): the current profile's changes offered for keeping,
// then a changed database for saving (a save that did not complete counts as
// Cancel); Cancel returns to the loop. Then the exit sequence.
void RequestExit(AppState& A);

// After a database was read: the selector filled, the map drawn with the
// current profile highlighted and remembered for Last Zoom, and the file's
// current profile (when it names one) made the working profile in its window.
void ShowLoadedDatabase(AppState& A);

}  // namespace korveld
