#include "app/ViewCalculateCommands.h"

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
bool haveProfile(const Document& D) { return D.ICURPROF >= 1; }

void check(int id, bool on) { WMenuSetState(id, KindCheck, on ? 1 : 0); }

// The working profile was changed by a command.
void changed(Document& D) { D.WP.LUNCHANGED = false; }

// A model-error flag left set after the model became legal again (the last
// legal model restored after an illegal move) would make every calculation
// do nothing; the flag is cleared when the model passes the check.
void clearStaleModelError(const Document& D) {
  if (LMODELERR && !CheckAllVertices(D.WP.MODEL)) LMODELERR = false;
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

// View > Data and View > Model: one pane is always shown. The panes move,
// so the read-outs of positions go.
void togglePane(Document& D, const Views& V, Interaction& I, Settings& S, bool& pane, bool& other) {
  if (!fromProfile(V, I)) return;
  const bool wasShown = pane;
  pane = !pane;
  if (wasShown) other = true;
  ProfileZoomCheck(V, S);
  RedrawProfile(D, V, I, S);
  ClearProfileStatus(V, I);
}

// --- drawing and calculations ------------------------------------------------------

void drawMap(Document& D, Views& V, const Settings& S) { DrawMapView(D.PL, V.MapView, D.SC, D.ICURPROF, S); }

// What the inversion draws between its calculations: the panes of the
// profile window as they are shown, in full.
InversionDisplay inversionDisplay(const Views& V, const PointerState& Ptr, Settings& S) {
  InversionDisplay D;
  D.section = [&V, &Ptr, &S](GraphFrame& F, Profile& P) {
    if (V.IWINPROF <= 0 || !S.LVIEWMODEL) return;
    KitSelectWindow(V.IWINPROF);
    PlotSection(F, P.MODEL, P.LABELS, 0, P.XUNIT, P.ZUNIT, S, Ptr.editState());
  };
  D.dataGraph = [&V, &S](GraphFrame&, Profile& P) {
    if (V.IWINPROF <= 0 || !S.LVIEWDATA) return;
    KitSelectWindow(V.IWINPROF);
    PLOT_Prof(P.PFLSAXIS, P, false, S);
  };
  D.panes = [&V, &Ptr, &S](Profile& P, GraphFrame&) {
    if (V.IWINPROF <= 0) return;
    KitSelectWindow(V.IWINPROF);
    PlotModelPane(P, P.MODEL, 0, S, Ptr.editState());
    PlotDataPane(P, S);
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

void UnzoomCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  if (fromMap(C)) {
    KitSelectWindow(0);
    RememberMapZoom(V);
    FitMapToPage(D.PL, V.MapView, D.SC);
    drawMap(D, V, S);
    D.PL.LSAVED = false;
  } else if (fromProfile(V, C)) {
    RememberPaneZoom(D, V);
    KitSelectWindow(V.IWINPROF);
    AutoScaleProfileAxes(D.WP);
    AutoScaleSectionZ(D.WP.PFLEAXIS(1), D.WP.MODEL, D.WP);
    RedrawProfile(D, V, P, S);
    ClearProfileStatus(V, P);
    changed(D);
  }
}

// Unzoom Data, Unzoom Model and Deeper Model remember all six frames, not
// only those they change: Last Zoom then takes back exactly this command,
// and a zoom of the other pane made before stays as it is.
void UnzoomDataCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  if (!fromProfile(V, C)) return;
  RememberPaneZoom(D, V);
  AutoScaleProfileAxes(D.WP);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);  // positions and a box's size on the old scales
  changed(D);
}

void UnzoomModelCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  if (!fromProfile(V, C)) return;
  RememberPaneZoom(D, V);
  AutoScaleSectionZ(D.WP.PFLEAXIS(1), D.WP.MODEL, D.WP);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
  changed(D);
}

// One level of history: the view remembered by the last zoom command comes
// back, and stays remembered.
void LastZoomCommand(Document& D, Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  if (fromMap(C)) {
    V.MapView = V.LastZoomMapView;
    drawMap(D, V, S);
    D.PL.LSAVED = false;
  } else if (fromProfile(V, C)) {
    D.WP.PFLSAXIS = V.LastZoomPanes.SAXES;
    D.WP.PFLMAXIS = V.LastZoomPanes.MAXES;
    D.WP.PFLEAXIS = V.LastZoomPanes.EAXES;
    RedrawProfile(D, V, P, S);
    ClearProfileStatus(V, P);
    changed(D);
  }
}

void DeeperModelCommand(Document& D, Views& V, PointerState& P, Settings& S) {
  if (!haveProfile(D)) return;
  RememberPaneZoom(D, V);
  DeepenModelScale(D.WP.PFLEAXIS(1), D.WP.MODEL);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
  changed(D);
}

