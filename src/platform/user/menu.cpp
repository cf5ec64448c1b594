// Menus as data: the handle table, items, and the by-command and by-position lookups.
#include "platform/user/menu_items.h"
#include "common/code_page.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace tvx {
namespace {

// Function-local static, so the table exists by the first call whatever the order of static
// initialisation. Each key is the address of the MenuHandle it owns; a handle is looked up here
// before it is dereferenced, which is how a dead one is told from a live one.
std::unordered_map<HMENU, std::unique_ptr<MenuHandle>>& menus() {
  static std::unordered_map<HMENU, std::unique_ptr<MenuHandle>> m;
  return m;
}

// The address is taken before the move. It stays good when the table rehashes, because only the
// unique_ptr moves and not the object it owns.
HMENU make_menu() {
  auto m = std::make_unique<MenuHandle>();
  HMENU h = m.get();
  menus().emplace(h, std::move(m));
  return h;
}

// Where a search ended. A null menu means nothing was found, and item() may be called only after
// that test. The position is an index into the vector, so it holds only until items are inserted
// or erased.
struct ItemRef {
  MenuHandle* menu = nullptr;
  size_t index = 0;
  MenuItem* item() const { return &menu->items[index]; }
};

// By command the search goes into submenus too, in item order; a submenu's item is found by its
// handle, which is its id.
ItemRef find_by_command(MenuHandle* m, UINT id, int depth = 0) {
  // A submenu destroyed on its own leaves a dead handle in its item; FindMenu turns that into null
  // and the search passes it by. The depth limit bounds the recursion.
  if (!m || depth > 64) return {};
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // The submenu's own item is compared before its contents. With items More (holding B, id 5)
    // and then Close (id 5), a search for 5 returns B, because the descent into More comes before
    // Close is reached.
    if (it.popup() && it.command_id() == id) return {m, i};
    if (it.popup()) {
      if (ItemRef r = find_by_command(FindMenu(it.submenu), id, depth + 1); r.menu) return r;
    } else if (!it.separator() && it.id == id) {
      // Separators are left out, or a search for id 0 would find the first of them.
      return {m, i};
    }
  }
  return {};
}

ItemRef find_item(HMENU menu, UINT item, UINT flags) {
  MenuHandle* m = FindMenu(menu);
  if (!m) return {};
  // A position counts in this menu alone. It is unsigned, so a negative number passed by a caller
  // arrives as a huge one and fails the range test.
  if (flags & MF_BYPOSITION) return item < m->items.size() ? ItemRef{m, item} : ItemRef{};
  return find_by_command(m, item);
}

MenuItem make_item(UINT flags, std::uintptr_t id_or_submenu, const char* text) {
  MenuItem it;
  // Lookup bits such as MF_BYPOSITION are dropped, so an item stores only its kind and state. A
  // separator returns at once with no text, id 0 and no submenu.
  it.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_CHECKED | MF_GRAYED | MF_DISABLED);
  if (flags & MF_SEPARATOR) return it;
  it.text = text ? text : "";
  if (flags & MF_POPUP) it.submenu = reinterpret_cast<HMENU>(id_or_submenu);
  else it.id = static_cast<UINT>(id_or_submenu);
  return it;
}

// A submenu must be a live menu that does not hold the menu it goes into.
bool can_hold(HMENU holder, HMENU sub, int depth = 0) {
  // Refuses a dead handle, the holder itself and nesting beyond 64. If A holds B, putting A into B
  // is refused: the walk through A's items meets B, the holder. A dead submenu anywhere below
  // refuses the whole tree as well.
  if (!FindMenu(sub) || sub == holder || depth > 64) return false;
  for (const MenuItem& it : FindMenu(sub)->items)
    if (it.popup() && !can_hold(holder, it.submenu, depth + 1)) return false;
  return true;
}

}  // namespace

MenuHandle* FindMenu(HMENU menu) {
  auto it = menus().find(menu);
  return it == menus().end() ? nullptr : it->second.get();
}

HMENU CreatePopupMenu() { return make_menu(); }
HMENU CreateMenu() { return make_menu(); }

