#include "dialogs/ProfileSelector.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korveld {
namespace {

enum { SelectorDialog = 186, SelectorList = 1289 };
enum {
  FinishDialog = 153,
  FieldName = 1303,
  FieldEasting = 1524,
  FieldNorthing = 1525,
  FieldStartAt = 1526,
  FieldGather = 1285,
};
enum { NameDialog = 189 };
enum { ButtonOk = 1, ButtonCancel = 2 };
constexpr int EntryLength = 24;
constexpr INTEGER BandColour = 13;

std::string padded(std::string_view s) {
  std::string t(s.substr(0, EntryLength));
  t.resize(EntryLength, ' ');
  return t;
}

void setDelivery(int on) {
  KitSetOptionSlot(KitFieldChanged, on);
  KitSetOptionSlot(KitResize, on);
  KitSetOptionSlot(KitExpose, on);
}

// The gather band's outline for the offset (OE, ON), in exclusive-or mode.
void drawBand(REAL E1, REAL N1, REAL E2, REAL N2, REAL OE, REAL ON, const GraphFrame& G) {
  KitSelectWindow(0);
  SET_COL(BandColour);
  XOR_SAVE();
  XOR_ON();
  GN_MOVE(E1 + OE, N1 + ON, G);
  GN_DRAW(E2 + OE, N2 + ON, G);
  GN_DRAW(E2 - OE, N2 - ON, G);
  GN_DRAW(E1 - OE, N1 - ON, G);
  GN_DRAW(E1 + OE, N1 + ON, G);
  XOR_REST();
}

// The band offset for a gather width of PCT per cent: perpendicular to the
// line, PCT / 100 of its length.
void bandOffset(REAL PCT, REAL E1, REAL N1, REAL E2, REAL N2, REAL& OE, REAL& ON) {
  const REAL g = PCT / 100.0f;
  OE = g * (N2 - N1);
  ON = -g * (E2 - E1);
}

bool nameInUse(const FixedText<20>& name, const ProfileList& PL) {
  const int n = std::min(PL.NPROF, PL.PNAMES.size());
  for (int i = 1; i <= n; ++i)
    if (PL.PNAMES(i) == name) return true;
  return false;
}

// A new profile's name: false, after the message saying why, when it is
// blank or one of PL's names.
bool nameAccepted(const FixedText<20>& name, const ProfileList& PL) {
  if (name.blank()) {
    WINMSG("Profile name must not be blank");
    return false;
  }
  if (nameInUse(name, PL)) {
    WINMSG("Profile name must be unique. " + std::string(name.view()) + " already used");
    return false;
  }
  return true;
}

}  // namespace

// The selector (list 1289) is hidden first when ISELDLG says it is shown;
// the names take 24 characters each. Field-changed, resize and expose
// messages are not delivered while the list is filled and are delivered
// again afterwards, whatever the number of profiles.
void FillProfileList(const ProfileList& PL, INTEGER ICURPROF, INTEGER& ISELDLG) {
  KitSelectWindow(0);
  setDelivery(0);
  if (ISELDLG != 0) {
    WDialogSelect(ISELDLG);
    WDialogHide();
    ISELDLG = 0;
  }
  const int n = std::min(PL.NPROF, PL.PNAMES.size());
  if (n >= 1) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(n) + 1);
    entries.push_back(padded("no profile selected"));
    for (int i = 1; i <= n; ++i) entries.push_back(padded(PL.PNAMES(i).view()));
    const int chosen = (ICURPROF >= 1 && ICURPROF <= n) ? ICURPROF + 1 : 1;
    WDialogLoad(SelectorDialog, SelectorDialog, 0);
    WDialogPutMenu(SelectorList, entries.data(), n + 1, chosen);
    WDialogShow(0, 0, 0, 2);
    ISELDLG = SelectorDialog;
  }
  setDelivery(1);
}

