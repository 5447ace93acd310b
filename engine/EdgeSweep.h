// Ring sums of one body at a run of stations: the sum of the edge kernel's
// terms around the body's ring, station by station, computed for many
// stations at once. The forward calculation spends nearly all its time here.
//
// The values equal those of EdgeKernelTerm summed around the ring, up to
// rounding.
#pragma once

#include <string_view>

namespace korveld {

// A body's ring: vertex I of the ring at model x X[I] (profile length unit)
// and elevation Z[I] (elevation unit), I = 0..N-1, in ring order. The first
// edge runs from the last vertex to the first.
struct SweepRing {
  const double* X = nullptr;
  const double* Z = nullptr;
  int N = 0;
};

// Stations: model x and elevation in the units of the ring, and the strike
// reaches Y1 (to the out side) and Y2 (to the in side) in kilometres; Y1 and
// Y2 null for a body of infinite strike (as if every Y1 = Y2 = 0).
struct SweepStations {
  const double* X = nullptr;
  const double* ELEV = nullptr;
  const double* Y1 = nullptr;
  const double* Y2 = nullptr;
};

struct SweepSetup {
  double XLIM = 0;     // a vertex's x relative to a station is clamped to +-XLIM (profile unit)
  double FX = 1;       // profile length unit to km
  double FZ = 1;       // elevation unit to km
  double ZOFF = 0;     // added to every depth, km
  bool MAGNETIC = false;
  double M[3] = {0, 0, 0};  // magnetisation contrast per unit field (magnetic)
  double P[3] = {0, 0, 0};  // inducing field direction (magnetic)
  double W[3] = {0, 0, 0};  // weights of the three field components summed (P for the total field)
};

// OUT[k], k = 0..COUNT-1 = the ring sum at station FIRST + k: the sum of the
// edge terms, each doubled where the kernel returns one half (infinite
// strike, or Y1 = Y2). Magnetic: the components weighted by W. The sign of
// the ring's direction and the property factors are the caller's.
void SweepRingSums(const SweepRing& ring, const SweepStations& stations, int first, int count,
                   const SweepSetup& setup, double* out);

// The instruction set the sweep runs with ("avx512", "avx2" or "baseline"):
// the widest this processor has, unless another was selected.
const char* SweepInstructionSet();

// Runs the sweep with the instruction set NAME from now on (an empty name:
// the widest again). False, and nothing changed, when the processor lacks
// it or the name is unknown. For tests and measurements.
bool SelectSweepInstructionSet(std::string_view name);

}  // namespace korveld