// The entry leaves the table before its submenus are destroyed. The recursive calls erase from the
// same table, and a menu met a second time is no longer found and ends the recursion. The local
// owner keeps the item list alive for the loop.
BOOL DestroyMenu(HMENU menu) {
  auto it = menus().find(menu);
  if (it == menus().end()) return FALSE;
  std::unique_ptr<MenuHandle> gone = std::move(it->second);
  menus().erase(it);
  for (const MenuItem& item : gone->items)
    if (item.popup()) DestroyMenu(item.submenu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t id_or_submenu, const char* text) {
  MenuHandle* m = FindMenu(menu);
  if (!m) return FALSE;
  // Position equal to the count means the end. MF_BYPOSITION is forced, or the count would be
  // looked up as a command id.
  return InsertMenu(menu, static_cast<UINT>(m->items.size()), flags | MF_BYPOSITION, id_or_submenu, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id_or_submenu, const char* text) {
  MenuItem item = make_item(flags, id_or_submenu, text);
  // Tested before anything changes, so a refused submenu remains the caller's to destroy.
  if ((flags & MF_POPUP) && !can_hold(menu, item.submenu)) return FALSE;
  MenuHandle* m = FindMenu(menu);
  if (!m) return FALSE;
  size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: 10 in a menu of 3 items becomes 3. By command, the new item
    // goes before the one found, possibly inside a submenu; an unknown command leaves the end of
    // the given menu.
    at = std::min<size_t>(position, m->items.size());
  } else if (ItemRef r = find_by_command(m, position); r.menu) {
    m = r.menu;
    at = r.index;
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  ItemRef r = find_item(menu, position, flags);
  if (!r.menu) return FALSE;
  r.menu->items.erase(r.menu->items.begin() + static_cast<std::ptrdiff_t>(r.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  ItemRef r = find_item(menu, position, flags);
  if (!r.menu) return FALSE;
  // Read before the erase, after which the index names the following item or none.
  HMENU sub = r.item()->submenu;
  r.menu->items.erase(r.menu->items.begin() + static_cast<std::ptrdiff_t>(r.index));
  if (sub) DestroyMenu(sub);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef r = find_item(menu, item, flags);
  if (!r.menu) return static_cast<DWORD>(-1);
  MenuItem* it = r.item();
  DWORD before = it->flags & MF_CHECKED;
  // Only the check bit is replaced, so greying survives; flags without MF_CHECKED clear the mark.
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef r = find_item(menu, item, flags);
  if (!r.menu) return -1;
  MenuItem* it = r.item();
  UINT before = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together: a greyed item given MF_DISABLED alone ends up disabled and no
  // longer greyed.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(before);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemRef r = find_item(menu, item, flags);
  if (!r.menu) return static_cast<UINT>(-1);
  const MenuItem* it = r.item();
  UINT state = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
  // Whether it is a submenu comes from the handle and not from the stored flag, as in
  // MenuItem::popup().
  if (it->popup()) state |= MF_POPUP;
  return state;
}

int GetMenuItemCount(HMENU menu) {
  MenuHandle* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuHandle* m = FindMenu(menu);
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<size_t>(position)];
  return it.popup() ? static_cast<UINT>(-1) : it.id;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, MENUITEMINFO* info) {
  ItemRef r = find_item(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!r.menu || !info) return FALSE;
  const MenuItem* it = r.item();
  if (info->fMask & MIIM_ID) info->wID = it->command_id();
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->submenu;
  if (info->fMask & MIIM_STATE) info->fState = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
  if (info->fMask & MIIM_FTYPE) info->fType = it->flags & MF_SEPARATOR;
  if (info->fMask & MIIM_STRING) {
    // cch: the buffer's size in, the text's length out.
    const std::string& text = it->text;
    if (info->dwTypeData && info->cch > 0) chars::copy_to_buffer(text, info->dwTypeData, info->cch);
    // The full length is reported even when the buffer was shorter, so a first call without a
    // buffer tells how much to allocate, plus one byte for the NUL.
    info->cch = static_cast<UINT>(text.size());
  }
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuHandle* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  // Null for a plain item too, so null alone does not mean the position is out of range.
  return m->items[static_cast<size_t>(position)].submenu;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags) {
  ItemRef r = find_item(menu, item, flags);
  if (!r.menu) {
    // The buffer is emptied so that a caller who ignores the result still reads a terminated
    // string.
    if (buffer && max > 0) buffer[0] = '\0';
    return 0;
  }
  const std::string& text = r.item()->text;
  if (!buffer) return static_cast<int>(text.size());
  // Must come before the cast to size_t, which would make a negative size enormous.
  if (max <= 0) return 0;
  return static_cast<int>(chars::copy_to_buffer(text, buffer, static_cast<size_t>(max)));
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  ItemRef r = find_item(menu, item, flags);
  return r.menu ? r.item()->text : std::string();
}

}  // namespace tvx
