// Everything the main program keeps for the whole run, in one record owned
// by KorveldMain and passed by reference to the shell's handlers. It is made
// of four parts, so that a routine can take only the part it needs: the
// document (app/Document.h), the views (app/Views.h), the interaction
// (app/Interaction.h) and the settings; their fields are reached through
// the whole record by their own names (A.PL, A.MapView, A.PRESS, A.S).
#pragma once

#include "WBRKLib/Conventions.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "resources/Identifiers.h"
#include "store/Settings.h"

#include <unistd.h>

namespace korveld {

// Identifiers the shell uses for its own windows and dialogs.
inline constexpr INTEGER HINTDLG = 101;        // load identifier of the hint panel
inline constexpr INTEGER SELECTOR_DLG = 186;   // the profile selector
inline constexpr INTEGER SELECTOR_LIST = 1289; // its drop-down list

// The debug log's file, closed with the record that owns it.
struct DebugLog {
  int fd = -1;
  DebugLog() = default;
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  ~DebugLog() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// The settings part: the settings variables and view switches (written to
// the settings file at exit).
struct ProgramSettings {
  Settings S;
};

struct AppState : Document, Views, Interaction, ProgramSettings {
  // The debug log ("Korveld.dbg"), open for the run.
  DebugLog debugLog;
};

}  // namespace korveld
