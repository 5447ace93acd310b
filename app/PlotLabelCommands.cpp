#include "app/PlotLabelCommands.h"

#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "app/AppState.h"
#include "app/LabelMouse.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/prompts/Prompts.h"
#include "display/DisplayCommon.h"
#include "display/PlotLabels.h"
#include "store/ModelPicking.h"
#include "store/ReadoutFormats.h"

#include <algorithm>
#include <cmath>

namespace korveld {

namespace {

INTEGER labelCount(const AppState& A) { return std::clamp(A.WP.LABELS.NLAB, 0, MAXLAB); }

// The picked label, 0 when none (or no longer there).
INTEGER pickedLabel(const AppState& A) {
  const INTEGER k = A.PICK.IPICKLABEL;
  return k >= 1 && k <= labelCount(A) ? k : 0;
}

void redraw(AppState& A) {
  RedrawProfile(A);
  ForgetLabelHighlight(A);
}

void newLabel(AppState& A) {
  PlotLabels& B = A.WP.LABELS;
  if (labelCount(A) >= MAXLAB) {
    WINMSG("Too many labels");
    return;
  }
  const REAL px = PageXOfWindow(A.IXCUR), py = PageYOfWindow(A.IYCUR);
  GraphFrame pane = A.WP.PFLSAXIS(1);
  INTEGER window = 1;
  REAL x = XOFPL(px, pane), y = YOFPL(py, pane);
  if (!LINGRAPH(x, y, pane)) {
    if (!A.S.LVIEWMODEL) return;
    pane = A.WP.PFLEAXIS(1);
    window = 3;
    x = XOFPL(px, pane);
    y = YOFPL(py, pane);
    if (!LINGRAPH(x, y, pane)) return;
  }
  const INTEGER n = labelCount(A) + 1;
  B.NLAB = n;
  B.IWINDOW(n) = window;
  B.IPARAM(n) = 0;
  B.CMODL(n) = FixedText<50>();
  B.HILAB(n) = std::abs(pane.YSTEP) * 0.2f;
  B.WDLAB(n) = std::abs(pane.XSTEP);
  B.XCLAB(n) = B.XARRO(n) = x;
  B.YCLAB(n) = B.YARRO(n) = y;
  // The lowest-numbered earlier label of the same pane that has a size gives its size.
  for (INTEGER j = n - 1; j >= 1; --j) {
    if (B.IWINDOW(j) == window && (std::abs(B.HILAB(j)) > 0 || B.WDLAB(j) > 0)) {
      B.WDLAB(n) = B.WDLAB(j);
      B.HILAB(n) = B.HILAB(j);
    }
  }
  int cancel = 0;
  GetStringValue("Label Text:", B.CMODL(n), cancel);
  if (cancel != 0) {
    // Cancelled: no label is added.
    INTEGER k = n;
    DeleteLabel(B, k);
    return;
  }
  A.S.LVLabels = true;
  redraw(A);
  A.WP.LUNCHANGED = false;
}

// The unit word of value labels, from the profile's unit codes.
void setPropertyUnit(Profile& P) {
  P.DUNITS(2) = FixedText<4>(PropertyUnitWord(P));
}

void labelProperty(AppState& A) {
  Profile& P = A.WP;
  const FixedText<4> oldUnit = P.DUNITS(2);
  const INTEGER oldCount = P.LABELS.NLAB;
  setPropertyUnit(P);
  if (isPresent(A.HOV.PROPHOV)) {
    AddValueLabel(P.LABELS, 3, A.HOV.PROPHOV, A.NXANCHOR, A.NYANCHOR, P.PFLEAXIS(1), P.DUNITS(2).view());
  } else {
    WINMSG("Must be inside layer, body or topography to label property");
  }
  if (P.LABELS.NLAB != oldCount || P.DUNITS(2).view() != oldUnit.view()) P.LUNCHANGED = false;
  A.S.LVLabels = true;
  redraw(A);
}

// Moves the arrow tip of label K and, for a value label in a shown model
// pane, rewrites its text for the property at the new tip.
void setArrow(AppState& A, INTEGER k, REAL x, REAL y) {
  PlotLabels& B = A.WP.LABELS;
  B.XARRO(k) = x;
  B.YARRO(k) = y;
  if (B.IPARAM(k) == LABEL_VALUE && A.S.LVIEWMODEL) {
    REAL value = 0;
    FormatPropertyAtPoint(x, y, B.CMODL(k), A.WP.MODEL, A.WP.PFLEAXIS(1), value, A.WP.DUNITS(2).view(), 0);
  }
  A.WP.LUNCHANGED = false;
}

}  // namespace

void NewLabelCommand(AppState& A) { newLabel(A); }

void EditLabelCommand(AppState& A) {
  const INTEGER k = pickedLabel(A);
  if (k >= 1 && EditLabelText(A, k)) redraw(A);
  A.PICK.IPICKLABEL = 0;
}

void DeleteLabelCommand(AppState& A) {
  if (const INTEGER k = pickedLabel(A); k >= 1) {
    INTEGER d = k;
    DeleteLabel(A.WP.LABELS, d);
    A.WP.LUNCHANGED = false;
    redraw(A);
  }
  A.PICK.IPICKLABEL = 0;
}

// Without a picked label this is the Cancel of another pop-up menu.
void AddArrowCommand(AppState& A) {
  const PlotLabels& B = A.WP.LABELS;
  if (const INTEGER k = pickedLabel(A); k >= 1) {
    setArrow(A, k, B.XCLAB(k) - B.WDLAB(k) * 0.75f, B.YCLAB(k) - B.HILAB(k) * 0.5f);
    redraw(A);
  }
  A.PICK.IPICKLABEL = 0;
}

void DeleteArrowCommand(AppState& A) {
  const PlotLabels& B = A.WP.LABELS;
  if (const INTEGER k = pickedLabel(A); k >= 1) {
    setArrow(A, k, B.XCLAB(k), B.YCLAB(k));
    redraw(A);
  }
  A.PICK.IPICKLABEL = 0;
}

void DeleteAllLabelsCommand(AppState& A) {
  int cancel = 0;
  AskProceed("Delete all labels - are you sure?", cancel);
  if (cancel != 0) return;
  // Every slot is cleared, so that no text of a deleted label comes back.
  A.WP.LABELS = PlotLabels{};
  A.PICK.IPICKLABEL = 0;
  A.WP.LUNCHANGED = false;
  redraw(A);
}

void LabelBodyCommand(AppState& A) { labelProperty(A); }
void LabelBackgroundCommand(AppState& A) { labelProperty(A); }

}  // namespace korveld
