#include "engine/InversionProgress.h"

#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"

namespace korveld {

namespace {

bool shown = false;

// The driver's dialog is the one the progress goes to, whatever another
// routine made current in between.
bool selectProgress() {
  if (!shown) return false;
  WDialogSelect(PROGRESS_DIALOG);
  return true;
}

}  // namespace

ProgressDialogPlace& SharedProgressDialogPlace() {
  static ProgressDialogPlace place;
  return place;
}

void OpenInversionProgress() {
  WDialogLoad(PROGRESS_DIALOG);
  WDialogSelect(PROGRESS_DIALOG);
  WDialogPutString(PROGRESS_STAGE, "Starting Inversion");
  WDialogPutProgressBar(PROGRESS_BAR, 0);
  const ProgressDialogPlace& at = SharedProgressDialogPlace();
  WDialogShow(at.x, at.y, 0, 3);
  shown = true;
}

void CloseInversionProgress() {
  if (!shown) return;
  WDialogSelect(PROGRESS_DIALOG);
  ProgressDialogPlace& at = SharedProgressDialogPlace();
  at.x = KitDialogWindowInfo(6);
  at.y = KitDialogWindowInfo(7);
  WDialogHide();
  shown = false;
}

bool InversionProgressShown() { return shown; }

void ProgressText(int field, std::string_view text) {
  if (selectProgress()) WDialogPutString(field, text);
}

void ProgressBar(int percent) {
  if (selectProgress()) WDialogPutProgressBar(PROGRESS_BAR, percent);
}

void ProgressMisfit(int field, REAL value) {
  if (selectProgress()) WDialogPutReal(field, value, "(F8.3)");
}

bool InversionPoll(Profile& PROF, GraphFrame& DATAPANE, const InversionDisplay& DISPLAY) {
  int itype = KitNoMessage;
  KitMessage msg;
  const bool stop = LKILL_MSG(0, itype, msg);
  if ((itype == KitExpose || itype == KitResize) && DISPLAY.panes) DISPLAY.panes(PROF, DATAPANE);
  return stop;
}

}  // namespace korveld
