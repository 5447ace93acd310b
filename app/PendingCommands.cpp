#include "app/PendingCommands.h"

#include "app/AppState.h"

#include <algorithm>
#include <iterator>

namespace korveld {

bool IsPendingCommand(int id) {
  return std::find(std::begin(PENDING_COMMANDS), std::end(PENDING_COMMANDS), id) != std::end(PENDING_COMMANDS);
}

void ViewPropertiesCommand(AppState&) {}

void LineProjectionReleased(AppState&) {}
void PolygonPointerMoved(AppState&) {}
void PolygonClick(AppState&) {}
void ProfileLeftClick(AppState&) {}
void SplitModeReleased(AppState&) {}
void PickRubberLineMoved(AppState&) {}

void FinishDigitising(AppState&) {}
void EraseTraceSegment(AppState&) {}
bool ViewPropertiesMessage(AppState&, bool) { return false; }

void HideModelessDlg(AppState&) {}
void CloseSelectLeader(AppState&) {}
void CloseSelectFollowers(AppState&) {}
void CloseSelectPairs(AppState&) {}
void CloseVertexInsertDlg(AppState&) {}

}  // namespace korveld
