// Random deviates for the noise added to synthetic values: a uniform
// generator of three linear congruential generators shuffled through a
// 97-entry table, and normal deviates from it by the polar Box-Muller method.
// One generator state is shared by every caller for the whole run; each
// caller keeps its own 16-bit seed variable (0 at program start).
#pragma once

#include "WBRKLib/Conventions.h"

#include <cstdint>
#include <functional>

namespace korveld {

// A uniform deviate in [0, 1). A negative IDUM, or the first call of the run
// whatever IDUM holds, builds the generator afresh from IDUM and sets IDUM to
// 1; any other value continues the current sequence.
REAL UniformDeviate(std::int16_t& IDUM);

// A normal deviate of zero mean and unit variance. Each accepted pair gives
// two deviates: the second of the pair is returned first and the first is kept
// for the next call. IDUM is passed on to UniformDeviate.
REAL GaussDeviate(std::int16_t& IDUM);

// The same method on any source of uniform deviates in [0, 1), sharing the
// waiting deviate with GaussDeviate. A pair is drawn again while its squared
// radius S is 1 or more, or exactly 0 (which has no logarithm).
REAL GaussDeviateFrom(const std::function<REAL()>& uniform);

// Restores the start-of-run state (no table built, no deviate waiting), so
// that the next call builds the generator from its seed as the first call of
// a run does.
void ResetRandomDeviates();

}  // namespace korveld
