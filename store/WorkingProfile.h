// The working profile: the editable copy of the current profile. Its changes
// reach the list only when they are kept; this holds keeping them, the hook
// for leaving the current profile, turning synthetic values into observed
// data, and setting a profile's geometry from its stations.
#pragma once

#include "store/ProfileRecords.h"

#include <cstdint>

namespace korveld {

// Keeps the working profile's changes in slot ICUR when the user wants them.
// Nothing is asked (and LCANCEL stays false) when ICUR is outside 1..NPROF or
// WP.LUNCHANGED is true. Otherwise the "Save Changes Dialog" asks about WP's
// name: Yes copies WP into slot ICUR and clears PL.LSAVED; No changes nothing;
// Cancel sets LCANCEL, and the caller abandons what asked. A Yes whose copy
// is refused memory (after its message) counts as Cancel, so the changes stay
// in the working profile. WP.LUNCHANGED and PNAMES are left as they are.
void SaveCurrentProfile(const Profile& WP, ProfileList& PL, int ICUR, bool& LCANCEL);

// Called each time the current profile is left; it has nothing to do.
void LeaveCurrentProfile(const Profile& WP);

// Observed data from the synthetic values with noise of PCT per cent: for
// each station two Gaussian deviates G1, G2 are drawn and component 1 of the
// data becomes (G1 * PCT / 100 + 1) * synthetic; a missing synthetic value
// stays missing. Component 2 keeps its observed values (nothing computes
// synthetic values for it); G2 is drawn all the same, so the noise sequence
// depends only on the number of stations transferred before. LSYN and
// LUNCHANGED become false. The deviates come from the seed variable IDUM,
// which the caller keeps (the transfer command its own, 0 at program start).
void TransferSyntheticToData(Profile& P, REAL PCT, std::int16_t& IDUM);

// Sets the model's geometry from the first and last stations: AZIMUTH (degrees
// clockwise from north, -180..180), the tie point (TIEEAST, TIENORTH, and
// TIEDIST = BASETIE = the first station's position) and STRIKEDIR = AZIMUTH
// - 90; clears LSYN and LUNCHANGED. A profile without stations is left as it is.
void InitProfileGeometry(Profile& P);

}  // namespace korveld
