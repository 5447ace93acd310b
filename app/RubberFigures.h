// The rubber box that follows the pointer from the press position, in the
// map or the profile window.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct AppState;

// Colour of rubber figures and of what is being edited.
inline constexpr INTEGER RUBBER_COLOUR = 13;

// Removes the box shown (if any) and draws it from the press position
// (NXANCHOR, NYANCHOR) to (X, Y) in WINDOW, by exclusive-or.
void MoveRubberBox(AppState& A, int window, INTEGER X, INTEGER Y);

}  // namespace korveld
