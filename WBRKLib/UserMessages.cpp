#include "WBRKLib/UserMessages.h"

namespace korveld {
namespace {

enum { ButtonsOk = 0, ButtonsOkCancel = 1, ButtonsYesNo = 3 };
enum { IconQuestion = 2, IconExclamation = 3, IconInformation = 4 };

bool interruptFlag = false;
int pollType = KitNoMessage;
KitMessage pollMessage;

void box(int buttons, int icon, int def, std::string_view msg) {
  WMessageBox(buttons, icon, def, msg, LIBRARY_CAPTION);
}

bool poll(int lreset, int& itype, KitMessage& msg) {
  if (lreset != 0) {
    interruptFlag = false;
    return false;
  }
  KitPeekMessage(itype, msg);
  if (itype == KitNoMessage) {
    msg = KitMessage{-1, -1, -1, -1, -1, -1, -1, -1.f, -1.f, -1.f, -1.f, -1, -1, -1, -1, -1};
  } else if (itype == KitPushButton) {
    interruptFlag = true;
  }
  return interruptFlag;
}

}  // namespace

void WINMSG(std::string_view msg) { box(ButtonsOk, IconInformation, 1, msg); }

void WINWRN(std::string_view msg) { box(ButtonsOk, IconExclamation, 1, msg); }

void WINQUE(std::string_view msg, bool& lyes) {
  box(ButtonsYesNo, IconQuestion, lyes ? 1 : 2, msg);
  lyes = KitDialogWindowInfo(4) == 1;
}

void WINMSGC(std::string_view msg, bool& lcancel) {
  box(ButtonsOkCancel, IconInformation, 1, msg);
  lcancel = KitDialogWindowInfo(4) == 0;
}

void WINANS(std::string_view msg, bool& lyes) {
  box(ButtonsYesNo, IconExclamation, 0, msg);
  lyes = KitDialogWindowInfo(4) == 1;
}

bool LKILL(int lreset) { return poll(lreset, pollType, pollMessage); }

bool LKILL_MSG(int lreset, int& itype, KitMessage& msg) { return poll(lreset, itype, msg); }

void SAVEFILEDLG(std::string_view msg, bool& lyes, bool& lcancel) {
  // The save-changes dialog resource, loaded under the library's own
  // identifier. Kit.h has no query for the current window's identifier, so
  // the map window owns it (the owner only parents the dialog).
  enum { SaveDialogResource = 127, SaveDialogId = 101, NameField = 1002 };
  enum { ButtonYes = 6, ButtonNo = 7 };
  WDialogLoad(SaveDialogResource, SaveDialogId, 0);
  WDialogPutString(NameField, msg);
  WDialogShow(-1, -1, 0, 1);
  switch (KitDialogWindowInfo(1)) {
    case ButtonYes:
      lyes = true;
      lcancel = false;
      break;
    case ButtonNo:
      lyes = false;
      lcancel = false;
      break;
    default:  // Cancel, the close box or Escape: keep everything as it is
      lcancel = true;
  }
}

bool LQUIT() { return false; }

int MEMORY() { return 0; }

}  // namespace korveld
