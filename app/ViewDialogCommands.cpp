/*
 * Handles the View menu's dialogs. The colour and colour-fill dialogs are edited in place and then
 * redrawn. The View Properties dialogs open for the map or the profile window, and later messages
 * go through ViewPropertiesMessage. State is shared through V.LVIEWPROPS (a dialog is open),
 * IVPWIN (0 means the map owns it) and ProfileView (the copy of the pane frames being edited).
 */
#include "app/ViewDialogCommands.h"

#include "app/AppState.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/ColourFillProps.h"
#include "dialogs/PlotColours.h"
#include "dialogs/ViewProperties.h"
#include "WBRKLib/UserMessages.h"
#include "display/DisplayCommon.h"
#include "kit/Kit.h"

namespace korveld {

void PlotColoursCommand(Document& D, Views& V, Interaction& I, Settings& S) {
  int cancel = 0;
  EditPlotColors(S, I.COLOURSPLACE, cancel);
  I.LCANCEL = cancel != 0;
  // The redraw runs even after Cancel. A message from neither the map nor the profile window draws
  // nothing.
  if (I.IMSGWIN == 0) {
    RedrawMap(D, V, S);
  } else if (V.IWINPROF > 0 && I.IMSGWIN == V.IWINPROF) {
    KitSelectWindow(V.IWINPROF);
    RedrawProfile(D, V, I, S);
  }
}

void ColourFillPropsCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  int cancel = 0;
  EditColorFillProps(D.WP.MODEL, S, I.FILLPLACE, cancel);
  I.LCANCEL = cancel != 0;
  // On Cancel, FILLKIND and the drawing stay as they were.
  if (cancel != 0) return;
  S.FILLKIND = PropertyKind(D.WP);
  RedrawProfile(D, V, I, S);
}

namespace {

// The AXTITLE entry of the working profile's data axis; 0 for a data type
// without one.
INTEGER dataTitleEntry(const Document& D) { return DataAxisTitleEntry(D.WP.DTYPE, 1, D.WP.NPANE); }

bool fromProfileWindow(const Views& V, const Interaction& I) { return V.IWINPROF > 0 && I.IMSGWIN == V.IWINPROF; }

}  // namespace

void ViewPropertiesCommand(Document& D, Views& V, Interaction& I, Settings& S) {
  if (V.LVIEWPROPS) return;  // one View Properties dialog at a time
  // Setting IVPWIN to 0 sends this dialog's later messages to the map branch of
  // ViewPropertiesMessage.
  if (I.IMSGWIN == 0) {
    V.IVPWIN = 0;
    ViewPropSetupMap(V.MapView, S, V.LVIEWPROPS);
    return;
  }
  if (!fromProfileWindow(V, I)) return;
  const INTEGER entry = dataTitleEntry(D);
  // A data type with no axis title is refused before IVPWIN or ProfileView change, so a dialog
  // that is already routed keeps its state.
  if (entry < 1) {
    WINWRN("Unknown graph type in ViewPropSetup3 CALL");
    return;
  }
  V.IVPWIN = V.IWINPROF;
  // Only this copy is edited. The working profile's frames change only when ViewPropertiesMessage
  // copies them back after Apply or OK.
  V.ProfileView(1) = D.WP.PFLSAXIS(1);
  V.ProfileView(2) = D.WP.PFLEAXIS(1);
  ViewPropSetup3(V.ProfileView, S, S.AXTITLE(entry), V.LVIEWPROPS);
  KitSelectWindow(V.IWINPROF);
  RedrawProfile(D, V, I, S);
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
    // A false return means the message belonged to another dialog, so the loop keeps going.
    if (!ViewPropCheckMap(type, A.MAINMSG, A.MapView, A.S, A.LVIEWPROPS, cancel)) return true;
    A.LCANCEL = cancel;
    if (cancel) return false;
    A.PL.LSAVED = false;  // the map axes are stored in the database
    RedrawMap(A);
    return false;
  }
  INTEGER entry = dataTitleEntry(A);
  // A scratch title lets the check still run for an unknown data type. Any edit made to it is
  // dropped.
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
  ClearProfileStatus(A, A);  // positions on the old scales
  return false;
}

void CloseProfileViewProperties(Views& V, Settings& S) {
  if (!V.LVIEWPROPS || V.IVPWIN == 0) return;
  // This builds the same push-button message the dialog's own Cancel sends. LVIEWPROPS is then
  // cleared whatever the check left.
  KitMessage cancel{};
  cancel.WIN = PROFILE_VIEWPROPS_DLG;
  cancel.VALUE1 = 2;  // Cancel
  FixedText<40> title;
  bool nothingRead = true;
  ViewPropCheck3(KitPushButton, cancel, V.ProfileView, S, title, V.LVIEWPROPS, nothingRead);
  V.LVIEWPROPS = false;
}

}  // namespace korveld
