// Putting away a dialog that was shown while a computation polled for the
// user's interrupt.
#include "app/ProfileWindowShell.h"
#include "WBRKLib/UserMessages.h"
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

using namespace korveld;

namespace {

class PolledDialog : public ScriptTest {};

bool shown(int id) {
  const kit::Dialog* d = kit::findDialog(id);
  return d && d->shown;
}

TEST_F(PolledDialog, ResetsTheInterruptStoresThePlaceAndHidesOnlyThatDialog) {
  KitWindowDesc w;
  KitOpenMainWindow(w);
  WDialogLoad(189);
  WDialogShow(120, 80, 0, 2);
  WDialogLoad(191);
  WDialogShow(300, 200, 0, 2);  // the current dialog is another one
  script->button(2, 189);
  ASSERT_TRUE(LKILL(0));  // the poll took the dialog's button

  DialogPlace place;
  ResetPollAndHideDialog(189, place);
  EXPECT_FALSE(LKILL(0)) << "the interrupt flag is reset";
  EXPECT_EQ(place.x, 120);
  EXPECT_EQ(place.y, 80);
  EXPECT_FALSE(shown(189));
  EXPECT_NE(kit::findDialog(189), nullptr) << "hidden, not unloaded";
  EXPECT_TRUE(shown(191));
}

}  // namespace
