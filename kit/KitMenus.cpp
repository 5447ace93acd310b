// Menus, toolbars and pop-up menus: item states per window.
#include "kit/KitCore.h"

using kit::state;

namespace kit {
namespace {

// Keeps, for each window, which menu and toolbar resource it shows and an enabled, checked and
// deleted state per item identifier, and tells the backend after each change. WMenu loads a menu
// from the resource library and resets the item states from its template; the later calls check
// that an identifier belongs to the window's menu or toolbar before touching its state. All calls
// but WMenuToolbar act on the current window, and each reports an error and changes nothing when
// its window, resource or item is missing.
MenuState* currentMenus(const char* routine) {
  Window* w = findWindow(state().currentWindow);
  if (!w) {
    error(routine, "no current window");
    return nullptr;
  }
  return &state().menus[w->id];
}

// Initial item states of a menu resource.
void initStates(const std::vector<res::MenuItem>& items, MenuState& ms) {
  // Depth first through the tree: items with identifier 0 get no state, but their children still
  // do; grey and checked in the template set the start state.
  for (const res::MenuItem& it : items) {
    if (it.id != 0) {
      ItemState& s = ms.items[it.id];
      s.enabled = !it.grey;
      s.checked = it.checked;
      s.deleted = false;
    }
    initStates(it.children, ms);
  }
}

// Searches the whole tree, submenus included.
bool knows(const std::vector<res::MenuItem>& items, int id) {
  for (const res::MenuItem& it : items)
    if (it.id == id || knows(it.children, id)) return true;
  return false;
}

// True when ID is an item of the window's menu or a button of its toolbar.
bool hasItem(const MenuState& ms, int id) {
  // The menu's tree is searched first, then the toolbar's buttons; neither resource set gives
  // false.
  if (const res::MenuTemplate* m = res::library().menu(ms.menu); m && knows(m->items, id)) return true;
  if (const res::ToolbarTemplate* tb = res::library().toolbar(ms.toolbar))
    for (const res::ToolbarButton& b : tb->buttons)
      if (b.id == id) return true;
  return false;
}

}  // namespace
}  // namespace kit

void WMenu(int menuResource) {
  kit::MenuState* ms = kit::currentMenus("WMenu");
  if (!ms) return;
  const kit::res::MenuTemplate* m = kit::res::library().menu(menuResource);
  if (!m) {
    kit::error("WMenu", "no menu resource " + std::to_string(menuResource));
    return;
  }
  ms->menu = menuResource;
  // Old states, deletions included, are dropped before the new template's are set.
  ms->items.clear();
  kit::initStates(m->items, *ms);
  if (kit::backend()) kit::backend()->menuChanged(state().currentWindow);
}

void WMenuItemDelete(int identifier) {
  kit::MenuState* ms = kit::currentMenus("WMenuItemDelete");
  if (!ms) return;
  if (!kit::hasItem(*ms, identifier)) {
    kit::error("WMenuItemDelete", "no item " + std::to_string(identifier));
    return;
  }
  // The item stays in the map, marked deleted.
  ms->items[identifier].deleted = true;
  if (kit::backend()) kit::backend()->menuChanged(state().currentWindow);
}

void WMenuSetState(int identifier, int kind, int value) {
  kit::MenuState* ms = kit::currentMenus("WMenuSetState");
  if (!ms) return;
  if (!kit::hasItem(*ms, identifier)) {
    kit::error("WMenuSetState", "no item " + std::to_string(identifier));
    return;
  }
  kit::ItemState& s = ms->items[identifier];
  // Kind 1 sets enabled, kind 2 checked; any other kind is an error with no change.
  if (kind == 1) s.enabled = value != 0;
  else if (kind == 2) s.checked = value != 0;
  else {
    kit::error("WMenuSetState", "unknown kind");
    return;
  }
  if (kit::backend()) kit::backend()->menuChanged(state().currentWindow);
}

void WMenuFloating(int popupResource, int x, int y, int) {
  if (!kit::findWindow(state().currentWindow)) {
    kit::error("WMenuFloating", "no current window");
    return;
  }
  // The pop-up is looked up among menus; no item state changes.
  if (!kit::res::library().menu(popupResource)) {
    kit::error("WMenuFloating", "no pop-up menu " + std::to_string(popupResource));
    return;
  }
  if (kit::backend()) kit::backend()->popupMenu(state().currentWindow, popupResource, x, y);
}

void WMenuToolbar(int toolbarResource, int window, int) {
  if (!kit::findWindow(window)) {
    kit::error("WMenuToolbar", "no such window");
    return;
  }
  if (!kit::res::library().toolbar(toolbarResource)) {
    kit::error("WMenuToolbar", "no toolbar resource " + std::to_string(toolbarResource));
    return;
  }
  // The window is named by the caller rather than taken as current.
  kit::MenuState& ms = state().menus[window];
  ms.toolbar = toolbarResource;
  if (kit::backend()) kit::backend()->menuChanged(window);
}
