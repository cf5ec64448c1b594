// Dialogs from templates, the modal loop, EndDialog and the button and item helpers.
#include "platform/user/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/gdi/font_catalog.h"
#include "platform/user/presenter.h"
#include "common/diagnostics.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_navigation.h"
#include "platform/user/dialog_placement.h"
#include "platform/user/dialog_window.h"
#include "platform/user/font_metrics.h"
#include "platform/user/host_window.h"

namespace tvx {
namespace {

// Windows' MulDiv: the product divided, rounded half away from zero.
int mul_div(int value, int num, int den) {
  long long p = static_cast<long long>(value) * num;
  long long half = den / 2;
  return static_cast<int>(p >= 0 ? (p + half) / den : (p - half) / den);
}

RECT map_units(RECT r, SIZE base) {
  return RECT{mul_div(r.left, base.cx, 4), mul_div(r.top, base.cy, 8), mul_div(r.right, base.cx, 4),
              mul_div(r.bottom, base.cy, 8)};
}

HFONT template_font(const DialogTemplate& t) {
  return t.font_face.empty() ? FontFor("System", 10) : FontFor(t.font_face, t.font_points);
}

// Dialog styles that the window system knows as extended styles (the obsolete system-modal
// style makes a topmost window).
DWORD effective_ex_style(const DialogTemplate& t) {
  DWORD ex = t.ex_style;
  if (t.style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_SYSMODAL) ex |= WS_EX_TOPMOST;
  if (t.style & DS_CONTROL) ex |= WS_EX_CONTROLPARENT;
  return ex;
}

// Where the owner's client area lies on the screen. A host's own X window is asked of the
// presenter (the server knows where it is; the window system only holds its handle).
std::optional<RECT> owner_client_rect(HWND owner) {
  if (!owner) return std::nullopt;
  if (ForeignWindowId(owner)) return presenter().foreign_window_rect(owner);
  RECT c{};
  POINT origin{0, 0};
  if (!GetClientRect(owner, &c) || !ClientToScreen(owner, &origin)) return std::nullopt;
  return RECT{origin.x, origin.y, origin.x + c.right, origin.y + c.bottom};
}

// The dialog's window rectangle: the template gives the client size and the window's corner,
// relative to the owner's client area (screen coordinates with DS_ABSALIGN or without an owner).
// A top-level dialog then lies wholly in the work area of its owner's monitor (its own monitor
// without an owner); DS_CENTER centres it there.
RECT dialog_rect(const DialogTemplate& t, HWND owner, SIZE base) {
  RECT client = map_units(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, base);
  RECT in = NonClientInsets(t.style, effective_ex_style(t));
  int width = client.width() + in.left + in.right;
  int height = client.height() + in.top + in.bottom;
  POINT at{client.left, client.top};
  if (t.style & WS_CHILD) {
    return RECT{at.x, at.y, at.x + width, at.y + height};
  }
  std::optional<RECT> owner_rect = owner_client_rect(owner);
  if (owner_rect && !(t.style & DS_ABSALIGN)) at.x += owner_rect->left, at.y += owner_rect->top;
  RECT r{at.x, at.y, at.x + width, at.y + height};
  std::optional<RECT> area = WorkAreaFor(owner_rect ? *owner_rect : r, presenter().monitor_work_areas());
  if (!area) return r;
  return (t.style & DS_CENTER) ? CentreIn(r, *area) : KeepInside(r, *area);
}

bool classes_exist(const DialogTemplate& t) {
  RegisterBuiltInClasses();
  for (const DialogItemTemplate& item : t.items)
    if (!IsClassRegistered(item.class_name)) return false;
  return true;
}

bool create_controls(HWND dialog, const DialogTemplate& t, HFONT font, SIZE base) {
  for (const DialogItemTemplate& item : t.items) {
    RECT r = map_units(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
    // As the platform's dialog manager makes them: a control is a child that tells its parent
    // nothing of its creation, and a bordered one wears the sunken client edge.
    DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
    DWORD ex_style = item.ex_style | WS_EX_NOPARENTNOTIFY;
    if (style & WS_BORDER) style &= ~WS_BORDER, ex_style |= WS_EX_CLIENTEDGE;
    HWND c = CreateWindowEx(ex_style, item.class_name.c_str(), item.text.c_str(), style, r.left, r.top, r.width(),
                            r.height(), dialog, item.id);
    if (!c || !IsWindow(dialog)) return false;
    SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    DialogWindow* d = DialogWindow::of(dialog);
    if (!d) return false;
    if (d->default_id() == 0 && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) d->set_default_id(item.id);
  }
  return true;
}

// A top-level dialog with the help style whose frame offers no "?" gets one in its client area's
// top right corner, last in the tab order, so that help mode is seen and reached by keyboard.
bool add_help_mode_button(HWND dialog, const DialogTemplate& t, HFONT font, SIZE base) {
  const bool wants = (effective_ex_style(t) & WS_EX_CONTEXTHELP) && !(t.style & WS_CHILD) &&
                     (t.style & WS_CAPTION) == WS_CAPTION && (t.style & WS_SYSMENU);
  if (!wants || presenter().frame_offers_context_help()) return true;
  RECT client{};
  GetClientRect(dialog, &client);
  const RECT size = map_units(RECT{0, 0, 12, 12}, base), gap = map_units(RECT{0, 0, 2, 2}, base);
  HWND b = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kButtonClass, "?", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          client.right - gap.right - size.right, gap.bottom, size.right, size.bottom, dialog,
                          kHelpModeButtonId);
  if (!b) return IsWindow(dialog) != FALSE;
  SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return IsWindow(dialog) != FALSE;
}

// Sends WM_INITDIALOG and gives the focus where the answer says. false when the dialog was
// destroyed meanwhile.
bool initialise(HWND dialog, LPARAM param) {
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT focus_default = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d) return false;
  // The first tab stop gets the focus now, whether the dialog starts shown or hidden; when
  // WM_INITDIALOG disabled or hid it, the first one that can still take the focus does.
  if (focus_default && first && IsWindow(first) && !CanTakeFocus(first))
    first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (focus_default && first && IsWindow(first)) DialogSetFocus(dialog, first);
  if (IsWindow(dialog)) UpdateDefaultButtonLook(dialog);
  return IsWindow(dialog) != FALSE;
}

// While a modal loop runs: the owner disabled, the presenter told; on every way out (an
// exception from a handler included) the owner enabled again and the dialog destroyed.
class ModalScope {
 public:
  explicit ModalScope(HWND dialog) : dialog_(dialog), owner_(GetWindow(dialog, GW_OWNER)) {
    DialogWindow* d = DialogWindow::of(dialog);
    if (d && d->owner_disabled_for_modal() && d->owner_disabled_for_modal() == owner_) {
      owner_disabled_ = true;  // disabled before the dialog was made
    } else if (owner_ && IsWindowEnabled(owner_)) {
      EnableWindow(owner_, FALSE);
      owner_disabled_ = true;
    }
    presenter().modal_started(dialog_);
  }
  ~ModalScope() {
    try {
      if (owner_disabled_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
      presenter().modal_ended(dialog_);
      if (IsWindow(dialog_)) DestroyWindow(dialog_);
    } catch (...) {
      // A handler that throws while the dialog is taken down cannot be answered here.
    }
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  HWND dialog_;
  HWND owner_;
  bool owner_disabled_ = false;
};

bool parse_int(const std::string& text, BOOL is_signed, UINT* out) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (is_signed && i < text.size() && text[i] == '-') negative = true, ++i;
  size_t digits_start = i;
  unsigned long long v = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    v = v * 10 + static_cast<unsigned>(text[i] - '0');
    if (v > 0xFFFFFFFFull) return false;
  }
  if (i == digits_start) return false;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return false;
  if (is_signed) {
    if (negative ? v > static_cast<unsigned long long>(INT_MAX) + 1 : v > INT_MAX) return false;
    long long s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    *out = static_cast<UINT>(static_cast<int>(s));
  } else {
    *out = static_cast<UINT>(v);
  }
  return true;
}

// How the debug log names a dialog: its template and its caption.
std::string debug_name(HWND dialog) {
  std::string name = "dialog " + std::to_string(DialogTemplateId(dialog)) + " \"" + GetWindowText(dialog) + "\"";
  char handle[32];
  std::snprintf(handle, sizeof handle, " (%p)", static_cast<void*>(dialog));
  return name + handle;
}

}  // namespace

