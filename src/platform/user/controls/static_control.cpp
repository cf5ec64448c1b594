/*
 * Runs the "Static" window class: the window procedure attaches a StaticControl to each window and
 * passes it the messages it handles, leaving the rest to DefWindowProc. The text lives in the
 * window record and the kind in the style bits, so both are read afresh on each call. Only the
 * image's resource and handle are kept in the object.
 */
#include "platform/user/controls/static_control.h"

#include <cctype>

#include "platform/user/builtin_classes.h"

namespace tvx {

LRESULT StaticControl::on_create() {
  read_resource();
  return 0;
}

LRESULT StaticControl::set_text(LPARAM text) {
  // The default procedure runs first because read_resource reads the text back from the window
  // record.
  DefWindowProc(hwnd_, WM_SETTEXT, 0, text);
  // An image static loads its image by the name it is given.
  read_resource();
  return TRUE;
}

// "#130" gives id 130; a lone "#", "#12a" or "IMC_TVX" is kept as a name. The old value is cleared
// first, so at most one of id and name is set.
void StaticControl::read_resource() {
  resource_ = ImageResource{};
  if (!shows_image()) return;
  std::string t = text();
  // Ten characters leave at most nine digits, so std::stoi cannot overflow an int; a longer number
  // is taken as a name.
  bool number = t.size() > 1 && t[0] == '#' && t.size() <= 10;
  for (std::size_t i = 1; number && i < t.size(); ++i) number = std::isdigit(static_cast<unsigned char>(t[i])) != 0;
  if (number) resource_.id = std::stoi(t.substr(1));
  else resource_.name = t;
}

// Returns the handle it replaces, which the control does not free. A type that does not match the
// control's kind changes nothing and gives 0.
LRESULT StaticControl::set_image(WPARAM type, LPARAM handle) {
  if (!shows_image() || type != image_type()) return 0;
  std::intptr_t old = handle_;
  handle_ = handle;
  InvalidateRect(hwnd_);
  return old;
}

LRESULT StaticControl::get_image(WPARAM type) const { return type == image_type() ? handle_ : 0; }

LRESULT StaticControl::on_click(UINT notification) {
  if (style() & SS_NOTIFY) NotifyParent(hwnd_, notification);
  return 0;
}

LRESULT StaticControl::on_enable() {
  InvalidateRect(hwnd_);
  return 0;
}

bool StaticControl::shows_text() const {
  DWORD k = kind();
  return k == SS_LEFT || k == SS_CENTER || k == SS_RIGHT || k == SS_SIMPLE || k == SS_LEFTNOWORDWRAP;
}

DWORD StaticControl::alignment() const {
  DWORD k = kind();
  return (k == SS_CENTER || k == SS_RIGHT) ? k : SS_LEFT;
}

bool StaticControl::word_wrap() const {
  DWORD k = kind();
  return k == SS_LEFT || k == SS_CENTER || k == SS_RIGHT;
}

std::string StaticControl::text() const {
  WindowRecord* w = FindWindowRecord(hwnd_);
  return w ? w->text : std::string();
}

MnemonicText StaticControl::shown_text() const {
  // With SS_NOPREFIX the ampersands stay in the text, and there is no underline and no key, so
  // mnemonic() is empty too.
  if (no_prefix()) return MnemonicText{text(), -1, {}};
  return ParseMnemonic(text());
}

std::string StaticControl::mnemonic() const {
  if (!shows_text()) return {};
  return shown_text().key;
}

namespace {

LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // The object is attached at the first creation message, so that WM_CREATE below already finds
    // it. Messages that come while there is none get the default handling.
    SetWindowExtra(hwnd, std::make_unique<StaticControl>(hwnd));
    // A sunken static wears the static edge, as the platform gives it.
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    if (cs && (cs->style & SS_SUNKEN))
      SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<std::intptr_t>(cs->dwExStyle | WS_EX_STATICEDGE));
  }
  StaticControl* s = GetWindowExtra<StaticControl>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CREATE: return s->on_create();
    case WM_SETTEXT: return s->set_text(lp);
    case WM_GETDLGCODE: return s->dialog_code();
    case WM_LBUTTONDOWN: return s->on_click(STN_CLICKED);
    case WM_LBUTTONDBLCLK: return s->on_click(STN_DBLCLK);
    case WM_ENABLE: return s->on_enable();
    case STM_SETICON: return s->set_image(IMAGE_ICON, static_cast<LPARAM>(wp));
    case STM_GETICON: return s->get_image(IMAGE_ICON);
    case STM_SETIMAGE: return s->set_image(wp, lp);
    case STM_GETIMAGE: return s->get_image(wp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterStaticClass() { RegisterClass(kStaticClass, StaticWindowProc); }

}  // namespace tvx
