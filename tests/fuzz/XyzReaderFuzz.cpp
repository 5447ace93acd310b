// libFuzzer harness of the XYZ profile reader: the first byte of an input
// picks the columns and the sensor mode (FuzzHarness.h), the rest is read as
// an XYZ file into a fresh profile list. Whatever a file holds, the reader
// must not crash; every profile it stores has stations and data arrays of
// its NSTAT with no NaN or infinite value, a topography of NTOPO + 4 finite
// points, and its name in the list's names; ILAST is the last of them.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in corpus/xyz
// runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/XyzImport.h"
#include "store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const ProfileList& PL, INTEGER ilast, bool done) {
  if (PL.NPROF < 0 || PL.NPROF > MAXPRF) return false;
  if (!done) return PL.NPROF == 0 && ilast == 0;
  if (PL.NPROF < 1 || ilast != PL.NPROF) return false;
  for (int k = 1; k <= PL.NPROF; ++k) {
    const Profile& P = PL.PROFILES(k);
    if (P.NSTAT < 2 || !fuzzharness::stationsSound(P) || !fuzzharness::topographySound(P.MODEL)) return false;
    if (!(PL.PNAMES(k) == P.PNAME)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.XYZ");
  const fuzzharness::ColumnChoice& c = fuzzharness::takeColumnInput(h, data, size);
  Settings S = fuzzharness::profileColumns(c);
  S.ColumnIncrement = c.sixth;
  static ProfileList PL;
  PL.NPROF = 0;
  PL.PROFILES(1) = Profile();
  PL.PROFILES(1).SENSMODE = c.mode;
  PL.PROFILES(1).SENSHGT = 1.5f;
  INTEGER ilast = -1;
  const FileOutcome out = ReadXyzProfiles(h.file, PL, (size & 1) ? "Mag " : "Grav", S, ilast);
  if (!sound(PL, ilast, out.done())) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
