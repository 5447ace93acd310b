// The polygon edge kernel: the term one straight edge of a body's ring adds
// to the gravity or magnetic anomaly at one station, for a body of infinite
// strike (2-D) or of limited length along strike (2.5-D), and the small
// angle helpers that go with it.
//
// Kernel frame: the station at the origin, x along the model's profile axis,
// y along strike, z depth (positive down); lengths in kilometres; doubles.
#pragma once

#include "WBRKLib/Conventions.h"
#include "store/FixedArray1.h"

namespace korveld {

// The three vectors the forward calculation and the kernel share, indexed 1..3
// as (along x, along strike, down).
struct KernelVectors {
  FixedArray1<double, 3> FCOMP{};  // field components of the last magnetic call
  FixedArray1<double, 3> PDIR{};   // unit vector of the inducing field
  FixedArray1<double, 3> MVEC{};   // magnetisation contrast of the body, per unit field
};

// The one record of the whole run, zero at start.
KernelVectors& SharedKernelVectors();

// The guard values of the kernel: single-precision constants used as doubles.
inline constexpr double KERNEL_EPS = static_cast<double>(1.0e-30f);  // under every root
inline constexpr double KERNEL_H0 = static_cast<double>(1.0e-4f);    // floor of the line distance
inline constexpr double KERNEL_DEGENERATE = 1.0e-28;                 // squared length of a point edge

// The term of the edge from (X1, Z1) to (X2, Z2), relative to the station,
// for a body reaching Y1 to one side of the station's plane and Y2 to the
// other (Y1 = Y2 = 0: infinite strike; Y1 = Y2: one half only, the caller
// doubles it). Gravity (LMAG false): per unit density contrast and unit
// gravitational constant. Magnetic: the total-field term FCOMP . PDIR, with
// FCOMP written to the shared record; MVEC and PDIR must be set first. A
// point edge gives 0 (and FCOMP 0); a station on the line through the edge
// is moved 1e-4 km off it.
double EdgeKernel(double X1, double Z1, double X2, double Z2, double Y1, double Y2, bool LMAG);

// The same computation without the shared record: M and P are the
// magnetisation and field direction (read on a magnetic call only), F
// receives the three field components on a magnetic call. Safe to call from
// several threads at once.
double EdgeKernelTerm(double X1, double Z1, double X2, double Z2, double Y1, double Y2, bool LMAG,
                      const double M[3], const double P[3], double F[3]);

// (VX, VY, VZ) = F (cos INC sin AZ, cos INC cos AZ, sin INC), angles in
// degrees; worked in single precision and widened. With AZ measured from the
// strike and INC positive down, the components lie along x, strike and down.
void FieldVector(REAL F, REAL INC, REAL AZ, double& VX, double& VY, double& VZ);

// |A - B| reduced modulo 360, then folded to 0..180.
REAL AngleDifference(REAL A, REAL B);

}  // namespace korveld
