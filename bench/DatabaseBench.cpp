// Reading a database file whose tail is zeros, as a save cut short by a
// crash leaves it: an empty database without its closing record, followed
// by 100 MB of zero bytes, written on the disk (second argument 1) or a hole
// of a sparse file, which the disk does not store (0). The zeros read as
// empty records up to the file's end, where the load stops with its read
// error; the time is the passing over them.
#include "dbfile/ProfileDatabase.h"
#include "dbfile/RecordIO.h"
#include "store/ProfileRecords.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace korveld;

// The database file with a tail of ZEROS zero bytes, WRITTEN or a hole,
// made once.
std::string zeroTailFile(long long zeros, bool written) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("korveld-bench-zero-tail-" + std::to_string(zeros) + (written ? "-written" : "-hole") + ".KRV"))
                               .string();
  if (std::filesystem::exists(path)) return path;
  auto PL = std::make_unique<ProfileList>();
  GraphFrame map;
  DatabaseFile db;
  if (!WriteDatabaseFile(path, false, *PL, map, 0, db).done()) return {};
  // The closing record goes, the zeros take its place.
  const auto size = std::filesystem::file_size(path) - DB_HEADER_BYTES;
  std::filesystem::resize_file(path, size);
  if (written) {
    std::ofstream f(path, std::ios::binary | std::ios::app);
    const std::string block(1 << 20, '\0');
    for (long long left = zeros; left > 0; left -= static_cast<long long>(block.size()))
      f.write(block.data(), static_cast<std::streamsize>(std::min<long long>(left, static_cast<long long>(block.size()))));
  } else {
    std::filesystem::resize_file(path, size + static_cast<std::uintmax_t>(zeros));
  }
  return path;
}

void BM_DatabaseZeroTail(benchmark::State& state) {
  const std::string path = zeroTailFile(state.range(0) << 20, state.range(1) != 0);
  if (path.empty()) state.SkipWithError("cannot write the database");
  for (auto _ : state) {
    state.PauseTiming();
    auto PL = std::make_unique<ProfileList>();
    GraphFrame map;
    INTEGER current = 0;
    DatabaseFile db;
    state.ResumeTiming();
    const FileOutcome out = ReadDatabaseFile(path, *PL, map, current, db);
    if (!out.failed()) state.SkipWithError("the load did not stop at the end of the zeros");
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
  state.SetLabel(state.range(1) != 0 ? "MB of zeros written after the map record" : "MB of a hole after the map record");
}
BENCHMARK(BM_DatabaseZeroTail)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
