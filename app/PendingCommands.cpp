#include "app/PendingCommands.h"

#include "app/AppState.h"

namespace korveld {

void ProfileDataCommand(AppState&, int) {}
void VertexBodyCommand(AppState&, int) {}
void ViewDialogCommand(AppState&, int) {}
void ModelCommand(AppState&, int) {}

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
