// libFuzzer harness of the WADI VLF reader: each input is read as a .WAD
// file into a profile. Whatever a file holds, the reader must not crash; a
// file it accepts gives a reading grid of 1 to 1000 lines and stations whose
// arrays have those sizes, NSTAT the grid's stations with station arrays of
// NSTAT and no NaN or infinite value in them; a refused file leaves the
// profile as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in corpus/wadi
// runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/WadiImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const Profile& P, bool done) {
  if (!done) return P.PNAME == "UNTOUCHED" && P.NSTAT == 0 && P.NGRIDLIN == 0 && !P.GRIDINPH.size();
  const int ns = P.NGRIDSTN, nl = P.NGRIDLIN;
  if (ns < 1 || ns > WADI_MAXSTATIONS || nl < 1 || nl > WADI_MAXLINES) return false;
  if (P.NGRIDSTN2 != ns || P.NGRIDLIN2 != nl || P.NSTAT != ns || P.GRIDLINE.size() != nl) return false;
  for (const auto* a : {&P.GRIDINPH, &P.GRIDQUAD})
    if (a->rows() != ns || a->cols() != nl) return false;
  if (P.GRIDVAL3.rows() != ns || P.GRIDVAL3.cols() != nl) return false;
  return fuzzharness::stationsSound(P);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.WAD");
  h.write(data, size);
  Profile P;
  P.PNAME = "UNTOUCHED";
  if (!sound(P, ReadWadiFile(h.file, P).done())) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
