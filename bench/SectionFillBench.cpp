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
#include "bench/BenchModels.h"
#include "display/ColourFill.h"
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
#include <cstdlib>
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

}  // namespace

// The scripted kit, installed before the benchmarks run.
const bool g_kitReady = [] {
  kit::script::installScript();
  return true;
}();
