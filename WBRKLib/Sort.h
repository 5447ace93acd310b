// Ascending sort of a REAL array, optionally carrying an INTEGER companion:
// exchange passes over a shrinking range, ending after a pass that moves
// nothing. Equal keys keep their order; a pair holding a NaN is always
// exchanged. N <= 1 leaves the arrays as they are.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// Sorts A(1..N) ascending and moves IB(i) with A(i).
void SORTXI(REAL* A, INTEGER* IB, INTEGER N);
// Sorts A(1..N) ascending.
void SORTX(REAL* A, INTEGER N);

}  // namespace korveld
