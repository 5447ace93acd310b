#include "app/PendingCommands.h"

#include "app/AppState.h"

namespace korveld {

void ProfileDataCommand(AppState&, int) {}
void VertexBodyCommand(AppState&, int) {}
void ViewCalculateCommand(AppState&, int) {}
void PlotLabelCommand(AppState&, int) {}
void ModelCommand(AppState&, int) {}

void MapMousePressed(AppState&) {}
void ProfileMousePressed(AppState&) {}
void MouseReleased(AppState&) {}
void MouseMoved(AppState&) {}

void FinishDigitising(AppState&) {}
void EraseTraceSegment(AppState&) {}
bool ViewPropertiesMessage(AppState&, bool) { return false; }

void HideModelessDlg(AppState&) {}
void CloseSelectLeader(AppState&) {}
void CloseSelectFollowers(AppState&) {}
void CloseSelectPairs(AppState&) {}
void CloseVertexInsertDlg(AppState&) {}

}  // namespace korveld
