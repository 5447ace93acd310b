/*
 * Builds each kit window's Qt menu bar, toolbar and pop-up menus from the resource library's
 * templates and keeps them in line with the core's per-window MenuState. Menus::changed rebuilds
 * the bar only when the window's menu id differs from the one built, and the toolbar only when its
 * id differs, but reapplies item states on every call. Chosen items and buttons post a command
 * carrying a position in window units. Hovering an item puts its help into the status bar through
 * the core, and menuOpened/menuClosed save and restore the old text around an open menu. The built
 * state in windows_ lasts until windowClosed or clear drops it.
 */
#include "kit/qt/QtMenus.h"

#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "kit/qt/QtCommon.h"
#include "kit/qt/QtWindows.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace kit::qt {
namespace {

using res::MenuItem;

// Pointer position in window units of WINDOW's client area; outside the
// client (the toolbar above it) the units run below 0 or above 9999.
void pointerUnits(int window, int& x, int& y) {
  // Zeroed first, so callers get 0,0 when there is no client or it has no size.
  x = y = 0;
  QWidget* client = clientWidget(window);
  if (!client || client->width() <= 0 || client->height() <= 0) return;
  const QPoint p = client->mapFromGlobal(QCursor::pos());
  // floor rather than truncation keeps points just left of or above the client negative. Example:
  // width 400 and pointer x 100 give 100*10000/400 = 2500.
  x = static_cast<int>(std::floor(p.x() * 10000.0 / client->width()));
  y = static_cast<int>(std::floor(p.y() * 10000.0 / client->height()));
}

// Id 0 is never looked up. The result points into the core's state, not a copy.
const ItemState* itemState(int window, int id) {
  if (id == 0) return nullptr;
  auto m = state().menus.find(window);
  if (m == state().menus.end()) return nullptr;
  auto it = m->second.items.find(id);
  return it == m->second.items.end() ? nullptr : &it->second;
}

// An unknown icon name gives an empty icon; otherwise the SVG is drawn into a transparent W×H
// pixmap.
QIcon svgIcon(const std::string& name, int w, int h) {
  const std::string* svg = res::library().icon(name);
  if (!svg) return {};
  QSvgRenderer renderer(QByteArray::fromStdString(*svg));
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  {
    // The painter sits in its own scope so that it ends before the pixmap is turned into an icon.
    QPainter p(&pm);
    renderer.render(&p);
  }
  return QIcon(pm);
}

// A checkable Qt action flips itself when chosen; the check mark belongs to
// the program, so it goes back to the core's state.
void restoreCheck(int window, QAction* a, const MenuItem* item) {
  const ItemState* s = itemState(window, a->data().toInt());
  a->setChecked(s ? s->checked : (item && item->checked));
}

}  // namespace

void Menus::showHelp(int window, int id) {
  Window* w = findWindow(window);
  // Unknown and temporary windows show no help.
  if (!w || w->temporary) return;
  // Through the core, so that its status texts stay what the bar shows.
  State& s = state();
  // KitStatusBarText writes to the core's current window, so that is switched to WINDOW and put
  // back afterwards. Id 0 clears the text.
  const int current = s.currentWindow;
  s.currentWindow = window;
  KitStatusBarText(1, id != 0 ? res::library().help(id) : std::string());
  s.currentWindow = current;
}

void Menus::menuOpened(int window) {
  WindowMenus& wm = windows_[window];
  // While a menu is already open (a submenu, say), the first saved text is kept.
  if (wm.inMenu) return;
  wm.inMenu = true;
  const Window* w = findWindow(window);
  wm.savedStatus = (w && !w->statusTexts.empty()) ? w->statusTexts[0] : std::string();
}

void Menus::menuClosed(int window) {
  auto it = windows_.find(window);
  // Only the first close after an open restores the text.
  if (it == windows_.end() || !it->second.inMenu) return;
  it->second.inMenu = false;
  const std::string text = it->second.savedStatus;
  Window* w = findWindow(window);
  if (!w || w->temporary) return;
  State& s = state();
  const int current = s.currentWindow;
  s.currentWindow = window;
  KitStatusBarText(1, text);
  s.currentWindow = current;
}

