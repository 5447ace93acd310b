// Start-up (from the process start to the first wait for a message) and the
// exit sequence (from the decision to end to the return from KorveldMain).
#pragma once

namespace korveld {

struct AppState;
struct CommandMessage;
struct DebugLog;
struct Document;
struct Settings;
struct Views;

// Starts the program: the kit, the splash while the settings are read, the
// map window with its menu, toolbar and status bar, the debug log, the
// database from the command line (argument 1 naming a ".KRV" file, in any
// case) or else the last file of the settings, the selector, the map and the
// file's current profile, and the hint panel. False when the program must
// end at once (no memory for the database, after its message).
bool StartUp(AppState& A, int argc, char** argv);

// The exit sequence: the profile window closed, the map window's placement
// taken, the settings written, the profiles released, the debug log closed
// and the kit closed down; C.quit ends the message loop.
void ExitSequence(Document& D, Views& V, CommandMessage& C, Settings& S, DebugLog& L);

// Connects the database file's hooks to the shell (clearing the profiles
// before a read, laying out frames that cannot be drawn).
void InstallDatabaseHooks(AppState& A);

}  // namespace korveld
