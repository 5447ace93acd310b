// The profile window: the data pane (observed, synthetic and regional
// curves) above the model section (bodies, layers, topography), both on one
// page of 10 x 8 page units. The full redraw, the redraw of a stored profile
// after a batch inversion, the layout of the panes with the menu states that
// go with it, and the autoscaling of a profile's data-pane axes.
//
// Layout: both panes are 8.0 page units wide while the colour fill is shown
// (room for its legend) and 8.5 otherwise, starting at the data frame's XORG
// (1.25 after autoscaling). With both panes shown the data pane spans page y
// 4.25..7.25 without distance labels and the section 1.25..4.25 with them;
// a pane shown alone spans 6 units (the data pane from 1.25 with its
// distance labels; the section keeps its origin and label side). The section
// takes its whole distance axis from the data frame, so stations line up.
// The frames' world ranges change only by autoscaling, zooming and the view
// properties; a frame that cannot be laid out (counts outside 1..500, a zero
// or NaN step) is autoscaled again before it is placed.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "display/SectionPane.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

namespace korveld {

// Redraws the profile window IWINPROF from profile P (the working profile):
// the page initialised and cleared, the panes laid out and drawn with the
// menu states (SetupProfileWindow), and the caption "Profile: [" + the
// profile name without trailing blanks + "]". E: the main program's drag and
// digitising state that the section shows. S.LCOLFILL is switched off when
// the colour range is reversed (FILLMIN > FILLMAX), as the section does.
void RedrawProfileWindow(Profile& P, Settings& S, INTEGER IWINPROF, const SectionEditState& E = SectionEditState{});

// After a batch calculation run with the modeless dialog IDLG shown: the
// interrupt poll cleared, the dialog hidden (it keeps its position) and the
// profile window drawn, caption included, from the list's element ICURPROF
// (the stored copy, not the working profile). Nothing is drawn when ICURPROF
// is not a profile of the list.
void ShowStoredProfile(ProfileList& PL, INTEGER ICURPROF, INTEGER IDLG, Settings& S, INTEGER IWINPROF,
                       const SectionEditState& E = SectionEditState{});

// Lays out and draws the panes of P in window IWINPROF (selected and
// cleared): the data panes when LVIEWDATA, the section under them when
// LVIEWMODEL (with the station elevation line in K_ELEV; the pick tolerances
// become a quarter page unit), each in full with its grid lines; the menu
// states and check marks follow P and the view switches (Edit > Body greyed
// without bodies, Calculate > Remove Regional without a regional, View > Data
// and View > Model checked as shown).
void SetupProfileWindow(Profile& P, Settings& S, INTEGER IWINPROF, const SectionEditState& E = SectionEditState{});

// Autoscales the data frame PFLSAXIS(1) of P (AutoScaleStations and then
// AutoScaleData, each over P alone), and the second data frame likewise when P
// shows two data panes or its header word RESV45 is 2 or more. The section's
// elevation axis is AutoScaleSectionZ's.
void AutoScaleProfileAxes(Profile& P);

// Two pointer positions (window units 0..9999, y down) converted to page and
// then to world units of frame F, returned. The caller's exclusive-or state
// is kept; nothing is drawn.
struct WorldPair {
  REAL X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
WorldPair WindowPairToWorld(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, const GraphFrame& F);

}  // namespace korveld
