#include "app/ViewDialogCommands.h"

#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/ColourFillProps.h"
#include "dialogs/PlotColours.h"
#include "dialogs/ViewProperties.h"
#include "WBRKLib/UserMessages.h"
#include "display/DisplayCommon.h"
#include "kit/Kit.h"

namespace korveld {

void PlotColoursCommand(AppState& A) {
  int cancel = 0;
  EditPlotColors(A.S, A.COLOURSPLACE, cancel);
  A.LCANCEL = cancel != 0;
  if (A.IMSGWIN == 0) {
    RedrawMap(A);
  } else if (A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF) {
    KitSelectWindow(A.IWINPROF);
    RedrawProfile(A);
  }
}

void ColourFillPropsCommand(AppState& A) {
  int cancel = 0;
  EditColorFillProps(A.WP.MODEL, A.S, A.FILLPLACE, cancel);
  A.LCANCEL = cancel != 0;
  if (cancel != 0) return;
  A.S.FILLKIND = PropertyKind(A.WP);
  RedrawProfile(A);
}

namespace {

// The AXTITLE entry of the working profile's data axis; 0 for a data type
// without one.
INTEGER dataTitleEntry(const AppState& A) { return DataAxisTitleEntry(A.WP.DTYPE, 1, A.WP.NPANE); }

bool fromProfileWindow(const AppState& A) { return A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF; }

}  // namespace

void ViewPropertiesCommand(AppState& A) {
  if (A.LVIEWPROPS) return;  // one View Properties dialog at a time
  if (A.IMSGWIN == 0) {
    A.IVPWIN = 0;
    ViewPropSetupMap(A.MapView, A.S, A.LVIEWPROPS);
    return;
  }
  if (!fromProfileWindow(A)) return;
  const INTEGER entry = dataTitleEntry(A);
  if (entry < 1) {
    WINWRN("Unknown graph type in ViewPropSetup3 CALL");
    return;
  }
  A.IVPWIN = A.IWINPROF;
  A.ProfileView(1) = A.WP.PFLSAXIS(1);
  A.ProfileView(2) = A.WP.PFLEAXIS(1);
  ViewPropSetup3(A.ProfileView, A.S, A.S.AXTITLE(entry), A.LVIEWPROPS);
  KitSelectWindow(A.IWINPROF);
  RedrawProfile(A);
}

void MapViewPropertiesClick(AppState& A) {
  bool cancel = true;
  EditMapViewProps(A.PL, A.MapView, A.SC, A.ICURPROF, A.S, cancel);
  A.LCANCEL = cancel;
  if (!cancel) A.PL.LSAVED = false;  // the map axes are stored in the database
}

bool ViewPropertiesMessage(AppState& A, bool pushButton) {
  const int type = pushButton ? KitPushButton : KitFieldChanged;
  bool cancel = true;
  if (A.IVPWIN == 0) {
    if (!ViewPropCheckMap(type, A.MAINMSG, A.MapView, A.S, A.LVIEWPROPS, cancel)) return true;
    A.LCANCEL = cancel;
    if (cancel) return false;
    A.PL.LSAVED = false;  // the map axes are stored in the database
    RedrawMap(A);
    return false;
  }
  INTEGER entry = dataTitleEntry(A);
  FixedText<40> unknown;
  if (entry < 1) {
    WINWRN(pushButton ? "UNKNOWN GRAPH TYPE IN SUBROUTINE PLOT_Prof: \"" + A.WP.DTYPE.trimmed() + "\""
                      : std::string("Unknown graph type in ViewPropCheck3 call"));
  }
  FixedText<40>& title = entry >= 1 ? A.S.AXTITLE(entry) : unknown;
  if (!ViewPropCheck3(type, A.MAINMSG, A.ProfileView, A.S, title, A.LVIEWPROPS, cancel)) return true;
  A.LCANCEL = cancel;
  if (cancel) return false;
  A.WP.PFLSAXIS(1) = A.ProfileView(1);
  A.WP.PFLEAXIS(1) = A.ProfileView(2);
  A.WP.LUNCHANGED = false;  // the pane frames are stored with the profile
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
  RedrawProfile(A);
  return false;
}

void CloseProfileViewProperties(AppState& A) {
  if (!A.LVIEWPROPS || A.IVPWIN == 0) return;
  KitMessage cancel{};
  cancel.WIN = PROFILE_VIEWPROPS_DLG;
  cancel.VALUE1 = 2;  // Cancel
  FixedText<40> title;
  bool nothingRead = true;
  ViewPropCheck3(KitPushButton, cancel, A.ProfileView, A.S, title, A.LVIEWPROPS, nothingRead);
  A.LVIEWPROPS = false;
}

}  // namespace korveld
