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

struct AppState;

// Handles view and calculate command ID from window A.IMSGWIN: 40024,
// 40025, 30102, 30103, 40091, 40039, 40013, 40122, 40127, 40080, 40068,
// 40078, 40004, 40155, 40026, 40072, 40077, 40056, 40096, 40099, 40100,
// 40101, 40102, 40097, 40060, 40079, 40005, 40010, 40011, 40120, 40148,
// 40062, 40063, 40032.
void ViewCalculateCommand(AppState& A, int id);

// Part 2 of the current window's status bar shows the working profile's
// misfit: "Err: " + RMS (trailing zeros cut) + the first data unit.
void ShowMisfit(AppState& A);

}  // namespace korveld
