// The colour dialogs of the View menus: View > Colors of both windows and
// View > Color Fill Properties of the profile window (and of the section's
// pop-up menu).
#pragma once

namespace korveld {

struct AppState;
struct Document;
struct Interaction;
struct Settings;
struct Views;

// View > Colors from window A.IMSGWIN: the plot colours are edited;
// then, whatever the answer, that window is selected and drawn again with
// the colours as they now are.
void PlotColoursCommand(Document& D, Views& V, Interaction& I, Settings& S);

// View > Color Fill Properties: the colour-fill settings are edited
// for the working model; after OK the profile window is drawn again, after
// Cancel nothing more happens.
void ColourFillPropsCommand(Document& D, const Views& V, Interaction& I, Settings& S);

// View > Properties (toolbars, pop-ups) from window A.IMSGWIN: the map's
// or the profile window's View Properties dialog opens with every other
// window disabled; its messages come back through ViewPropertiesMessage. The profile dialog
// edits a copy of data pane 1 and section pane 1 (A.ProfileView) and the
// data type's axis title; a data type without a title is refused with a
// message and opens nothing. While one is open, the
// command does nothing.
void ViewPropertiesCommand(Document& D, Views& V, Interaction& I, Settings& S);

// The right click on the map off the profile lines: the map's View
// Properties dialog, modal; the map is redrawn on Apply and OK; the
// database counts as changed after OK.
void MapViewPropertiesClick(AppState& A);

// A push button (PUSHBUTTON true) or field change while a View Properties
// dialog is open: false when it was that dialog's message (handled: after
// Apply or OK the map, or the profile window with the pane frames copied
// back and its read-outs blanked, is redrawn and the database or the
// profile counts as changed);
// true when the loop goes on with a message of another dialog.
bool ViewPropertiesMessage(AppState& A, bool pushButton);

// The profile's View Properties dialog belongs to the working profile: when
// that profile is left or its window closes, an open one closes as its
// Cancel does (nothing read), so that its frames never reach another
// profile. Nothing happens while none is open.
void CloseProfileViewProperties(Views& V, Settings& S);

}  // namespace korveld