HWND CreateDialogIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  if (!classes_exist(tmpl)) return nullptr;
  if ((tmpl.style & WS_CHILD) && !IsWindow(owner)) return nullptr;
  HFONT font = template_font(tmpl);
  SIZE base = DialogBaseUnits(font);
  RECT r = dialog_rect(tmpl, owner, base);
  HWND dialog = CreateWindowEx(effective_ex_style(tmpl), kDialogClass, tmpl.caption.c_str(), tmpl.style & ~WS_VISIBLE,
                               r.left, r.top, r.width(), r.height(), owner, 0);
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d) {
    if (dialog) DestroyWindow(dialog);
    return nullptr;
  }
  d->set_template_id(tmpl.resource_id);
  d->set_base_units(base);
  SetWindowLongPtr(dialog, DWL_DLGPROC, reinterpret_cast<std::intptr_t>(proc));
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!create_controls(dialog, tmpl, font, base) || !add_help_mode_button(dialog, tmpl, font, base) ||
      !initialise(dialog, param)) {
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return nullptr;
  }
  d = DialogWindow::of(dialog);
  if (diagnostics::debug_enabled()) {
    RECT placed{};
    GetWindowRect(dialog, &placed);
    diagnostics::debug(debug_name(dialog) + " created at " + std::to_string(placed.left) + "," +
                       std::to_string(placed.top) + " " + std::to_string(placed.width()) + "x" +
                       std::to_string(placed.height()));
  }
  if ((tmpl.style & WS_VISIBLE) && !d->ended()) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

