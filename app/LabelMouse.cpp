/*
 * Plot labels in the profile window are handled through state shared in A.LAB. LabelHover
 * hit-tests the labels and records the label, whether its arrow tip was hit and which handle, and
 * keeps one exclusive-or outline shown, remembered in LASTLAB and LastLabelPane. LabelPressed
 * copies those hover results into the press fields, and StartLabelDrag restores them, so the drag
 * works on the label under the press rather than wherever the pointer has since gone. Each drag
 * step erases the outline, moves the label and draws it again. The release either edits the text
 * after a short press or applies the last position, then redraws.
 */
#include "app/LabelMouse.h"

#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/prompts/Prompts.h"
#include "display/DisplayCommon.h"
#include "display/PlotLabels.h"
#include "kit/Kit.h"
#include "store/ModelPicking.h"

#include <algorithm>
#include <cmath>

namespace korveld {

namespace {

// Panes 1 and 2 are hit-tested against the section axis PFLSAXIS(1); panes 3 and 4 against
// PFLEAXIS(IPANE - 2).
constexpr INTEGER SECTION_PANE = 2;  // HOV.IPANE above this: a section pane
constexpr INTEGER CLICK_MS = 300;    // a release sooner than this after its press is a click
constexpr REAL SEARCH_DISTANCE = 0.05f;

// Only indices from 1 to min(NLAB, MAXLAB) are labels, so 0 serves as "no label" throughout; with
// NLAB 0 no index is valid.
bool validLabel(const Document& D, INTEGER k) { return k >= 1 && k <= std::min(D.WP.LABELS.NLAB, MAXLAB); }

void selectWindow(const AppState& A) {
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

// Draws label K as an exclusive-or outline in PANE: a second call removes it.
void outline(const AppState& A, INTEGER k, const GraphFrame& pane) {
  // A stale index, such as one left after labels were removed, draws nothing.
  if (!validLabel(A, k)) return;
  selectWindow(A);
  DrawLabel(A.WP.LABELS, k, true, pane);
}

// Handles 1 and -1 resize both dimensions, 2 only the width and -2 only the height (see
// moveLabelTo), and each gets its own shape; any other value, including the 0 passed for a hit
// tip, gets the fallback shape.
int cursorOfHandle(INTEGER handle) {
  switch (handle) {
    case 1: return 9;
    case -1: return 6;
    case 2: return 8;
    case -2: return 7;
    default: return 10;
  }
}

// Applies the pointer (X, Y) to the dragged label by its handle.
void moveLabelTo(AppState& A, INTEGER X, INTEGER Y) {
  LabelMouseState& L = A.LAB;
  PlotLabels& B = A.WP.LABELS;
  const INTEGER k = L.ILABHOV;
  // The window position goes to page units, then into the plot coordinates of the pane the label
  // was hit in.
  const REAL x = XOFPL(PageXOfWindow(X), L.LabelPane), y = YOFPL(PageYOfWindow(Y), L.LabelPane);
  if (L.LTIPHOV) {
    B.XARRO(k) = x;
    B.YARRO(k) = y;
  } else if (L.IHANDLE == 1 || L.IHANDLE == -1) {
    // The box stays centred, so a size is twice the pointer's distance from the centre: with
    // centre x 10, pointer x 13 or 7 both give width 6.
    B.WDLAB(k) = 2.0f * std::abs(x - B.XCLAB(k));
    B.HILAB(k) = 2.0f * std::abs(y - B.YCLAB(k));
  } else if (L.IHANDLE == 2) {
    B.WDLAB(k) = 2.0f * std::abs(x - B.XCLAB(k));
  } else if (L.IHANDLE == -2) {
    B.HILAB(k) = 2.0f * std::abs(y - B.YCLAB(k));
  } else {
    B.XCLAB(k) = x;
    B.YCLAB(k) = y;
    // A label whose tip sat on its centre shows no arrow; moving the tip with it keeps it that
    // way.
    if (L.LNOARROW) {
      B.XARRO(k) = x;
      B.YARRO(k) = y;
    }
  }
}

// The redraw wipes the exclusive-or outline. Forgetting the highlight afterwards stops a later
// outline call from drawing where it should erase.
void endDrag(AppState& A) {
  LabelMouseState& L = A.LAB;
  L.ILABHOV = 0;
  L.ILABPRESS = 0;
  A.endDrag(Drag::LLABELDRAG);
  RedrawProfile(A);
  ForgetLabelHighlight(A);
}

}  // namespace

void ForgetLabelHighlight(PointerState& P) { P.LAB.LASTLAB = 0; }

bool EditLabelText(Document& D, INTEGER K) {
  if (!validLabel(D, K)) return false;
  PlotLabels& B = D.WP.LABELS;
  if (B.IPARAM(K) == LABEL_VALUE) {
    WINMSG("Cannot edit text in property labels");
    return false;
  }
  int cancel = 0;
  // The text is edited in a copy, so a cancel leaves CMODL untouched.
  FixedText<50> text = B.CMODL(K);
  GetStringValue("Label Text:", text, cancel);
  if (cancel != 0) return false;
  B.CMODL(K) = text;
  D.WP.LUNCHANGED = false;
  return true;
}

bool LabelClicked(AppState& A) {
  LabelMouseState& L = A.LAB;
  if (!validLabel(A, L.ILABHOV)) return false;
  EditLabelText(A, L.ILABHOV);
  L.ILABHOV = 0;
  RedrawProfile(A);
  ForgetLabelHighlight(A);
  return true;
}

// --- the handlers the loop calls ---------------------------------------------------

void LabelHover(AppState& A) {
  LabelMouseState& L = A.LAB;
  // No hit test runs while a label drag or rubber figure is shown, since its toggled outline would
  // interfere with theirs.
  if (A.drag == Drag::LLABELDRAG || A.rubber.shows(Rubber::LRUBBERBOX) || A.rubber.shows(Rubber::LRUBBERLINE))
    return;
  HoverState& H = A.HOV;
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  INTEGER pick = 0, tip = 0, handle = 0;
  REAL dmin = SEARCH_DISTANCE;
  if (H.IPANE > SECTION_PANE && H.IPANE <= SECTION_PANE + 2) {
    testlab(A.WP.LABELS, pick, dmin, X, Y, A.WP.PFLEAXIS(H.IPANE - SECTION_PANE), L.LabelPane, tip, handle, 3, A.S);
  } else if (H.IPANE >= 1 && H.IPANE <= SECTION_PANE) {
    testlab(A.WP.LABELS, pick, dmin, X, Y, A.WP.PFLSAXIS(1), L.LabelPane, tip, handle, 1, A.S);
  }
  // Anything testlab leaves outside the valid range counts as no label.
  L.ILABHOV = validLabel(A, pick) ? pick : 0;
  L.LTIPHOV = tip == -1;
  L.IHANDLE = handle;

  if (L.ILABHOV >= 1) {
    // The label takes the click, not the model under it.
    H.IBODYHOV = 0;
    H.IEDGEBODY = 0;
    selectWindow(A);
    WCursorShape(cursorOfHandle(L.LTIPHOV ? 0 : L.IHANDLE));
  }

  // Moving from one label straight onto another takes two moves: the first
  // removes the old highlight, the second draws the new one.
  if (L.ILABHOV != L.LASTLAB) {
    if (L.LASTLAB > 0) {
      // The old outline is removed in its own pane, which may differ from the pane of the new hit.
      outline(A, L.LASTLAB, L.LastLabelPane);
      L.LASTLAB = 0;
    } else if (L.ILABHOV >= 1) {
      outline(A, L.ILABHOV, L.LabelPane);
      L.LastLabelPane = L.LabelPane;
      L.LASTLAB = L.ILABHOV;
    }
  }
}

void LabelPressed(AppState& A) {
  LabelMouseState& L = A.LAB;
  // These are copied on every press, even off a label; ILABPRESS 0 then makes StartLabelDrag
  // refuse.
  L.ILABPRESS = L.ILABHOV;
  L.LTIPPRESS = L.LTIPHOV;
  L.IHANDLEPRESS = L.IHANDLE;
  L.PressPane = L.LabelPane;
  // Only a right press on a label, with no pick mode, opens the menu.
  if (A.MAINMSG.VALUE1 != KitRightButton || A.pickModeOn() || L.ILABHOV < 1) return;
  A.PICK.IPICKLABEL = L.ILABHOV;
  if (A.drag == Drag::LLABELDRAG) {
    outline(A, L.ILABHOV, L.LabelPane);
    A.endDrag(Drag::LLABELDRAG);
  }
  selectWindow(A);
  WMenuFloating(POPUP_LABEL, A.MAINMSG.X, A.MAINMSG.Y, 0);
}

bool StartLabelDrag(AppState& A) {
  LabelMouseState& L = A.LAB;
  if (A.drag == Drag::LLABELDRAG) return true;
  // Another drag runs already.
  if (A.drag != Drag::NONE || !validLabel(A, L.ILABPRESS)) return false;
  const INTEGER k = L.ILABPRESS;
  L.ILABHOV = k;
  L.LTIPHOV = L.LTIPPRESS;
  L.IHANDLE = L.IHANDLEPRESS;
  L.LabelPane = L.PressPane;
  const PlotLabels& B = A.WP.LABELS;
  // Exact equality is tested once, at the drag's start: a tip at (5,5) with its centre at (5,5)
  // makes the tip follow a body move.
  L.LNOARROW = B.XARRO(k) == B.XCLAB(k) && B.YARRO(k) == B.YCLAB(k);
  // The drag steps remove the outline before they move it: make sure it is shown.
  if (L.LASTLAB != k) {
    if (L.LASTLAB > 0) outline(A, L.LASTLAB, L.LastLabelPane);
    outline(A, k, L.LabelPane);
    L.LASTLAB = k;
    L.LastLabelPane = L.LabelPane;
  }
  A.drag = Drag::LLABELDRAG;
  return true;
}

void LabelDragStep(AppState& A) {
  LabelMouseState& L = A.LAB;
  const INTEGER k = L.ILABHOV;
  if (!validLabel(A, k)) return;
  // The outline is erased at the old place before the move and drawn again after it; otherwise the
  // exclusive-or drawing would leave a trail.
  outline(A, k, L.LabelPane);
  moveLabelTo(A, A.MAINMSG.X, A.MAINMSG.Y);
  PlotLabels& B = A.WP.LABELS;
  // A property label shown over the model gets its text recomputed for its new arrow point; the
  // returned value is not used.
  if (B.IPARAM(k) == LABEL_VALUE && A.S.LVIEWMODEL) {
    REAL value = 0;
    FormatPropertyAtPoint(B.XARRO(k), B.YARRO(k), B.CMODL(k), A.WP.MODEL, A.WP.PFLEAXIS(1), value,
                          A.WP.DUNITS(2).view(), 0);
  }
  outline(A, k, L.LabelPane);
  L.LASTLAB = k;
  L.LastLabelPane = L.LabelPane;
  A.WP.LUNCHANGED = false;
}

void LabelDragReleased(AppState& A) {
  LabelMouseState& L = A.LAB;
  if (!validLabel(A, L.ILABHOV)) {
    A.endDrag(Drag::LLABELDRAG);
    return;
  }
  // A press at 1000 ms released at 1250 ms gives 250, which is under 300, so the text is edited
  // and the label stays where it was.
  if (A.MAINMSG.TIME - A.PRESS.TPRESS < CLICK_MS) {
    EditLabelText(A, L.ILABHOV);
    endDrag(A);
    return;
  }
  // The last move's position is used, not the release's own coordinates.
  moveLabelTo(A, A.IXCUR, A.IYCUR);
  A.WP.LUNCHANGED = false;
  selectWindow(A);
  WCursorShape(0);
  endDrag(A);
}

}  // namespace korveld
