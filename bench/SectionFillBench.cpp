// The colour-filled section of a long profile and the nesting of a model of
// many small bodies, as a redraw and a database load run them.
//
// BM_ColourFill: one ColorFillSection (the default raster of 150 x 75 cells)
// over a profile of N stations (a ground line 0.5 m apart with hills and a
// ripple) and 20 bodies, three of them nested; the cells found column by
// column (BodyLocator). BM_FillCellsOneByOne: the same cells found point by
// point (BodyAtPoint, every cell testing the whole topography), as the fill
// did before; kept small enough to run. BM_UpdateNesting: the nesting of N
// small square bodies in a row, every fifth holding a smaller one.
//
// BM_FillFreshImportWithGaps and BM_FillReopenedImportWithGaps: the whole
// profile window redrawn with the colour fill on, over a profile of N
// stations imported from an XYZ file in which every fiftieth row or so
// holds only its easting and northing (no elevation word, nor the distance
// and data words after it, with the columns the column dialog proposes):
// the profile as the import leaves it, and the same profile saved in a
// database and read back.
#include "bench/BenchModels.h"
#include "dbfile/ProfileDatabase.h"
#include "display/ColourFill.h"
#include "display/DisplayCommon.h"
#include "display/ProfileWindow.h"
#include "io/XyzImport.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ModelGeometry.h"
#include "store/ModelPicking.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace korveld;
using namespace benchmodels;

void openWindow() {
  KitWindowDesc map;
  map.width = 1200;
  map.height = 900;
  KitOpenMainWindow(map);
  KitSelectWindow(0);
}

void BM_ColourFill(benchmark::State& state) {
  const Profile p = sectionFillProfile(static_cast<int>(state.range(0)));
  Settings S;
  S.FILLMIN = 2.0f;
  S.FILLMAX = 3.0f;
  openWindow();
  for (auto _ : state) {
    int status = 0;
    ColorFillSection(p.PFLEAXIS(1), p.MODEL, status, S);
    kit::flushGraphics();
    state.PauseTiming();
    kit::state().records[0].primitives.clear();
    state.ResumeTiming();
  }
  state.SetLabel("150 x 75 cells, column by column");
}

BENCHMARK(BM_ColourFill)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 150 x 75 cells of the fill, each found by BodyAtPoint.
void BM_FillCellsOneByOne(benchmark::State& state) {
  const Profile p = sectionFillProfile(static_cast<int>(state.range(0)));
  const GraphFrame& f = p.PFLEAXIS(1);
  const int ngx = 150, ngy = 75;
  const float dx = static_cast<float>(f.NX) * f.XSTEP / ngx, dz = static_cast<float>(f.NY) * f.YSTEP / ngy;
  for (auto _ : state) {
    long sum = 0;
    for (int i = 1; i <= ngx; ++i)
      for (int j = ngy; j >= 1; --j)
        sum += BodyAtPoint(f.XMIN + (static_cast<float>(i) - 0.5f) * dx,
                           f.YMIN + (static_cast<float>(ngy - j) + 0.5f) * dz, p.MODEL);
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel("150 x 75 cells, point by point");
}

BENCHMARK(BM_FillCellsOneByOne)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// N squares of 2 m side, 10 m apart; every fifth holds one of 1 m.
void BM_UpdateNesting(benchmark::State& state) {
  Model m = nestingModel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bool changed = false;
    UpdateNesting(m, changed);
    benchmark::DoNotOptimize(m.ILEVL.data());
  }
  state.SetLabel("small squares in a row");
}

BENCHMARK(BM_UpdateNesting)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- a freshly imported profile with elevation gaps, and the same reopened ----

// N rows of survey line "100" in the temporary folder (made once): stations
// 1 m apart along an easting, ground over gentle hills; row I holds only its
// easting and northing where a fixed pseudo-random draw hits one in 50.
std::string gapFile(int n) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korveld-bench-gaps-" + std::to_string(n) + ".XYZ")).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream f(path, std::ios::binary);
  f << "/ generated survey line, some rows without elevation\nLINE 100\n";
  unsigned seed = 12345;
  char row[160];
  for (int i = 0; i < n; ++i) {
    const double x = i;
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 8) % 50 == 0)
      std::snprintf(row, sizeof row, "%.1f 5000.0\n", 1000.0 + x);
    else
      std::snprintf(row, sizeof row, "%.1f 5000.0 %.2f %.1f %.3f\n", 1000.0 + x, 100.0 + 20.0 * std::sin(x / 3000.0),
                    x, 0.5 * std::sin(x / 500.0));
    f << row;
  }
  return path;
}

// The profile of gapFile(N) as the XYZ import leaves it (FRESH), or saved
// in a database and read back; each made once.
Profile& gapProfile(int n, bool fresh) {
  struct Pair {
    std::unique_ptr<ProfileList> imported, reopened;
  };
  static std::map<int, Pair> made;
  Pair& p = made[n];
  if (!p.imported) {
    p.imported = std::make_unique<ProfileList>();
    p.imported->PROFILES(1).XUNIT = "M";
    p.imported->PROFILES(1).ZUNIT = "M";
    Settings S;  // the columns the column dialog proposes: easting, northing, elevation, distance, data
    INTEGER last = 0;
    if (!ReadXyzProfiles(gapFile(n), *p.imported, "Grav", S, last).done()) need(false, "the imported profile");
    const std::string db =
        (std::filesystem::temp_directory_path() / ("korveld-bench-gaps-" + std::to_string(n) + ".KRV")).string();
    GraphFrame map{}, map2{};
    DatabaseFile out, in;
    if (!WriteDatabaseFile(db, true, *p.imported, map, 1, out).done()) need(false, "the database");
    p.reopened = std::make_unique<ProfileList>();
    INTEGER current = 0;
    if (!ReadDatabaseFile(db, *p.reopened, map2, current, in).done()) need(false, "the reopened profile");
    std::filesystem::remove(db);
  }
  return (fresh ? p.imported : p.reopened)->PROFILES(1);
}

void fillRedraw(benchmark::State& state, bool fresh) {
  Profile& p = gapProfile(static_cast<int>(state.range(0)), fresh);
  const int win = openProfileWindow();
  // The fill range the user set for densities.
  Settings S;
  S.LCOLFILL = true;
  S.FILLMIN = 2.0f;
  S.FILLMAX = 3.0f;
  S.FILLKIND = PropertyKind(p);
  // The window's first drawing (its canvas made) is not timed.
  RedrawProfileWindow(p, S, win);
  kit::flushGraphics();
  kit::state().records[win].primitives.clear();
  for (auto _ : state) {
    RedrawProfileWindow(p, S, win);
    kit::flushGraphics();
    state.PauseTiming();
    kit::state().records[win].primitives.clear();
    state.ResumeTiming();
  }
  WindowCloseChild(win);
  state.SetLabel(fresh ? "imported, 150 x 75 cells" : "saved and reopened, 150 x 75 cells");
}

void BM_FillFreshImportWithGaps(benchmark::State& state) { fillRedraw(state, true); }
void BM_FillReopenedImportWithGaps(benchmark::State& state) { fillRedraw(state, false); }

BENCHMARK(BM_FillFreshImportWithGaps)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillReopenedImportWithGaps)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The scripted kit, installed before the benchmarks run.
const bool g_kitReady = [] {
  kit::script::installScript();
  return true;
}();
