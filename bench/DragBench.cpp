// One step of a vertex drag with AutoCalculate while moving, as the main
// program runs it on every mouse move: the vertex moved with its followers
// and every vertex of the model checked (MoveVertex), the forward
// calculation, and the quick redraw of the data pane and of the section with
// the dragged body. The model: 50 bodies of 20 vertices under 1,000 stations
// over a hilly ground line (every vertex check also tests the 999 ground
// segments), gravity in 2-D; the dragged vertex leads a vertex of the next
// body.
//
// The pictures go to the scripted kit's recording canvas. Built with
// KORVELD_DRAGBENCH_QT defined and linked with the Qt backend (the target
// DragBenchQt), they are painted into a real window image instead (offscreen
// platform unless QT_QPA_PLATFORM names another), and every step ends with
// the window's paint event, as the event loop delivers it.
//
// Besides the mean, each benchmark reports the median and the 95th
// percentile of the single steps ("median_ms", "p95_ms") and the median of
// the redraw within a whole step ("redraw_median_ms"); "paints" counts the
// paint events per step (Qt).
#include "bench/BenchModels.h"
#include "WBRKLib/SeriesPlot.h"
#include "display/DataPane.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "editing/VertexMoves.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"

#ifdef KORVELD_DRAGBENCH_QT
#include "kit/qt/QtBackend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QObject>
#include <QWidget>
#else
#include "kit/script/ScriptBackend.h"
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace korveld;

using namespace benchmodels;

// The end of a redraw: with Qt, the pending paint events delivered (the
// window's image blitted onto the widget); counted by PaintCounter.
#ifdef KORVELD_DRAGBENCH_QT
class PaintCounter : public QObject {
 public:
  long paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct PaintWatch {
  PaintCounter counter;
  // The window may be closed (and its widget deleted) before the watch ends.
  QPointer<QWidget> client;
  explicit PaintWatch(int win) : client(kit::qt::clientWidget(win)) {
    if (client) client->installEventFilter(&counter);
  }
  ~PaintWatch() {
    if (client) client->removeEventFilter(&counter);
  }
  void deliver() { QCoreApplication::processEvents(); }
  long paints() const { return counter.paints; }
};
#else
struct PaintWatch {
  explicit PaintWatch(int) {}
  void deliver() {}
  long paints() const { return 0; }
};
#endif

// The quick redraw the program does after each step of a drag: the data pane
// and the section with the dragged body, the window's picture brought up to
// date (delivered to the window on the Qt backend).
void redrawDragStep(Profile& p, Settings& S, const SectionEditState& E, PaintWatch& watch) {
  PlotDataPane(p, S);
  PlotModelPane(p, p.MODEL, DRAGBODY, S, E);
  kit::flushGraphics();
  watch.deliver();
}

// Times of the single steps, in milliseconds, and of the redraw within them.
class StepTimes {
 public:
  void start() { t0_ = clock::now(); }
  void redrawing() { t1_ = clock::now(); }
  void stop() {
    const auto t = clock::now();
    ms_.push_back(std::chrono::duration<double, std::milli>(t - t0_).count());
    if (t1_ > t0_) redraw_.push_back(std::chrono::duration<double, std::milli>(t - t1_).count());
  }
  void report(benchmark::State& state, long paints) {
    if (ms_.empty()) return;
    state.counters["median_ms"] = quantile(ms_, 0.5);
    state.counters["p95_ms"] = quantile(ms_, 0.95);
    if (!redraw_.empty()) state.counters["redraw_median_ms"] = quantile(redraw_, 0.5);
#ifdef KORVELD_DRAGBENCH_QT
    state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(ms_.size());
#else
    (void)paints;
#endif
  }

 private:
  using clock = std::chrono::steady_clock;
  static double quantile(std::vector<double>& v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
  }
  clock::time_point t0_, t1_;
  std::vector<double> ms_, redraw_;
};

// ARG 0: the forward calculation chooses its threads; 1: one thread; 2:
// threads by size, and the step updates only the bodies that moved (as the
// program's drag does) instead of calculating every body; 3: as 2, one step
// every 10 ms as pointer moves come, the program idle in between (the wait
// is not timed). Back to back (0 to 2) the steps never let the processor go,
// and on a busy machine the scheduler preempts nearly every one of them;
// paced, each step starts as a program woken by a pointer move does.
void BM_DragVertexStep(benchmark::State& state) {
  const bool incremental = state.range(0) >= 2;
  const bool paced = state.range(0) == 3;
  SetForwardThreads(incremental ? 0 : static_cast<int>(state.range(0)));
  Profile p = dragProfile();
  Settings S;
  const int win = openProfileWindow();
  LMODELERR = false;
  RedrawProfileWindow(p, S, win);
  SectionEditState E;
  E.LDRAGVERT = true;
  const INTEGER v = dragVertex(p.MODEL);
  REAL dx = 0.01f;
  int errors = 0;
  ForwardDrag drag;
  if (incremental) drag.start(p);
  PaintWatch watch(win);
  watch.deliver();
  const long paints0 = watch.paints();
  StepTimes times;
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (paced) {
      state.PauseTiming();
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
      state.ResumeTiming();
    }
    times.start();
    MoveVertex(p.MODEL, v, dx, -0.5f * dx);
    dx = -dx;
    if (LMODELERR) ++errors;
    if (incremental) {
      drag.step(p);
    } else {
      ForwardProfile(p, 0);
    }
    times.redrawing();
    redrawDragStep(p, S, E, watch);
    times.stop();
  }
  times.report(state, watch.paints() - paints0);
  if (errors > 0) state.SkipWithError("the drag made the model illegal");
  SetForwardThreads(0);
  const char* labels[] = {"threads by size", "one thread", "moved bodies only", "moved bodies only, paced"};
  state.SetLabel(labels[state.range(0)]);
}

