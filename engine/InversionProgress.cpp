/*
 * Writes the inversion's progress into dialog 152 and polls for messages between forward
 * calculations. open loads and shows the dialog and sets shown_. Every later write goes through
 * select, which reselects dialog 152 first and writes nothing before open or after close.
 */
#include "engine/InversionProgress.h"

#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"

namespace korveld {

void InversionProgress::open(const DialogPlace& PLACE) {
  WDialogLoad(PROGRESS_DIALOG);
  WDialogSelect(PROGRESS_DIALOG);
  WDialogPutString(PROGRESS_STAGE, "Starting Inversion");
  WDialogPutProgressBar(PROGRESS_BAR, 0);
  WDialogShow(PLACE.x, PLACE.y, 0, 3);
  shown_ = true;
}

void InversionProgress::close(DialogPlace& PLACE) {
  if (!shown_) return;
  WDialogSelect(PROGRESS_DIALOG);
  // The place is taken while dialog 152 is still selected and before it is hidden.
  PLACE.remember();
  WDialogHide();
  shown_ = false;
}

bool InversionProgress::select() const {
  if (!shown_) return false;
  WDialogSelect(PROGRESS_DIALOG);
  return true;
}

void InversionProgress::text(int field, std::string_view text) const {
  if (select()) WDialogPutString(field, text);
}

void InversionProgress::bar(int percent) const {
  if (select()) WDialogPutProgressBar(PROGRESS_BAR, percent);
}

void InversionProgress::misfit(int field, REAL value) const {
  if (select()) WDialogPutReal(field, value, "(F8.3)");
}

bool InversionPoll(Profile& PROF, GraphFrame& DATAPANE, const InversionDisplay& DISPLAY) {
  int itype = KitNoMessage;
  KitMessage msg;
  const bool stop = LKILL_MSG(0, itype, msg);
  // Only expose and resize redraw the panes; the stop flag is returned either way.
  if ((itype == KitExpose || itype == KitResize) && DISPLAY.panes) DISPLAY.panes(PROF, DATAPANE);
  return stop;
}

}  // namespace korveld
