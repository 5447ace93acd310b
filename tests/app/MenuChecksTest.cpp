// Check marks of switches that may come from the settings file.
#include "app/AppState.h"
#include "app/MenuState.h"
#include "support/ScriptFixture.h"

#include <memory>

using namespace korveld;

using MenuChecks = ScriptTest;

TEST_F(MenuChecks, GridAndPivotSwitchesShowTheirChecks) {
  auto A = std::make_unique<AppState>();
  KitWindowDesc d;
  KitOpenMainWindow(d);
  WMenu(30004);
  A->S.LGRIDJMP = true;
  MapModeChecks(*A);
  EXPECT_TRUE(kit::state().menus[0].items[40101].checked);
  EXPECT_FALSE(kit::state().menus[0].items[40102].checked);

  const int prof = WindowOpenChild(d);
  KitSelectWindow(prof);
  WMenu(30008);
  A->S.LGRIDNPD = true;
  A->S.LGRIDJPM = true;
  A->LPIVOTROT = true;
  ProfileViewChecks(*A);
  auto& items = kit::state().menus[prof].items;
  EXPECT_FALSE(items[40056].checked);
  EXPECT_TRUE(items[40096].checked);
  EXPECT_TRUE(items[40099].checked);
  EXPECT_FALSE(items[40100].checked);
  EXPECT_TRUE(items[40032].checked);
}
