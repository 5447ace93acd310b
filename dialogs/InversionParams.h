// The inversion step sizes (dialog 112 "Inversion Parameter Properties"):
// two track bars set the multipliers of the finite-difference step of the
// partial derivatives (DERMULT) and of the largest change of a vertex per
// inversion step (CHGMULT) in the run's InversionSteps; beside each bar the
// resulting lengths in X and Z for the profile's station span are shown and
// follow the bar as it moves.
#pragma once

namespace korveld {

struct Profile;

// The multiplier of track-bar position P (0..100): (P + 1) / 50, so that
// position 49 is 1.0.
float TrackBarMultiplier(int P);

// Shows dialog 112 for profile P and runs its own message loop until OK or
// Cancel. P's STATMIN and STATMAX are recomputed from its stations first
// (STATMAX never below 0) and stored. The X span is STATMAX - STATMIN (0
// without stations); the Z span is the X span in the elevation unit, as the
// inversion converts it. A bar moved (field changed, left and entered on the
// bar) sets its multiplier at once and refreshes its two lengths; OK sets
// both multipliers from the bars, LCANCEL 0; Cancel (or no message source
// left) gives LCANCEL -1 and keeps what the bars already set.
void EditInversionParams(Profile& P, int& LCANCEL);

}  // namespace korveld
