// libFuzzer harness of the database reader: each input is loaded as a .KRV
// file into a list that keeps the earlier inputs' profiles in its slots.
// Whatever a file holds, the load must not crash; a file that loads is saved,
// loaded and saved again, and the two saves must be the same bytes.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing.
#if defined(KORVELD_FUZZ_HARNESS)

#include "FuzzHarness.h"
#include "dbfile/ProfileDatabase.h"
#include "store/ProfileRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace korveld;

struct Harness : fuzzharness::FuzzFolder {
  Harness() : FuzzFolder("fuzz.KRV") {}
  ProfileList pl;
  GraphFrame map;
  INTEGER icur = 0;
  DatabaseFile db;

  bool load() { return ReadDatabaseFile(file, pl, map, icur, db).done(); }
  bool save() { return WriteDatabaseFile(file, false, pl, map, icur, db).done(); }
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  h.write(data, size);
  if (!h.load()) return 0;
  // What was read writes, reads and writes again to the same bytes.
  if (!h.save()) std::abort();
  const std::string first = slurp(h.file);
  if (!h.load() || !h.save()) std::abort();
  if (slurp(h.file) != first) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
