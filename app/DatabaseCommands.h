// The commands that act on the whole database or on the choice of the
// current profile: Clear Data, Open, Save, Save As, Exit, Key Data, the two
// toolbar buttons that open pop-up menus, Delete, Select and Rename Profile,
// the two Create Profile modes and the Help menu. Each takes the command
// message (CommandMessage); "map" commands act when it came from the map window,
// "profile" commands when it came from the profile window.
#pragma once

namespace korveld {

struct CommandMessage;
struct DebugLog;
struct Document;
struct PickState;
struct PointerState;
struct Settings;
struct Views;

void ClearDataCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, Settings& S);
void OpenDatabaseCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, Settings& S);
void SaveCommand(Document& D, Views& V, CommandMessage& C, Settings& S);
void SaveAsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ExitCommand(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L);
void KeyDataCommand();
void NewProfilePopupCommand(const CommandMessage& C);
void ImportPopupCommand(const CommandMessage& C);
void DeleteProfileCommand(Document& D, Views& V, CommandMessage& C, PickState& K, Settings& S);
void SelectProfileCommand(Document& D, Views& V, CommandMessage& C, PointerState& P, PickState& K, Settings& S);
void RenameProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, PickState& K, Settings& S);
void LineProjectionCommand(PointerState& P, Settings& S);
void PolygonPickCommand(PointerState& P, Settings& S);
void HelpContentsCommand(const Views& V, const CommandMessage& C);
void AboutCommand();

// The end of the program as the user asks for it (File > Exit or the close
// box of the map window): the current profile's changes offered for keeping,
// then a changed database for saving (a save that did not complete counts as
// Cancel); Cancel returns to the loop. Then the exit sequence.
void RequestExit(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L);

// After a database was read: the selector filled, the map drawn with the
// current profile highlighted and remembered for Last Zoom, and the file's
// current profile (when it names one) made the working profile in its window.
void ShowLoadedDatabase(Document& D, Views& V, PointerState& P, Settings& S);

}  // namespace korveld
