/*
 * Drives repeated least-squares steps on a profile's model, redrawing the section and data graph
 * after each. It stops on cancel, a failed step, a misfit that does not drop enough, or one below
 * the target. Between steps the status bar shows the misfit, formatted by MisfitStatusText.
 */
#include "engine/InversionDriver.h"

#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "engine/InversionStep.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/ReadoutFormats.h"

#include <cstdio>

namespace korveld {

std::string MisfitStatusText(const Profile& PROF) {
  std::string text = "Err: " + ReadoutNumber(PROF.RMS, MisfitDecimals(PROF)) + " " + std::string(PROF.DUNITS(1).view());
  // The cut to 30 characters comes before blanks are collapsed, so the result can be shorter
  // still.
  if (text.size() > 30) text.resize(30);
  NODOUBLEBLANK(text.data(), static_cast<int>(text.size()));
  return text.substr(0, static_cast<std::size_t>(INDSTR(text.data(), static_cast<int>(text.size()))));
}

void InvertProfile(Profile& PROF, bool& LFLAG, GraphFrame& SECTPANE, GraphFrame& DATAPANE,
                   const InversionSettings& SETTINGS, DialogPlace& PLACE, bool& LERR,
                   const InversionDisplay& DISPLAY) {
  LFLAG = true;
  if (PROF.MODEL.NBOD < 1) {
    WINMSG("Cannot invert with no bodies!");
    return;
  }
  int itype = KitNoMessage;
  KitMessage msg;
  LKILL_MSG(1, itype, msg);
  if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
  InversionProgress progress;
  progress.open(PLACE);

  for (INTEGER i = 1; i <= SETTINGS.MAXITER; ++i) {
    char iteration[40];
    std::snprintf(iteration, sizeof iteration, "Iteration %3d of %3d", static_cast<int>(i),
                  static_cast<int>(SETTINGS.MAXITER));
    progress.text(PROGRESS_ITERATION, iteration);
    // This is taken before the step so each step is judged against its own start: with STOPRATIO
    // 0.99, a fall from 1.0 to 0.995 ends the loop.
    const REAL before = PROF.RMS;
    ONE_STEP(PROF, LERR, SECTPANE, DATAPANE, DISPLAY, progress);
    if (InversionPoll(PROF, DATAPANE, DISPLAY) || LERR) break;
    if (DISPLAY.dataGraph) DISPLAY.dataGraph(DATAPANE, PROF);
    if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
    if (PROF.RMS > SETTINGS.STOPRATIO * before || PROF.RMS < SETTINGS.STOPERROR) break;
    KitStatusBarText(2, MisfitStatusText(PROF));
  }

  LKILL_MSG(1, itype, msg);
  progress.close(PLACE);
}

}  // namespace korveld
