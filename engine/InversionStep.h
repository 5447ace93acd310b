// One iteration of the damped least-squares inversion of a profile: the
// misfit of the present model, the finite-difference Jacobian of the
// synthetic values with respect to every free parameter, the normal
// equations, and a search over damping values whose trials each solve the
// damped equations, apply the changes to the model, recompute the anomaly
// and put the model back. The lowest-misfit model seen (the starting one
// included) is kept.
//
// The step writes its progress into the progress dialog the driver lends it
// (a closed one takes nothing), polls for its Cancel button between forward calculations
// and asks the caller's display to redraw (InversionProgress.h).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "engine/InversionProgress.h"

#include <functional>

namespace korveld {

struct Profile;
struct InversionParameters;

// The working arrays of one step (residuals, normal equations, damping
// weights, the best parameters and synthetic values so far): ONE_STEP owns
// them, with its parameter vector, for the length of the step and lends them
// to the damping search.
struct StepArrays;

// One least-squares step on PROF's model. On return the model holds the best
// parameters found, RMS their misfit and component 1 of PLINSYN their
// synthetic values. A station without a datum or without a synthetic value
// (one the forward calculation cannot place) takes no part: its Jacobian row
// is 0, and the misfit leaves it out.
//  - No bodies: "Cannot invert with no bodies!"; LERR untouched.
//  - No free flag (or none left once followers lost theirs): the warning
//    "Cannot invert with zero parameters." ... and LERR true.
//  - A model whose arrays do not hold its rings, a model marked illegal
//    (LMODELERR), a forward calculation that cannot run or a unit code that
//    is not known, or refused memory: LERR true, the model unchanged.
// Otherwise LERR is false. Cancel before the Jacobian ends the step with the
// model unchanged; Cancel during the Jacobian leaves the model, misfit and
// synthetic values exactly as at the start; Cancel during the search keeps
// the best trial so far. The interrupt flag stays set for the caller.
void ONE_STEP(Profile& PROF, bool& LERR, GraphFrame& SECTPANE, GraphFrame& DATAPANE,
              const InversionDisplay& DISPLAY = {}, const InversionProgress& PROGRESS = {});

// Within a step: tries damping values between LO and HI (both made
// non-negative in place) by EPCT on the step's arrays STEP and parameters P.
// Nothing when LO >= HI.
void DampingSearch(Profile& PROF, StepArrays& STEP, InversionParameters& P, REAL& LO, REAL& HI,
                   GraphFrame& SECTPANE, GraphFrame& DATAPANE, const InversionDisplay& DISPLAY = {},
                   const InversionProgress& PROGRESS = {});

// Within a step: one trial with damping |DAMP| (DAMP made non-negative in
// place) on the step's arrays STEP and parameters P. Solves the damped
// normal equations, applies the change to the model, computes the anomaly,
// keeps the trial as the step's best when its misfit is lower, and puts the
// model back as it was before the trial. The result is the trial's misfit;
// 1.0e20 when the solution is not a finite number (then nothing is applied)
// or when STEP holds no running step (or P is not its parameter vector). The
// profile keeps the trial's misfit and synthetic values until the step ends.
REAL EPCT(Profile& PROF, StepArrays& STEP, InversionParameters& P, REAL& DAMP, GraphFrame& SECTPANE,
          GraphFrame& DATAPANE, const InversionDisplay& DISPLAY = {}, const InversionProgress& PROGRESS = {});

// The damping search on any trial function TRIAL (damping in, misfit out):
// four values from HI down to LO in equal ratios, then at most two more
// beside the best, one ratio beyond the range or between the best and a
// neighbour. POLL runs between trials; true stops the search. LO and HI are
// made non-negative; LO >= HI tries nothing. The bar and the last misfit go
// to PROGRESS.
void DampingSchedule(REAL& LO, REAL& HI, const std::function<REAL(REAL)>& TRIAL,
                     const std::function<bool()>& POLL, const InversionProgress& PROGRESS = {});

}  // namespace korveld