BENCHMARK(BM_DragVertexStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first drag after a profile was opened: each iteration opens a new
// profile window and draws it in full (not timed, as opening a database
// does), then times the first STEPS steps of a vertex drag as the program
// runs them (moved bodies only, one step every 10 ms, the grab included in
// the first step).
void BM_FirstDrag(benchmark::State& state) {
  constexpr int STEPS = 20;
  Profile p = dragProfile();
  Settings S;
  SectionEditState E;
  E.LDRAGVERT = true;
  const INTEGER v = dragVertex(p.MODEL);
  StepTimes times;
  long paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int win = openProfileWindow();
    LMODELERR = false;
    RedrawProfileWindow(p, S, win);
    PaintWatch watch(win);
    watch.deliver();
    const long paints0 = watch.paints();
    ForwardDrag drag;
    REAL dx = 0.01f;
    auto next = std::chrono::steady_clock::now();
    for (int k = 0; k < STEPS; ++k) {
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
      state.ResumeTiming();
      times.start();
      if (k == 0) drag.start(p);
      MoveVertex(p.MODEL, v, dx, -0.5f * dx);
      dx = -dx;
      drag.step(p);
      times.redrawing();
      redrawDragStep(p, S, E, watch);
      times.stop();
      state.PauseTiming();
    }
    paints += watch.paints() - paints0;
    drag.stop();
    WindowCloseChild(win);
    state.ResumeTiming();
  }
  times.report(state, paints);
  state.SetLabel("first 20 steps after opening");
}

BENCHMARK(BM_FirstDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The parts of the step alone: 0 the move with its check, 1 the forward
// calculation, 2 the redraw of both panes.
void BM_DragStepPart(benchmark::State& state) {
  const int part = static_cast<int>(state.range(0));
  Profile p = dragProfile();
  Settings S;
  const int win = openProfileWindow();
  LMODELERR = false;
  RedrawProfileWindow(p, S, win);
  SectionEditState E;
  E.LDRAGVERT = true;
  const INTEGER v = dragVertex(p.MODEL);
  REAL dx = 0.01f;
  PaintWatch watch(win);
  watch.deliver();
  const long paints0 = watch.paints();
  StepTimes times;
  for (auto _ : state) {
    times.start();
    if (part == 0) {
      MoveVertex(p.MODEL, v, dx, -0.5f * dx);
      dx = -dx;
    } else if (part == 1) {
      ForwardProfile(p, 0);
    } else {
      redrawDragStep(p, S, E, watch);
    }
    times.stop();
  }
  times.report(state, watch.paints() - paints0);
  const char* names[] = {"MoveVertex", "ForwardProfile", "redraw"};
  state.SetLabel(names[part]);
}

BENCHMARK(BM_DragStepPart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole redraw of the profile window, as opening a profile or resizing
// the window pays it: a profile of ARG 0 stations (with the ground points as
// symbols), drawn at the screen's resolution (ARG 1 = 1) or with every point
// (0), the window's picture painted (Qt). The profile window is 1,000 pixels
// wide.
void BM_RedrawProfile(benchmark::State& state) {
  const int nstat = static_cast<int>(state.range(0));
  const bool screen = state.range(1) != 0;
  Profile p = dragProfile(nstat);
  Settings S;
  S.LVIEWTOPO = true;
  const int win = openProfileWindow();
  LMODELERR = false;
  SetScreenResolution(screen);
  {
    PaintWatch watch(win);
    watch.deliver();
    const long paints0 = watch.paints();
    StepTimes times;
    for (auto _ : state) {
      times.start();
      RedrawProfileWindow(p, S, win);
      kit::flushGraphics();
      watch.deliver();
      times.stop();
    }
    times.report(state, watch.paints() - paints0);
  }
  SetScreenResolution(true);
  WindowCloseChild(win);
  state.SetLabel(screen ? "screen resolution" : "every point");
}

BENCHMARK(BM_RedrawProfile)
    ->Args({1000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

#ifdef KORVELD_DRAGBENCH_QT
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kit::qt::install(argc, argv);
  KitInitialise();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#else
// The scripted kit, installed before the benchmarks run.
const bool g_kitReady = [] {
  kit::script::installScript();
  return true;
}();
#endif
