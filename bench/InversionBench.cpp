// One least-squares inversion step (finite-difference Jacobian, normal
// equations and the damping search's trials) on profiles whose data come
// from a known model that was then disturbed:
//  - 200 stations over 5 bodies of 8 vertices, 10 free parameters (the five
//    densities and one vertex depth of each body), 2-D;
//  - 500 stations over 5 bodies of 12 vertices, 30 free parameters (the five
//    densities and five vertex depths of each body), 2-D and 2.5-D;
//  - how the step grows: 10 bodies of 24 vertices, 2-D, with 10, 50 and 200
//    vertex depths free over 200 stations, and with 30 free over 100 to
//    10,000 stations.
// Every iteration starts from the same disturbed profile (the copy is not timed).
#include "bench/BenchModels.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionStep.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace korveld;

// The profile's own anomaly becomes its data; then every density rises by
// 0.05 g/cc and FREEPERBODY vertices of each body are freed in Z and lifted
// by 20 m.
Profile disturbed(int nstat, int nvert, bool finite, int freePerBody) {
  Profile p = benchmodels::forwardProfile(nstat, 5, nvert, finite);
  ForwardProfile(p, 0);
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1);
  Model& m = p.MODEL;
  for (int b = 1; b <= m.NBOD; ++b) {
    m.DENS(b) += 0.05f;
    m.LVFIX(b) = true;
    for (int k = 0; k < freePerBody; ++k) {
      const int v = m.IV1(b) + k * (nvert / freePerBody);
      m.ZVRT(v) += 0.02f;
      m.LZFIX(v) = true;
    }
  }
  ForwardProfile(p, 0);
  return p;
}

// The profile's own anomaly becomes its data; then NFREE vertices, taken in
// turn from each of the ten bodies, are freed in Z and lifted by 20 m.
Profile disturbedVertices(int nstat, int nfree) {
  constexpr int NBODY = 10, NVERT = 24;
  Profile p = benchmodels::forwardProfile(nstat, NBODY, NVERT, false);
  ForwardProfile(p, 0);
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1);
  Model& m = p.MODEL;
  for (int k = 0; k < nfree && k < NBODY * NVERT; ++k) {
    const int b = 1 + k % NBODY, v = m.IV1(b) + (k / NBODY * 7) % NVERT;
    m.ZVRT(v) += 0.02f;
    m.LZFIX(v) = true;
  }
  ForwardProfile(p, 0);
  return p;
}

void timeStep(benchmark::State& state, const Profile& start) {
  GraphFrame sect{}, data{};
  Profile p;
  for (auto _ : state) {
    state.PauseTiming();
    CopyProfile(p, start);
    state.ResumeTiming();
    bool lerr = false;
    ONE_STEP(p, lerr, sect, data);
    benchmark::DoNotOptimize(p.PLINSYN.data());
    benchmark::ClobberMemory();
    if (lerr) state.SkipWithError("the step did not run");
  }
  char label[64];
  std::snprintf(label, sizeof label, "misfit %.3g -> %.3g", static_cast<double>(start.RMS), static_cast<double>(p.RMS));
  state.SetLabel(label);
}

void runStep(benchmark::State& state, int nstat, int nvert, bool finite, int freePerBody) {
  timeStep(state, disturbed(nstat, nvert, finite, freePerBody));
}

void BM_InversionStep_200st_5bod_10par(benchmark::State& s) { runStep(s, 200, 8, false, 1); }
void BM_InversionStep_500st_30par_2D(benchmark::State& s) { runStep(s, 500, 12, false, 5); }
void BM_InversionStep_500st_30par_25D(benchmark::State& s) { runStep(s, 500, 12, true, 5); }

BENCHMARK(BM_InversionStep_200st_5bod_10par)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InversionStep_500st_30par_2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InversionStep_500st_30par_25D)->Unit(benchmark::kMillisecond);

// Arguments: stations, free vertex depths.
void BM_InversionStep_10bod(benchmark::State& s) {
  timeStep(s, disturbedVertices(static_cast<int>(s.range(0)), static_cast<int>(s.range(1))));
}
BENCHMARK(BM_InversionStep_10bod)
    ->ArgNames({"stations", "params"})
    ->Args({200, 10})
    ->Args({200, 50})
    ->Args({200, 200})
    ->Args({100, 30})
    ->Args({500, 30})
    ->Args({2000, 30})
    ->Args({10000, 30})
    ->Unit(benchmark::kMillisecond);

}  // namespace
