#include "engine/InversionDriver.h"

#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "engine/InversionStep.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"

#include <cstdio>
#include <cstring>

namespace korveld {

std::string MisfitStatusText(const Profile& PROF) {
  char number[12];
  int nch = 0;
  FMTFN(number, 12, PROF.RMS, nch);
  int used = INDSTR(number, 12);
  NTRAIL(number, used, '0');

  constexpr int LEN = 30;
  char text[LEN];
  std::memset(text, ' ', LEN);
  int at = 0;
  auto put = [&](const char* s, int n) {
    for (int i = 0; i < n && at < LEN; ++i) text[at++] = s[i];
  };
  put("Err: ", 5);
  put(number, used);
  put(" ", 1);
  put(PROF.DUNITS(1).data(), 4);
  NODOUBLEBLANK(text, LEN);
  const int first = IBGSTR(text, LEN);
  if (first > 1 && first <= 20) SHFSTR(text, LEN, -(first - 1));
  return std::string(text, static_cast<std::size_t>(INDSTR(text, LEN)));
}

void InvertProfile(Profile& PROF, bool& LFLAG, GraphFrame& SECTPANE, GraphFrame& DATAPANE,
                   const InversionSettings& SETTINGS, bool& LERR, const InversionDisplay& DISPLAY) {
  LFLAG = true;
  if (PROF.MODEL.NBOD < 1) {
    WINMSG("Cannot invert with no bodies!");
    return;
  }
  int itype = KitNoMessage;
  KitMessage msg;
  LKILL_MSG(1, itype, msg);
  if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
  OpenInversionProgress();

  for (INTEGER i = 1; i <= SETTINGS.MAXITER; ++i) {
    char iteration[40];
    std::snprintf(iteration, sizeof iteration, "Iteration %3d of %3d", static_cast<int>(i),
                  static_cast<int>(SETTINGS.MAXITER));
    ProgressText(PROGRESS_ITERATION, iteration);
    const REAL before = PROF.RMS;
    ONE_STEP(PROF, LERR, SECTPANE, DATAPANE, DISPLAY);
    if (InversionPoll(PROF, DATAPANE, DISPLAY) || LERR) break;
    if (DISPLAY.dataGraph) DISPLAY.dataGraph(DATAPANE, PROF);
    if (DISPLAY.section) DISPLAY.section(SECTPANE, PROF);
    if (PROF.RMS > SETTINGS.STOPRATIO * before || PROF.RMS < SETTINGS.STOPERROR) break;
    KitStatusBarText(2, MisfitStatusText(PROF));
  }

  LKILL_MSG(1, itype, msg);
  CloseInversionProgress();
}

}  // namespace korveld
