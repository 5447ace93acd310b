/*
 * Answers whether a command identifier is in PENDING_COMMANDS, by a linear search, and gives the
 * hooks bodies that read and change nothing.
 */
#include "app/PendingCommands.h"

#include "app/AppState.h"

#include <algorithm>
#include <iterator>

namespace korveld {

bool IsPendingCommand(int id) {
  return std::find(std::begin(PENDING_COMMANDS), std::end(PENDING_COMMANDS), id) != std::end(PENDING_COMMANDS);
}

void FinishDigitising(AppState&) {}

void HideModelessDlg(AppState&) {}
void CloseSelectLeader(AppState&) {}
void CloseSelectFollowers(AppState&) {}
void CloseSelectPairs(AppState&) {}
void CloseVertexInsertDlg(AppState&) {}

}  // namespace korveld
