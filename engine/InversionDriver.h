// The multi-step inversion of a profile: least-squares steps under the
// progress dialog until the fit stops improving enough, falls below the
// target misfit, a step fails, the steps run out or the user presses Cancel.
#pragma once

#include "WBRKLib/GraphFrame.h"
#include "engine/InversionProgress.h"
#include "engine/InversionRecords.h"

#include <string>

namespace korveld {

struct Profile;

// Runs up to SETTINGS.MAXITER steps (ONE_STEP) on PROF's model under dialog
// 152, shown at PLACE. After each step the data graph and the section are redrawn and the
// loop ends when the new misfit exceeds STOPRATIO times the one before the
// step or falls below STOPERROR; otherwise part 2 of the current window's
// status bar shows the misfit. Cancel (at any poll) or LERR from a step ends
// the loop at once, without redrawing. The model keeps the result of every
// completed step; the interrupt flag is reset and the dialog hidden (its
// place kept in PLACE) at the end. LFLAG is set true. No bodies: "Cannot invert with
// no bodies!" and no dialog.
void InvertProfile(Profile& PROF, bool& LFLAG, GraphFrame& SECTPANE, GraphFrame& DATAPANE,
                   const InversionSettings& SETTINGS, DialogPlace& PLACE, bool& LERR,
                   const InversionDisplay& DISPLAY = {});

// The status-bar text of a profile's misfit: "Err: " followed by RMS (to one
// decimal more than the data have, trailing zeros removed: ReadoutNumber with
// MisfitDecimals) and the first data unit, runs of blanks collapsed, no
// leading or trailing blanks, at most 30 characters ("Err: 0.446 mgal").
std::string MisfitStatusText(const Profile& PROF);

}  // namespace korveld
