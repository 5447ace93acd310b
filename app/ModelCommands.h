// The commands that edit the working profile's model and fields in dialogs,
// clear the model, and copy the model, the inducing field or the regional
// field to the run's clipboards and paste them into the working profile or
// into every profile of the database. Every command that changes the working
// profile marks it as edited (LUNCHANGED false); Cancel in a dialog or prompt
// changes nothing. A command that changes what the synthetic values depend on
// either calculates them again (the pastes, Regional) or leaves the profile
// without valid synthetic values and with a blank status bar
// (ClearSynthetic).
#pragma once

namespace korveld {

struct CommandMessage;
struct DialogPlaces;
struct Document;
struct EditorMemories;
struct PickState;
struct PointerState;
struct Settings;
struct Views;

// New Model: after the user confirms, the model has no body and its
// synthetics are not valid; the topography and every other model setting
// stay.
void NewModelCommand(Document& D, const Views& V, PointerState& P, Settings& S);
// Edit Body (menu and pop-ups): the only body, else the body of the pop-up
// when it is a body of the model, else the number asked for.
void EditBodyCommand(Document& D, const Views& V, PointerState& P, PickState& K, EditorMemories& E, Settings& S);
// New Body and New Layer of the File menu: typed into the body editor, then
// nested and drawn.
void FileNewBodyCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S);
void FileNewLayerCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S);
// Model Parameters (the background alone while the model has no body),
// Background Properties, Regional (the synthetic values, with the regional
// curve, calculated again at once), Geometry.
void ModelParametersCommand(Document& D, const Views& V, PointerState& P, DialogPlaces& G, EditorMemories& E,
                            Settings& S);
void BackgroundPropertiesCommand(Document& D, const Views& V, PointerState& P, DialogPlaces& G, Settings& S);
void EditRegionalCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S);
void EditGeometryCommand(Document& D, Views& V, PointerState& P, DialogPlaces& G, Settings& S);
// Copy: the clipboard takes the working profile's model (without its
// topography), inducing field or regional field; the matching paste items
// of both windows become usable.
void CopyModelCommand(Document& D, const Views& V);
void CopyIncidentFieldCommand(Document& D, const Views& V);
void CopyRegionalCommand(Document& D, const Views& V);
// Paste into the working profile, then the forward calculation and a redraw.
void PasteModelCommand(Document& D, const Views& V, PointerState& P, Settings& S);
void PasteIncidentFieldCommand(Document& D, const Views& V, PointerState& P, Settings& S);
void PasteRegionalCommand(Document& D, const Views& V, PointerState& P, Settings& S);
// Paste ... to All (map window only, after a confirmation): every profile of
// the database, the working copy of the current one included; the database
// counts as changed.
void PasteModelToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S);
void PasteIncidentFieldToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S);
void PasteRegionalToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S);

}  // namespace korveld
