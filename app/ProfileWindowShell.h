// The profile window and the profile selector: opening and closing the
// window at its remembered placement, releasing the database's profiles,
// and the protocol that makes a profile current (or none).
//
// The map shows the current profile's line highlighted (exclusive-or,
// colour 0); every routine here keeps that true: a redraw of the map
// highlights profile ICURPROF itself, and a change of the current profile
// without a redraw removes the old highlight and draws the new one.
#pragma once

#include "kit/DialogPlace.h"

namespace korveld {

struct AppState;
struct CommandMessage;
struct Document;
struct PointerState;
struct Settings;
struct Views;

// Opens the profile window for the working profile at the stored placement,
// with its menu, toolbar, five-part status bar and the view switches' check
// marks; only selects it when it is open. The first opening in the normal
// state measures how much of the window's height is not client area.
void OpenProfileWindow(const Document& D, Views& V, const PointerState& P, Settings& S);

// OpenProfileWindow, then the pane zoom remembered and, when the window is
// open, the window selected with the zoom items' check marks set.
void OpenZoomedProfileWindow(const Document& D, Views& V, const PointerState& P, Settings& S);

// Stores the profile window's placement (position and size only in the
// normal state, the state always) and closes it; IWINPROF becomes -1.
void CloseProfileWindow(Views& V, Settings& S);

// Empties the database's profile list: the profile window closed, no current
// profile, every element of 1..NPROF emptied (station arrays, model and
// labels released), NPROF 0; the map window is left current.
void ClearProfiles(Document& D, Views& V, Settings& S);

// Refills the profile selector from the list and the current profile.
void RefillSelector(const Document& D, Views& V);

// Selects the map window and draws it for the database (clearing it and
// setting its title when the database has nothing to show).
void RedrawMap(Document& D, Views& V, const Settings& S);
void RedrawMap(AppState& A);

// Redraws the profile window from the working profile when it is open.
void RedrawProfile(Document& D, const Views& V, const PointerState& P, Settings& S);
void RedrawProfile(AppState& A);

// Blanks the profile window's status bar (when it is open), so that no
// read-out of a profile or a model that has since changed stays; the next
// pointer move fills it again. The profile window is left current.
void ClearProfileStatus(const Views& V, PointerState& P);

// Draws the current profile's line on the map in colour 0, exclusive-or:
// a highlight where there was none, none where there was one.
void ToggleCurrentHighlight(Document& D, Views& V);

// Makes element ICURPROF (whose highlight the map shows) the working
// profile: copied and marked unchanged, the profile window opened and drawn
// and left current, its panes remembered for Last Zoom, the Zoom check and
// the property word set. When the copy is refused memory the highlight is
// removed, no profile is current and the result is false.
bool TakeCurrentProfile(Document& D, Views& V, PointerState& P, Settings& S);

// Ends the current profile: with ASK the keep-changes question first
// (Cancel: false, nothing changed); its highlight removed, the profile
// window closed, the map's Open items enabled, ICURPROF 0 and the selector
// refilled. Also closes a profile window left without a current profile.
bool CloseCurrentProfile(Document& D, Views& V, CommandMessage& C, Settings& S, bool ask);

// The selector's list changed: the chosen entry's profile becomes current
// (entry 1, "no profile selected": none), after the keep-changes question of
// the profile that was current (Cancel keeps it and shows it in the list).
// An entry naming the profile already current (entry 1 while none is) does
// nothing: focus entering the list reports it too, and the list is not
// rebuilt under the user's pointer.
void SelectorChanged(AppState& A);

// Puts away a dialog that was shown while a computation polled for the
// user's interrupt: the interrupt flag is reset (a push button the poll took
// from the dialog does not stop the next computation), the dialog DIALOG
// (a loaded dialog's identifier) is selected, its screen position stored in
// PLACE and the dialog hidden; it stays loaded.
void ResetPollAndHideDialog(int DIALOG, DialogPlace& PLACE);

// PROPWORD from the working profile's data type: "susc: " for magnetic
// data, else "dens: ".
void SetPropWord(Document& D);

}  // namespace korveld
