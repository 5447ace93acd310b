// Menus of the Qt backend: each window's menu bar and toolbar built from the
// resources and kept in step with the core's MenuState, and pop-up menus.
// Choices become command messages; the status-line help of the highlighted
// item shows in part 1 of the window's status bar.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;

namespace kit::res {
struct MenuItem;
}

namespace kit::qt {

class Menus {
public:
  Menus() = default;
  Menus(const Menus&) = delete;
  Menus& operator=(const Menus&) = delete;

  // Builds or refreshes WINDOW's menu bar and toolbar from the core.
  void changed(int window);
  // Shows pop-up menu MENU at window units (X, Y) of WINDOW's client area.
  void popup(int window, int menu, int x, int y);
  void windowClosed(int window);
  void clear();

private:
  struct Entry {
    int id = 0;
    QAction* action = nullptr;
    const res::MenuItem* item = nullptr;
    int parent = -1;  // index of the enclosing pop-up's entry
  };
  struct WindowMenus {
    int menu = 0, toolbar = 0;
    std::vector<Entry> entries;  // parents before their children
    std::vector<QPointer<QMenu>> barMenus;  // the menus of the bar
    QPointer<QToolBar> bar;
    std::vector<std::pair<int, QAction*>> buttons;
    bool inMenu = false;         // a menu of the window is open
    std::string savedStatus;     // part 1 before the menu opened
  };

  void buildMenu(int window, QMenu* into, const std::vector<res::MenuItem>& items, int parent,
                 std::vector<Entry>& entries, int popupX, int popupY, bool usePosition);
  void applyStates(int window, const std::vector<Entry>& entries);
  void buildToolbar(int window, WindowMenus& wm, int toolbar);
  void menuOpened(int window);
  void menuClosed(int window);
  void showHelp(int window, int id);

  QObject ctx_;
  std::map<int, WindowMenus> windows_;
};

}  // namespace kit::qt
