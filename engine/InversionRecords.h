// The two records that steer the inversion, with their values at start.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// How far one inversion step may move a parameter and how large its
// finite-difference step is. The X fractions are of the station span, the Z
// fractions of the span converted to the elevation unit. The inversion-step
// dialog sets the two multipliers.
struct InversionSteps {
  REAL CHGMULT = 1.0f;       // multiplier of the largest coordinate change per application
  REAL CHGFRACZ = 0.1f;      // largest Z change, fraction of the span
  REAL CHGFRACX = 0.2f;      // largest X change, fraction of the station span
  REAL PROPMAXCHG = 1500.0f; // largest change of a body property per application, either sign
  REAL DERMULT = 1.0f;       // multiplier of the finite-difference step
  REAL DERFRACZ = 0.025f;    // finite-difference step of a Z coordinate, fraction of the span
  REAL DERFRACX = 0.05f;     // finite-difference step of an X coordinate, fraction of the station span
};

// The one InversionSteps record of the whole run.
inline InversionSteps& SharedInversionSteps() {
  static InversionSteps steps;
  return steps;
}

// When the multi-step inversion stops; no operation of the program changes it.
struct InversionSettings {
  REAL STOPRATIO = 0.98f;  // stop when the new misfit exceeds this fraction of the one before the step
  REAL STOPERROR = 1.0f;   // stop when the new misfit is below this value (data units)
  INTEGER MAXITER = 9;     // largest number of steps
};

}  // namespace korveld
