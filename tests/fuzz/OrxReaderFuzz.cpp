// libFuzzer harness of the sibling program's binary file reader: each input
// is read as an .ORX file into a fresh profile. Whatever a file holds, the
// reader must not crash; a file it accepts must give a profile the rest of
// the program can rely on: vertex rings and locks inside the vertex arrays,
// station arrays of NSTAT values, the topography of NTOPO + 4 points and at
// most 50 labels.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. Seed files: the fixtures of
// tests/io/OrxImportTest.cpp (tests/support/OrxWriter.h writes every version).
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/OrxImport.h"
#include "store/ProfileRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

bool sound(const Profile& P) {
  const Model& M = P.MODEL;
  if (!ModelRingsValid(M)) return false;
  const int nv = ModelVertexCount(M);
  for (int v = 1; v <= nv; ++v)
    if (M.IPOINT(v) < 1 || M.IPOINT(v) > nv) return false;
  const int ns = P.NSTAT;
  if (ns < 2 || P.PLINSTAT.size() != ns || P.PLINELEV.size() != ns || P.PLINEAST.size() != ns ||
      P.PLINNORT.size() != ns || P.PCREG.size() != ns || P.PLINDAT.rows() != ns || P.PLINSYN.rows() != ns ||
      P.PLINMASK.rows() != ns)
    return false;
  if (M.NTOPO != ns || M.XTOPO.size() != ns + 4 || M.ZTOPO.size() != ns + 4) return false;
  return P.LABELS.NLAB >= 0 && P.LABELS.NLAB <= MAXLAB;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.ORX");
  h.write(data, size);
  Profile P;
  GraphFrame map;
  if (ReadOrxFile(h.file, P, map).done() && !sound(P)) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
