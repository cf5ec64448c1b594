/*
 * Wraps the window system's menu calls around the handle in m_hMenu. The Create methods and Attach
 * take a handle only while the object holds none, and Detach lets go of it without destroying it.
 * GetSubMenu hands out CMenu views whose handles belong to the parent menu, so the views must be
 * detached before they are deleted, or their destructors would destroy the submenus.
 */
#include "platform/afx/menu.h"

#include "platform/afx/wnd.h"

namespace tvx {

CMenu::~CMenu() {
  // Needed although DestroyMenu has the same loop: after Detach that method returns early, and the
  // remaining views would destroy submenus of a menu that was given away.
  for (auto& view : submenus_) view->Detach();
  DestroyMenu();
}

BOOL CMenu::CreatePopupMenu() { return m_hMenu ? FALSE : Attach(::tvx::CreatePopupMenu()); }
BOOL CMenu::CreateMenu() { return m_hMenu ? FALSE : Attach(::tvx::CreateMenu()); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  for (auto& view : submenus_) view->Detach();
  submenus_.clear();
  // Detach empties m_hMenu before the handle is destroyed, so a second call returns FALSE.
  return ::tvx::DestroyMenu(Detach());
}

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !menu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id_or_submenu, const char* text) {
  return ::tvx::AppendMenu(m_hMenu, flags, id_or_submenu, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id_or_submenu, const char* text) {
  return ::tvx::InsertMenu(m_hMenu, position, flags, id_or_submenu, text);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::tvx::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::tvx::DeleteMenu(m_hMenu, position, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::tvx::CheckMenuItem(m_hMenu, item, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return static_cast<UINT>(::tvx::EnableMenuItem(m_hMenu, item, flags)); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::tvx::GetMenuState(m_hMenu, item, flags); }
int CMenu::GetMenuItemCount() const { return ::tvx::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::tvx::GetMenuItemID(m_hMenu, position); }

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const {
  text = ::tvx::GetMenuString(m_hMenu, item, flags);
  return static_cast<int>(text.size());
}

CMenu* CMenu::GetSubMenu(int position) const {
  HMENU sub = ::tvx::GetSubMenu(m_hMenu, position);
  if (!sub) return nullptr;
  // Asking again for the same submenu gives the same object, which lives until DestroyMenu or the
  // destructor.
  for (auto& view : submenus_)
    if (view->m_hMenu == sub) return view.get();
  submenus_.push_back(std::make_unique<CMenu>());
  submenus_.back()->Attach(sub);
  return submenus_.back().get();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* exclude) {
  return ::tvx::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHwnd(owner), exclude);
}

}  // namespace tvx
