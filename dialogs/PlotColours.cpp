/*
 * Edits the plot colours in dialog 253. Each list is filled with the palette names, with entry
 * colour+1 selected. A Cancel leaves every colour as it was. On OK each list is read back through
 * storeChoice into the same Settings member. LISTS pairs each field with its member through a
 * pointer to member, so one table drives both the fill loop and the read loop. The body colours
 * follow the same path through one grid column, one row per element of K_BODY.
 */
#include "dialogs/PlotColours.h"

#include "kit/Kit.h"
#include "store/Settings.h"

namespace korveld {
namespace {

enum { DIALOG = 253, BODY_GRID = 1065, BODY_COLUMN = 1, BUTTON_OK = 1 };

// The lists of the single colours and the variables they edit.
struct ColourList {
  int field;
  INTEGER Settings::*colour;
};
constexpr ColourList LISTS[] = {
    {1130, &Settings::K_GRID}, {1007, &Settings::K_DATA}, {1022, &Settings::K_SYNT},
    {1032, &Settings::K_LOCK}, {1044, &Settings::K_PLIN}, {1246, &Settings::K_PNTS},
    {1323, &Settings::K_ELEV}, {1324, &Settings::K_LABL}, {1024, &Settings::K_BADB},
    {1042, &Settings::K_FREE}, {1045, &Settings::K_SELP}, {1224, &Settings::K_REG},
};

// A list entry (1-based) read back as a colour; no valid choice keeps COLOUR.
void storeChoice(int entry, INTEGER& colour) {
  // Entry 0, which means no choice, and any entry above PALETTE_COLOURS leave COLOUR unchanged.
  // For example, entry 5 stores colour 4.
  if (entry >= 1 && entry <= PALETTE_COLOURS) colour = entry - 1;
}

}  // namespace

const std::string* PaletteColourNames() {
  static const std::string names[PALETTE_COLOURS] = {
      "Black           ", "Light Cyan      ", "Magenta         ", "Light Magenta   ",
      "Light Blue      ", "Cyan            ", "Dark Blue       ", "Green           ",
      "Light Green     ", "Yellow          ", "Brown           ", "Light Red       ",
      "Red             ", "Gray            ", "Light White     ", "White           ",
  };
  return names;
}

void EditPlotColors(Settings& S, DialogPlace& PLACE, int& LCANCEL) {
  const std::string* names = PaletteColourNames();
  WDialogLoad(DIALOG);
  WDialogSelect(DIALOG);
  // Colour 0 (Black) is shown selected as entry 1.
  for (const ColourList& l : LISTS) WDialogPutMenu(l.field, names, PALETTE_COLOURS, S.*l.colour + 1);
  // K_BODY is 1-based, so grid row i holds body colour i.
  for (int i = 1; i <= S.K_BODY.size(); ++i)
    WGridPutMenu(BODY_GRID, BODY_COLUMN, i, names, PALETTE_COLOURS, S.K_BODY(i) + 1);

  WDialogShow(PLACE.x, PLACE.y, 0, 1);
  const int button = KitDialogWindowInfo(1);
  // The place is taken on OK and on Cancel alike, so the next call reopens the dialog where the
  // user left it.
  PLACE.remember();

  WDialogSelect(DIALOG);
  if (button == BUTTON_OK) {
    for (const ColourList& l : LISTS) {
      // Starting at 0 means a read that sets nothing falls to storeChoice's no-choice case and
      // keeps the colour.
      int entry = 0;
      WDialogGetMenu(l.field, entry);
      storeChoice(entry, S.*l.colour);
    }
    for (int i = 1; i <= S.K_BODY.size(); ++i) {
      int entry = 0;
      WGridGetMenu(BODY_GRID, BODY_COLUMN, i, entry);
      storeChoice(entry, S.K_BODY(i));
    }
    LCANCEL = 0;
  } else {
    LCANCEL = -1;
  }
  WDialogUnload();
}

}  // namespace korveld