// Each pop-up and item is appended to ENTRIES depth first, with PARENT as the index of its
// enclosing pop-up's entry or -1. A parent therefore always comes before its children, which
// applyStates relies on. ENTRIES keeps pointers into ITEMS, so ITEMS must outlive it.
void Menus::buildMenu(int window, QMenu* into, const std::vector<MenuItem>& items, int parent,
                      std::vector<Entry>& entries, int popupX, int popupY, bool usePosition) {
  // INTO null: the window's menu bar.
  QWidget* target = into;
  QMenuBar* bar = nullptr;
  if (!into) {
    auto* kw = dynamic_cast<KitWindow*>(windowWidget(window));
    if (!kw) return;
    bar = kw->menuBar();
    target = bar;
  }
  for (const MenuItem& item : items) {
    switch (item.kind) {
      case MenuItem::Kind::Separator: {
        // The menu bar takes no separators.
        if (into) into->addSeparator();
        break;
      }
      case MenuItem::Kind::Popup: {
        auto* sub = new QMenu(qs(item.text), target);
        QAction* a = sub->menuAction();
        a->setData(item.id);
        target->addAction(a);
        const int index = static_cast<int>(entries.size());
        entries.push_back({item.id, a, &item, parent});
        QObject::connect(sub, &QMenu::hovered, &ctx_, [this, window](QAction* h) { showHelp(window, h->data().toInt()); });
        if (bar) {
          // A menu of the bar: its help while it is open, the old text after.
          const int id = item.id;
          QObject::connect(sub, &QMenu::aboutToShow, &ctx_, [this, window, id] {
            menuOpened(window);
            showHelp(window, id);
          });
          QObject::connect(sub, &QMenu::aboutToHide, &ctx_, [this, window] {
            menuClosed(window);
            // A menu left with Escape hands the keyboard to the menu bar,
            // where letters would open menus; the window's keys (the view
            // letters) go to its client again once the menu is gone.
            QTimer::singleShot(0, &ctx_, [window] {
              auto* kw = dynamic_cast<KitWindow*>(windowWidget(window));
              if (kw && kw->menuBar()->hasFocus() && !QApplication::activePopupWidget())
                kw->client()->setFocus(Qt::OtherFocusReason);
            });
          });
        }
        // Passing this entry's index makes it the parent of everything built inside it.
        buildMenu(window, sub, item.children, index, entries, popupX, popupY, usePosition);
        break;
      }
      case MenuItem::Kind::Item: {
        auto* a = new QAction(qs(item.text), target);
        a->setData(item.id);
        target->addAction(a);
        entries.push_back({item.id, a, &item, parent});
        const int id = item.id;
        const MenuItem* ip = &item;
        QObject::connect(a, &QAction::triggered, &ctx_, [window, id, a, ip, popupX, popupY, usePosition] {
          restoreCheck(window, a, ip);
          int x = popupX, y = popupY;
          // A pop-up menu reports the position it was opened at, while the bar reports where the
          // pointer is when the item is chosen.
          if (!usePosition) pointerUnits(window, x, y);
          postCommand(window, id, x, y);
        });
        break;
      }
    }
  }
}

void Menus::applyStates(int window, const std::vector<Entry>& entries) {
  // Filled in entry order. Because parents come first, enabled[parent] is already final when a
  // child reads it.
  std::vector<char> enabled(entries.size(), 1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const ItemState* s = itemState(window, e.id);
    const bool own = s ? s->enabled : !(e.item && e.item->grey);
    // A greyed pop-up greys everything inside it.
    const bool above = e.parent < 0 || enabled[static_cast<std::size_t>(e.parent)];
    enabled[i] = own && above;
    e.action->setEnabled(enabled[i] != 0);
    e.action->setVisible(!(s && s->deleted));
    if (e.item && e.item->kind == MenuItem::Kind::Item) {
      const bool checked = s ? s->checked : e.item->checked;
      // An item the core has checked is made checkable, so the mark shows even when the template
      // does not mark it checkable.
      e.action->setCheckable(e.item->checkable || checked);
      e.action->setChecked(checked);
    }
  }
}