// The colour-fill range is one for the whole program: from the map window it
// covers the models of every profile of the database.
void AutoscaleFillColoursCommand(Document& D, const Views& V, const CommandMessage& C, const PointerState& P,
                                 Settings& S) {
  if (fromProfile(V, C)) {
    AutoScaleFillColors(D.WP.MODEL, S);
    S.FILLKIND = PropertyKind(D.WP);
    RedrawProfile(D, V, P, S);
  } else if (fromMap(C)) {
    REAL lo = 0, hi = 0;
    bool any = false;
    INTEGER kind = 0;
    for (INTEGER i = 1; i <= std::min(D.PL.NPROF, D.PL.PROFILES.size()); ++i) {
      AutoScaleFillColors(D.PL.PROFILES(i).MODEL, S);
      // One range over densities and susceptibilities fits neither: a
      // mixed database leaves the kind open, so each section is fitted anew.
      const INTEGER k = PropertyKind(D.PL.PROFILES(i));
      kind = !any || kind == k ? k : 0;
      lo = any ? std::min(lo, S.FILLMIN) : S.FILLMIN;
      hi = any ? std::max(hi, S.FILLMAX) : S.FILLMAX;
      any = true;
    }
    if (any) {
      S.FILLMIN = lo;
      S.FILLMAX = hi;
      S.FILLKIND = kind;
    }
    if (D.ICURPROF >= 1) RedrawProfile(D, V, P, S);
  }
}

void ForwardCommand(Document& D, const Views& V, const CommandMessage& C, const PointerState& P, Settings& S) {
  if (!fromProfile(V, C)) return;
  clearStaleModelError(D);
  ComputeBodyAreas(D.WP.MODEL);
  ForwardProfile(D.WP, 0);
  RedrawProfile(D, V, P, S);
  ShowMisfit(D);
}

void SingleIterationCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S) {
  WCursorShape(CursorHourglass);
  ComputeBodyAreas(D.WP.MODEL);
  if (fromProfile(V, C)) {
    clearStaleModelError(D);
    KitSetOptionSlot(KitMouseMove, 0);
    bool lerr = false;
    ONE_STEP(D.WP, lerr, D.WP.PFLEAXIS(1), D.WP.PFLSAXIS(1), inversionDisplay(V, P, S));
    KitSetOptionSlot(KitMouseMove, 1);
    resetInterrupt();
    KitSelectWindow(V.IWINPROF);
    WCursorShape(CursorArrow);
    C.LCANCEL = lerr;
    if (!lerr) {
      RedrawProfile(D, V, P, S);
      ClearProfileStatus(V, P);  // the read-outs showed the model before the step
      ShowMisfit(D);
      changed(D);
    }
  }
  KitSelectWindow(C.IMSGWIN);
  WCursorShape(CursorArrow);
}

void MultipleIterationsCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, DialogPlaces& G,
                               Settings& S) {
  WCursorShape(CursorHourglass);
  if (fromProfile(V, C)) {
    clearStaleModelError(D);
    KitSetOptionSlot(KitMouseMove, 0);
    bool lflag = false, lerr = false;
    InvertProfile(D.WP, lflag, D.WP.PFLEAXIS(1), D.WP.PFLSAXIS(1), inversionSettings(),
                  G.PROGRESSPLACE, lerr, inversionDisplay(V, P, S));
    KitSetOptionSlot(KitMouseMove, 1);
    KitSelectWindow(V.IWINPROF);
    WCursorShape(CursorArrow);
    ShowStoredProfile(D.PL, D.ICURPROF, BATCH_PROGRESS_DIALOG, S, V.IWINPROF, P.editState());
    C.LCANCEL = lerr;
    if (!lerr) {
      RedrawProfile(D, V, P, S);
      ClearProfileStatus(V, P);  // the read-outs showed the model before the step
      ShowMisfit(D);
      changed(D);
    }
  }
  KitSelectWindow(C.IMSGWIN);
  WCursorShape(CursorArrow);
}

// The regional values at the stations are taken from the data and the
// synthetic values (component 1), and the profile has no regional any more.
void RemoveRegionalCommand(Document& D, const Views& V, const PointerState& Ptr, Settings& S) {
  if (!haveProfile(D)) return;
  Profile& P = D.WP;
  if (P.NREG < 1) {
    WINMSG("There is no regional to remove.");
    return;
  }
  int cancel = 0;
  AskProceed("Remove the regional field from the data?", cancel);
  if (cancel != 0) return;
  if (!P.LSYN) {
    clearStaleModelError(D);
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
  RedrawProfile(D, V, Ptr, S);
  changed(D);
}

void InversionParametersCommand(Document& D, Interaction& I) {
  if (!haveProfile(D)) return;
  int cancel = 0;
  EditInversionParams(D.WP, cancel);
  I.LCANCEL = cancel != 0;
}

void ShowMisfit(const Document& D) { KitStatusBarText(2, D.WP.LSYN ? MisfitStatusText(D.WP) : " "); }

void RecalculateSynthetic(Document& D) {
  D.WP.LSYN = false;
  ComputeBodyAreas(D.WP.MODEL);
  ForwardProfile(D.WP, 0);
}

void ClearSynthetic(Document& D, const Views& V, PointerState& P) {
  D.WP.LSYN = false;
  ClearProfileStatus(V, P);
}

void ViewDataCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  togglePane(D, V, I, S, S.LVIEWDATA, S.LVIEWMODEL);
}
void ViewModelCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  togglePane(D, V, I, S, S.LVIEWMODEL, S.LVIEWDATA);
}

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
