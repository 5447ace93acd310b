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

// Body B a square of side 2 HALF centred at (XC, ZC), its vertices after V.
void addSquare(Model& m, int& v, int b, double xc, double zc, double half) {
  m.IV1(b) = v + 1;
  const double xs[4] = {xc - half, xc + half, xc + half, xc - half};
  const double zs[4] = {zc + half, zc + half, zc - half, zc - half};
  for (int k = 0; k < 4; ++k) {
    ++v;
    m.XVRT(v) = static_cast<float>(xs[k]);
    m.ZVRT(v) = static_cast<float>(zs[k]);
    m.IPOINT(v) = v;
  }
  m.IV2(b) = v;
}

// N stations 0.5 m apart; 20 square bodies of 400 m below the ground, the
// first three each holding a smaller one; the section frame over the stations
// from 2000 m below the ground to 400 m above it.
Profile longProfile(int n) {
  Profile p;
  p.PNAME = "LONG";
  p.DTYPE = "Gravity Data";
  p.NSTAT = n;
  p.NCOMP = 1;
  p.NPANE = 1;
  p.NSPANE = 1;
  int istat = -1;
  AllocProfileArrays(p, istat);
  if (istat != 0) std::exit(1);
  const double length = 0.5 * (n - 1);
  for (int i = 1; i <= n; ++i) {
    const double x = 0.5 * (i - 1);
    p.PLINSTAT(i) = static_cast<float>(x);
    p.PLINELEV(i) = static_cast<float>(100.0 + 50.0 * std::sin(x / 3000.0) + 3.0 * std::sin(x / 7.0));
  }
  Model& m = p.MODEL;
  const int nbod = 23;
  m.NBOD = nbod;
  m.NTOPO = n;
  m.DBKG = 2.67f;
  if (!AllocModelArrays(m, 4 * nbod, nbod, true)) std::exit(1);
  int v = 0;
  auto square = [&](int b, double xc, double zc, double half) {
    addSquare(m, v, b, xc, zc, half);
    m.DENS(b) = 2.3f + 0.03f * static_cast<float>(b);
  };
  for (int b = 1; b <= 20; ++b) square(b, length * (b - 0.5) / 20.0, -900.0, 200.0);
  for (int b = 21; b <= 23; ++b) square(b, length * (b - 20 - 0.5) / 20.0, -900.0, 80.0);
  for (int t = 1; t <= n; ++t) {
    m.XTOPO(t) = p.PLINSTAT(t);
    m.ZTOPO(t) = p.PLINELEV(t);
  }
  CloseTopography(m.XTOPO.data(), m.ZTOPO.data(), n + 4);
  bool changed = false;
  UpdateNesting(m, changed);
  GraphFrame& f = p.PFLEAXIS(1);
  f.XORG = 1.25f;
  f.YORG = 1.0f;
  f.XMIN = 0.0f;
  f.NX = 5;
  f.XSTEP = static_cast<float>(length / 5.0);
  f.XLEN = 8.5f / 5.0f;
  f.YMIN = -2000.0f;
  f.NY = 6;
  f.YSTEP = 400.0f;
  f.YLEN = 0.5f;
  f.XCLIPMAX = 8.5f;
  return p;
}

void openWindow() {
  KitWindowDesc map;
  map.width = 1200;
  map.height = 900;
  KitOpenMainWindow(map);
  KitSelectWindow(0);
}

void BM_ColourFill(benchmark::State& state) {
  const Profile p = longProfile(static_cast<int>(state.range(0)));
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
  const Profile p = longProfile(static_cast<int>(state.range(0)));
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
  const int outer = static_cast<int>(state.range(0));
  const int nbod = outer + outer / 5;
  Model m;
  m.NBOD = nbod;
  if (!AllocModelArrays(m, 4 * nbod, nbod, false)) std::exit(1);
  int v = 0, b = 0;
  auto square = [&](double xc, double zc, double half) { addSquare(m, v, ++b, xc, zc, half); };
  for (int k = 0; k < outer; ++k) square(10.0 * k, -50.0 - (k % 7), 1.0);
  for (int k = 0; k < outer; k += 5) square(10.0 * k, -50.0 - (k % 7), 0.5);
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
