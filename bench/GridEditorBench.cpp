// OK of Edit Profile Data on a long profile, on the scripted kit: from the
// press of OK to the profile rebuilt from the grid. The grid is left as the
// editor filled it (ARG 1 = 0), or one cell of each station column is typed
// before OK (1). A profile of ARG 0 stations, sensor on the surface, with a
// datum at every station; the editor is opened afresh each time (not
// timed).
#include "BenchModels.h"

#include "dialogs/ProfileDataEditor.h"
#include "kit/Kit.h"
#include "kit/script/ScriptBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

using namespace korveld;
using namespace benchmodels;

constexpr int DATA_DIALOG = 137, DATA_GRID = 1111, BUTTON_OK = 1;

Profile stationsWithData(int nstat) {
  Profile p;
  p.PNAME = "LONG LINE";
  p.DTYPE = "Gravity Data";
  p.SENSMODE = 1;
  setStations(p, nstat, [](int j) { return 12.5 * (j - 1); }, [](double x) { return 100.0 + 20.0 * std::sin(x / 900.0); });
  for (int j = 1; j <= nstat; ++j) {
    p.PLINEAST(j) = 512000.0f + p.PLINSTAT(j);
    p.PLINNORT(j) = 7100000.0f;
    p.PLINDAT(j, 1) = single(-12.3456 + 0.001 * j);
  }
  modelArrays(p, 0, 0, true);
  groundAtStations(p);
  return p;
}

void BM_EditProfileDataOk(benchmark::State& state) {
  const int nstat = static_cast<int>(state.range(0));
  const bool typed = state.range(1) != 0;
  const Profile original = stationsWithData(nstat);
  for (auto _ : state) {
    Profile p = original;
    GridEditorMemory memory;
    kit::script::ScriptBackend& script = kit::script::installScript();
    if (typed)
      for (int c = 2; c <= 6; ++c) script.gridCell(DATA_DIALOG, DATA_GRID, c, nstat / 2, "123.25");
    std::chrono::steady_clock::time_point start;
    script.act("OK", [&start] { start = std::chrono::steady_clock::now(); });
    script.button(BUTTON_OK, DATA_DIALOG);
    int cancel = 0;
    EditProfileData(p, memory, cancel);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    if (!script.scriptDone() || !script.boxes.empty() || cancel != 0 || p.NSTAT != nstat)
      state.SkipWithError("OK did not take the grid");
    kit::installBackend(nullptr);
  }
}
BENCHMARK(BM_EditProfileDataOk)
    ->ArgsProduct({{20000, 200000}, {0, 1}})
    ->ArgNames({"stations", "typed"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
