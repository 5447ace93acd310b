#include "engine/InversionStep.h"

#include "WBRKLib/Solver.h"
#include "WBRKLib/UserMessages.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionParameters.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace korveld {

namespace {

// What a trial or a finite difference changes of the model, kept so that the
// model can be put back exactly.
struct ModelSnapshot {
  std::vector<REAL> x, z, dens, areas;
  std::vector<INTEGER> level, encloser;

  void take(const Model& M) {
    x = M.XVRT.vec();
    z = M.ZVRT.vec();
    dens = M.DENS.vec();
    areas = M.AREAS.vec();
    level = M.ILEVL.vec();
    encloser = M.INCLBD.vec();
  }
  void restore(Model& M) const {
    M.XVRT.vec() = x;
    M.ZVRT.vec() = z;
    M.DENS.vec() = dens;
    M.AREAS.vec() = areas;
    M.ILEVL.vec() = level;
    M.INCLBD.vec() = encloser;
  }
};

}  // namespace

struct StepArrays {
  bool active = false;
  INTEGER nstat = 0;
  INTEGER npar = 0;
  std::vector<REAL> RESID, SYN0;  // (NSTAT)
  std::vector<REAL> ATA;          // (NPAR, NPAR), column after column
  std::vector<REAL> ATR, PBEST, WDIAG, WPREV, WNEXT;  // (NPAR), element k at [k - 1]
  REAL RMSBEST = 0.0f;

  REAL& ata(INTEGER l, INTEGER k) { return ATA[static_cast<std::size_t>(k - 1) * npar + (l - 1)]; }
  void clear() { *this = StepArrays(); }
};

namespace {

// A datum or synthetic value that takes part: a number below 1e10.
bool usable(REAL v) { return isPresent(v); }

void zeroParameterWarning() {
  WINWRN(
      "Cannot invert with zero parameters.\r\n"
      "PLEASE USE the graphic or dialog box tools\r\n"
      "to free up one or more densities/susceptibilities,\r\n"
      "or X- and/or Z-movement of one or more vertices");
}

std::string derivativeText(INTEGER k, INTEGER n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Partial Derivative %5d of %5d", static_cast<int>(k), static_cast<int>(n));
  return buf;
}

std::string dampingText(REAL e) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Solve and Test: %11.4E", static_cast<double>(e));
  return buf;
}

// The damping weights of parameter K: the second-difference pattern along the
// top line of a layer (IV1..IV2-4) for a coordinate of a layer vertex that
// leads no other vertex; plain damping otherwise.
void setWeights(StepArrays& step, Model& M, const InversionParameters& P, INTEGER k) {
  REAL X = 0.0f, Z = 0.0f;
  INTEGER v = k, b = 0;
  FindParameter(M, P, X, Z, v, b);
  const std::size_t i = static_cast<std::size_t>(k - 1);
  step.WDIAG[i] = step.WPREV[i] = step.WNEXT[i] = 0.0f;
  if (v == 0 || b < 1 || b > M.NBOD || !M.LAYER(b)) {
    step.WDIAG[i] = 1.0f;
    return;
  }
  if (v > M.IV1(b)) {
    step.WPREV[i] = -0.5f;
    step.WDIAG[i] += 0.5f;
  }
  if (v < M.IV2(b) - 4) {
    step.WNEXT[i] = -0.5f;
    step.WDIAG[i] += 0.5f;
  }
}

}  // namespace

