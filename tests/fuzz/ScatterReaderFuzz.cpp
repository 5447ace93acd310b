// libFuzzer harness of the scatter reader: the first byte of an input picks
// the columns (FuzzHarness.h), the rest is read as a scatter file. Whatever
// a file holds, the reader must not crash; the set it leaves has its five
// arrays of NSCAT finite values (a missing value is 1e20), and a refused
// file without a read error leaves the set as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in
// corpus/scatter runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "display/ScatterSet.h"
#include "io/ScatterImport.h"
#include "store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const ScatterSet& SC, const FileOutcome& out) {
  if (!out.done() && SC.NSCAT != 0) {
    // Only the points read before a read error replace the set.
    bool readError = false;
    for (const auto& t : out.texts()) readError = readError || t.rfind("READ ERROR", 0) == 0;
    if (!readError) return false;
  }
  if (out.done() && SC.NSCAT < 1) return false;
  for (const auto* a : {&SC.SCEAST, &SC.SCNORTH, &SC.SCELEV, &SC.SCDATA, &SC.SCTOPO})
    if (a->size() != SC.NSCAT || !fuzzharness::allFinite(*a)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.XYZ");
  const fuzzharness::ColumnChoice& c = fuzzharness::takeColumnInput(h, data, size);
  Settings S;
  S.EastingScatter = c.east;
  S.NorthingScatter = c.north;
  S.ElevationScatter = c.elev;
  S.DataScatter = c.data;
  S.TopoScatter = c.sixth;
  ScatterSet SC;
  const FileOutcome out = ReadScatterFile(h.file, SC, S);
  if (!sound(SC, out)) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
