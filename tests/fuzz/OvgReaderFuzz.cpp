// libFuzzer harness of the sibling program's ASCII data file reader: each
// input is read as an .OVG file into a profile. Whatever a file holds, the
// reader must not crash; a file it accepts gives 1 to 200 stations, station
// and data arrays of NSTAT with no NaN or infinite value and a topography of
// the NSTAT stations; a refused file leaves the profile as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in corpus/ovg
// runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/OvgDataFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const Profile& P, bool done) {
  if (!done) return P.PNAME == "UNTOUCHED" && P.NSTAT == 0 && !P.PLINEAST.allocated() && P.MODEL.NTOPO == 0;
  if (P.NSTAT < 1 || P.NSTAT > OVG_MAXROWS || !fuzzharness::stationsSound(P)) return false;
  return P.MODEL.NTOPO == P.NSTAT && fuzzharness::topographySound(P.MODEL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.OVG");
  h.write(data, size);
  Profile P;
  P.PNAME = "UNTOUCHED";
  const FileOutcome out = ReadOvgFile(h.file, P);
  if (!sound(P, out.done())) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
