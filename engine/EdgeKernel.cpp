/*
 * Computes the term one polygon edge adds to a gravity or magnetic anomaly. EdgeKernel wraps
 * EdgeKernelTerm around the shared record: it reads MVEC and PDIR and writes FCOMP back.
 */
#include "engine/EdgeKernel.h"

#include <cmath>

namespace korveld {

KernelVectors& SharedKernelVectors() {
  static KernelVectors vectors;
  return vectors;
}

double EdgeKernelTerm(double X1, double Z1, double X2, double Z2, double Y1, double Y2, bool LMAG,
                      const double M[3], const double P[3], double F[3]) {
  const double dx = X1 - X2;
  const double dz = Z1 - Z2;
  const double E = dx * dx + dz * dz;
  // A point edge returns before L is used as a divisor.
  if (E <= KERNEL_DEGENERATE) {
    if (LMAG) F[0] = F[1] = F[2] = 0.0;
    return 0.0;
  }
  const double L = std::sqrt(std::fabs(E) + KERNEL_EPS);
  const double c = dx / L;
  const double s = dz / L;

  // Projections on the edge and the distance of the edge's line.
  const double P1 = X1 * c + Z1 * s;
  const double P2 = X2 * c + Z2 * s;
  double H = Z2 * c - X2 * s;
  // A distance below 1e-4 of either sign becomes +1e-4, which keeps the divisions by H finite.
  if (std::fabs(H) < KERNEL_H0) H = KERNEL_H0;
  const double R1 = std::sqrt(std::fabs(P1 * P1 + H * H) + KERNEL_EPS);
  const double R2 = std::sqrt(std::fabs(P2 * P2 + H * H) + KERNEL_EPS);

  // Strike terms.
  const bool infinite = Y1 == 0.0 && Y2 == 0.0;
  bool single = true;
  double D1, D2, B;
  double U1 = 0, U2 = 0, V1 = 0, V2 = 0, E1 = 0, E2 = 0;
  // Infinite strike needs no strike roots; the angle and logarithm come from the projections
  // alone.
  if (infinite) {
    D1 = P1 / H;
    D2 = P2 / H;
    B = R1 / R2;
  } else {
    U1 = std::sqrt(std::fabs(Y1 * Y1 + R1 * R1) + KERNEL_EPS);
    U2 = std::sqrt(std::fabs(Y1 * Y1 + R2 * R2) + KERNEL_EPS);
    D1 = P1 * Y1 / (H * U1);
    D2 = P2 * Y1 / (H * U2);
    B = ((U2 + Y1) / (U1 + Y1)) * R1 / R2;
    // With Y1 = Y2, the second half equals the first, and the caller doubles.
    single = Y1 == Y2;
    if (!single) {
      V1 = std::sqrt(std::fabs(R1 * R1 + Y2 * Y2) + KERNEL_EPS);
      V2 = std::sqrt(std::fabs(R2 * R2 + Y2 * Y2) + KERNEL_EPS);
      E1 = P1 * Y2 / (H * V1);
      E2 = P2 * Y2 / (H * V2);
      B = ((R1 * B) * ((V2 + Y2) / (V1 + Y2))) / R2;
    }
  }
  const double theta = single ? std::atan(D1) - std::atan(D2)
                              : std::atan(D1) + std::atan(E1) - std::atan(D2) - std::atan(E2);
  // A non-positive B gives no logarithm term instead of a NaN.
  double lambda = B > 0.0 ? std::log(B) : 0.0;

  if (!LMAG) {
    const double Q = (X2 * Z1 - X1 * Z2) / E;
    if (infinite) return Q * (dz * lambda + dx * theta);
    double K = 0.0;
    // The strike-end logarithms drop out when c or Y is zero or their ratio is not positive.
    if (c * Y1 != 0.0) {
      const double ratio = (U1 + P1) / (U2 + P2);
      if (ratio > 0.0) K = c * Y1 * std::log(ratio);
    }
    if (!single && c * Y2 != 0.0) {
      const double ratio = (V1 + P1) / (V2 + P2);
      if (ratio > 0.0) K += c * Y2 * std::log(ratio);
    }
    return K + Q * (dz * lambda + dx * theta);
  }

  // The magnetic formulas use -log B.
  lambda = -lambda;
  double W0 = 0.0;
  if (!single) {
    const double N1 = ((U1 - P1) * (P2 + U2)) / ((U1 + P1) * (U2 - P2));
    // A zero N1 would divide by zero, so W0 stays 0.
    if (N1 != 0.0) {
      const double N2 = ((V1 - P1) * (P2 + V2)) / ((V1 + P1) * (V2 - P2));
      W0 = 0.5 * std::log(N2 / N1);
    }
  }
  const double Mx = M[0], My = M[1], Mz = M[2];
  const double W = (dx * Mx + dz * Mz) * lambda + (dz * Mx - dx * Mz) * theta;
  F[0] = (dz / E) * W - s * My * W0;
  F[1] = -(My * theta + (s * Mx - c * Mz) * W0);
  F[2] = -(dx / E) * W + c * My * W0;
  // The total-field term is the field components dotted with the inducing direction.
  return (F[2] * P[2] + F[1] * P[1]) + F[0] * P[0];
}

double EdgeKernel(double X1, double Z1, double X2, double Z2, double Y1, double Y2, bool LMAG) {
  KernelVectors& k = SharedKernelVectors();
  double f[3] = {0.0, 0.0, 0.0};
  const double result = EdgeKernelTerm(X1, Z1, X2, Z2, Y1, Y2, LMAG, k.MVEC.data(), k.PDIR.data(), f);
  // FCOMP is written only on magnetic calls, so it keeps the last magnetic result.
  if (LMAG) {
    k.FCOMP(1) = f[0];
    k.FCOMP(2) = f[1];
    k.FCOMP(3) = f[2];
  }
  return result;
}

void FieldVector(REAL F, REAL INC, REAL AZ, double& VX, double& VY, double& VZ) {
  // The conversion works in single precision before widening to double.
  const REAL inc = INC / DEG_PER_RAD;
  const REAL az = AZ / DEG_PER_RAD;
  const REAL horizontal = F * std::cos(inc);
  VX = static_cast<double>(horizontal * std::sin(az));
  VY = static_cast<double>(horizontal * std::cos(az));
  VZ = static_cast<double>(F * std::sin(inc));
}

REAL AngleDifference(REAL A, REAL B) {
  // For example, A = 350 and B = 10 give 340, which folds to 20.
  const REAL x = std::fmod(std::fabs(A - B), 360.0f);
  return x > 180.0f ? 360.0f - x : x;
}

}  // namespace korveld
