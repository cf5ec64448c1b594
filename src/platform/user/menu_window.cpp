// The popup menu window class.
#include "platform/user/menu_window.h"

#include <memory>

#include "platform/user/builtin_classes.h"
#include "platform/user/menu_layout.h"

namespace tvx {
namespace {

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<MenuWindow>());
  MenuWindow* w = MenuWindow::of(hwnd);
  if (!w) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CLOSE: return w->on_close();
    case WM_SYSCOMMAND: return w->on_sys_command(hwnd, wp, lp);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

HWND MenuWindow::Create(HMENU menu, const RECT& r) {
  HWND hwnd = CreateWindowEx(kMenuWindowExStyle, kMenuClass, "", kMenuWindowStyle, r.left, r.top, r.width(),
                             r.height(), nullptr, 0);
  MenuWindow* w = of(hwnd);
  if (!w) return nullptr;
  w->menu_ = menu;
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(MenuFont()), FALSE);
  ShowWindow(hwnd, SW_SHOWNA);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

MenuWindow* MenuWindow::of(HWND hwnd) { return GetWindowExtra<MenuWindow>(hwnd); }

void MenuWindow::set_highlighted(HWND hwnd, int index) {
  if (index == highlighted_) return;
  highlighted_ = index;
  InvalidateRect(hwnd);
}

LRESULT MenuWindow::on_close() {
  close_requested_ = true;
  return 0;
}

LRESULT MenuWindow::on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp) {
  if ((wp & 0xFFF0) == SC_CLOSE) return on_close();
  return DefWindowProc(hwnd, WM_SYSCOMMAND, wp, lp);
}

void RegisterMenuClass() { RegisterClass(kMenuClass, MenuWindowProc); }

}  // namespace tvx