void ONE_STEP(Profile& PROF, bool& LERR, GraphFrame& SECTPANE, GraphFrame& DATAPANE,
              const InversionDisplay& DISPLAY, const InversionProgress& PROGRESS) {
  StepArrays step;
  Model& M = PROF.MODEL;
  if (M.NBOD < 1) {
    WINMSG("Cannot invert with no bodies!");
    return;
  }
  if (!ModelRingsValid(M)) {
    LERR = true;
    return;
  }
  const INTEGER npmax = CountFreeFlags(M);
  if (npmax == 0) {
    zeroParameterWarning();
    LERR = true;
    return;
  }
  // An illegal model has no anomaly to fit: the forward calculation refuses it.
  if (LMODELERR) {
    LERR = true;
    return;
  }
  InversionParameters P;
  if (!AllocInversionParameters(P, npmax)) {
    WINMSG("INSUFFICIENT MEMORY TO ALLOCATE ARRAYS IN ONE_STEP");
    LERR = true;
    return;
  }
  // The finite differences change one parameter at a time: each column
  // recalculates only the bodies its parameter belongs to, from the sums of
  // this calculation.
  ForwardDrag columns;
  columns.start(PROF);
  if (!PROF.LSYN || !PARHND(M, PROF, P)) {
    FreeInversionParameters(P);
    LERR = true;
    return;
  }
  if (P.NPAR == 0) {
    zeroParameterWarning();
    FreeInversionParameters(P);
    LERR = true;
    return;
  }
  LERR = false;

  const INTEGER nstat = PROF.NSTAT;
  const INTEGER npar = P.NPAR;
  std::vector<REAL> JACOB;  // (NSTAT, NPAR), column after column
  ModelSnapshot start;
  try {
    step.clear();
    step.nstat = nstat;
    step.npar = npar;
    const std::size_t ns = static_cast<std::size_t>(nstat), np = static_cast<std::size_t>(npar);
    step.RESID.assign(ns, 0.0f);
    step.SYN0.assign(ns, 0.0f);
    step.ATA.assign(np * np, 0.0f);
    for (auto* v : {&step.ATR, &step.PBEST, &step.WDIAG, &step.WPREV, &step.WNEXT}) v->assign(np, 0.0f);
    JACOB.assign(ns * np, 0.0f);
  } catch (const std::bad_alloc&) {
    WINMSG("INSUFFICIENT MEMORY TO ALLOCATE ARRAYS IN ONE_STEP");
    step.clear();
    FreeInversionParameters(P);
    LERR = true;
    return;
  }

  if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
  PROGRESS.text(PROGRESS_STAGE, "OneStep Calclation");
  PROGRESS.bar(5);
  KitGraphicsTextAt(5000, 300, "error:");

  // The model has not changed since: its values come from the kept sums.
  columns.probe(PROF);
  if (InversionPoll(PROF, DATAPANE, DISPLAY)) {
    step.clear();
    FreeInversionParameters(P);
    return;
  }

  step.active = true;
  step.RMSBEST = PROF.RMS;
  PROGRESS.misfit(PROGRESS_BEST, step.RMSBEST);
  for (INTEGER j = 1; j <= nstat; ++j) {
    const REAL d = PROF.PLINDAT(j, 1);
    step.RESID[static_cast<std::size_t>(j - 1)] = usable(d) ? d - PROF.PLINSYN(j, 1) : 0.0f;
    step.SYN0[static_cast<std::size_t>(j - 1)] = PROF.PLINSYN(j, 1);
  }
  for (INTEGER k = 1; k <= npar; ++k) step.PBEST[static_cast<std::size_t>(k - 1)] = P.PARAM(k);

  // The Jacobian, one finite difference per parameter.
  PROGRESS.text(PROGRESS_STAGE, "Jacobian Matrix Calculation...");
  start.take(M);
  bool cancelled = false;
  for (INTEGER k = 1; k <= npar && !cancelled; ++k) {
    PROGRESS.bar(static_cast<int>(std::lround(100.0f * static_cast<REAL>(k) / static_cast<REAL>(npar))));
    setWeights(step, M, P, k);

    const REAL p0 = P.PARAM(k), h = P.PSTEP(k);
    P.PARAM(k) = p0 + h;
    PARHND(M, P);
    REAL dp = P.PARAM(k) - p0;
    if (std::fabs(dp / h) < 0.1f) {
      // The sum lost the step to rounding: try the other side.
      P.PARAM(k) = p0;
      start.restore(M);
      P.PARAM(k) = p0 - h;
      PARHND(M, P);
      dp = P.PARAM(k) - p0;
    }
    PROGRESS.text(PROGRESS_STAGE, derivativeText(k, npar));
    columns.probe(PROF);
    PROGRESS.misfit(PROGRESS_RMS, PROF.RMS);
    cancelled = InversionPoll(PROF, DATAPANE, DISPLAY) || InversionPoll(PROF, DATAPANE, DISPLAY);
    PROGRESS.misfit(PROGRESS_BEST, step.RMSBEST);
    if (!cancelled) {
      if (std::fabs(dp) < 1.0e-5f) dp = 0.001f;
      REAL* col = JACOB.data() + static_cast<std::size_t>(k - 1) * nstat;
      for (INTEGER j = 1; j <= nstat; ++j) {
        const REAL syn = PROF.PLINSYN(j, 1);
        col[j - 1] = usable(PROF.PLINDAT(j, 1)) && usable(syn)
                         ? (syn - step.SYN0[static_cast<std::size_t>(j - 1)]) / dp
                         : 0.0f;
      }
    }
    P.PARAM(k) = p0;
    start.restore(M);
  }

  if (!cancelled) {
    // The normal equations, lower triangle by dot products, mirrored.
    for (INTEGER k = 1; k <= npar; ++k) {
      const REAL* ck = JACOB.data() + static_cast<std::size_t>(k - 1) * nstat;
      step.ATR[static_cast<std::size_t>(k - 1)] = XTY(ck, 1, step.RESID.data(), 1, nstat);
      for (INTEGER l = k; l <= npar; ++l) {
        const REAL* cl = JACOB.data() + static_cast<std::size_t>(l - 1) * nstat;
        step.ata(l, k) = XTY(ck, 1, cl, 1, nstat);
        step.ata(k, l) = step.ata(l, k);
      }
    }
    std::vector<REAL>().swap(JACOB);

    REAL T = 0.0f;
    for (INTEGER k = 1; k <= npar; ++k) T += std::max(step.ata(k, k), 0.0f);
    // Parameters without effect give T = 0: nothing to search. A sum that is
    // not a finite number has no damping scale either.
    if (T > 0.0f && std::isfinite(T)) {
      REAL HI = T, LO = T / 10000.0f;
      DampingSearch(PROF, step, P, LO, HI, SECTPANE, DATAPANE, DISPLAY, PROGRESS);
    }
  }

  // The best parameters found, their misfit and synthetic values.
  for (INTEGER k = 1; k <= npar; ++k) P.PARAM(k) = step.PBEST[static_cast<std::size_t>(k - 1)];
  PARHND(M, P);
  PROF.RMS = step.RMSBEST;
  PROF.RMS2 = PROF.RMS;
  for (INTEGER j = 1; j <= nstat; ++j) PROF.PLINSYN(j, 1) = step.SYN0[static_cast<std::size_t>(j - 1)];
  step.clear();
  FreeInversionParameters(P);
}

