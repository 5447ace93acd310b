// Menus, toolbars and pop-up menus of the real backend.
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "resources/Identifiers.h"
#include "qt/QtTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace korveld;

namespace {

using qttest::drain;
using qttest::nextOfType;

QMainWindow* mapWindow() { return dynamic_cast<QMainWindow*>(kit::qt::windowWidget(0)); }

// The menu-bar action (item or sub-menu) of command ID, searched depth first.
QAction* findAction(const QList<QAction*>& actions, int id) {
  // Depth first: an item's own action is checked before its sub-menu, so a sub-menu ID such as
  // SUBMENU_NEW finds the sub-menu's action itself. Separators are skipped because an action
  // without data converts to 0 and would otherwise match an ID of 0.
  for (QAction* a : actions) {
    if (a->data().toInt() == id && !a->isSeparator()) return a;
    if (a->menu())
      if (QAction* in = findAction(a->menu()->actions(), id)) return in;
  }
  // Null when no action at any depth carries the ID.
  return nullptr;
}
// Looks only under the map window's menu bar, so pop-up menus need findAction on their own action
// list.
QAction* menuAction(int id) { return findAction(mapWindow()->menuBar()->actions(), id); }

QToolButton* toolButton(int id) {
  // Only the first QToolBar child is searched.
  QToolBar* bar = mapWindow()->findChild<QToolBar*>();
  if (!bar) return nullptr;
  for (QAction* a : bar->actions())
    if (a->data().toInt() == id) return dynamic_cast<QToolButton*>(bar->widgetForAction(a));
  return nullptr;
}

class QtMenus : public ::testing::Test {
protected:
  // Each test starts from an open map window with mode 1 set and window 0 selected.
  void SetUp() override {
    qttest::openMapWindow();
    KitSetMode(1);
    KitSelectWindow(0);
  }
  void TearDown() override {
    // Any error the core counted during the test fails it, and the last error text is shown.
    EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
    KitCloseDown();
  }
};

TEST_F(QtMenus, MapMenuFollowsTheCoreStates) {
  WMenu(MAP_MENU);
  QMenuBar* bar = mapWindow()->menuBar();
  // The bar holds five top-level menus, and the first is File.
  ASSERT_EQ(bar->actions().size(), 5);
  EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&File");
  ASSERT_NE(menuAction(CMD_SAVE_AS), nullptr);
  // The '&' marks the mnemonic letter.
  EXPECT_EQ(menuAction(CMD_SAVE_AS)->text().toStdString(), "Save &As");  // a blank, no underscore
  // Greyed in the resource.
  ASSERT_NE(menuAction(CMD_PASTE_MODEL_TO_ALL), nullptr);
  EXPECT_FALSE(menuAction(CMD_PASTE_MODEL_TO_ALL)->isEnabled());

  // A greyed sub-menu greys everything inside it, and comes back whole.
  WMenuSetState(SUBMENU_NEW, 1, 0);
  EXPECT_FALSE(menuAction(SUBMENU_NEW)->isEnabled());
  EXPECT_FALSE(menuAction(CMD_CLEAR_DATA)->isEnabled());
  EXPECT_FALSE(menuAction(CMD_NEW_GRAVITY_PROFILE)->isEnabled());  // two levels down
  EXPECT_TRUE(menuAction(CMD_OPEN)->isEnabled());
  WMenuSetState(SUBMENU_NEW, 1, 1);
  EXPECT_TRUE(menuAction(CMD_NEW_GRAVITY_PROFILE)->isEnabled());

  // Check marks belong to the program: choosing the item does not flip it.
  WMenuSetState(CMD_ZOOM, 2, 1);
  EXPECT_TRUE(menuAction(CMD_ZOOM)->isChecked());
  // Pending messages are cleared so nextOfType sees only what trigger() posts.
  drain();
  menuAction(CMD_ZOOM)->trigger();
  EXPECT_TRUE(menuAction(CMD_ZOOM)->isChecked());
  KitMessage m;
  ASSERT_TRUE(nextOfType(KitMenuSelect, m));
  EXPECT_EQ(m.WIN, 0);
  EXPECT_EQ(m.VALUE1, CMD_ZOOM);

  // A deleted item is hidden, not removed, which is why menuAction still finds it.
  WMenuItemDelete(CMD_KEY_DATA);
  EXPECT_FALSE(menuAction(CMD_KEY_DATA)->isVisible());
}

TEST_F(QtMenus, ToolbarButtonsPostCommandsAndGreyWithTheirItems) {
  WMenu(MAP_MENU);
  // The waits let the layout settle before the client height (info 2) is read.
  QTest::qWait(10);
  const int before = KitWindowInfo(2);
  WMenuToolbar(MAP_TOOLBAR, 0, 0);
  QTest::qWait(10);
  // The toolbar takes its height from the client area.
  EXPECT_LT(KitWindowInfo(2), before);

  QToolButton* zoom = toolButton(CMD_ZOOM);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->toolTip().toStdString(), "Zoom with a mouse box");
  EXPECT_FALSE(zoom->icon().pixmap(16, 16).isNull());
  drain();
  QTest::mouseClick(zoom, Qt::LeftButton);
  KitMessage m;
  ASSERT_TRUE(nextOfType(KitMenuSelect, m));
  EXPECT_EQ(m.WIN, 0);
  EXPECT_EQ(m.VALUE1, CMD_ZOOM);

  // Greying the menu item greys the toolbar button with the same command.
  WMenuSetState(CMD_ZOOM, 1, 0);
  EXPECT_FALSE(zoom->isEnabled());
  // A button without a menu item of its own stays as it is.
  ASSERT_NE(toolButton(CMD_IMPORT_DATA), nullptr);
  EXPECT_TRUE(toolButton(CMD_IMPORT_DATA)->isEnabled());
}

