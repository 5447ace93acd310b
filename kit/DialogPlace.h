// Where a dialog is shown: the place the user last left it, kept by whoever
// owns the dialog's memory between showings.
#pragma once

#include "kit/Kit.h"

// A dialog's screen place; -1, -1 lets the kit place it by default.
struct DialogPlace {
  int x = -1;
  int y = -1;
  // Takes the place of the dialog just shown (KitDialogWindowInfo codes 6 and 7).
  void remember() {
    x = KitDialogWindowInfo(6);
    y = KitDialogWindowInfo(7);
  }
};
