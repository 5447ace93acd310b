#include "app/PlotLabelCommands.h"

#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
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

INTEGER labelCount(const Document& D) { return std::clamp(D.WP.LABELS.NLAB, 0, MAXLAB); }

// The picked label, 0 when none (or no longer there).
INTEGER pickedLabel(const Document& D, const PickState& K) {
  const INTEGER k = K.IPICKLABEL;
  return k >= 1 && k <= labelCount(D) ? k : 0;
}

void redraw(Document& D, const Views& V, PointerState& P, Settings& S) {
  RedrawProfile(D, V, P, S);
  ForgetLabelHighlight(P);
}

void newLabel(Document& D, const Views& V, PointerState& P, Settings& S) {
  PlotLabels& B = D.WP.LABELS;
  if (labelCount(D) >= MAXLAB) {
    WINMSG("Too many labels");
    return;
  }
  const REAL px = PageXOfWindow(P.IXCUR), py = PageYOfWindow(P.IYCUR);
  GraphFrame pane = D.WP.PFLSAXIS(1);
  INTEGER window = 1;
  REAL x = XOFPL(px, pane), y = YOFPL(py, pane);
  if (!LINGRAPH(x, y, pane)) {
    if (!S.LVIEWMODEL) return;
    pane = D.WP.PFLEAXIS(1);
    window = 3;
    x = XOFPL(px, pane);
    y = YOFPL(py, pane);
    if (!LINGRAPH(x, y, pane)) return;
  }
  const INTEGER n = labelCount(D) + 1;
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
  S.LVLabels = true;
  redraw(D, V, P, S);
  D.WP.LUNCHANGED = false;
}

// The unit word of value labels, from the profile's unit codes.
void setPropertyUnit(Profile& P) {
  P.DUNITS(2) = FixedText<4>(PropertyUnitWord(P));
}

void labelProperty(Document& D, const Views& V, PointerState& M, Settings& S) {
  Profile& P = D.WP;
  const FixedText<4> oldUnit = P.DUNITS(2);
  const INTEGER oldCount = P.LABELS.NLAB;
  setPropertyUnit(P);
  if (isPresent(M.HOV.PROPHOV)) {
    AddValueLabel(P.LABELS, 3, M.HOV.PROPHOV, M.NXANCHOR, M.NYANCHOR, P.PFLEAXIS(1), P.DUNITS(2).view());
  } else {
    WINMSG("Must be inside layer, body or topography to label property");
  }
  if (P.LABELS.NLAB != oldCount || P.DUNITS(2).view() != oldUnit.view()) P.LUNCHANGED = false;
  S.LVLabels = true;
  redraw(D, V, M, S);
}

// Moves the arrow tip of label K and, for a value label in a shown model
// pane, rewrites its text for the property at the new tip.
void setArrow(Document& D, const Settings& S, INTEGER k, REAL x, REAL y) {
  PlotLabels& B = D.WP.LABELS;
  B.XARRO(k) = x;
  B.YARRO(k) = y;
  if (B.IPARAM(k) == LABEL_VALUE && S.LVIEWMODEL) {
    REAL value = 0;
    FormatPropertyAtPoint(x, y, B.CMODL(k), D.WP.MODEL, D.WP.PFLEAXIS(1), value, D.WP.DUNITS(2).view(), 0);
  }
  D.WP.LUNCHANGED = false;
}

}  // namespace

void NewLabelCommand(Document& D, const Views& V, PointerState& P, Settings& S) { newLabel(D, V, P, S); }

void EditLabelCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  const INTEGER k = pickedLabel(D, K);
  if (k >= 1 && EditLabelText(D, k)) redraw(D, V, P, S);
  K.IPICKLABEL = 0;
}

void DeleteLabelCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  if (const INTEGER k = pickedLabel(D, K); k >= 1) {
    INTEGER d = k;
    DeleteLabel(D.WP.LABELS, d);
    D.WP.LUNCHANGED = false;
    redraw(D, V, P, S);
  }
  K.IPICKLABEL = 0;
}

// Without a picked label this is the Cancel of another pop-up menu.
void AddArrowCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  const PlotLabels& B = D.WP.LABELS;
  if (const INTEGER k = pickedLabel(D, K); k >= 1) {
    setArrow(D, S, k, B.XCLAB(k) - B.WDLAB(k) * 0.75f, B.YCLAB(k) - B.HILAB(k) * 0.5f);
    redraw(D, V, P, S);
  }
  K.IPICKLABEL = 0;
}

void DeleteArrowCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  const PlotLabels& B = D.WP.LABELS;
  if (const INTEGER k = pickedLabel(D, K); k >= 1) {
    setArrow(D, S, k, B.XCLAB(k), B.YCLAB(k));
    redraw(D, V, P, S);
  }
  K.IPICKLABEL = 0;
}

void DeleteAllLabelsCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S) {
  int cancel = 0;
  AskProceed("Delete all labels - are you sure?", cancel);
  if (cancel != 0) return;
  // Every slot is cleared, so that no text of a deleted label comes back.
  D.WP.LABELS = PlotLabels{};
  K.IPICKLABEL = 0;
  D.WP.LUNCHANGED = false;
  redraw(D, V, P, S);
}

void LabelBodyCommand(Document& D, const Views& V, PointerState& P, Settings& S) { labelProperty(D, V, P, S); }
void LabelBackgroundCommand(Document& D, const Views& V, PointerState& P, Settings& S) { labelProperty(D, V, P, S); }

}  // namespace korveld