REAL EPCT(Profile& PROF, StepArrays& step, InversionParameters& P, REAL& DAMP, GraphFrame& SECTPANE,
          GraphFrame& DATAPANE, const InversionDisplay& DISPLAY, const InversionProgress& PROGRESS) {
  DAMP = std::fabs(DAMP);
  if (!step.active || step.npar < 1 || P.NPAR != step.npar) return MISSING;
  const REAL e = DAMP;
  const INTEGER n = step.npar;
  const std::size_t nn = static_cast<std::size_t>(n);
  Model& M = PROF.MODEL;

  // The damped equations, equation k in row k, the right-hand side after them.
  std::vector<REAL> ATAP;
  try {
    ATAP.assign(nn * nn + nn, 0.0f);
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE ATAP IN EPCT");
    return MISSING;
  }
  auto coef = [&](INTEGER k, INTEGER l) -> REAL& { return ATAP[static_cast<std::size_t>(k - 1) * nn + (l - 1)]; };
  for (INTEGER k = 1; k <= n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    for (INTEGER l = 1; l <= n; ++l) coef(k, l) = step.ata(l, k);
    coef(k, k) += e * step.WDIAG[i];
    REAL b = step.ATR[i];
    if (k >= 2) {
      coef(k, k - 1) += e * step.WPREV[i];
      b -= e * e * step.WPREV[i] * P.PARAM(k - 1);
    }
    if (k < n) {
      coef(k, k + 1) += e * step.WNEXT[i];
      b += e * step.WNEXT[i] * P.PARAM(k + 1);
    }
    ATAP[nn * nn + i] = b;
  }
  WCursorShape(1);
  SOLVE(ATAP.data(), n, 1);
  WCursorShape(0);

  // A solution that is not a finite number (a singular system, a datum that
  // is not a number) is refused before it reaches the model.
  std::vector<REAL> PSAVE(nn);
  for (INTEGER k = 1; k <= n; ++k) {
    const REAL delta = ATAP[nn * nn + static_cast<std::size_t>(k - 1)];
    PSAVE[static_cast<std::size_t>(k - 1)] = P.PARAM(k);
    if (!std::isfinite(delta) || !std::isfinite(P.PARAM(k) + delta)) return MISSING;
  }
  ModelSnapshot before;
  before.take(M);
  for (INTEGER k = 1; k <= n; ++k) P.PARAM(k) += ATAP[nn * nn + static_cast<std::size_t>(k - 1)];
  std::vector<REAL>().swap(ATAP);
  PARHND(M, P);

  auto putBack = [&]() {
    for (INTEGER k = 1; k <= n; ++k) P.PARAM(k) = PSAVE[static_cast<std::size_t>(k - 1)];
    before.restore(M);
  };

  if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
  PROGRESS.text(PROGRESS_STAGE, dampingText(e));
  ForwardProfile(PROF, 0);
  PROGRESS.misfit(PROGRESS_RMS, PROF.RMS);
  const REAL result = PROF.RMS;
  if (InversionPoll(PROF, DATAPANE, DISPLAY)) {
    putBack();
    return result;
  }
  if (DISPLAY.dataGraph) DISPLAY.dataGraph(DATAPANE, PROF);
  if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);

  if (PROF.RMS < step.RMSBEST) {
    step.RMSBEST = PROF.RMS;
    PROGRESS.misfit(PROGRESS_BEST, step.RMSBEST);
    for (INTEGER j = 1; j <= step.nstat; ++j) step.SYN0[static_cast<std::size_t>(j - 1)] = PROF.PLINSYN(j, 1);
    for (INTEGER k = 1; k <= n; ++k) step.PBEST[static_cast<std::size_t>(k - 1)] = P.PARAM(k);
  }
  putBack();
  return result;
}

