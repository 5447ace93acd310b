// Check marks of switches that may come from the settings file.
#include "app/AppState.h"
#include "app/MenuState.h"
#include "support/ScriptFixture.h"

#include <memory>

using namespace korveld;

using MenuChecks = ScriptTest;

// The switches are set on the state directly, as a settings file would leave them; the check
// functions then set the marks, which are read back from the kit's recorded menus.
TEST_F(MenuChecks, GridAndPivotSwitchesShowTheirChecks) {
  auto A = std::make_unique<AppState>();
  KitWindowDesc d;
  KitOpenMainWindow(d);
  WMenu(MAP_MENU);
  A->S.LGRIDJMP = true;
  MapModeChecks(*A, A->S);
  EXPECT_TRUE(kit::state().menus[0].items[CMD_GRID_MAJOR_MAP].checked);
  EXPECT_FALSE(kit::state().menus[0].items[CMD_GRID_MINOR_MAP].checked);

  // The profile menu is read through the id this call returns, and the map menu through index 0,
  // the main window's.
  const int prof = WindowOpenChild(d);
  KitSelectWindow(prof);
  WMenu(PROFILE_MENU);
  A->S.LGRIDNPD = true;
  A->S.LGRIDJPM = true;
  A->LPIVOTROT = true;
  ProfileViewChecks(*A, A->S);
  auto& items = kit::state().menus[prof].items;
  EXPECT_FALSE(items[CMD_GRID_MAJOR_DATA].checked);
  EXPECT_TRUE(items[CMD_GRID_MINOR_DATA].checked);
  EXPECT_TRUE(items[CMD_GRID_MAJOR_MODEL].checked);
  EXPECT_FALSE(items[CMD_GRID_MINOR_MODEL].checked);
  EXPECT_TRUE(items[CMD_PIVOT_ROTATION].checked);
}
