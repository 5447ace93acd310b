// Forward calculation of a profile: 50 bodies of 20 vertices (1,000 edges)
// under 1,000 or 10,000 stations, 2-D and 2.5-D, gravity and magnetics, on
// one thread and on as many as the calculation chooses. The "evals" rate is
// edge x station evaluations per second.
#include "bench/BenchModels.h"
#include "engine/EdgeSweep.h"
#include "engine/ForwardCalc.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korveld;

void runForward(benchmark::State& state, int nstat, bool finite, const char* dtype) {
  const int threads = static_cast<int>(state.range(0));
  Profile p = benchmodels::forwardProfile(nstat, 50, 20, finite, dtype);
  SetForwardThreads(threads);
  ForwardProfile(p, 0);  // layers, areas and caches as in a drag
  for (auto _ : state) {
    ForwardProfile(p, 0);
    benchmark::DoNotOptimize(p.PLINSYN.data());
    benchmark::ClobberMemory();
  }
  SetForwardThreads(0);
  state.counters["evals"] = benchmark::Counter(1000.0 * nstat, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(SweepInstructionSet());
}

// (a) 1,000 stations, 2-D.
void BM_Gravity2D_1k(benchmark::State& s) { runForward(s, 1000, false, "Gravity Data"); }
// (b) the same in 2.5-D.
void BM_Gravity25D_1k(benchmark::State& s) { runForward(s, 1000, true, "Gravity Data"); }
// (c) 10,000 stations, 2-D.
void BM_Gravity2D_10k(benchmark::State& s) { runForward(s, 10000, false, "Gravity Data"); }
// Magnetics, total field, for the same three.
void BM_Magnetic2D_1k(benchmark::State& s) { runForward(s, 1000, false, "Magnetics Data"); }
void BM_Magnetic25D_1k(benchmark::State& s) { runForward(s, 1000, true, "Magnetics Data"); }
void BM_Magnetic2D_10k(benchmark::State& s) { runForward(s, 10000, false, "Magnetics Data"); }

// (a) on one thread with each instruction set the processor has
// (argument: 0 baseline, 1 avx2, 2 avx512), for machines without the widest.
void BM_Gravity2D_1k_Set(benchmark::State& state) {
  const char* names[] = {"baseline", "avx2", "avx512"};
  const char* name = names[state.range(0)];
  if (!SelectSweepInstructionSet(name)) {
    state.SkipWithError("not on this processor");
    return;
  }
  Profile p = benchmodels::forwardProfile(1000, 50, 20, false);
  SetForwardThreads(1);
  for (auto _ : state) {
    ForwardProfile(p, 0);
    benchmark::DoNotOptimize(p.PLINSYN.data());
    benchmark::ClobberMemory();
  }
  SetForwardThreads(0);
  SelectSweepInstructionSet("");
  state.counters["evals"] = benchmark::Counter(1000.0 * 1000, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(name);
}

// Argument: 1 = one thread, 0 = threads chosen by the calculation.
BENCHMARK(BM_Gravity2D_1k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gravity25D_1k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gravity2D_10k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magnetic2D_1k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magnetic25D_1k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magnetic2D_10k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gravity2D_1k_Set)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
