// The colour dialogs of the View menus: View > Colors of both windows and
// View > Color Fill Properties of the profile window (and of the section's
// pop-up menu).
#pragma once

namespace korveld {

struct AppState;

// View > Colors from window A.IMSGWIN: the plot colours are edited;
// then, whatever the answer, that window is selected and drawn again with
// the colours as they now are.
void PlotColoursCommand(AppState& A);

// View > Color Fill Properties: the colour-fill settings are edited
// for the working model; after OK the profile window is drawn again, after
// Cancel nothing more happens.
void ColourFillPropsCommand(AppState& A);

}  // namespace korveld
