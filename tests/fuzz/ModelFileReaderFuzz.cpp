// libFuzzer harness of the ASCII model file reader: each input is read as a
// model file into a model with one body. Whatever a file holds, the reader
// must not crash; a model it accepts has rings and arrays that agree, lock
// leaders among its vertices, finite vertices and properties, and writes
// and reads back to the same counts; a refused file leaves the model's
// body as it was.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing. The corpus in corpus/model
// runs as a test in every build.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "io/ModelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korveld;

// A model of one triangle.
Model triangle() {
  Model M;
  M.NBOD = 1;
  M.NVMAX = 10;
  M.NBMAX = 1;
  for (auto* a : {&M.XPIVOT, &M.ZPIVOT, &M.DENS, &M.REMS, &M.DIPS, &M.DECS, &M.XTENT1, &M.XTENT2, &M.AREAS})
    a->allocate(1);
  for (auto* a : {&M.IV1, &M.IV2, &M.ILEVL, &M.INCLBD}) a->allocate(1);
  M.LAYER.allocate(1);
  M.HIDDEN.allocate(1);
  M.LVFIX.allocate(2);
  M.IV1(1) = 1;
  M.IV2(1) = 3;
  M.DENS(1) = 2.5f;
  for (auto* a : {&M.XVRT, &M.ZVRT}) a->allocate(3);
  M.IPOINT.allocate(3);
  M.LXFIX.allocate(3);
  M.LZFIX.allocate(3);
  for (int v = 1; v <= 3; ++v) {
    M.XVRT(v) = static_cast<REAL>(v);
    M.ZVRT(v) = static_cast<REAL>(-v);
    M.IPOINT(v) = v;
  }
  return M;
}

bool sound(const Model& M) {
  if (!ModelRingsValid(M)) return false;
  const int nv = ModelVertexCount(M);
  for (int v = 1; v <= nv; ++v) {
    if (M.IPOINT(v) < 1 || M.IPOINT(v) > nv) return false;
    if (!fuzzharness::finite(M.XVRT(v)) || !fuzzharness::finite(M.ZVRT(v))) return false;
  }
  for (int b = 1; b <= M.NBOD; ++b)
    for (const auto* a : {&M.DENS, &M.REMS, &M.DIPS, &M.DECS, &M.XTENT1, &M.XTENT2})
      if (!fuzzharness::finite((*a)(b))) return false;
  return true;
}

bool unchanged(const Model& M) {
  return M.NBOD == 1 && ModelVertexCount(M) == 3 && M.DENS(1) == 2.5f && M.XVRT(3) == 3.0f && M.ZVRT(3) == -3.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzharness::FuzzFolder h("fuzz.MDL");
  h.write(data, size);
  Model M = triangle();
  if (!ReadModelFile(h.file, M).done()) {
    if (!unchanged(M)) std::abort();
    return 0;
  }
  if (!sound(M)) std::abort();
  // What was read is written and read again to the same counts.
  Profile P;
  P.PNAME = "FUZZ";
  P.DTYPE = (size & 1) ? "Magnetics Data" : "Gravity Data";
  const std::string again = (h.dir / "again.MDL").string();
  if (!WriteModelFile(again, P, M).done()) std::abort();
  Model back;
  if (!ReadModelFile(again, back).done() || !sound(back)) std::abort();
  if (back.NBOD != M.NBOD || ModelVertexCount(back) != ModelVertexCount(M)) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
