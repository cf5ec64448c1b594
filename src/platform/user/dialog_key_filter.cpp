// IsDialogMessage: the dialog asks the focused control which keys it wants and acts on the rest.
#include "platform/user/dialog_key_filter.h"

#include <algorithm>
#include <string>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/mnemonic.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_navigation.h"
#include "platform/user/dialog_window.h"

namespace tvx {
namespace {

constexpr LRESULT kButtonCodes = DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON;

bool key_down(int vk) { return GetKeyState(vk) < 0; }

// Labels take part in mnemonics: buttons, and statics that show prefixes.
bool has_label_mnemonic(HWND c, LRESULT code, DWORD typed) {
  if (!(code & (kButtonCodes | DLGC_STATIC))) return false;
  if ((code & DLGC_STATIC) && GetClassName(c) == kStaticClass && (GetWindowLongPtr(c, GWL_STYLE) & SS_NOPREFIX)) return false;
  return MnemonicMatches(ParseMnemonic(GetWindowText(c)), typed);
}

}  // namespace

DialogKeyFilter::DialogKeyFilter(HWND dialog, const MSG& msg) : dialog_(dialog), msg_(msg) {}

bool DialogKeyFilter::handle() {
  switch (msg_.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return on_key_down();
    case WM_CHAR:
    case WM_SYSCHAR: return on_char();
    default: return false;
  }
}

bool DialogKeyFilter::on_key_down() {
  // F1 is the class library's help request whatever the control wants, as its help filter runs
  // before the dialog's keyboard interface.
  // Shift+F1 is the help button's (help mode: the next click asks for what it lands on), for a
  // dialog that has one.
  if (msg_.wParam == VK_F1 && key_down(VK_SHIFT) && (GetWindowLongPtr(dialog_, GWL_EXSTYLE) & WS_EX_CONTEXTHELP))
    return PressContextHelpButton(dialog_), true;
  if (msg_.wParam == VK_F1) return ask_help();
  DialogWindow* d = DialogWindow::of(dialog_);
  if (d && d->help_mode() && msg_.wParam == VK_ESCAPE) return (d->leave_help_mode(), true);
  code_ = SendMessage(msg_.hwnd, WM_GETDLGCODE, msg_.wParam, reinterpret_cast<LPARAM>(&msg_));
  if (code_ & DLGC_WANTMESSAGE) return false;
  switch (msg_.wParam) {
    case VK_TAB: return (code_ & DLGC_WANTTAB) ? false : move_tab();
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return (code_ & DLGC_WANTARROWS) ? false : move_in_group();
    case VK_RETURN: return press_enter();
    case VK_ESCAPE: return press_escape();
    default: return false;
  }
}

bool DialogKeyFilter::on_char() {
  auto typed = static_cast<DWORD>(msg_.wParam);
  bool alt = msg_.message == WM_SYSCHAR || key_down(VK_MENU);
  if ((typed & 0xFF) < 0x20) return false;
  // With Alt held a letter is an access key wherever the focus is, and never typed.
  if (alt) return mnemonic(typed) || (MessageBeep(0), true);
  code_ = SendMessage(msg_.hwnd, WM_GETDLGCODE, msg_.wParam, reinterpret_cast<LPARAM>(&msg_));
  if (code_ & (DLGC_WANTMESSAGE | DLGC_WANTCHARS)) return false;
  return mnemonic(typed);
}

bool DialogKeyFilter::move_tab() {
  if (IsDialogWindow(dialog_)) {
    SendMessage(dialog_, WM_NEXTDLGCTL, key_down(VK_SHIFT) ? 1 : 0, 0);
    return true;
  }
  // A window that is not a dialog answers no WM_NEXTDLGCTL: the focus is moved here.
  HWND focus = FocusInside(dialog_);
  if (!focus) focus = GetNextDlgTabItem(dialog_, nullptr, FALSE);
  HWND next = GetNextDlgTabItem(dialog_, focus, key_down(VK_SHIFT) ? TRUE : FALSE);
  if (next && IsChild(dialog_, next)) DialogSetFocus(dialog_, next);
  return true;
}

bool DialogKeyFilter::move_in_group() {
  HWND focus = FocusInside(dialog_);
  if (!focus) return true;
  bool back = msg_.wParam == VK_LEFT || msg_.wParam == VK_UP;
  HWND next = GetNextDlgGroupItem(dialog_, focus, back ? TRUE : FALSE);
  if (!next || next == focus) return true;
  LRESULT code = SendMessage(next, WM_GETDLGCODE, 0, 0);
  DialogSetFocus(dialog_, next);
  // An automatic radio button that the arrows reach is checked, as a click would check it.
  bool auto_radio = (GetWindowLongPtr(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  if ((code & DLGC_RADIOBUTTON) && auto_radio && IsWindow(next)) click(next);
  return true;
}

bool DialogKeyFilter::press_enter() {
  // On a push button Enter presses that button; elsewhere the dialog's default button.
  if (IsPushButtonCode(code_) && IsChild(dialog_, msg_.hwnd)) {
    if (CanTakeFocus(msg_.hwnd)) click(msg_.hwnd);
    return true;
  }
  PressDialogButton(dialog_, DefaultButtonId(dialog_));
  return true;
}

bool DialogKeyFilter::press_escape() {
  PressDialogButton(dialog_, IDCANCEL);
  return true;
}

bool DialogKeyFilter::ask_help() {
  HWND active = GetActiveWindow();
  if (active && SendMessage(active, WM_COMMANDHELP, 0, 0)) return true;
  // Nobody took the class library's request: ask as the platform does, with WM_HELP about the
  // focused control, to the dialog that holds it.
  if (!IsWindow(dialog_)) return true;
  HWND focus = FocusInside(dialog_);
  HELPINFO info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = focus ? GetDlgCtrlID(focus) : 0;
  info.hItemHandle = focus ? focus : dialog_;
  SendMessage(focus ? GetParent(focus) : dialog_, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

bool DialogKeyFilter::mnemonic(DWORD typed) {
  std::vector<HWND> list = NavigableControls(dialog_);
  if (list.empty()) return false;
  HWND focus = FocusInside(dialog_);
  auto at = std::find(list.begin(), list.end(), focus);
  std::ptrdiff_t from = at == list.end() ? -1 : at - list.begin();
  auto n = static_cast<std::ptrdiff_t>(list.size());
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    HWND c2 = list[static_cast<size_t>((((from + step) % n) + n) % n)];
    if (!CanTakeFocus(c2)) continue;
    LRESULT code = SendMessage(c2, WM_GETDLGCODE, 0, 0);
    if (!has_label_mnemonic(c2, code, typed)) continue;
    if (code & DLGC_STATIC) {
      // A label hands the focus to the next tab stop after it.
      HWND next = GetNextDlgTabItem(dialog_, c2, FALSE);
      if (next && next != c2) DialogSetFocus(dialog_, next);
    } else if (IsPushButtonCode(code)) {
      click(c2);
    } else {
      DialogSetFocus(dialog_, c2);
      if (IsWindow(c2)) click(c2);
    }
    return true;
  }
  return false;
}

void DialogKeyFilter::click(HWND button) { SendMessage(button, BM_CLICK, 0, 0); }

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  MSG m = *msg;
  if (!DialogKeyFilter(dialog, m).handle()) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // A click or a handler may have moved the focus: the default button's look follows it.
  if (IsWindow(dialog)) UpdateDefaultButtonLookIfFocusMoved(dialog);
  return TRUE;
}

}  // namespace tvx
