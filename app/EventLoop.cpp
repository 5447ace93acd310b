#include "app/EventLoop.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/DatabaseCommands.h"
#include "app/EditModes.h"
#include "app/ModelessDialogs.h"
#include "app/MapMouse.h"
#include "app/MenuState.h"
#include "app/PickModes.h"
#include "app/ProfileMouse.h"
#include "app/ProfileWindowShell.h"
#include "app/ViewDialogCommands.h"
#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/ViewSwitches.h"
#include "kit/Kit.h"

namespace korveld {
namespace {

constexpr int MAPSBW[5] = {2800, 2800, 4500, 500, 500};
constexpr int KEY_ESCAPE = 27;

bool fromProfileWindow(const AppState& A) { return A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF; }

// Key, menu and mouse messages of other windows than the profile window are
// dropped while a pick mode waits for clicks there.
bool filteredByPickMode(const AppState& A) {
  if (!A.pickModeOn()) return false;
  switch (A.IMSGTYPE) {
    case KitKeyDown:
    case KitMenuSelect:
    case KitMouseButDown:
    case KitMouseButUp:
    case KitMouseMove:
      return !fromProfileWindow(A);
    default:
      return false;
  }
}

// A view-switch key in the profile window: the switch toggled; with the
// profile window open, the window drawn again and the item's check mark set.
void keyPressed(AppState& A) {
  A.IXCUR = A.MAINMSG.X;
  A.IYCUR = A.MAINMSG.Y;
  int key = A.MAINMSG.VALUE1;
  if (key == KEY_ESCAPE && A.pickModeOn() && fromProfileWindow(A)) {
    CancelEditModes(A);
    return;
  }
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  const ViewSwitch* sw = ViewSwitchOfKey(key);
  if (!sw) return;
  bool& flag = A.S.*sw->flag;
  flag = !flag;
  // Without a profile window only the switch changes.
  if (A.IWINPROF <= 0) return;
  RedrawProfile(A);
  WMenuSetState(sw->command, 2, flag ? 1 : 0);
}

// Push buttons of the modeless dialogs: the View Properties dialogs first,
// then the buttons of the pick modes and of digitising.
void pushButton(AppState& A) {
  if (A.LVIEWPROPS) {
    if (!ViewPropertiesMessage(A, true)) return;
  }
  switch (A.MAINMSG.VALUE1) {
    case 1:
      HideModelessDlg(A);
      break;
    case 2:
      CancelEditModes(A);
      break;
    case 8:
      CloseFollowersMode(A);
      break;
    case 1380:
      ClosePairsMode(A);
      break;
    case 1247:
      BackUpDigitising(A);
      break;
    case 1088:
      FinishDigitising(A);
      break;
    default:
      break;
  }
}

void mousePressed(AppState& A) {
  // Every press is remembered; what it arms depends on its window.
  A.PRESS.TPRESS = A.MAINMSG.TIME;
  A.PRESS.IPRESSWIN = A.IMSGWIN;
  A.PRESS.IPRESSBUTTON = A.MAINMSG.VALUE1;
  A.PRESS.LBUTTONDOWN = true;
  A.NXANCHOR = A.MAINMSG.X;
  A.NYANCHOR = A.MAINMSG.Y;
  if (A.IMSGWIN == 0) MapMousePressed(A);
  else if (fromProfileWindow(A)) ProfileMousePressed(A);
}

void exposeOrResize(AppState& A) {
  A.rubber.eraseAll();
  if (A.IMSGWIN == 0) {
    KitSelectWindow(0);
    DrawMapView(A.PL, A.MapView, A.SC, A.ICURPROF, A.S);
    if (A.IMSGTYPE == KitResize) KitStatusBarParts(5, MAPSBW);
  } else if (fromProfileWindow(A)) {
    RedrawProfile(A);
  }
}

void closeRequested(AppState& A) {
  A.rubber.eraseAll();
  if (A.IMSGWIN == 0) {
    RequestExit(A, A, A, A.S, A.debugLog);
  } else if (fromProfileWindow(A)) {
    if (!CloseCurrentProfile(A, A, A, A.S, true)) return;
    EndEditModesForClose(A);
  } else if (A.IMSGWIN > 0 && A.IMSGWIN < 100) {
    WindowCloseChild(A.IMSGWIN);
  }
}

void fieldChanged(AppState& A) {
  A.rubber.eraseAll();
  A.endDrag(Drag::LDRAGPIVOT);
  if (A.LVIEWPROPS) ViewPropertiesMessage(A, false);
  const int field = A.MAINMSG.VALUE2;
  switch (field) {
    case 1349:
    case 1342:
    case 1348:
    case 1309: {
      int pos = A.INSMODE;
      WDialogSelect(A.IMSGWIN);
      WDialogGetRadioButton(1349, pos);
      if (pos >= 1 && pos <= 4) A.INSMODE = pos;
      A.LSNAP = A.INSMODE >= 2;
      A.LSNAPLOCK = A.INSMODE == 3;
      break;
    }
    case 1248:
    case 1249: {
      int pos = A.S.IILLEGAL;
      WDialogSelect(A.IMSGWIN);
      WDialogGetRadioButton(1248, pos);
      if (pos == 1 || pos == 2) A.S.IILLEGAL = pos;
      break;
    }
    case 1120:
    case 1121: {
      int x = A.LFREEX ? 1 : 0, z = A.LFREEZ ? 1 : 0;
      WDialogSelect(A.IMSGWIN);
      WDialogGetCheckBox(1120, x);
      WDialogGetCheckBox(1121, z);
      A.LFREEX = x != 0;
      A.LFREEZ = z != 0;
      break;
    }
    case SELECTOR_LIST:
      if (A.IMSGWIN == SELECTOR_DLG) SelectorChanged(A);
      break;
    default:
      break;
  }
  A.endDrag(Drag::LLABELDRAG);
}

}  // namespace

void HandleMessage(AppState& A) {
  A.IMSGWIN = A.MAINMSG.WIN;
  A.LCANCEL = false;
  const int type = A.IMSGTYPE;

  // A press removes the rubber figures, except those a mode keeps.
  if (type == KitMouseButDown) {
    A.rubber.erase(Rubber::LRUBBERBOX);
    if (!HandlersOf(A.mode).ownsRubberLine) {
      A.rubber.erase(Rubber::LRUBBERLINE);
      A.rubber.erase(Rubber::LTRACESHOWN);
    }
  }

  if (filteredByPickMode(A)) return;
  if (type == KitKeyDown || type == KitMenuSelect || type == KitMouseButUp || type == KitFieldChanged)
    RemoveHintPanel(A);

  switch (type) {
    case KitKeyDown: keyPressed(A); break;
    case KitMenuSelect: DispatchCommand(A); break;
    case KitPushButton: pushButton(A); break;
    case KitMouseButDown: mousePressed(A); break;
    case KitMouseButUp:
      MouseReleased(A);
      A.PRESS.LBUTTONDOWN = false;
      break;
    case KitMouseMove: MouseMoved(A); break;
    case KitExpose:
    case KitResize: exposeOrResize(A); break;
    case KitCloseRequest: closeRequested(A); break;
    case KitFieldChanged: fieldChanged(A); break;
    default: break;
  }
}

void RunEventLoop(AppState& A) {
  while (!A.quit) {
    KitWaitMessage(A.IMSGTYPE, A.MAINMSG);
    if (A.IMSGTYPE == KitNoMessage) break;  // no message source: nothing can happen any more
    HandleMessage(A);
  }
}

}  // namespace korveld
