// What the program does not do yet: the command identifiers without a
// handler, and the empty hooks that built code already calls. A pending
// command does nothing when chosen; a hook does nothing and changes nothing.
// Building a command: give it a function and a line in the route table
// (app/CommandDispatch.cpp) and take its identifier out of this list;
// building a hook: move it to its topic's file.
#pragma once

#include "resources/Identifiers.h"

namespace korveld {

struct AppState;

inline constexpr int PENDING_COMMANDS[] = {
    // Pick modes and model edits of the pop-up menus.
    CMD_LOCK_TO_LEADER,
    CMD_LOCK_FOLLOWERS,
    CMD_LOCK_PAIRS,
    CMD_SNAP_AND_LOCK,
    CMD_SPLIT_BODY,
    CMD_INSERT_VERTEX,
    CMD_LOCK_EDGE,
    CMD_LOCK_BODY,
    CMD_SET_PIVOT,
    CMD_LOCK_VERTICES_TOGETHER,
    // Digitising a new body or layer.
    CMD_NEW_BODY,
    CMD_NEW_LAYER,
};

// True when ID is in PENDING_COMMANDS.
bool IsPendingCommand(int id);

// --- hooks that built code calls ------------------------------------------------
// The hooks of the modes' mouse handlers are in app/PickModes.cpp.

// Finish (1088) of the vertex-insertion dialog with vertices digitised.
void FinishDigitising(AppState& A);

// The modeless editing dialogs of the pick modes and digitising.
void HideModelessDlg(AppState& A);
void CloseSelectLeader(AppState& A);
void CloseSelectFollowers(AppState& A);
void CloseSelectPairs(AppState& A);
void CloseVertexInsertDlg(AppState& A);

}  // namespace korveld
