// The View menus of both windows (zoom mode, unzoom, last zoom, deeper model,
// fill colours, panes, overlays, grids) and the Calculate menu of the profile
// window (forward calculation, single and multiple inversion steps, removal
// of the regional field, inversion step sizes, the AutoCalculate and pivot
// switches).
//
// Every command that changes the working profile marks it changed
// (LUNCHANGED false), so that its changes are offered for keeping. The
// calculations first clear a model-error flag that a model which is legal
// again still carries, so that they are never silently refused for a model
// that is fine.
#pragma once

namespace korveld {

struct CommandMessage;
struct DialogPlaces;
struct Document;
struct Interaction;
struct PointerState;
struct Settings;
struct Views;

// View menus; each acts from the window the command came from (IMSGWIN).
void ZoomCommand(const Views& V, PointerState& P, Settings& S);           // zoom mode on or off, checks of both windows
// The profile window's commands that change the scales or the places of its
// panes blank the read-outs, which show positions on the old scales.
// Map fitted to the page, or all profile panes autoscaled.
void UnzoomCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S);
// Data axes autoscaled.
void UnzoomDataCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S);
// Section depth autoscaled.
void UnzoomModelCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S);
// The view before the last zoom command.
void LastZoomCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S);
void DeeperModelCommand(Document& D, Views& V, PointerState& P, Settings& S);    // section about 50% deeper
// Fill range from this model (map: every model).
void AutoscaleFillColoursCommand(Document& D, const Views& V, const CommandMessage& C, const PointerState& P,
                                 Settings& S);
// Data pane on or off; one pane always shows.
void ViewDataCommand(Document& D, const Views& V, Interaction& I, Settings& S);
// Section pane on or off; one pane always shows.
void ViewModelCommand(Document& D, const Views& V, Interaction& I, Settings& S);
// A switch of VIEW_SWITCHES (display/ViewSwitches.h), found by the command
// in MAINMSG.VALUE1: toggled, checked, drawn again when the table says so.
void ViewSwitchCommand(Document& D, const Views& V, const Interaction& I, Settings& S);
// Grid lines; a minor grid needs the major one (each keeps the other right).
void GridMajorDataCommand(Document& D, const Views& V, const Interaction& I, Settings& S);
void GridMinorDataCommand(Document& D, const Views& V, const Interaction& I, Settings& S);
void GridMajorModelCommand(Document& D, const Views& V, const Interaction& I, Settings& S);
void GridMinorModelCommand(Document& D, const Views& V, const Interaction& I, Settings& S);
void GridMajorMapCommand(Document& D, Views& V, Settings& S);
void GridMinorMapCommand(Document& D, Views& V, Settings& S);

// Calculate menu of the profile window.
void ForwardCommand(Document& D, const Views& V, const CommandMessage& C, const PointerState& P, Settings& S);
void SingleIterationCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S);
void MultipleIterationsCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, DialogPlaces& G,
                               Settings& S);
// regional taken from data and synthetics
void RemoveRegionalCommand(Document& D, const Views& V, const PointerState& Ptr, Settings& S);
void InversionParametersCommand(Document& D, Interaction& I);
void PivotRotationCommand(PointerState& P);      // "Pivot moves while Rotating" on or off

// Part 2 of the current window's status bar shows the working profile's
// misfit: "Err: " + RMS (trailing zeros cut) + the first data unit.
void ShowMisfit(const Document& D);

// The working profile's model, field or regional changed: its synthetic
// values, regional curve and misfit are calculated again at once. Should the
// calculation not run (a model left illegal), the profile has none, so that
// no values of the profile as it was are shown.
void RecalculateSynthetic(Document& D);

// The working profile's model or data changed and its synthetic values are
// not calculated again: they, the regional curve and the misfit no longer
// count (none is drawn, exported, transferred or stored with the profile),
// and the status bar is blanked, so that no read-out or misfit of the
// profile as it was stays. Every command that changes what the synthetic
// values depend on either calls this or RecalculateSynthetic.
void ClearSynthetic(Document& D, const Views& V, PointerState& P);

}  // namespace korveld
