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
#include "display/DataPane.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "editing/VertexMoves.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "kit/KitCore.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"

#ifdef KORVELD_DRAGBENCH_QT
#include "kit/qt/QtBackend.h"

#include <QCoreApplication>
#include <QEvent>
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

constexpr int NSTAT = 1000, NBODY = 50, NVERT = 20;
constexpr int DRAGBODY = 25;

// The fourth vertex of the middle body: dragged back and forth by 10 m.
INTEGER dragVertex(const Model& m) { return m.IV1(DRAGBODY) + 3; }

// Stations every 100 m along 100 km over hills of up to 150 m; bodies of
// star-shaped rings 1.5 to 4.5 km down, 2 km apart.
Profile dragProfile() {
  Profile p;
  p.PNAME = "DRAG";
  p.DTYPE = "Gravity Data";
  p.DUNITS(1) = "mgal";
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NSTAT = NSTAT;
  p.NCOMP = 1;
  p.NPANE = 1;
  p.NSPANE = 1;
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  int istat = -1;
  AllocProfileArrays(p, istat);
  if (istat != 0) std::exit(1);
  for (int j = 1; j <= NSTAT; ++j) {
    const double x = 100.0 * (j - 1) / (NSTAT - 1);
    p.PLINSTAT(j) = static_cast<float>(x);
    p.PLINEAST(j) = static_cast<float>(500.0 + x);
    p.PLINNORT(j) = 7000.0f;
    p.PLINELEV(j) = static_cast<float>(0.3 + 0.1 * std::sin(x / 3.0) + 0.05 * std::sin(x / 0.7));
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  m.NBOD = NBODY;
  m.NTOPO = NSTAT;
  m.DBKG = 2.67f;
  if (!AllocModelArrays(m, NBODY * NVERT, NBODY, true)) std::exit(1);
  int v = 0;
  for (int b = 1; b <= NBODY; ++b) {
    const double xc = 100.0 * (b - 0.5) / NBODY, zc = -(1.5 + (b % 7) * 0.5);
    m.IV1(b) = v + 1;
    for (int k = 0; k < NVERT; ++k) {
      const double a = -2.0 * 3.14159265358979 * k / NVERT;
      const double r = 0.7 * (1.0 + 0.25 * std::cos(3.0 * a + b));
      ++v;
      m.XVRT(v) = static_cast<float>(xc + r * std::cos(a));
      m.ZVRT(v) = static_cast<float>(zc + 0.8 * r * std::sin(a));
      m.IPOINT(v) = v;
    }
    m.IV2(b) = v;
    m.DENS(b) = 2.67f + static_cast<float>((b % 5) - 2) * 0.1f;
    m.XPIVOT(b) = m.ZPIVOT(b) = 1.0e20f;
    m.ILEVL(b) = 1;
  }
  for (int t = 1; t <= NSTAT; ++t) {
    m.XTOPO(t) = p.PLINSTAT(t);
    m.ZTOPO(t) = p.PLINELEV(t);
  }
  CloseTopography(m.XTOPO.data(), m.ZTOPO.data(), NSTAT + 4);
  // The dragged vertex leads a vertex of the next body, which moves with it.
  m.IPOINT(m.IV1(DRAGBODY + 1) + 10) = dragVertex(m);
  // Observed data: the model's anomaly with a ripple, so that both curves show.
  ForwardProfile(p, 0);
  for (int j = 1; j <= NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1) + 0.2f * std::sin(0.3f * static_cast<float>(j));
  AutoScaleProfileAxes(p);
  AutoScaleSectionZ(p.PFLEAXIS(1), m, p);
  return p;
}

int openProfileWindow() {
  KitWindowDesc map;
  map.width = 1200;
  map.height = 900;
  KitOpenMainWindow(map);
  KitWindowDesc d;
  d.menu = PROFILE_MENU;
  d.title = "Profile";
  d.width = 1000;
  d.height = 700;
  const int win = WindowOpenChild(d);
  KitSelectWindow(win);
  return win;
}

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
  QWidget* client = nullptr;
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
    PlotDataPane(p, S);
    PlotModelPane(p, p.MODEL, DRAGBODY, S, E);
    kit::flushGraphics();
    watch.deliver();
    times.stop();
    state.PauseTiming();
    kit::state().records[win].primitives.clear();  // the recording only grows during a drag
    state.ResumeTiming();
  }
  times.report(state, watch.paints() - paints0);
  if (errors > 0) state.SkipWithError("the drag made the model illegal");
  SetForwardThreads(0);
  const char* labels[] = {"threads by size", "one thread", "moved bodies only", "moved bodies only, paced"};
  state.SetLabel(labels[state.range(0)]);
}

BENCHMARK(BM_DragVertexStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
      PlotDataPane(p, S);
      PlotModelPane(p, p.MODEL, DRAGBODY, S, E);
      kit::flushGraphics();
      watch.deliver();
    }
    times.stop();
    if (part == 2) {
      state.PauseTiming();
      kit::state().records[win].primitives.clear();
      state.ResumeTiming();
    }
  }
  times.report(state, watch.paints() - paints0);
  const char* names[] = {"MoveVertex", "ForwardProfile", "redraw"};
  state.SetLabel(names[part]);
}

BENCHMARK(BM_DragStepPart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
