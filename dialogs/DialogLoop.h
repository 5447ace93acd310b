// The message loop of a dialog shown with every other window disabled (kit
// show type 3), which runs until one of its buttons ends it.
#pragma once

#include "kit/Kit.h"

namespace korveld {

// Waits for the next push-button or field-changed message of DIALOG and
// drops every other message meanwhile: true with ITYPE and MSG set; false
// when no message source is left, which the caller ends as a Cancel.
inline bool NextDialogMessage(int DIALOG, int& ITYPE, KitMessage& MSG) {
  for (;;) {
    ITYPE = KitNoMessage;
    KitWaitMessage(ITYPE, MSG);
    if (ITYPE == KitNoMessage) return false;
    if (MSG.WIN == DIALOG && (ITYPE == KitPushButton || ITYPE == KitFieldChanged)) return true;
  }
}

}  // namespace korveld
