// Importing large text files the way the user's commands do, minus the
// dialogs (the scripted kit answers the file selection and the column
// choice): counting the rows for the column dialog, reading, splitting,
// converting and storing the profile (the XYZ import also completes it).
// BM_ReadSplit is the floor: reading the column file line by
// line and splitting each line into its words, what any import of it costs
// at the least.
#include "app/FileCommands.h"
#include "kit/KitCore.h"
#include "kit/TextFile.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace korveld;

namespace {

enum { OK = 1 };

// ROWS rows of easting, northing, elevation, distance and data after the
// line HEAD, in a file named by ROWS and EXT in the temporary folder (made
// once).
std::string makeFile(int rows, const std::string& ext, const std::string& head) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korveld-bench-" + std::to_string(rows) + ext)).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream f(path, std::ios::binary);
  f << head;
  char buf[160];
  for (int i = 0; i < rows; ++i) {
    const double e = 500000.0 + 2.5 * i;
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.3f %.2f %.4f\n", e, 6000000.0 + 0.5 * (i % 100), 120.0 + 0.001 * (i % 5000),
                  2.5 * i, -12.5 + 0.0001 * (i % 250000));
    f << buf;
  }
  return path;
}

// Times IMPORT, which imports PATH into a fresh list and returns the
// stations of its first profile, once per iteration, and then drops the
// list; the file selection and the column dialog are answered before.
void runImport(benchmark::State& state, const std::string& path,
               const std::function<int(ProfileList&, Settings&)>& import) {
  const int rows = static_cast<int>(state.range(0));
  auto& script = kit::script::installScript();
  Settings S;
  S.EastingColumn = 1;
  S.NorthingColumn = 2;
  S.ElevationColumn = 3;
  S.PDistColumn = 4;
  S.DataColumn = 5;
  S.ColumnIncrement = 0;
  S.TimeColumn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto PL = std::make_unique<ProfileList>();
    script.answerFile(path);
    script.answerDialog(182, OK);
    state.ResumeTiming();
    if (import(*PL, S) != rows) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(PL.get());
    PL.reset();  // giving the imported profiles' memory back is timed too
  }
  state.SetItemsProcessed(state.iterations() * rows);
  kit::installBackend(nullptr);
}

// Survey line "1000N" of the XYZ import.
void BM_ImportXyz(benchmark::State& state) {
  const std::string path = makeFile(static_cast<int>(state.range(0)), ".xyz", "/ generated survey line\nLINE 1000N\n");
  runImport(state, path, [](ProfileList& PL, Settings& S) {
    int status = -1;
    INTEGER last = 0;
    ImportXYZProfiles(PL, status, "Grav", S, last);
    return status == 0 ? PL.PROFILES(1).NSTAT : -1;
  });
}
BENCHMARK(BM_ImportXyz)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A survey line's two rows on either side of N MB of empty lines: reading
// holds the same memory whatever N (run it alone under /usr/bin/time -v for
// the peak).
void BM_ImportXyzEmptyLines(benchmark::State& state) {
  const long long megabytes = state.range(0);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("korveld-bench-empty-lines-" + std::to_string(megabytes) + ".xyz"))
                               .string();
  if (!std::filesystem::exists(path)) {
    std::ofstream f(path, std::ios::binary);
    f << "LINE 1000N\n0 0 0 0 1\n";
    const std::string block(1 << 20, '\n');
    for (long long k = 0; k < megabytes; ++k) f << block;
    f << "10 0 0 0 2\n";
  }
  runImport(state, path, [megabytes](ProfileList& PL, Settings& S) {
    int status = -1;
    INTEGER last = 0;
    ImportXYZProfiles(PL, status, "Grav", S, last);
    return status == 0 && PL.PROFILES(1).NSTAT == 2 ? static_cast<int>(megabytes) : -1;
  });
  state.SetLabel("MB of empty lines");
}
BENCHMARK(BM_ImportXyzEmptyLines)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// One station a row under a title row, as the column-text import reads it
// into the new element.
void BM_ImportColumnText(benchmark::State& state) {
  const std::string path = makeFile(static_cast<int>(state.range(0)), ".dat", "EASTING NORTHING ELEVATION DISTANCE GRAVITY\n");
  runImport(state, path, [](ProfileList& PL, Settings& S) {
    int status = -1;
    Profile& P = PL.PROFILES(1);
    ImportAsciiProfile(P, status, "Grav", S);
    return status == 0 ? P.NSTAT : -1;
  });
}
BENCHMARK(BM_ImportColumnText)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadSplit(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = makeFile(rows, ".dat", "EASTING NORTHING ELEVATION DISTANCE GRAVITY\n");
  for (auto _ : state) {
    KitTextFile file;
    if (!file.openRead(path)) state.SkipWithError("cannot open");
    std::string line;
    std::size_t words = 0;
    while (file.readLine(line) == KitTextStatus::Ok) {
      std::size_t i = 0;
      while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size()) ++words;
        while (i < line.size() && line[i] != ' ') ++i;
      }
    }
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadSplit)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