INT_PTR DialogBoxIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dialog = nullptr;
  {
    ModalOwnerScope owner_scope((tmpl.style & WS_CHILD) ? nullptr : owner);
    dialog = CreateDialogIndirectParam(tmpl, owner, proc, param);
    if (!dialog) return -1;
    owner_scope.hand_to(dialog);
  }
  return RunModalLoop(dialog);
}

ModalOwnerScope::ModalOwnerScope(HWND owner) {
  HWND top = owner && IsWindow(owner) ? GetAncestorTop(owner) : nullptr;
  if (top && IsWindowEnabled(top)) {
    EnableWindow(top, FALSE);
    owner_ = top;
  }
}

ModalOwnerScope::~ModalOwnerScope() {
  try {
    if (owner_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
  } catch (...) {
    // A handler of WM_ENABLE that throws while the scope ends cannot be answered here.
  }
}

void ModalOwnerScope::hand_to(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d || !owner_) return;
  if (GetWindow(dialog, GW_OWNER) != owner_) return;  // not this dialog's owner: enabled at the end
  d->set_owner_disabled_for_modal(owner_);
  owner_ = nullptr;
}

INT_PTR RunModalLoop(HWND dialog, const ModalLoopHooks& hooks) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d || d->modal_frame()) return -1;
  ModalFrame frame;
  frame.ended = d->ended();
  frame.result = d->result();
  d->set_modal_frame(&frame);
  {
    ModalScope scope(dialog);
    bool shown = IsWindowVisible(dialog) != FALSE;
    long idle_count = 0;
    while (!frame.ended && IsWindow(dialog)) {
      if (!PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE)) {
        // Idle: the dialog appears now (unless it has already ended), then the idle work runs.
        if (!shown) {
          shown = true;
          ShowWindow(dialog, SW_SHOWNORMAL);
          continue;
        }
        if (hooks.on_idle && hooks.on_idle(idle_count++)) continue;
      }
      MSG m;
      if (!GetMessage(&m, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      idle_count = 0;
      if (!(hooks.pre_translate && hooks.pre_translate(m)) && !IsDialogMessage(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      // Once the loop has delivered a timer's or a posted message the dialog appears too,
      // however busy the queue is kept (as the platform's loop shows it).
      bool input = (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
                   (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST);
      if (!shown && !input && !frame.ended && IsWindow(dialog)) {
        shown = true;
        ShowWindow(dialog, SW_SHOWNORMAL);
      }
    }
    if ((d = DialogWindow::of(dialog))) d->set_modal_frame(nullptr);
    // Shown and answered: what fontconfig was asked for on the way to its first frame is kept.
    gdi::FontCatalog::save_matches();
    if (diagnostics::debug_enabled())
      diagnostics::debug(debug_name(dialog) + " returns " +
                         std::to_string(static_cast<long long>(frame.ended ? frame.result : -1)) +
                         (frame.ended ? "" : " (closed without an answer)"));
  }
  return frame.ended ? frame.result : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d) return FALSE;
  if (diagnostics::debug_enabled())
    diagnostics::debug(debug_name(dialog) + " ended with " + std::to_string(static_cast<long long>(result)));
  d->end(result);
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d || !rect) return FALSE;
  *rect = map_units(*rect, d->base_units());
  return TRUE;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  if (!IsWindow(dialog)) return FALSE;
  for (HWND c : GetChildren(dialog)) {
    int id = GetDlgCtrlID(c);
    if (id >= first_id && id <= last_id) SendMessage(c, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

int GetCheckedRadioButton(HWND dialog, int first_id, int last_id) {
  for (HWND c : GetChildren(dialog)) {
    int id = GetDlgCtrlID(c);
    if (id >= first_id && id <= last_id && SendMessage(c, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED))
      return id;
  }
  return 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, msg, wp, lp) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  std::string text = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  UINT value = 0;
  HWND c = GetDlgItem(dialog, id);
  bool ok = c && parse_int(GetWindowText(c), is_signed, &value);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? value : 0;
}

bool IsDialogWindow(HWND hwnd) { return DialogWindow::of(hwnd) != nullptr; }

int DialogTemplateId(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  return d ? d->template_id() : 0;
}

bool IsInModalLoop(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  return d && d->modal_frame();
}

void EnableDialogCloseBox(HWND dialog, bool enabled) {
  if (DialogWindow* d = DialogWindow::of(dialog)) {
    d->enable_close_box(enabled);
    InvalidateRect(dialog);
  }
}

bool IsDialogCloseBoxEnabled(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  return d && d->close_box_enabled() && (GetWindowLongPtr(dialog, GWL_STYLE) & WS_SYSMENU);
}

bool PressContextHelpButton(HWND dialog) {
  if (!IsDialogWindow(dialog) || !(GetWindowLongPtr(dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP)) return false;
  return PostMessage(dialog, WM_SYSCOMMAND, SC_CONTEXTHELP, 0) != FALSE;
}

bool IsInContextHelpMode(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  return d && d->help_mode();
}

}  // namespace tvx
