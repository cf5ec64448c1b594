// CMenu: the class library's object over a menu handle. An object that holds a menu destroys it
// (with its submenus) when it is destroyed; Detach gives the menu away first.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/afx_types.h"
#include "platform/user/menu.h"

namespace tvx {

class CWnd;

class CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreatePopupMenu();
  BOOL CreateMenu();
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  // MF_STRING / MF_SEPARATOR / MF_POPUP (id_or_submenu: the submenu's handle, which this menu then
  // owns) with MF_CHECKED, MF_GRAYED, MF_DISABLED.
  BOOL AppendMenu(UINT flags, UINT_PTR id_or_submenu = 0, const char* text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id_or_submenu = 0, const char* text = nullptr);
  BOOL RemoveMenu(UINT position, UINT flags);
  BOOL DeleteMenu(UINT position, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT item, std::string& text, UINT flags) const;
  // An object for the submenu at a position, kept by this object (the submenu stays this menu's),
  // nullptr when there is none.
  CMenu* GetSubMenu(int position) const;

  // Shows the menu at a screen point and runs the menu loop; the chosen command is posted to the
  // owner as WM_COMMAND (see TrackPopupMenu of the window system).
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* exclude = nullptr);

  HMENU m_hMenu = nullptr;

 private:
  mutable std::vector<std::unique_ptr<CMenu>> submenus_;  // views of submenus: they own nothing
};

}  // namespace tvx
