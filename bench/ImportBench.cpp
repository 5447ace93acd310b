// Importing a large XYZ file the way the user's command does, minus the
// dialogs (the scripted kit answers the file selection and the column
// choice): counting the rows for the column dialog, reading, splitting,
// converting, storing the profile and completing it.
#include "app/FileCommands.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace korveld;

namespace {

enum { OK = 1 };

// ROWS rows of easting, northing, elevation, distance and data under one
// LINE keyword line.
std::string makeXyzFile(int rows) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korveld-bench-" + std::to_string(rows) + ".xyz")).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream f(path, std::ios::binary);
  f << "/ generated survey line\nLINE 1000N\n";
  char buf[160];
  for (int i = 0; i < rows; ++i) {
    const double e = 500000.0 + 2.5 * i;
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.3f %.2f %.4f\n", e, 6000000.0 + 0.5 * (i % 100), 120.0 + 0.001 * (i % 5000),
                  2.5 * i, -12.5 + 0.0001 * (i % 250000));
    f << buf;
  }
  return path;
}

void BM_ImportXyz(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = makeXyzFile(rows);
  auto& script = kit::script::installScript();
  Settings S;
  S.EastingColumn = 1;
  S.NorthingColumn = 2;
  S.ElevationColumn = 3;
  S.PDistColumn = 4;
  S.DataColumn = 5;
  S.ColumnIncrement = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto PL = std::make_unique<ProfileList>();
    script.answerFile(path);
    script.answerDialog(182, OK);
    state.ResumeTiming();
    int status = -1;
    INTEGER last = 0;
    ImportXYZProfiles(*PL, status, "Grav", S, last);
    if (status != 0 || PL->PROFILES(1).NSTAT != rows) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(PL.get());
    state.PauseTiming();
    PL.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  kit::installBackend(nullptr);
}
BENCHMARK(BM_ImportXyz)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
