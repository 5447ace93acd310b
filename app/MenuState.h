// Grey states and check marks of the two windows' menus and toolbar buttons,
// kept in step with the program's modes.
#pragma once

namespace korveld {

struct Document;
struct PointerState;
struct Settings;
struct Views;

// Installs the map menu on the current window again and removes its Key Data
// item (data keying is not offered).
void ResetMapMenu();

// Check marks of Zoom, Line Projection and Polygon Point and Click in the
// current window from the map modes, which it makes exclusive: Zoom before
// Line Projection before Polygon Point and Click.
void MapModeChecks(PointerState& P, Settings& S);

// Zoom's check mark of the profile window (which the caller made current)
// from the zoom mode; nothing while the profile window is closed.
void ProfileZoomCheck(const Views& V, const Settings& S);

// Selects the map window and enables (or greys) File > New, Open and Import >
// ASCII Profile Data File.
void EnableMapOpenItems(bool enable);

// Greys, in the map window and then the profile window, the menus and
// buttons that must not run while a pick mode waits for clicks, and disables
// the profile selector's list; EnableMenusAfterMode undoes it. Both leave the
// profile window current when it is open.
void DisableMenusForMode(const Views& V);
void EnableMenusAfterMode(const Views& V);

// Check marks of the profile window's view switches from the settings and
// of the pivot option (the window is current).
void ProfileViewChecks(const PointerState& P, const Settings& S);

// Enables the paste items of the current window (MAPWINDOW: the map's
// Paste ... to All, else the profile window's Paste) whose clipboard holds
// something; the menus are loaded with them grey.
void PasteItemStates(const Document& D, bool mapWindow);

}  // namespace korveld
