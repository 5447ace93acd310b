// libFuzzer harness of the regional control-point reader: the first byte of
// an input picks the station and regional columns and the lines passed over
// after each point (FuzzHarness.h), the rest is read as a regional file.
// Whatever a file holds, the reader must not crash; a file it accepts gives
// 1 to 5 points of finite values; a refused file leaves the profile's
// regional field as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in
// corpus/regional runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/RegionalImport.h"
#include "store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const Profile& P, bool done) {
  if (!done) return P.NREG == -7 && P.REGX(1) == 42.0f;
  if (P.NREG < 1 || P.NREG > 5) return false;
  for (int i = 1; i <= P.NREG; ++i)
    if (!fuzzharness::finite(P.REGX(i)) || !fuzzharness::finite(P.REGY(i))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.DAT");
  const fuzzharness::ColumnChoice& c = fuzzharness::takeColumnInput(h, data, size);
  Settings S;
  S.SpaceColumn = c.east;
  S.ModelResistColumn = c.data;
  static Profile P;
  P.NREG = -7;
  P.REGX(1) = 42.0f;
  const FileOutcome out = ReadRegionalFile(h.file, P, S, c.mode);
  if (!sound(P, out.done())) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
