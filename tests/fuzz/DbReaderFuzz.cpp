// libFuzzer harness of the database reader: each input is loaded as a .KRV
// file into a list that keeps the earlier inputs' profiles in its slots.
// Whatever a file holds, the load must not crash; a file that loads is saved,
// loaded and saved again, and the two saves must be the same bytes.
//
// Built only by tests/fuzz/CMakeLists.txt (clang, -fsanitize=fuzzer); in the
// unit-test build this file compiles to nothing.
#if defined(KORVELD_FUZZ_HARNESS)

#include "dbfile/ProfileDatabase.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace korveld;

// Answers every message box with OK and cancels every file selection.
class QuietBackend : public kit::script::ScriptBackend {
public:
  int messageBox(const kit::MessageBoxRequest&) override { return 1; }
  bool selectFile(const kit::FileSelection&, std::string&) override { return false; }
};

struct Harness {
  Harness() {
    kit::installBackend(std::make_unique<QuietBackend>());
    KitInitialise();
    dir = std::filesystem::temp_directory_path() / ("korveld-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "fuzz.KRV").string();
  }
  ~Harness() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::string file;
  ProfileList pl;
  GraphFrame map;
  INTEGER icur = 0;
  DatabaseFile db;

  INTEGER io(const char* action) {
    INTEGER status = 99;
    ProfileDBFileIO(pl, map, icur, action, file, status, db);
    return status;
  }
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  {
    std::ofstream f(h.file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (h.io("LOAD") != 0) return 0;
  // What was read writes, reads and writes again to the same bytes.
  if (h.io("SAVE") != 0) std::abort();
  const std::string first = slurp(h.file);
  if (h.io("LOAD") != 0 || h.io("SAVE") != 0) std::abort();
  if (slurp(h.file) != first) std::abort();
  return 0;
}

#endif  // KORVELD_FUZZ_HARNESS
