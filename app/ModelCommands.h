// The commands that edit the working profile's model and fields in dialogs,
// clear the model, and copy the model, the inducing field or the regional
// field to the run's clipboards and paste them into the working profile or
// into every profile of the database. Every command that changes the working
// profile marks it as edited (LUNCHANGED false); Cancel in a dialog or prompt
// changes nothing.
#pragma once

namespace korveld {

struct AppState;

// New Model: after "Delete all bodies - are you sure?" the model has no
// body; the topography and every other model setting stay.
void NewModelCommand(AppState& A);
// Edit Body (menu and pop-ups): the only body, else the body of the pop-up
// when it is a body of the model, else the number asked for.
void EditBodyCommand(AppState& A);
// New Body and New Layer of the File menu: typed into the body editor, then
// nested and drawn.
void FileNewBodyCommand(AppState& A);
void FileNewLayerCommand(AppState& A);
// Model Parameters (the background alone while the model has no body),
// Background Properties, Regional, Geometry.
void ModelParametersCommand(AppState& A);
void BackgroundPropertiesCommand(AppState& A);
void EditRegionalCommand(AppState& A);
void EditGeometryCommand(AppState& A);
// Copy: the clipboard takes the working profile's model (without its
// topography), inducing field or regional field; the matching paste items
// of both windows become usable.
void CopyModelCommand(AppState& A);
void CopyIncidentFieldCommand(AppState& A);
void CopyRegionalCommand(AppState& A);
// Paste into the working profile, then the forward calculation and a redraw.
void PasteModelCommand(AppState& A);
void PasteIncidentFieldCommand(AppState& A);
void PasteRegionalCommand(AppState& A);
// Paste ... to All (map window only, after a confirmation): every profile of
// the database, the working copy of the current one included; the database
// counts as changed.
void PasteModelToAllCommand(AppState& A);
void PasteIncidentFieldToAllCommand(AppState& A);
void PasteRegionalToAllCommand(AppState& A);

}  // namespace korveld
