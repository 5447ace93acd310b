// The parameters of the inversion: which vertex coordinates and body
// properties are free, their values as one vector, the finite-difference step
// and the largest change of each, and writing a changed vector back into the
// model by clamped moves that keep the model legal.
//
// Parameter order, the same in every operation: for v = 1..IV2(NBOD) the X of
// v when LXFIX(v) is set, then its Z when LZFIX(v) is set; then for b =
// 1..NBOD the property DENS(b) when LVFIX(b) is set.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;
struct Profile;

// The parameter arrays of one least-squares step: the step owns them and
// passes them to the routines below.
struct InversionParameters {
  INTEGER NPMAX = 0;    // free flags counted before set-up: the size of the arrays
  INTEGER NPAR = 0;     // parameters set-up produced, at most NPMAX
  Array1<REAL> PARAM;   // values: X (XUNIT), Z (ZUNIT) or DENS (the profile's property unit)
  Array1<REAL> PSTEP;   // finite-difference step
  Array1<REAL> PLIMIT;  // largest change of a coordinate per application
};

// The number of set free flags: LXFIX and LZFIX of vertices 1..IV2(NBOD),
// LVFIX of bodies 1..NBOD.
INTEGER CountFreeFlags(const Model& MODEL);

// P.NPMAX = the given count, P.NPAR = 0 and the three arrays of that size;
// false when memory is refused (everything then freed).
bool AllocInversionParameters(InversionParameters& P, INTEGER NPMAX);
void FreeInversionParameters(InversionParameters& P);

// Set-up: fills NPAR, PARAM, PSTEP and PLIMIT of P from MODEL, using PROF's unit
// codes and the station span STATMIN..STATMAX of its last forward
// calculation, and the shared InversionSteps.
//  - A lock index of 0 or below is repaired to the vertex's own index. A
//    follower with a free flag shows " LOCKED VERTICES MUST NOT BE FREE."
//    (once per vertex) and loses both flags.
//  - X: step DERMULT*DERFRACX*SPAN, limit CHGMULT*CHGFRACX*SPAN. Z: the same
//    with the Z fractions and the span in the elevation unit, SPAN*FX/FZ
//    (FX, FZ the kilometre factors of XUNIT and ZUNIT), so that a Z step is
//    as long as an X step of the same fraction.
//  - A property: step 5 % of its value, but never below 0.01 g/cc (gravity)
//    or 1e-4 cgs (magnetics) in the profile's unit, so that a property of 0
//    moves too; its change is bounded by PROPMAXCHG when applied.
// False, with no parameters, when a unit code is not known (FCTFND has said
// so). Beyond NPMAX: "TOO MANY PARAMETERS IN PARHND" and set-up stops there.
bool PARHND(Model& MODEL, Profile& PROF, InversionParameters& P);

// Apply: writes P.PARAM(1..NPAR) back into MODEL in the parameter order. Each
// coordinate moves by MoveVertexChecked with its PLIMIT; each property by
// PARAM - DENS clamped to +-PROPMAXCHG (a change that is not a finite number
// counts as 0). Then the nesting and the body areas are recomputed. A count
// of flags beyond NPMAX: "TOO MANY PARAMETERS IN PARHND" and the rest is
// skipped.
void PARHND(Model& MODEL, const InversionParameters& P);

// K is a parameter number of P on entry. When parameter K is a coordinate of
// vertex v that leads no other vertex: X, Z = its position, K = v, B = its
// body. K = B = 0 when v leads others or K is no coordinate parameter. Locks
// are repaired as in set-up (message "LOCKED VERTICES MUST NOT BE FREE!!");
// a count beyond NPMAX shows "TOO MANY PARAMETERS" and gives K = 0.
void FindParameter(Model& MODEL, const InversionParameters& P, REAL& X, REAL& Z, INTEGER& K, INTEGER& B);

// Moves vertex IV and the vertices locked to it toward TARGET in X (IDIR 0)
// or Z (IDIR 1): by d = TARGET - the present coordinate, clamped to
// +-|LIMIT|. When a moved vertex then fails CheckVertex the move is tried
// again with d halved, up to 8 tries (d .. d/128); when all fail, nothing
// moves. A d that is not a finite number moves nothing.
void MoveVertexChecked(Model& MODEL, REAL TARGET, REAL LIMIT, INTEGER IV, INTEGER IDIR);

}  // namespace korveld