TEST_F(QtMenus, HighlightedItemsShowTheirHelpInPartOne) {
  WMenu(MAP_MENU);
  // Part 1 of the bar is also kept by the core as statusTexts[0].
  KitStatusBarText(1, "Ready");
  QAction* file = menuAction(SUBMENU_FILE);
  ASSERT_NE(file, nullptr);
  QMenu* menu = file->menu();
  // Opening the sub-menu shows its own help text; making an item active replaces it with the
  // item's help.
  menu->popup(QPoint(0, 0));
  EXPECT_EQ(kit::qt::statusBarText(0, 1), "Open, save, import, export and print");
  menu->setActiveAction(menuAction(CMD_OPEN));
  EXPECT_EQ(kit::qt::statusBarText(0, 1), "Open a profile database file");
  // The core knows what the bar shows.
  EXPECT_EQ(kit::findWindow(0)->statusTexts[0], "Open a profile database file");
  // Hiding the menu restores the text set before it opened, in both the widget and the core.
  menu->hide();
  EXPECT_EQ(kit::qt::statusBarText(0, 1), "Ready");
  EXPECT_EQ(kit::findWindow(0)->statusTexts[0], "Ready");
}

// Every menu bar, pop-up menu and toolbar of the resources builds.
TEST_F(QtMenus, EveryMenuPopupAndToolbarBuilds) {
  // Menus flagged as pop-ups are opened with WMenuFloating and found as the active pop-up; the
  // rest are installed as menu bars. The totals pin the resource library at 2 bars, 16 pop-ups and
  // 2 toolbars.
  int bars = 0, popups = 0, toolbars = 0;
  for (const auto& [id, m] : kit::res::library().menus) {
    if (m.popup) {
      WMenuFloating(id, 2000, 2000);
      QMenu* popup = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr) << "pop-up " << id;
      // A pop-up needs at least one action per resource item.
      EXPECT_GE(popup->actions().size(), static_cast<qsizetype>(m.items.size())) << "pop-up " << id;
      // Closing and waiting lets the next pop-up become the active one.
      popup->close();
      QTest::qWait(5);
      ++popups;
    } else {
      WMenu(id);
      // A menu bar has exactly one top-level action per resource item.
      EXPECT_EQ(mapWindow()->menuBar()->actions().size(), static_cast<qsizetype>(m.items.size())) << "menu " << id;
      ++bars;
    }
  }
  for (const auto& [id, tb] : kit::res::library().toolbars) {
    WMenuToolbar(id, 0, 1);
    QToolBar* bar = mapWindow()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr) << "toolbar " << id;
    EXPECT_EQ(bar->actions().size(), static_cast<qsizetype>(tb.buttons.size())) << "toolbar " << id;
    ++toolbars;
  }
  EXPECT_EQ(bars, 2);
  EXPECT_EQ(popups, 16);
  EXPECT_EQ(toolbars, 2);
  drain();
}

TEST_F(QtMenus, PopupMenuPostsItsChoiceWithItsPosition) {
  drain();
  WMenuFloating(POPUP_FOLLOWER, 5000, 2500);
  auto* popup = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  // The point (5000, 2500) is expected at half the client width and a quarter of its height. For
  // example, a client area 800 wide and 600 high gives (400, 150), with up to 2 pixels of slack.
  const QPoint expected = kit::qt::clientWidget(0)->mapToGlobal(
      QPoint(kit::qt::clientWidget(0)->width() / 2, kit::qt::clientWidget(0)->height() / 4));
  EXPECT_LE((popup->pos() - expected).manhattanLength(), 2);
  QAction* unlock = findAction(popup->actions(), CMD_UNLOCK_VERTEX);
  ASSERT_NE(unlock, nullptr);
  popup->setActiveAction(unlock);
  // Return chooses the active item. The posted message carries the coordinates given to
  // WMenuFloating, and the pop-up closes.
  QTest::keyClick(popup, Qt::Key_Return);
  KitMessage m;
  ASSERT_TRUE(nextOfType(KitMenuSelect, m));
  EXPECT_EQ(m.VALUE1, CMD_UNLOCK_VERTEX);
  EXPECT_EQ(m.X, 5000);
  EXPECT_EQ(m.Y, 2500);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace

// A menu closed with Escape leaves the keyboard with the window: the view
// letters (F and V are also the File and View mnemonics) reach the program
// as keys of the window and open no menu.
TEST_F(QtMenus, LettersAfterAMenuClosedWithEscapeAreKeysOfTheWindow) {
  WMenu(MAP_MENU);
  QMainWindow* w = mapWindow();
  w->activateWindow();
  kit::qt::clientWidget(0)->setFocus();
  QTest::qWait(20);
  QMenu* file = menuAction(SUBMENU_FILE)->menu();
  // Alt+F opens the File menu through its mnemonic, and Escape then closes it.
  QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
  QTest::qWait(20);
  ASSERT_TRUE(file->isVisible());
  QTest::keyClick(file, Qt::Key_Escape);
  QTest::qWait(20);
  ASSERT_FALSE(file->isVisible());
  drain();
  for (char c : std::string("BLFCIRVT")) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Each letter is sent to whichever widget holds focus. It must arrive as a window key with
    // VALUE1 equal to the character, because the uppercase ASCII codes match Qt's key codes.
    QTest::keyClick(focus, c);
    KitMessage m;
    EXPECT_TRUE(nextOfType(KitKeyDown, m)) << c;
    EXPECT_EQ(m.WIN, 0);
    EXPECT_EQ(m.VALUE1, c);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c;
    // A stray pop-up is hidden so one failure does not disturb the letters after it.
    if (QWidget* p = QApplication::activePopupWidget()) p->hide();
  }
}
