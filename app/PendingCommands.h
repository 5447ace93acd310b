// Handlers that the message loop and the command dispatch reach but whose
// work is not built yet. Each shows nothing and changes nothing; each lives
// in exactly one place here, so that the work replaces its body and the
// routing stays as it is.
#pragma once

namespace korveld {

struct AppState;

// --- commands, by topic (ID: the command identifier) --------------------------

// Profile creation and the imports other than the XYZ profile import,
// exports, picture files, print, data and station commands: 40121, 40160,
// 40154, 40157, 40150, 40152, 40055, 40076, 40038, 40128, 40041, 40037,
// 40049, 40015, 40129, 40059, 40029, 40030, 40022, 40019, 40012, 40044,
// 40133, 40053, 40137, 40114, 40048, 40031, 40036.
void ProfileDataCommand(AppState& A, int id);

// Vertex, edge, body and box pop-up commands: 40001, 40014, 40016, 40017,
// 40018, 40064, 40066, 40065, 40125, 40042, 40073, 40074, 40084, 40085,
// 40088, 40089, 40090, 40083, 40110, 40146, 40108, 40109, 40098, 40103,
// 40104, 40105, 40093, 40092, 2002, 40116, 40118, 40119, 40124, 40075,
// 40112, 40115.
void VertexBodyCommand(AppState& A, int id);

// View and calculate commands: 40024, 40025, 30102, 30103, 40091, 40039,
// 40013, 40122, 40127, 40080, 40068, 40078, 40004, 40155, 40026, 40072,
// 40077, 40056, 40096, 40099, 40100, 40101, 40102, 40097, 40060, 40079,
// 40005, 40010, 40011, 40120, 40148, 40062, 40063, 40032.
void ViewCalculateCommand(AppState& A, int id);

// Plot label commands: 40067, 40143, 40142, 40140 (Add Arrow; Cancel of the
// other pop-ups), 40141, 40081, 40087, 40082.
void PlotLabelCommand(AppState& A, int id);

// Model dialog, new body and layer, and clipboard commands: 40034, 40045,
// 40136, 40134, 40138, 40040, 40054, 40106, 40094, 40071, 40135, 40144,
// 40126, 40130, 40145, 40131, 40132, 40123, 40046, 40111.
void ModelCommand(AppState& A, int id);

// --- mouse --------------------------------------------------------------------
// The loop has taken the press time, window, button and anchor (A.PRESS,
// NXANCHOR, NYANCHOR) before either press handler runs.

// A press in the map window: zoom box, line projection, polygon points,
// picking a profile. It arms no drag of the profile window.
void MapMousePressed(AppState& A);
// A press in the profile window: vertex, edge, body and pivot drags, the
// boxes, pick modes, digitising, labels.
void ProfileMousePressed(AppState& A);
// A release in any window: clicks, pop-up menus, the end of drags and boxes.
void MouseReleased(AppState& A);
// A move in any window: read-outs, rubber figures, drag steps.
void MouseMoved(AppState& A);

// --- modes, modeless dialogs and rubber figures ---------------------------------------

// Finish (1088) of the vertex-insertion dialog with vertices digitised: the
// body or layer is added to the model.
void FinishDigitising(AppState& A);

// Removes the last segment of a polygon trace from the map (exclusive-or).
void EraseTraceSegment(AppState& A);

// A push button (PUSHBUTTON true) or field change of an open View Properties
// dialog, handed to its dialog: true when the loop goes on with the message
// (the dialog accepted a change, which is redrawn), false when it stops.
bool ViewPropertiesMessage(AppState& A, bool pushButton);

// The modeless editing dialogs of the pick modes and digitising.
void HideModelessDlg(AppState& A);
void CloseSelectLeader(AppState& A);
void CloseSelectFollowers(AppState& A);
void CloseSelectPairs(AppState& A);
void CloseVertexInsertDlg(AppState& A);

}  // namespace korveld
