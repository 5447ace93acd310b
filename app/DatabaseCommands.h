// The commands that act on the whole database or on the choice of the
// current profile: Clear Data, Open, Save, Save As, Exit, Key Data, the two
// toolbar buttons that open pop-up menus, Delete, Select and Rename Profile,
// the two Create Profile modes and the Help menu. Each takes the command
// message in A.MAINMSG; "map" commands act when it came from the map window,
// "profile" commands when it came from the profile window.
#pragma once

namespace korveld {

struct AppState;

void ClearDataCommand(AppState& A);        // 40095
void OpenDatabaseCommand(AppState& A);     // 40028
void SaveCommand(AppState& A);             // 40020
void SaveAsCommand(AppState& A);           // 40021
void ExitCommand(AppState& A);             // 40009
void KeyDataCommand(AppState& A);          // 40006
void NewProfilePopupCommand(AppState& A);  // 40113
void ImportPopupCommand(AppState& A);      // 30101
void DeleteProfileCommand(AppState& A);    // 40107
void SelectProfileCommand(AppState& A);    // 40139
void RenameProfileCommand(AppState& A);    // 40058
void LineProjectionCommand(AppState& A);   // 40158
void PolygonPickCommand(AppState& A);      // 40159
void HelpContentsCommand(AppState& A);     // 40057
void AboutCommand(AppState& A);            // 40047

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
