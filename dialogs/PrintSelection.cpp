/*
 * Asks which print or export items to produce. The CHOICES table links each check box to a bool
 * member of Settings, and one table drives both the fill loop and the read loop. OK stores all
 * four boxes and derives LLIST and LCANCEL from them.
 */
#include "dialogs/PrintSelection.h"

#include "WBRKLib/GridColumns.h"
#include "kit/Kit.h"
#include "store/Settings.h"

namespace korveld {
namespace {

enum { PRINT_DIALOG = 109, EXPORT_DIALOG = 273, BUTTON_OK = 1 };

struct Choice {
  int field;
  bool Settings::*flag;
};
constexpr Choice CHOICES[] = {
    {1058, &Settings::LPGRAPH},
    {1051, &Settings::LPDATA},
    {1257, &Settings::LPREG},
    {1259, &Settings::LPBODS},
};

}  // namespace

void SelectPrintItems(Settings& S, bool& LLIST, bool EXPORT, int& LCANCEL) {
  // Both dialogs hold the four boxes under the same field identifiers.
  const int DIALOG = EXPORT ? EXPORT_DIALOG : PRINT_DIALOG;
  WDialogLoad(DIALOG);
  WDialogSelect(DIALOG);
  for (const Choice& c : CHOICES) WDIALOGPUTCHECKBOXL(c.field, S.*c.flag);
  WDialogShow(-1, -1, 0, 1);
  const int button = KitDialogWindowInfo(1);

  WDialogSelect(DIALOG);
  if (button == BUTTON_OK) {
    for (const Choice& c : CHOICES) WDIALOGGETCHECKBOXL(c.field, S.*c.flag);
    LLIST = S.LPDATA || S.LPREG || S.LPBODS;
    // Ticking only the graphic gives LLIST false and LCANCEL 0. Ticking nothing gives LCANCEL -1,
    // even though the cleared flags are already stored.
    LCANCEL = (LLIST || S.LPGRAPH) ? 0 : -1;
  } else {
    // On Cancel the flags and LLIST keep their values from before the call.
    LCANCEL = -1;
  }
  WDialogUnload();
}

}  // namespace korveld
