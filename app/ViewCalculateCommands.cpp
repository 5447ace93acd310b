#include "app/ViewCalculateCommands.h"

#include "app/AppState.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/CommandDispatch.h"
#include "app/MenuState.h"
#include "app/ProfileWindowShell.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/InversionParams.h"
#include "dialogs/prompts/Prompts.h"
#include "display/ColourFill.h"
#include "display/DataPane.h"
#include "display/DisplayCommon.h"
#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "display/ViewSwitches.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionDriver.h"
#include "engine/InversionStep.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "store/ModelChecks.h"

#include <algorithm>

namespace korveld {
namespace {

enum { KindCheck = 2 };
enum { CursorArrow = 0, CursorHourglass = 1 };
// The batch-progress dialog hidden when the stored profile is shown after
// the multi-step inversion.
constexpr INTEGER BATCH_PROGRESS_DIALOG = 183;

// When the multi-step inversion stops; nothing changes it during a run.
const InversionSettings& inversionSettings() {
  static const InversionSettings settings;
  return settings;
}

bool fromMap(const CommandMessage& M) { return M.IMSGWIN == 0; }
bool fromProfile(const Views& V, const CommandMessage& M) { return V.IWINPROF > 0 && M.IMSGWIN == V.IWINPROF; }
bool fromProfile(const AppState& A) { return fromProfile(A, A); }
bool haveProfile(const Document& D) { return D.ICURPROF >= 1; }

void check(int id, bool on) { WMenuSetState(id, KindCheck, on ? 1 : 0); }

// The working profile was changed by a command.
void changed(Document& D) { D.WP.LUNCHANGED = false; }

// A model-error flag left set after the model became legal again (the last
// legal model restored after an illegal move) would make every calculation
// do nothing; the flag is cleared when the model passes the check.
void clearStaleModelError(const AppState& A) {
  if (LMODELERR && !CheckAllVertices(A.WP.MODEL)) LMODELERR = false;
}

// --- view switches -------------------------------------------------------------

// Major (J) and minor (N) grid lines of one pane: no minor lines without
// major ones.
void toggleMajorGrid(bool& J, bool& N, int idJ, int idN) {
  J = !J;
  if (J) {
    check(idJ, true);
  } else {
    N = false;
    check(idJ, false);
    check(idN, false);
  }
}

void toggleMinorGrid(bool& J, bool& N, int idJ, int idN) {
  N = !N;
  if (N) {
    J = true;
    check(idJ, true);
    check(idN, true);
  } else {
    check(idN, false);
  }
}

void profileGridDone(Document& D, const Views& V, const Interaction& I, Settings& S) {
  ProfileZoomCheck(V, S);
  RedrawProfile(D, V, I, S);
}

// View > Data and View > Model: one pane is always shown.
void togglePane(Document& D, const Views& V, const Interaction& I, Settings& S, bool& pane, bool& other) {
  if (!fromProfile(V, I)) return;
  const bool wasShown = pane;
  pane = !pane;
  if (wasShown) other = true;
  ProfileZoomCheck(V, S);
  RedrawProfile(D, V, I, S);
}

// --- drawing and calculations ------------------------------------------------------

void drawMap(Document& D, Views& V, const Settings& S) { DrawMapView(D.PL, V.MapView, D.SC, D.ICURPROF, S); }
void drawMap(AppState& A) { drawMap(A, A, A.S); }

// What the inversion draws between its calculations: the panes of the
// profile window as they are shown, in full.
InversionDisplay inversionDisplay(AppState& A) {
  InversionDisplay D;
  D.section = [&A](GraphFrame& F, Profile& P) {
    if (A.IWINPROF <= 0 || !A.S.LVIEWMODEL) return;
    KitSelectWindow(A.IWINPROF);
    PlotSection(F, P.MODEL, P.LABELS, 0, P.XUNIT, P.ZUNIT, A.S, A.editState());
  };
  D.dataGraph = [&A](GraphFrame&, Profile& P) {
    if (A.IWINPROF <= 0 || !A.S.LVIEWDATA) return;
    KitSelectWindow(A.IWINPROF);
    PLOT_Prof(P.PFLSAXIS, P, false, A.S);
  };
  D.panes = [&A](Profile& P, GraphFrame&) {
    if (A.IWINPROF <= 0) return;
    KitSelectWindow(A.IWINPROF);
    PlotModelPane(P, P.MODEL, 0, A.S, A.editState());
    PlotDataPane(P, A.S);
  };
  return D;
}

// The interrupt flag a Cancel left set is cleared, so that it does not stop
// the next calculation at its first poll.
void resetInterrupt() {
  int itype = KitNoMessage;
  KitMessage msg;
  LKILL_MSG(1, itype, msg);
}

bool stationArraysHold(const Profile& P) {
  const INTEGER n = P.NSTAT;
  return n >= 1 && P.PCREG.size() >= n && P.PLINSYN.rows() >= n && P.PLINSYN.cols() >= 1 &&
         P.PLINDAT.rows() >= n && P.PLINDAT.cols() >= 1;
}

}  // namespace

void ZoomCommand(const Views& V, PointerState& P, Settings& S) {
  S.LZOOM = !S.LZOOM;
  KitSelectWindow(0);
  MapModeChecks(P, S);
  if (V.IWINPROF > 0) {
    KitSelectWindow(V.IWINPROF);
    ProfileZoomCheck(V, S);
  }
}

void UnzoomCommand(AppState& A) {
  if (fromMap(A)) {
    KitSelectWindow(0);
    RememberMapZoom(A);
    FitMapToPage(A.PL, A.MapView, A.SC);
    drawMap(A);
    A.PL.LSAVED = false;
  } else if (fromProfile(A)) {
    RememberPaneZoom(A);
    KitSelectWindow(A.IWINPROF);
    AutoScaleProfileAxes(A.WP);
    AutoScaleSectionZ(A.WP.PFLEAXIS(1), A.WP.MODEL, A.WP);
    RedrawProfile(A);
    changed(A);
  }
}

// Unzoom Data, Unzoom Model and Deeper Model remember all six frames, not
// only those they change: Last Zoom then takes back exactly this command,
// and a zoom of the other pane made before stays as it is.
void UnzoomDataCommand(AppState& A) {
  if (!fromProfile(A)) return;
  RememberPaneZoom(A);
  AutoScaleProfileAxes(A.WP);
  RedrawProfile(A);
  changed(A);
}

void UnzoomModelCommand(AppState& A) {
  if (!fromProfile(A)) return;
  RememberPaneZoom(A);
  AutoScaleSectionZ(A.WP.PFLEAXIS(1), A.WP.MODEL, A.WP);
  RedrawProfile(A);
  changed(A);
}

// One level of history: the view remembered by the last zoom command comes
// back, and stays remembered.
void LastZoomCommand(AppState& A) {
  if (fromMap(A)) {
    A.MapView = A.LastZoomMapView;
    drawMap(A);
    A.PL.LSAVED = false;
  } else if (fromProfile(A)) {
    A.WP.PFLSAXIS = A.LastZoomPanes.SAXES;
    A.WP.PFLMAXIS = A.LastZoomPanes.MAXES;
    A.WP.PFLEAXIS = A.LastZoomPanes.EAXES;
    RedrawProfile(A);
    changed(A);
  }
}

void DeeperModelCommand(AppState& A) {
  if (!haveProfile(A)) return;
  RememberPaneZoom(A);
  DeepenModelScale(A.WP.PFLEAXIS(1), A.WP.MODEL);
  RedrawProfile(A);
  changed(A);
}

// The colour-fill range is one for the whole program: from the map window it
// covers the models of every profile of the database.
void AutoscaleFillColoursCommand(AppState& A) {
  if (fromProfile(A)) {
    AutoScaleFillColors(A.WP.MODEL, A.S);
    A.S.FILLKIND = PropertyKind(A.WP);
    RedrawProfile(A);
  } else if (fromMap(A)) {
    REAL lo = 0, hi = 0;
    bool any = false;
    INTEGER kind = 0;
    for (INTEGER i = 1; i <= std::min(A.PL.NPROF, A.PL.PROFILES.size()); ++i) {
      AutoScaleFillColors(A.PL.PROFILES(i).MODEL, A.S);
      // One range over densities and susceptibilities fits neither: a
      // mixed database leaves the kind open, so each section is fitted anew.
      const INTEGER k = PropertyKind(A.PL.PROFILES(i));
      kind = !any || kind == k ? k : 0;
      lo = any ? std::min(lo, A.S.FILLMIN) : A.S.FILLMIN;
      hi = any ? std::max(hi, A.S.FILLMAX) : A.S.FILLMAX;
      any = true;
    }
    if (any) {
      A.S.FILLMIN = lo;
      A.S.FILLMAX = hi;
      A.S.FILLKIND = kind;
    }
    if (A.ICURPROF >= 1) RedrawProfile(A);
  }
}

void ForwardCommand(AppState& A) {
  if (!fromProfile(A)) return;
  clearStaleModelError(A);
  ComputeBodyAreas(A.WP.MODEL);
  ForwardProfile(A.WP, 0);
  RedrawProfile(A);
  ShowMisfit(A);
}

void SingleIterationCommand(AppState& A) {
  WCursorShape(CursorHourglass);
  ComputeBodyAreas(A.WP.MODEL);
  if (fromProfile(A)) {
    clearStaleModelError(A);
    KitSetOptionSlot(KitMouseMove, 0);
    bool lerr = false;
    ONE_STEP(A.WP, lerr, A.WP.PFLEAXIS(1), A.WP.PFLSAXIS(1), inversionDisplay(A));
    KitSetOptionSlot(KitMouseMove, 1);
    resetInterrupt();
    KitSelectWindow(A.IWINPROF);
    WCursorShape(CursorArrow);
    A.LCANCEL = lerr;
    if (!lerr) {
      RedrawProfile(A);
      ClearProfileStatus(A);  // the read-outs showed the model before the step
      ShowMisfit(A);
      changed(A);
    }
  }
  KitSelectWindow(A.IMSGWIN);
  WCursorShape(CursorArrow);
}

void MultipleIterationsCommand(AppState& A) {
  WCursorShape(CursorHourglass);
  if (fromProfile(A)) {
    clearStaleModelError(A);
    KitSetOptionSlot(KitMouseMove, 0);
    bool lflag = false, lerr = false;
    InvertProfile(A.WP, lflag, A.WP.PFLEAXIS(1), A.WP.PFLSAXIS(1), inversionSettings(),
                  A.PROGRESSPLACE, lerr, inversionDisplay(A));
    KitSetOptionSlot(KitMouseMove, 1);
    KitSelectWindow(A.IWINPROF);
    WCursorShape(CursorArrow);
    ShowStoredProfile(A.PL, A.ICURPROF, BATCH_PROGRESS_DIALOG, A.S, A.IWINPROF, A.editState());
    A.LCANCEL = lerr;
    if (!lerr) {
      RedrawProfile(A);
      ClearProfileStatus(A);  // the read-outs showed the model before the step
      ShowMisfit(A);
      changed(A);
    }
  }
  KitSelectWindow(A.IMSGWIN);
  WCursorShape(CursorArrow);
}

// The regional values at the stations are taken from the data and the
// synthetic values (component 1), and the profile has no regional any more.
void RemoveRegionalCommand(AppState& A) {
  if (!haveProfile(A)) return;
  Profile& P = A.WP;
  if (P.NREG < 1) {
    WINMSG("There is no regional to remove.");
    return;
  }
  int cancel = 0;
  AskProceed("Remove the regional field from the data?", cancel);
  if (cancel != 0) return;
  if (!P.LSYN) {
    clearStaleModelError(A);
    ComputeBodyAreas(P.MODEL);
    ForwardProfile(P, 0);
  }
  // Without a calculation the regional values are not known: dropping the
  // regional then would lose it without taking it from the data.
  if (!P.LSYN || !stationArraysHold(P)) return;
  for (INTEGER j = 1; j <= P.NSTAT; ++j) {
    const REAL reg = P.PCREG(j);
    if (!isMissingOrAt(P.PLINSYN(j, 1))) P.PLINSYN(j, 1) -= reg;
    if (!isMissingOrAt(P.PLINDAT(j, 1))) P.PLINDAT(j, 1) -= reg;
  }
  P.NREG = 0;
  RedrawProfile(A);
  changed(A);
}

void InversionParametersCommand(Document& D, Interaction& I) {
  if (!haveProfile(D)) return;
  int cancel = 0;
  EditInversionParams(D.WP, cancel);
  I.LCANCEL = cancel != 0;
}

void ShowMisfit(AppState& A) { KitStatusBarText(2, A.WP.LSYN ? MisfitStatusText(A.WP) : " "); }

void ViewDataCommand(Document& D, const Views& V, const Interaction& I, Settings& S) { togglePane(D, V, I, S, S.LVIEWDATA, S.LVIEWMODEL); }
void ViewModelCommand(Document& D, const Views& V, const Interaction& I, Settings& S) { togglePane(D, V, I, S, S.LVIEWMODEL, S.LVIEWDATA); }

void ViewSwitchCommand(Document& D, const Views& V, const Interaction& I, Settings& S) {
  const ViewSwitch* sw = ViewSwitchOfCommand(I.MAINMSG.VALUE1);
  if (!sw) return;
  bool& flag = S.*sw->flag;
  flag = !flag;
  check(sw->command, flag);
  if (sw->redraw) RedrawProfile(D, V, I, S);
}

void GridMajorDataCommand(Document& D, const Views& V, const Interaction& I, Settings& S) {
  if (!fromProfile(V, I)) return;
  toggleMajorGrid(S.LGRIDJPD, S.LGRIDNPD, CMD_GRID_MAJOR_DATA, CMD_GRID_MINOR_DATA);
  profileGridDone(D, V, I, S);
}
void GridMinorDataCommand(Document& D, const Views& V, const Interaction& I, Settings& S) {
  if (!fromProfile(V, I)) return;
  toggleMinorGrid(S.LGRIDJPD, S.LGRIDNPD, CMD_GRID_MAJOR_DATA, CMD_GRID_MINOR_DATA);
  profileGridDone(D, V, I, S);
}
void GridMajorModelCommand(Document& D, const Views& V, const Interaction& I, Settings& S) {
  if (!fromProfile(V, I)) return;
  toggleMajorGrid(S.LGRIDJPM, S.LGRIDNPM, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL);
  profileGridDone(D, V, I, S);
}
void GridMinorModelCommand(Document& D, const Views& V, const Interaction& I, Settings& S) {
  if (!fromProfile(V, I)) return;
  toggleMinorGrid(S.LGRIDJPM, S.LGRIDNPM, CMD_GRID_MAJOR_MODEL, CMD_GRID_MINOR_MODEL);
  profileGridDone(D, V, I, S);
}
void GridMajorMapCommand(Document& D, Views& V, Settings& S) {
  toggleMajorGrid(S.LGRIDJMP, S.LGRIDNMP, CMD_GRID_MAJOR_MAP, CMD_GRID_MINOR_MAP);
  drawMap(D, V, S);
}
void GridMinorMapCommand(Document& D, Views& V, Settings& S) {
  toggleMinorGrid(S.LGRIDJMP, S.LGRIDNMP, CMD_GRID_MAJOR_MAP, CMD_GRID_MINOR_MAP);
  drawMap(D, V, S);
}


void PivotRotationCommand(PointerState& P) {
  P.LPIVOTROT = !P.LPIVOTROT;
  check(CMD_PIVOT_ROTATION, P.LPIVOTROT);
}

}  // namespace korveld
