/*
 * Shows and closes the profile window's small modeless dialogs, one at a time, recording the open
 * one in G.IMODELESS. showAt loads a resource under a role identifier and shows it at the
 * remembered place (IDLGX, IDLGY); closeDialog first records that place, then hides and unloads.
 * The insertion, followers and pairs dialogs also keep their own open flags (LINSDLG, LFOLDLG,
 * LPAIRDLG), which guard their closes and prompt-line writes; the leader prompt is tracked only
 * through IMODELESS.
 */
#include "app/ModelessDialogs.h"

#include "app/AppState.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/MenuState.h"
#include "kit/Kit.h"

namespace korveld {
namespace {

constexpr int SHOW_MODELESS = 2;

// Dialog 121, "Vertex Insertion Parameters" (with Finish, Back Up and
// CANCEL), and its fields; the message line 1250 tells how the last vertex
// went.
constexpr int RADIO_NO_SNAP = 1349, RADIO_SNAP = 1342, RADIO_SNAP_LOCK = 1348, RADIO_TOPO = 1309;
constexpr int RADIO_REFUSE = 1248, RADIO_SHORTEN = 1249;
constexpr int CHECK_FREE_X = 1120, CHECK_FREE_Z = 1121;
constexpr int INSERT_MESSAGE = 1250;
constexpr int PAIR_PROMPT = 1375;

// The lock prompts' resources: the leader prompt and its replacement
// "Target Leader is already a Follower!", the followers prompt and its
// replacement "Target vertex is a Leader!", the pairs prompt (its line 1375
// asks for the leader or the follower). The split prompt 143 reads "Click
// on second vertex to split".
constexpr INTEGER RES_LEADER = 111, RES_LEADER_AGAIN = 133;
constexpr INTEGER RES_FOLLOW = 117, RES_FOLLOW_AGAIN = 148;
constexpr INTEGER RES_PAIRS = 119;

// Selects the dialog first so that the window info read belongs to it; the two values become the
// place where the next dialog is shown.
void rememberPosition(DialogPlaces& G, INTEGER id) {
  WDialogSelect(id);
  G.IDLGX = KitDialogWindowInfo(6);
  G.IDLGY = KitDialogWindowInfo(7);
}

// The place is read while the dialog is still loaded, before it is hidden and unloaded.
void closeDialog(DialogPlaces& G, INTEGER id) {
  rememberPosition(G, id);
  WDialogHide();
  WDialogUnload();
}

// Loads RESOURCE as ID over the profile window and shows it where the last
// editing dialog was left; it becomes the open modeless dialog.
void showAt(const Views& V, DialogPlaces& G, INTEGER resource, INTEGER id) {
  // Parented to the profile window when one is open, else given 0.
  WDialogLoad(resource, id, V.IWINPROF > 0 ? V.IWINPROF : 0);
  WDialogSelect(id);
  WDialogShow(G.IDLGX, G.IDLGY, 0, SHOW_MODELESS);
  G.IMODELESS = id;
}

// Unlike the other prompts, the followers prompt has its field changes reported to the event loop,
// and LFOLDLG marks it as shown.
void showFollowers(const Views& V, DialogPlaces& G, INTEGER resource) {
  showAt(V, G, resource, IDFOLLOW);
  KitSetOptionSlot(KitFieldChanged, 1);
  G.LFOLDLG = true;
}

}  // namespace

void ShowVertexInsertDlg(const Views& V, DialogPlaces& G, const Settings& S, INTEGER MODE, bool FREEX, bool FREEZ) {
  WDialogLoad(VERTEX_INSERT_DLG, VERTEX_INSERT_DLG, V.IWINPROF > 0 ? V.IWINPROF : 0);
  WDialogSelect(VERTEX_INSERT_DLG);
  switch (MODE) {
    case 2: WDialogPutRadioButton(RADIO_SNAP); break;
    case 3: WDialogPutRadioButton(RADIO_SNAP_LOCK); break;
    case 4: WDialogPutRadioButton(RADIO_TOPO); break;
    default: WDialogPutRadioButton(RADIO_NO_SNAP); break;
  }
  WDialogPutCheckBox(CHECK_FREE_X, FREEX ? 1 : 0);
  WDialogPutCheckBox(CHECK_FREE_Z, FREEZ ? 1 : 0);
  // Any option value of 2 or more selects shortening, so 3 selects it too; 0 or 1 selects refusal.
  WDialogPutRadioButton(S.IILLEGAL >= 2 ? RADIO_SHORTEN : RADIO_REFUSE);
  WDialogShow(G.IDLGX, G.IDLGY, 0, SHOW_MODELESS);
  G.IMODELESS = VERTEX_INSERT_DLG;
  KitSetOptionSlot(KitFieldChanged, 1);
  // Selected again after the menus are greyed, so the insertion dialog is the selected one when
  // this returns.
  DisableMenusForMode(V);
  WDialogSelect(VERTEX_INSERT_DLG);
  G.LINSDLG = true;
}

void CloseVertexInsertDlg(const Views& V, DialogPlaces& G) {
  // Without LINSDLG nothing is closed and IMODELESS is left alone, but the flag is cleared and the
  // menus come back regardless.
  if (G.LINSDLG) {
    closeDialog(G, VERTEX_INSERT_DLG);
    G.IMODELESS = 0;
  }
  G.LINSDLG = false;
  EnableMenusAfterMode(V);
}

void ShowSelectLeader(const Views& V, DialogPlaces& G) { showAt(V, G, RES_LEADER, IDLEADER); }

void ReshowSelectLeader(const Views& V, DialogPlaces& G) {
  // The leader prompt is closed only if it is the open dialog; the refusal is then loaded under
  // the same IDLEADER, so CloseSelectLeader still finds it.
  if (G.IMODELESS == IDLEADER) closeDialog(G, IDLEADER);
  KitAlarm(" ");
  showAt(V, G, RES_LEADER_AGAIN, IDLEADER);
}

void CloseSelectLeader(DialogPlaces& G) {
  if (G.IMODELESS != IDLEADER) return;
  closeDialog(G, IDLEADER);
  G.IMODELESS = 0;
}

void ShowSelectFollowers(const Views& V, DialogPlaces& G) { showFollowers(V, G, RES_FOLLOW); }

void ReshowSelectFollowers(const Views& V, DialogPlaces& G) {
  // Checks LFOLDLG rather than IMODELESS, so the followers prompt is closed even after another
  // dialog has taken IMODELESS.
  if (G.LFOLDLG) closeDialog(G, IDFOLLOW);
  KitAlarm(" ");
  showFollowers(V, G, RES_FOLLOW_AGAIN);
}

void CloseSelectFollowers(DialogPlaces& G) {
  if (G.LFOLDLG) closeDialog(G, IDFOLLOW);
  G.LFOLDLG = false;
  G.IMODELESS = 0;
}

void ShowSelectPairs(const Views& V, DialogPlaces& G) {
  showAt(V, G, RES_PAIRS, IDPAIRS);
  G.LPAIRDLG = true;
}

void PromptPairLeader(const DialogPlaces& G) {
  if (!G.LPAIRDLG) return;
  WDialogSelect(IDPAIRS);
  WDialogPutString(PAIR_PROMPT, "Ready to select Leader...");
}

void PromptPairFollower(const DialogPlaces& G) {
  if (!G.LPAIRDLG) return;
  WDialogSelect(IDPAIRS);
  WDialogPutString(PAIR_PROMPT, "Ready to select Follower...");
}

void CloseSelectPairs(DialogPlaces& G) {
  if (G.LPAIRDLG) closeDialog(G, IDPAIRS);
  G.LPAIRDLG = false;
  G.IMODELESS = 0;
}

void ShowSplitPrompt(const Views& V, DialogPlaces& G) {
  WDialogLoad(SPLIT_DLG, SPLIT_DLG, V.IWINPROF > 0 ? V.IWINPROF : 0);
  WDialogSelect(SPLIT_DLG);
  // Shown at the kit's default place (-1, -1), not at IDLGX and IDLGY; the split prompt has no
  // open flag of its own.
  WDialogShow(-1, -1, 0, SHOW_MODELESS);
  G.IMODELESS = SPLIT_DLG;
}

void HideModelessDlg(DialogPlaces& G) {
  // Zero or less means no modeless dialog is open.
  if (G.IMODELESS <= 0) return;
  WDialogSelect(G.IMODELESS);
  WDialogHide();
  G.IMODELESS = 0;
}

// Each status sets the message field's colours before its text; LEGAL and NOT_SHORTENED use the
// same colours.
void ShowInsertStatus(const DialogPlaces& G, InsertStatus status) {
  if (!G.LINSDLG) return;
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
