#include "app/ModelessDialogs.h"

#include "app/AppState.h"
#include "app/MenuState.h"
#include "kit/Kit.h"

namespace korveld {
namespace {

constexpr int SHOW_MODELESS = 2;

// Dialog 121's fields.
constexpr int RADIO_NO_SNAP = 1349, RADIO_SNAP = 1342, RADIO_SNAP_LOCK = 1348, RADIO_TOPO = 1309;
constexpr int RADIO_REFUSE = 1248, RADIO_SHORTEN = 1249;
constexpr int CHECK_FREE_X = 1120, CHECK_FREE_Z = 1121;
constexpr int INSERT_MESSAGE = 1250;
constexpr int PAIR_PROMPT = 1375;

constexpr INTEGER RES_LEADER = 111, RES_LEADER_AGAIN = 133;
constexpr INTEGER RES_FOLLOW = 117, RES_FOLLOW_AGAIN = 148;
constexpr INTEGER RES_PAIRS = 119;

void rememberPosition(AppState& A, INTEGER id) {
  WDialogSelect(id);
  A.IDLGX = KitDialogWindowInfo(6);
  A.IDLGY = KitDialogWindowInfo(7);
}

void closeDialog(AppState& A, INTEGER id) {
  rememberPosition(A, id);
  WDialogHide();
  WDialogUnload();
}

// Loads RESOURCE as ID over the profile window and shows it where the last
// editing dialog was left; it becomes the open modeless dialog.
void showAt(AppState& A, INTEGER resource, INTEGER id) {
  WDialogLoad(resource, id, A.IWINPROF > 0 ? A.IWINPROF : 0);
  WDialogSelect(id);
  WDialogShow(A.IDLGX, A.IDLGY, 0, SHOW_MODELESS);
  A.IMODELESS = id;
}

void showFollowers(AppState& A, INTEGER resource) {
  showAt(A, resource, IDFOLLOW);
  KitSetOptionSlot(KitFieldChanged, 1);
  A.LFOLDLG = true;
}

}  // namespace

void ShowVertexInsertDlg(AppState& A, INTEGER MODE, bool FREEX, bool FREEZ) {
  WDialogLoad(VERTEX_INSERT_DLG, VERTEX_INSERT_DLG, A.IWINPROF > 0 ? A.IWINPROF : 0);
  WDialogSelect(VERTEX_INSERT_DLG);
  switch (MODE) {
    case 2: WDialogPutRadioButton(RADIO_SNAP); break;
    case 3: WDialogPutRadioButton(RADIO_SNAP_LOCK); break;
    case 4: WDialogPutRadioButton(RADIO_TOPO); break;
    default: WDialogPutRadioButton(RADIO_NO_SNAP); break;
  }
  WDialogPutCheckBox(CHECK_FREE_X, FREEX ? 1 : 0);
  WDialogPutCheckBox(CHECK_FREE_Z, FREEZ ? 1 : 0);
  WDialogPutRadioButton(A.S.IILLEGAL >= 2 ? RADIO_SHORTEN : RADIO_REFUSE);
  WDialogShow(A.IDLGX, A.IDLGY, 0, SHOW_MODELESS);
  A.IMODELESS = VERTEX_INSERT_DLG;
  KitSetOptionSlot(KitFieldChanged, 1);
  DisableMenusForMode(A);
  WDialogSelect(VERTEX_INSERT_DLG);
  A.LINSDLG = true;
}

void CloseVertexInsertDlg(AppState& A) {
  if (A.LINSDLG) {
    closeDialog(A, VERTEX_INSERT_DLG);
    A.IMODELESS = 0;
  }
  A.LINSDLG = false;
  EnableMenusAfterMode(A);
}

void ShowSelectLeader(AppState& A) { showAt(A, RES_LEADER, IDLEADER); }

void ReshowSelectLeader(AppState& A) {
  if (A.IMODELESS == IDLEADER) closeDialog(A, IDLEADER);
  KitAlarm(" ");
  showAt(A, RES_LEADER_AGAIN, IDLEADER);
}

void CloseSelectLeader(AppState& A) {
  if (A.IMODELESS != IDLEADER) return;
  closeDialog(A, IDLEADER);
  A.IMODELESS = 0;
}

void ShowSelectFollowers(AppState& A) { showFollowers(A, RES_FOLLOW); }

void ReshowSelectFollowers(AppState& A) {
  if (A.LFOLDLG) closeDialog(A, IDFOLLOW);
  KitAlarm(" ");
  showFollowers(A, RES_FOLLOW_AGAIN);
}

void CloseSelectFollowers(AppState& A) {
  if (A.LFOLDLG) closeDialog(A, IDFOLLOW);
  A.LFOLDLG = false;
  A.IMODELESS = 0;
}

void ShowSelectPairs(AppState& A) {
  showAt(A, RES_PAIRS, IDPAIRS);
  A.LPAIRDLG = true;
}

void PromptPairLeader(AppState& A) {
  if (!A.LPAIRDLG) return;
  WDialogSelect(IDPAIRS);
  WDialogPutString(PAIR_PROMPT, "Ready to select Leader...");
}

void PromptPairFollower(AppState& A) {
  if (!A.LPAIRDLG) return;
  WDialogSelect(IDPAIRS);
  WDialogPutString(PAIR_PROMPT, "Ready to select Follower...");
}

void CloseSelectPairs(AppState& A) {
  if (A.LPAIRDLG) closeDialog(A, IDPAIRS);
  A.LPAIRDLG = false;
  A.IMODELESS = 0;
}

void ShowSplitPrompt(AppState& A) {
  WDialogLoad(SPLIT_DLG, SPLIT_DLG, A.IWINPROF > 0 ? A.IWINPROF : 0);
  WDialogSelect(SPLIT_DLG);
  WDialogShow(-1, -1, 0, SHOW_MODELESS);
  A.IMODELESS = SPLIT_DLG;
}

void HideModelessDlg(AppState& A) {
  if (A.IMODELESS <= 0) return;
  WDialogSelect(A.IMODELESS);
  WDialogHide();
  A.IMODELESS = 0;
}

void ShowInsertStatus(AppState& A, InsertStatus status) {
  if (!A.LINSDLG) return;
  WDialogSelect(VERTEX_INSERT_DLG);
  switch (status) {
    case InsertStatus::LEGAL:
      WDialogFieldColours(INSERT_MESSAGE, 0, 0, 0, 255, 255, 128);
      WDialogPutString(INSERT_MESSAGE, "Vertex insertion parameters can be changed during body/layer creation. "
                                       "Press Finish to complete creation.");
      break;
    case InsertStatus::SHORTENED:
      WDialogFieldColours(INSERT_MESSAGE, 0, 0, 0, 255, 128, 64);
      WDialogPutString(INSERT_MESSAGE, "New edge shortened to avoid illegal model");
      break;
    case InsertStatus::NOT_SHORTENED:
      WDialogFieldColours(INSERT_MESSAGE, 0, 0, 0, 255, 255, 128);
      WDialogPutString(INSERT_MESSAGE, "New edge cannot be shortened to avoid illegal model");
      break;
    case InsertStatus::ILLEGAL:
      WDialogFieldColours(INSERT_MESSAGE, 0, 0, 0, 255, 0, 0);
      WDialogPutString(INSERT_MESSAGE, "New vertex causes an illegal model");
      break;
  }
}

}  // namespace korveld
