// Solving a dense 50 x 50 system with one right-hand side, the size of a
// large inversion step's normal equations.
#include "WBRKLib/Solver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A diagonally dominant system (no pivot comes near the solver's limit).
std::vector<float> makeSystem(int n) {
  std::vector<float> a(static_cast<std::size_t>(n) * (n + 1));
  for (int i = 0; i < n; ++i) {
    float rowSum = 0.0f;
    for (int j = 0; j < n; ++j) {
      const float v = (i == j) ? 0.0f : 1.0f / static_cast<float>(1 + (i * 7 + j * 3) % 11);
      a[static_cast<std::size_t>(i) * n + j] = v;
      rowSum += v;
    }
    a[static_cast<std::size_t>(i) * n + i] = rowSum + 1.0f;
    a[static_cast<std::size_t>(n) * n + i] = static_cast<float>(i % 5) - 2.0f;
  }
  return a;
}

void BM_Solve50(benchmark::State& state) {
  const int n = 50;
  const std::vector<float> system = makeSystem(n);
  std::vector<float> work(system.size());
  for (auto _ : state) {
    work = system;
    korveld::SOLVE(work.data(), n, 1);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Solve50);

}  // namespace
