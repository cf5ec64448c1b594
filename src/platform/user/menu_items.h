// What a menu holds: its items, in order. Internal to the menu units of platform/user.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/menu.h"

namespace tvx {

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT id = 0;     // command id (0 for separators and submenus)
  std::string text;
  HMENU submenu = nullptr;  // owned by the menu that holds the item

  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool popup() const { return submenu != nullptr; }
  bool checked() const { return (flags & MF_CHECKED) != 0; }
  bool greyed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
  // The id the platform gives the item: a submenu's item carries the submenu's handle.
  UINT command_id() const { return popup() ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(submenu)) : id; }
};

struct MenuHandle {
  std::vector<MenuItem> items;
};

// The menu behind a handle, or nullptr for a handle that is not (or no longer) a menu.
MenuHandle* FindMenu(HMENU menu);

}  // namespace tvx
