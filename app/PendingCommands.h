// Handlers that the message loop and the command dispatch reach but whose
// work is not built yet. Each shows nothing and changes nothing; each lives
// in exactly one place here, so that the work replaces its body and the
// routing stays as it is.
#pragma once

// The view and calculate commands are built; the routing reaches them here.
#include "app/ViewCalculateCommands.h"
// So are the mouse drags of the profile window.
#include "app/ProfileMouse.h"
// And the mouse of the map window.
#include "app/MapMouse.h"
// And the plot label commands and the labels under the mouse.
#include "app/PlotLabelCommands.h"
#include "app/LabelMouse.h"

namespace korveld {

struct AppState;

// --- commands, by topic (ID: the command identifier) --------------------------

// Profile creation and the imports other than the XYZ profile, column-text,
// regional and model-file imports, exports, print from the profile window,
// data and station commands: 40121, 40160, 40150, 40152, 40055, 40076,
// 40041, 40037, 40015, 40129, 40022 (profile window), 40019, 40012, 40044,
// 40133, 40053, 40137, 40114, 40048, 40031, 40036. Picture files and the
// map's Print are in app/PictureCommands.h; the column-text, regional and
// model-file commands in app/ImportCommands.h.
void ProfileDataCommand(AppState& A, int id);

// Vertex, edge, body and box pop-up commands: 40001, 40014, 40016, 40017,
// 40018, 40064, 40066, 40065, 40125, 40042, 40073, 40074, 40084, 40085,
// 40088, 40089, 40090, 40083, 40110, 40146, 40108, 40109, 40098, 40103,
// 40104, 40105, 40093, 40092, 2002, 40116, 40118, 40119, 40124, 40075,
// 40112, 40115.
void VertexBodyCommand(AppState& A, int id);

// View Properties (40060), whose dialogs are not built yet, reached through
// ViewCalculateCommand (app/ViewCalculateCommands.h). Colors and Color Fill
// Properties are in app/ViewDialogCommands.h.
void ViewDialogCommand(AppState& A, int id);


// Model dialog, new body and layer, and clipboard commands: 40034, 40045,
// 40136, 40134, 40138, 40040, 40054, 40106, 40094, 40071, 40135, 40144,
// 40126, 40130, 40145, 40131, 40132, 40123, 40046, 40111.
void ModelCommand(AppState& A, int id);

// --- mouse --------------------------------------------------------------------
// The loop has taken the press time, window, button and anchor (A.PRESS,
// NXANCHOR, NYANCHOR) before either press handler runs.

// The press, release and move handlers of the loop are built
// (app/ProfileMouse.h), and so are those of the map window
// (app/MapMouse.h); they hand the parts below to these.

// The line projection mode (LPOLYLINE): the release that ends the line drawn
// on the map from the press (the line is already erased; IXEND, IYEND hold
// its end): the scattered points near it become a new profile.
void LineProjectionReleased(AppState& A);
// The polygon point-and-click mode (LPOLYPICK): a move in the map with no
// button held (the rubber line from the last polygon point), and a left
// click in the map on no highlighted line (a polygon point, or the end of
// the polygon).
void PolygonPointerMoved(AppState& A);
void PolygonClick(AppState& A);

// A left click (release under 300 ms) in the profile window after any drag
// it ended: the pick modes, digitising, the vertex and station information
// boxes, the text of a clicked label.
void ProfileLeftClick(AppState& A);
// A release in the profile window in split mode (no drag running): the split.
void SplitModeReleased(AppState& A);
// A move in the profile window in split mode or while a pair of vertices
// waits for its second pick (LPAIRLINE): the rubber line and the read-out.
void PickRubberLineMoved(AppState& A);

// Every press in the profile window, before it arms anything: the label
// under the pointer becomes the pressed label; with the right button and no
// pick mode its pop-up menu (30011) opens.
void LabelPressed(AppState& A);
// After the read-outs of a move over a pane of the profile window (no drag
// running): the label hit test and highlight.
void LabelHover(AppState& A);
// The left button has been held more than 200 ms with no vertex drag: true
// when the press was on a label, whose drag then starts (LLABELDRAG).
bool StartLabelDrag(AppState& A);
// A move while LLABELDRAG: the label drag step.
void LabelDragStep(AppState& A);
// A release while LLABELDRAG: the end of the label drag (or its click).
void LabelDragReleased(AppState& A);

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
