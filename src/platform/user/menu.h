// Popup menus: items with check marks, greyed items, separators and submenus, and the modal
// tracking of a popup menu at a screen position. Named and behaving as the Windows calls.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/window_system.h"

namespace tvx {

struct MenuHandle;
using HMENU = MenuHandle*;

HMENU CreatePopupMenu();
HMENU CreateMenu();
// Destroys the menu and every submenu it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// flags: MF_STRING, MF_SEPARATOR, MF_POPUP (id_or_submenu is then the submenu's HMENU, which
// the menu now owns), MF_CHECKED, MF_GRAYED, MF_DISABLED.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t id_or_submenu, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id_or_submenu, const char* text);
// RemoveMenu takes an item out and leaves its submenu alive; DeleteMenu destroys the submenu.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// item: a command id (MF_BYCOMMAND, submenus searched too) or a position (MF_BYPOSITION).
// Both return the item's previous state (MF_CHECKED / MF_UNCHECKED; MF_ENABLED, MF_GRAYED,
// MF_DISABLED), or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP bits of an item; -1 when none.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

int GetMenuItemCount(HMENU menu);  // -1 for a handle that is not a menu
// The command id at a position: -1 for a submenu or no item, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);

// What GetMenuItemInfo fills in: the parts fMask names.
constexpr UINT MIIM_STATE = 0x1, MIIM_ID = 0x2, MIIM_SUBMENU = 0x4, MIIM_STRING = 0x40, MIIM_FTYPE = 0x100;
struct MENUITEMINFO {
  UINT cbSize = sizeof(MENUITEMINFO);
  UINT fMask = 0;
  UINT fType = 0;   // MF_SEPARATOR or 0 (a string)
  UINT fState = 0;  // MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT wID = 0;     // the command id; a submenu's item has the submenu's handle
  HMENU hSubMenu = nullptr;
  char* dwTypeData = nullptr;
  UINT cch = 0;
};
// By command (by_position FALSE) the item is looked for in the submenus too.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, MENUITEMINFO* info);
// Copies the item's text (at most max - 1 bytes and a NUL) and returns the bytes copied; with a
// null buffer returns the text's length.
int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);

// Shows the popup menu with its top-left corner at (x, y) (TPM_*ALIGN move the corner; the menu
// stays inside the desktop) and runs the menu loop until the user chooses or dismisses. A chosen
// command is posted to owner as WM_COMMAND (id in the low word) and the call returns TRUE, or,
// with TPM_RETURNCMD, returns the id and posts nothing. A dismissal returns 0 and posts nothing.
// The right button chooses too with TPM_RIGHTBUTTON. Only one menu is tracked at a time.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* exclude);

// The menu being tracked, as presenters and traces see it: every open level, outermost first.
struct TrackedMenuItem {
  std::string text;  // as given, with its "&"
  UINT id = 0;       // command id; 0 for separators and submenus
  bool separator = false;
  bool popup = false;
  bool checked = false;
  bool greyed = false;
  bool highlighted = false;
  RECT rect{};  // screen coordinates
};
struct TrackedMenuLevel {
  HWND window = nullptr;  // the level's "#32768" window
  HMENU menu = nullptr;
  std::vector<TrackedMenuItem> items;
};
bool IsMenuTracking();
// Ends the menu loop that runs, as a dismissal would (also what WM_CANCELMODE does).
BOOL EndMenu();
std::vector<TrackedMenuLevel> TrackedMenuState();

// Chooses in the tracked menu by the items' texts, outermost first (a text matches with or
// without its "&"), through the input a person gives: a click on each item in turn, the
// submenus opening on the way. Nothing is done unless every item of the path exists.
enum class MenuPathResult { clicked, refused, not_found, no_menu };
// refused: the clicks were given, but the last item is greyed (the menu stays open) or a
// submenu, which nothing chooses.
MenuPathResult ChooseMenuPath(const std::vector<std::string>& path);
// The same with the texts joined by "/" ("More/B").
MenuPathResult ChooseMenuPath(std::string_view path);
// Dismisses the tracked menu as a click outside it does. false when no menu is tracked.
bool DismissTrackedMenu();

}  // namespace tvx
