// The profile selector, a small list over the top left corner of the map
// window whose choice makes a profile current, and the dialog that finishes
// a line drawn on the map into a new profile (its name, how its stations are
// placed and the gather width, with the gather band shown on the map).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "kit/DialogPlace.h"

namespace korveld {

struct ProfileList;
struct Settings;

// (Re)fills and shows the selector (dialog 186): with at least one profile
// it lists "no profile selected" and the profile names with entry ICURPROF
// + 1 chosen, shown at (0, 0) of the map window, ISELDLG = 186; with none
// it is hidden, ISELDLG = 0. The map window is left current, and the
// messages it delivers are as before the call.
void FillProfileList(const ProfileList& PL, INTEGER ICURPROF, INTEGER& ISELDLG);

// The "Profile Line Finish" dialog (153) for a line from map point (E1, N1)
// to (E2, N2), with its own message loop; the other windows are disabled
// while it shows. NAME (cleaned of control characters) is offered and, on
// OK, replaced by the accepted name, which must not be blank and must not
// be one of PL's names (trailing blanks ignored, case counts); a refused
// name shows its message and the dialog stays. The gather band (the line
// widened on each side by the gather width, in per cent of its length) is
// drawn on the map through MAPVIEW while the dialog shows, and left there.
// IDIRHINT suggests how stations are placed (above 100: from a start value,
// fixed; positive: by easting; negative: by northing; 0: the last choice).
// OK: ICANCEL 0, S.GATHERPCT and S.IDISTMODE (1 easting, 2 northing, 3 from
// a start value) from the dialog. Cancel: ICANCEL -1, nothing changed.
void FinishProfileLine(FixedText<20>& NAME, const ProfileList& PL, REAL E1, REAL N1, REAL E2, REAL N2,
                       INTEGER& ICANCEL, INTEGER IDIRHINT, const GraphFrame& MAPVIEW, Settings& S);

// The simple "Profile Line Finish" dialog (189): the new profile's name
// only, shown modally at PLACE, which then takes the place where the user
// left it. NAME (cleaned of control characters) is offered; OK accepts a
// name by the rules of FinishProfileLine (a refused one shows its message
// and the dialog again) and puts it into NAME, ICANCEL 0. Cancel: ICANCEL
// -1, NAME unchanged.
void FinishProfileLineName(FixedText<20>& NAME, const ProfileList& PL, INTEGER& ICANCEL, DialogPlace& PLACE);

}  // namespace korveld
