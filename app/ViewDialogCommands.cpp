#include "app/ViewDialogCommands.h"

#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/ColourFillProps.h"
#include "dialogs/PlotColours.h"
#include "kit/Kit.h"

namespace korveld {

void PlotColoursCommand(AppState& A) {
  int cancel = 0;
  EditPlotColors(A.S, cancel);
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
  EditColorFillProps(A.WP.MODEL, A.S, cancel);
  A.LCANCEL = cancel != 0;
  if (cancel != 0) return;
  RedrawProfile(A);
}

}  // namespace korveld
