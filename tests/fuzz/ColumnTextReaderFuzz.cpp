// libFuzzer harness of the column-text profile reader: the first byte of an
// input picks the columns and the sensor mode (FuzzHarness.h), the rest is
// read as a column-text file into a profile. Whatever a file holds, the
// reader must not crash; a file it accepts gives at least two stations,
// station and data arrays of NSTAT with no NaN or infinite value and, in
// sensor mode 3, a topography of the NSTAT stations' ground; a file it
// refuses leaves the profile as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in
// corpus/columntext runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/AsciiProfileImport.h"
#include "store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const Profile& P, bool done, INTEGER mode) {
  if (!done) return P.PNAME == "UNTOUCHED" && P.NSTAT == 0 && !P.PLINEAST.allocated();
  if (P.NSTAT < 2 || P.NCOMP != 1 || !fuzzharness::stationsSound(P)) return false;
  if (!fuzzharness::topographySound(P.MODEL)) return false;
  return mode != 3 || P.MODEL.NTOPO == P.NSTAT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.DAT");
  const fuzzharness::ColumnChoice& c = fuzzharness::takeColumnInput(h, data, size);
  Settings S = fuzzharness::profileColumns(c);
  S.TimeColumn = c.sixth;
  Profile P;
  P.PNAME = "UNTOUCHED";
  P.SENSMODE = c.mode;
  const FileOutcome out = ReadAsciiProfile(h.file, P, S);
  if (!sound(P, out.done(), c.mode)) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