void DampingSearch(Profile& PROF, StepArrays& step, InversionParameters& P, REAL& LO, REAL& HI,
                   GraphFrame& SECTPANE, GraphFrame& DATAPANE, const InversionDisplay& DISPLAY,
                   const InversionProgress& PROGRESS) {
  DampingSchedule(
      LO, HI,
      [&](REAL e) {
        REAL damp = e;
        return EPCT(PROF, step, P, damp, SECTPANE, DATAPANE, DISPLAY, PROGRESS);
      },
      [&]() { return InversionPoll(PROF, DATAPANE, DISPLAY); }, PROGRESS);
}

// D(1) = HI down to D(4) = LO in equal ratios f = (LO/HI)^(1/3); trials LO,
// HI*f, HI*f^2, then HI. The best of the four (index c of 2..4 replaces the
// best so far when its misfit is below 0.9 times the best's) decides the
// next: 4 goes one ratio below LO, 1 one ratio above the top, 2 or 3 ends the
// search when both neighbours are within a factor 1.5 of it, else tries the
// geometric mean with the neighbour on the side the spacing favours.
void DampingSchedule(REAL& LO, REAL& HI, const std::function<REAL(REAL)>& TRIAL,
                     const std::function<bool()>& POLL, const InversionProgress& PROGRESS) {
  LO = std::fabs(LO);
  HI = std::fabs(HI);
  if (!(LO < HI)) return;

  REAL D[5] = {0, HI, 0, 0, LO};  // damping values, 1-based
  REAL R[5] = {0, 0, 0, 0, 0};    // their misfits
  if (POLL()) return;
  PROGRESS.bar(0);
  R[4] = TRIAL(LO);
  if (POLL()) return;
  PROGRESS.bar(16);
  PROGRESS.misfit(PROGRESS_RMS, R[4]);

  const REAL f = std::pow(10.0f, std::log10(LO / HI) / 3.0f);
  D[2] = HI * f;
  D[3] = D[2] * f;
  int progress = 50;
  R[2] = TRIAL(D[2]);
  PROGRESS.bar(16);
  PROGRESS.misfit(PROGRESS_RMS, R[2]);
  R[3] = TRIAL(D[3]);
  PROGRESS.bar(33);
  PROGRESS.misfit(PROGRESS_RMS, R[3]);
  if (POLL() || LQUIT()) return;

  int t = 1;  // the pending trial: D(1) = HI
  for (int pass = 1; pass <= 3; ++pass) {
    R[t] = TRIAL(D[t]);
    if (POLL()) return;
    progress = std::min(progress + 16, 100);
    PROGRESS.bar(progress);
    PROGRESS.misfit(PROGRESS_RMS, R[t]);

    int best = 1;
    for (int c = 2; c <= 4; ++c)
      if (R[c] < 0.9f * R[best]) best = c;
    if (pass == 3) break;

    if (best == 4) {  // below the lowest: one ratio further down
      const REAL next = D[4] * f;
      for (int i = 1; i <= 3; ++i) {
        D[i] = D[i + 1];
        R[i] = R[i + 1];
      }
      D[4] = next;
      t = 4;
    } else if (best == 1) {  // above the highest: one ratio further up
      const REAL next = D[1] / f;
      for (int i = 4; i >= 2; --i) {
        D[i] = D[i - 1];
        R[i] = R[i - 1];
      }
      D[1] = next;
      t = 1;
    } else {
      if (R[best + 1] / R[best] < 1.5f && R[best - 1] / R[best] < 1.5f) break;
      if (0.9f * D[best] / D[best - 1] > D[best + 1] / D[best]) {
        const REAL next = std::sqrt(std::fabs(D[best] * D[best - 1]) + 1.0e-30f);
        for (int i = 4; i > best; --i) {
          D[i] = D[i - 1];
          R[i] = R[i - 1];
        }
        D[best] = next;
        t = best;
      } else {
        const REAL next = std::sqrt(std::fabs(D[best] * D[best + 1]) + 1.0e-30f);
        if (best == 2) {
          D[4] = D[3];
          R[4] = R[3];
        } else {
          D[1] = D[2];
          R[1] = R[2];
          D[2] = D[3];
          R[2] = R[3];
        }
        D[3] = next;
        t = 3;
      }
    }
  }
}

}  // namespace korveld