void Menus::buildToolbar(int window, WindowMenus& wm, int toolbar) {
  // The old bar goes even when the new id has no template. The id is recorded first, so a missing
  // template is not looked up again on the next change.
  delete wm.bar.data();
  wm.bar = nullptr;
  wm.buttons.clear();
  wm.toolbar = toolbar;
  auto* kw = dynamic_cast<KitWindow*>(windowWidget(window));
  const res::ToolbarTemplate* tb = res::library().toolbar(toolbar);
  if (!kw || !tb) return;
  auto* bar = new QToolBar(kw);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->toggleViewAction()->setVisible(false);
  bar->setIconSize(QSize(tb->imageWidth, tb->imageHeight));
  for (const res::ToolbarButton& b : tb->buttons) {
    if (b.id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* a = bar->addAction(svgIcon(b.icon, tb->imageWidth, tb->imageHeight), qs(res::library().string(b.id)));
    a->setToolTip(qs(res::library().string(b.id)));
    a->setData(b.id);
    const int id = b.id;
    // Toolbar buttons always report the pointer position at the moment they are clicked.
    QObject::connect(a, &QAction::triggered, &ctx_, [window, id] {
      int x = 0, y = 0;
      pointerUnits(window, x, y);
      postCommand(window, id, x, y);
    });
    wm.buttons.emplace_back(b.id, a);
  }
  kw->addToolBar(Qt::TopToolBarArea, bar);
  bar->show();
  wm.bar = bar;
}

void Menus::changed(int window) {
  auto* kw = dynamic_cast<KitWindow*>(windowWidget(window));
  if (!kw) return;
  // A window with no MenuState in the core gets a default one.
  MenuState none;
  auto msIt = state().menus.find(window);
  const MenuState& ms = msIt == state().menus.end() ? none : msIt->second;
  WindowMenus& wm = windows_[window];

  if (wm.menu != ms.menu) {
    QMenuBar* bar = kw->menuBar();
    // Keeps the bar inside the window rather than a platform-wide menu bar.
    bar->setNativeMenuBar(false);
    // The old menus go with their actions.
    bar->clear();
    // The pop-ups were made with the bar as their parent, so they are deleted explicitly. A
    // QPointer whose menu is already gone gives null.
    for (QPointer<QMenu>& m : wm.barMenus) delete m.data();
    wm.barMenus.clear();
    wm.entries.clear();
    wm.menu = ms.menu;
    if (const res::MenuTemplate* m = res::library().menu(ms.menu)) {
      buildMenu(window, nullptr, m->items, -1, wm.entries, 0, 0, false);
      // Only the bar's top-level pop-ups own a QMenu; the bar's plain items have none.
      for (const Entry& e : wm.entries)
        if (e.parent < 0 && e.action->menu()) wm.barMenus.emplace_back(e.action->menu());
    }
    // Menu id 0 hides the bar.
    bar->setVisible(ms.menu != 0);
  }
  applyStates(window, wm.entries);

  if (wm.toolbar != ms.toolbar) buildToolbar(window, wm, ms.toolbar);
  for (auto& [id, a] : wm.buttons) {
    const ItemState* s = itemState(window, id);
    a->setEnabled(!s || s->enabled);
  }
}

void Menus::popup(int window, int menu, int x, int y) {
  QWidget* client = clientWidget(window);
  const res::MenuTemplate* t = res::library().menu(menu);
  if (!client || !t) return;
  auto* m = new QMenu(client);
  std::vector<Entry> entries;
  // States are applied once here; later calls to changed do not update an open pop-up.
  buildMenu(window, m, t->items, -1, entries, x, y, true);
  applyStates(window, entries);
  // buildMenu connects help only for submenus, so the top menu is connected here.
  QObject::connect(m, &QMenu::hovered, &ctx_, [this, window](QAction* h) { showHelp(window, h->data().toInt()); });
  QObject::connect(m, &QMenu::aboutToShow, &ctx_, [this, window] { menuOpened(window); });
  QObject::connect(m, &QMenu::aboutToHide, &ctx_, [this, window, m] {
    menuClosed(window);
    // Each pop-up deletes itself once it closes.
    m->deleteLater();
  });
  // Window units back to pixels: x 5000 in a 400-pixel client gives 200.
  const QPoint at(static_cast<int>(std::lround(x * client->width() / 10000.0)),
                  static_cast<int>(std::lround(y * client->height() / 10000.0)));
  m->popup(client->mapToGlobal(at));
}

void Menus::windowClosed(int window) { windows_.erase(window); }

void Menus::clear() { windows_.clear(); }

}  // namespace kit::qt