// The gather band is drawn in colour 13, exclusive-or, through MAPVIEW
// (whose origin the caller has made the pen origin), and redrawn as the
// width field changes. The station-coordinate choice is kept between calls
// in S.IDISTMODE: a hint above 100 makes it 3 and disables it; otherwise a
// positive hint chooses easting and a negative one northing unless 3 was
// kept. Push buttons stay delivered to the main loop afterwards.
void FinishProfileLine(FixedText<20>& NAME, const ProfileList& PL, REAL E1, REAL N1, REAL E2, REAL N2,
                       INTEGER& ICANCEL, INTEGER IDIRHINT, const GraphFrame& MAPVIEW, Settings& S) {
  WDialogLoad(FinishDialog);
  WDialogSelect(FinishDialog);
  FixedText<20> offered = NAME;
  CHR_CHK(offered);
  WDialogPutString(FieldName, offered.trimmedView());
  WDialogPutReal(FieldGather, S.GATHERPCT, "(F)");

  REAL width = S.GATHERPCT, OE = 0, ON = 0;
  bandOffset(width, E1, N1, E2, N2, OE, ON);
  drawBand(E1, N1, E2, N2, OE, ON, MAPVIEW);

  INTEGER choice = S.IDISTMODE;
  const int buttonState = IDIRHINT > 100 ? 0 : 1;
  if (IDIRHINT > 100) {
    choice = 3;
  } else if (IDIRHINT != 0 && choice < 3) {
    choice = IDIRHINT > 0 ? 1 : 2;
  }
  WDialogSelect(FinishDialog);
  for (int f : {FieldEasting, FieldNorthing, FieldStartAt}) WDialogFieldState(f, buttonState);
  WDialogPutRadioButton(choice == 2 ? FieldNorthing : choice == 3 ? FieldStartAt : FieldEasting);

  WDialogShow(-1, -1, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);

  for (;;) {
    int itype = 0;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitNoMessage) {  // no message source left: leave as a Cancel
      ICANCEL = -1;
      break;
    }
    if (msg.WIN != FinishDialog) continue;
    if (itype == KitFieldChanged && (msg.VALUE1 == FieldGather || msg.VALUE2 == FieldGather)) {
      WDialogSelect(FinishDialog);
      REAL now = width;
      WDialogGetReal(FieldGather, now);
      if (now == KitUndefinedReal || !(now > 0.0f)) continue;  // not a width: the band stays
      drawBand(E1, N1, E2, N2, OE, ON, MAPVIEW);
      width = now;
      bandOffset(width, E1, N1, E2, N2, OE, ON);
      drawBand(E1, N1, E2, N2, OE, ON, MAPVIEW);
    } else if (itype == KitPushButton && msg.VALUE1 == ButtonOk) {
      WDialogSelect(FinishDialog);
      FixedText<20> name;
      WDialogGetString(FieldName, name.data(), name.size());
      CHR_CHK(name);
      if (nameAccepted(name, PL)) {
        NAME = name;
        WDialogSelect(FinishDialog);
        REAL pct = S.GATHERPCT;
        WDialogGetReal(FieldGather, pct);
        if (pct != KitUndefinedReal && pct > 0.0f) S.GATHERPCT = pct;
        int pos = 1;
        WDialogGetRadioButton(FieldEasting, pos);
        S.IDISTMODE = (pos >= 1 && pos <= 3) ? pos : 1;
        ICANCEL = 0;
        break;
      }
      WDialogSelect(FinishDialog);
      WDialogShow(-1, -1, 0, 3);
    } else if (itype == KitPushButton && msg.VALUE1 == ButtonCancel) {
      ICANCEL = -1;
      break;
    }
  }
  // The main loop takes push buttons of the modeless dialogs again.
  KitSetOptionSlot(KitPushButton, 1);
  WDialogSelect(FinishDialog);
  WDialogHide();
  WDialogUnload();
}

void FinishProfileLineName(FixedText<20>& NAME, const ProfileList& PL, INTEGER& ICANCEL, DialogPlace& PLACE) {
  WDialogLoad(NameDialog);
  WDialogSelect(NameDialog);
  FixedText<20> offered = NAME;
  CHR_CHK(offered);
  WDialogPutString(FieldName, offered.trimmedView());
  ICANCEL = -1;
  for (;;) {
    WDialogSelect(NameDialog);
    WDialogShow(PLACE.x, PLACE.y, 0, 1);
    const int button = KitDialogWindowInfo(1);
    WDialogSelect(NameDialog);
    PLACE.remember();
    if (button != ButtonOk) break;
    FixedText<20> name;
    WDialogGetString(FieldName, name.data(), name.size());
    CHR_CHK(name);
    if (nameAccepted(name, PL)) {
      NAME = name;
      ICANCEL = 0;
      break;
    }
  }
  WDialogSelect(NameDialog);
  WDialogUnload();
}

}  // namespace korveld
