// The combo box: the selection field, the dropped list's life, and the user's keys and clicks.
#include "platform/user/controls/combo_box.h"

#include <algorithm>

#include "platform/gdi/theme.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/control_args.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/font_metrics.h"

namespace tvx {
namespace {

// The ids Windows gives a combo box's parts.
constexpr int kListId = 1000;
constexpr int kEditId = 1001;
// The selection field is its item's height (CB_GETITEMHEIGHT -1) plus its borders; the item is
// the font's height and a pixel above and below.
constexpr int kFieldBorders = 6;
// A font 16 high gives an item of 18 and a field of 24; CB_GETITEMHEIGHT with -1 then answers 18.
constexpr int kFieldItemMargin = 2;

// Runs at WM_NCCREATE, so the ComboBox exists before WM_CREATE needs it. The window's extra data
// owns the object; TRUE lets the creation go on.
LRESULT create_combo_box(HWND hwnd) {
  SetWindowExtra(hwnd, std::make_unique<ComboBox>(hwnd));
  return TRUE;
}

// The edit field of a combo box, subclassed so that the list keys reach the combo box.
LRESULT combo_edit_proc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  // The combo box is looked up through the parent for each message, so the edit field keeps no
  // pointer that could outlive it.
  ComboBox* cb = GetWindowExtra<ComboBox>(GetParent(edit));
  return cb ? cb->edit_message(edit, msg, wp, lp) : DefWindowProc(edit, msg, wp, lp);
}

}  // namespace

DWORD ComboBox::kind() const {
  // The two low style bits hold the kind: 1 simple, 2 drop-down, 3 drop-down list. A style with
  // neither bit is treated as a drop-down list.
  DWORD k = static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)) & 0x3;
  return k == 0 ? CBS_DROPDOWNLIST : k;
}

ListBox* ComboBox::list_box() const { return GetWindowExtra<ListBox>(list_); }

int ComboBox::count() const { return static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0)); }

// Without a list the answer is -1, the same value as LB_ERR for no selection.
int ComboBox::cur_sel() const { return list_ ? static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0)) : -1; }

std::string ComboBox::selection_text() const {
  int i = cur_sel();
  ListBox* lb = list_box();
  return (lb && i >= 0 && i < static_cast<int>(lb->count())) ? lb->item(static_cast<size_t>(i)).text : std::string();
}

int ComboBox::button_width() { return gdi::theme::scaled(16); }

RECT ComboBox::button_rect() const {
  // A simple combo box has no button, hence the empty rectangle. Otherwise the button takes the
  // right end of the field: in a client area 120 wide with a button of 16 it runs from 104 to 120.
  if (kind() == CBS_SIMPLE) return RECT{};
  RECT c{};
  GetClientRect(hwnd_, &c);
  return RECT{std::max(0, c.right - button_width()), 0, c.right, std::min(c.bottom, field_height_)};
}

// ---- Creation and layout ----

LRESULT ComboBox::on_create() {
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE));
  // The scroll bars a template gives a combo box belong to its list.
  DWORD bars = style & (WS_VSCROLL | WS_HSCROLL);
  // The bars leave the combo box's own style here and join the list's style below.
  if (bars) SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<std::intptr_t>(style & ~bars));
  // No font has been set yet, so the field starts from the metrics for a null font; on_set_font
  // computes it again.
  field_height_ = MetricsOf(nullptr).height + kFieldItemMargin + kFieldBorders;
  bool simple = kind() == CBS_SIMPLE;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  // The height given at creation covers the field and the dropped list: 200 with a field of 24
  // leaves 176 for the list. layout() then shrinks the window to the field, so this must be read
  // first.
  list_height_ = simple ? r.height() : std::max(0, r.height() - field_height_);

  // LBS_NOINTEGRALHEIGHT keeps the list at the height computed here instead of rounding it to
  // whole items.
  DWORD list_style = LBS_COMBOBOX | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_BORDER | bars;
  if (style & CBS_SORT) list_style |= LBS_SORT;
  // A dropped list has to reach beyond the combo box's window, so it is a popup; as a child it
  // would be clipped to the field.
  list_style |= simple ? (WS_CHILD | WS_VISIBLE) : WS_POPUP;
  list_ = CreateWindowEx(simple ? 0 : WS_EX_TOOLWINDOW, kComboLBoxClass, "", list_style, 0, 0, r.width(),
                         std::max(1, list_height_), hwnd_, kListId, hwnd_);
  // Answering -1 to WM_CREATE makes the creation of the combo box fail.
  if (!list_) return -1;
  if (has_edit()) {
    DWORD edit_style = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
    edit_ = CreateWindowEx(0, kEditClass, "", edit_style, 0, 0, r.width(), field_height_, hwnd_, kEditId);
    if (edit_) {
      // edit_proc_ keeps the edit field's previous procedure, which edit_message calls for
      // whatever it does not take itself.
      auto ours = reinterpret_cast<std::intptr_t>(combo_edit_proc);
      edit_proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit_, GWL_WNDPROC, ours));
    }
  }
  layout();
  return 0;
}

LRESULT ComboBox::on_destroy() {
  // Cleared first, so that close_dropdown does nothing if a message still leads there while the
  // windows go.
  dropped_ = false;
  // The dropped list is a window of its own; a simple combo box's list goes with its children.
  if (list_ && kind() != CBS_SIMPLE && IsWindow(list_)) DestroyWindow(list_);
  return 0;
}

void ComboBox::resize_to_field() {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  if (r.height() == field_height_) return;
  // The size change can come back as WM_SIZE during the call. The flag makes on_size ignore it,
  // because the layout() that called this goes on to place the children itself.
  resizing_ = true;
  SetWindowPos(hwnd_, nullptr, 0, 0, r.width(), field_height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  resizing_ = false;
}

void ComboBox::layout() {
  // The window is resized before its client area is read, so that the edit field is placed by the
  // final size.
  if (kind() != CBS_SIMPLE) resize_to_field();
  RECT c{};
  GetClientRect(hwnd_, &c);
  if (kind() == CBS_SIMPLE) {
    if (edit_) MoveWindow(edit_, 0, 0, c.width(), field_height_);
    if (list_) MoveWindow(list_, 0, field_height_, c.width(), std::max(0, c.height() - field_height_));
  } else if (edit_) {
    MoveWindow(edit_, 0, 0, std::max(0, c.width() - button_width()), field_height_);
  }
  InvalidateRect(hwnd_);
}

LRESULT ComboBox::on_size() {
  if (resizing_) return 0;
  // A height given from outside is the field and the dropped list together, as on Windows.
  RECT r{};
  GetWindowRect(hwnd_, &r);
  // With a field of 24, an outside height of 150 makes the list height 126, and layout() shrinks
  // the window back to 24. A height no larger than the field leaves the list height as it was.
  if (kind() != CBS_SIMPLE && r.height() > field_height_) list_height_ = r.height() - field_height_;
  layout();
  return 0;
}

LRESULT ComboBox::on_set_font(WPARAM font, LPARAM redraw) {
  DefWindowProc(hwnd_, WM_SETFONT, font, redraw);
  SendMessage(list_, WM_SETFONT, font, redraw);
  if (edit_) SendMessage(edit_, WM_SETFONT, font, redraw);
  // A field height set through CB_SETITEMHEIGHT outlasts a change of font.
  if (!field_height_fixed_) field_height_ = MetricsOf(reinterpret_cast<HFONT>(font)).height + kFieldItemMargin + kFieldBorders;
  layout();
  return 0;
}

RECT ComboBox::dropped_rect() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  RECT frame = NonClientInsets(static_cast<DWORD>(GetWindowLongPtr(list_, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongPtr(list_, GWL_EXSTYLE)));
  int item_h = static_cast<int>(SendMessage(list_, LB_GETITEMHEIGHT, 0, 0));
  int frame_h = frame.top + frame.bottom;
  int wanted = std::max(1, count()) * item_h + frame_h;
  int h = std::max(item_h + frame_h, list_height_ > 0 ? std::min(list_height_, wanted) : wanted);
  // Whole rows only: no half row at the bottom.
  if (item_h > 0) h = frame_h + std::max(1, (h - frame_h) / item_h) * item_h;
  // Below the field, or above it when the desktop ends first and there is room there.
  RECT desk{};
  GetWindowRect(GetDesktopWindow(), &desk);
  int y = r.bottom;
  if (y + h > desk.bottom && r.top - h >= desk.top) y = r.top - h;
  return RECT{r.left, y, r.right, y + h};
}

LRESULT ComboBox::get_dropped_control_rect(LPARAM rect) const {
  if (!rect || !list_) return CB_ERR;
  // The whole combo box dropped down as its creator sized it: the field and the list under it,
  // whatever the items would fill.
  RECT r{};
  GetWindowRect(hwnd_, &r);
  if (kind() != CBS_SIMPLE) r.bottom = r.top + field_height_ + list_height_;
  *reinterpret_cast<RECT*>(rect) = r;
  return TRUE;
}

// ---- Items and selection ----

LRESULT ComboBox::to_list(UINT lb_msg, WPARAM wp, LPARAM lp) const { return SendMessage(list_, lb_msg, wp, lp); }

LRESULT ComboBox::to_edit(UINT em_msg, WPARAM wp, LPARAM lp) const {
  // Without an edit field a text limit is accepted and has no effect; other edit messages answer
  // CB_ERR.
  if (!edit_) return em_msg == EM_LIMITTEXT ? TRUE : CB_ERR;
  return SendMessage(edit_, em_msg, wp, lp);
}

LRESULT ComboBox::set_edit_sel(LPARAM range) const {
  if (!edit_) return CB_ERR;
  auto v = static_cast<std::uintptr_t>(range);
  // The low word is the start and the high word the end, each widened with its sign so that 0xFFFF
  // becomes -1. A range of 0xFFFF0000 thus gives start 0 and end -1, which selects all the text.
  SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(static_cast<short>(LOWORD(v)))),
              static_cast<LPARAM>(static_cast<short>(HIWORD(v))));
  return TRUE;
}

void ComboBox::show_selection() {
  std::string text = selection_text();
  if (edit_) {
    // Setting the text makes the edit field send EN_UPDATE and EN_CHANGE during the call. The flag
    // lets on_command drop them, so that the parent does not take a change from code for typing.
    setting_edit_text_ = true;
    SetWindowText(edit_, text);
    setting_edit_text_ = false;
  }
  // Stores the text as the window's own, which on_get_text reads when there is no edit field. It
  // goes straight to DefWindowProc because WM_SETTEXT sent to the combo box would enter
  // on_set_text, which selects an item and calls back here.
  DefWindowProc(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateRect(hwnd_);
}

LRESULT ComboBox::delete_string(WPARAM index) {
  LRESULT r = to_list(LB_DELETESTRING, index, 0);
  // Deleting an item can remove the selected one, so the field is filled again from the list.
  if (r != LB_ERR) show_selection();
  return r;
}

LRESULT ComboBox::reset_content() {
  to_list(LB_RESETCONTENT, 0, 0);
  show_selection();
  return CB_OKAY;
}

LRESULT ComboBox::set_cur_sel(WPARAM index) {
  int i = control_args::index(index);
  // An index out of range clears the selection and answers CB_ERR, as -1 does.
  bool in_range = i >= 0 && i < count();
  // With five items, index 4 is selected and returned, while 5 clears the selection and answers
  // CB_ERR. The parent gets no notification for a selection made from code.
  to_list(LB_SETCURSEL, in_range ? static_cast<WPARAM>(i) : static_cast<WPARAM>(-1), 0);
  show_selection();
  return in_range ? i : CB_ERR;
}

LRESULT ComboBox::select_string(WPARAM start, LPARAM text) {
  // From the item after start to the end, then from the top; nothing found leaves the selection.
  LRESULT found = to_list(LB_FINDSTRING, start, text);
  if (found == LB_ERR) return CB_ERR;
  to_list(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  show_selection();
  return found;
}

LRESULT ComboBox::set_item_height(WPARAM which, LPARAM height) {
  int h = LOWORD(static_cast<std::uintptr_t>(height));
  // Only the low word counts, and it must be 1 to 255.
  if (h == 0 || h > 255) return CB_ERR;
  if (control_args::index(which) == -1) {
    // Index -1 means the selection field: a height of 20 makes the field 26 with its borders. Any
    // other index sets the height of the list's items, always through item 0.
    field_height_ = h + kFieldBorders;
    field_height_fixed_ = true;
    layout();
    return CB_OKAY;
  }
  return to_list(LB_SETITEMHEIGHT, 0, h) == LB_ERR ? CB_ERR : CB_OKAY;
}

LRESULT ComboBox::get_item_height(WPARAM which) const {
  return control_args::index(which) == -1 ? field_height_ - kFieldBorders : to_list(LB_GETITEMHEIGHT, 0, 0);
}

LRESULT ComboBox::on_set_text(LPARAM text) {
  // With an edit field the text goes in as it is and the list's selection does not change.
  if (edit_) {
    setting_edit_text_ = true;
    SetWindowText(edit_, control_args::text(text));
    setting_edit_text_ = false;
    return TRUE;
  }
  // A drop-down list shows only its items: the text selects the item that it is.
  LRESULT found = to_list(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
  if (found == LB_ERR) return CB_ERR;
  to_list(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  show_selection();
  return TRUE;
}

LRESULT ComboBox::on_get_text(WPARAM size, LPARAM buffer) const {
  if (edit_) return SendMessage(edit_, WM_GETTEXT, size, buffer);
  return DefWindowProc(hwnd_, WM_GETTEXT, size, buffer);
}

LRESULT ComboBox::on_get_text_length() const {
  if (edit_) return SendMessage(edit_, WM_GETTEXTLENGTH, 0, 0);
  return DefWindowProc(hwnd_, WM_GETTEXTLENGTH, 0, 0);
}

// ---- The dropped list ----

LRESULT ComboBox::show_dropdown(WPARAM show) {
  // Closing from code restores the selection and sends CBN_CLOSEUP, without CBN_SELENDOK or
  // CBN_SELENDCANCEL.
  if (show) open_dropdown();
  else close_dropdown(Close::by_code);
  return TRUE;
}

void ComboBox::open_dropdown() {
  if (dropped_ || kind() == CBS_SIMPLE || !list_) return;
  HWND self = hwnd_;
  // The parent hears of the drop before the items are counted and the list is measured, so it can
  // still fill the list in its handler. That handler may also destroy the combo box or open the
  // list itself, so both are checked afterwards, through a local handle because the object may be
  // gone.
  NotifyParent(self, CBN_DROPDOWN);
  if (!IsWindow(self) || dropped_) return;
  // Remembered for two uses in close_dropdown: to restore the selection unless the user chose, and
  // to tell whether a choice changed anything.
  sel_at_drop_ = cur_sel();
  RECT r = dropped_rect();
  MoveWindow(list_, r.left, r.top, r.width(), r.height(), FALSE);
  to_list(LB_SETCURSEL, static_cast<WPARAM>(sel_at_drop_), 0);
  dropped_ = true;
  // SW_SHOWNA shows the list without activating it. dropped_ is already set, so messages caused by
  // showing it or by the capture find the list open.
  ShowWindow(list_, SW_SHOWNA);
  // The list takes the mouse: a press anywhere else closes it.
  SetCapture(list_);
  InvalidateRect(self);
}

void ComboBox::close_dropdown(Close how) {
  if (!dropped_) return;
  // Cleared before anything else, because hiding the list, releasing the capture and notifying the
  // parent can all lead back here; the second call then returns at once.
  dropped_ = false;
  HWND self = hwnd_;
  if (how != Close::chosen) {
    // The parent may have removed items while the list was down; if the old index no longer
    // exists, the selection is cleared.
    bool still_there = sel_at_drop_ >= 0 && sel_at_drop_ < count();
    to_list(LB_SETCURSEL, still_there ? static_cast<WPARAM>(sel_at_drop_) : static_cast<WPARAM>(-1), 0);
  }
  int chosen = cur_sel();
  ShowWindow(list_, SW_HIDE);
  // Another window may have taken the capture in the meantime, and it keeps it.
  if (GetCapture() == list_) ReleaseCapture();
  show_selection();
  // The field already shows the final selection when the parent is told. A choice sends
  // CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP in that order, the first only if the index
  // differs: moving from 2 to 4 and back to 2 sends no CBN_SELCHANGE. Each handler may destroy the
  // window, hence the checks between them.
  if (how == Close::chosen) {
    if (chosen != sel_at_drop_) {
      NotifyParent(self, CBN_SELCHANGE);
      if (!IsWindow(self)) return;
    }
    NotifyParent(self, CBN_SELENDOK);
  } else if (how == Close::cancelled) {
    NotifyParent(self, CBN_SELENDCANCEL);
  }
  if (IsWindow(self)) NotifyParent(self, CBN_CLOSEUP);
}

LRESULT ComboBox::on_list_done(WPARAM accept, LPARAM index) {
  int i = static_cast<int>(index);
  if (kind() == CBS_SIMPLE) {
    if (accept && i >= 0) user_select(i);
    return 0;
  }
  if (!dropped_) return 0;
  // Accepting with an index outside the list still closes it as chosen, with the highlight where
  // it stands.
  if (accept && i >= 0 && i < count()) to_list(LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  close_dropdown(accept ? Close::chosen : Close::cancelled);
  return 0;
}

LRESULT ComboBox::on_list_hot() {
  // A drop-down list's field shows the item under the mouse while the list is open.
  if (dropped_ && !edit_) show_selection();
  return 0;
}

LRESULT ComboBox::on_list_double_click() {
  NotifyParent(hwnd_, CBN_DBLCLK);
  return 0;
}

// ---- The user ----

void ComboBox::user_select(int index) {
  // Choosing the item already selected is no change, so the parent hears nothing.
  if (index < 0 || index >= count() || index == cur_sel()) return;
  to_list(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  HWND self = hwnd_;
  // An edit field still shows the old text while the parent hears of the change, as on the
  // platform; a drop-down list's field is its selection.
  if (!edit_) show_selection();
  NotifyParent(self, CBN_SELCHANGE);
  if (edit_ && IsWindow(self)) show_selection();
}

void ComboBox::user_navigate(UINT vk) {
  ListBox* lb = list_box();
  int target = lb ? lb->index_after_key(vk) : -1;
  if (target < 0) return;
  // While dropped the keys only move the highlight, which the field shows; the choice is made
  // when the list closes.
  if (!dropped_) return user_select(target);
  to_list(LB_SETCURSEL, static_cast<WPARAM>(target), 0);
  show_selection();
}

bool ComboBox::is_toggle_key(UINT vk) const {
  // GetKeyState is negative while the key is held, so this accepts F4 alone or an up or down arrow
  // with Alt.
  return vk == VK_F4 || ((vk == VK_DOWN || vk == VK_UP) && GetKeyState(VK_MENU) < 0);
}

LRESULT ComboBox::on_key_down(WPARAM vk) {
  auto key = static_cast<UINT>(vk);
  // Tested before the arrows below, so that Alt+Down closes an open list instead of moving its
  // highlight. Closing with a toggle key, Enter or Tab accepts the highlight; Esc brings the old
  // selection back.
  if (is_toggle_key(key) && kind() != CBS_SIMPLE) {
    if (dropped_) close_dropdown(Close::chosen);
    else open_dropdown();
    return 0;
  }
  if (dropped_ && (key == VK_RETURN || key == VK_TAB)) {
    close_dropdown(Close::chosen);
    return 0;
  }
  if (dropped_ && key == VK_ESCAPE) {
    close_dropdown(Close::cancelled);
    return 0;
  }
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      user_navigate(key);
      return 0;
    default:
      return DefWindowProc(hwnd_, WM_KEYDOWN, vk, 0);
  }
}

LRESULT ComboBox::on_sys_key_down(WPARAM vk, LPARAM lp) {
  // Alt with an arrow arrives as WM_SYSKEYDOWN, so Alt itself is not tested here.
  if ((vk == VK_DOWN || vk == VK_UP) && kind() != CBS_SIMPLE) {
    if (dropped_) close_dropdown(Close::chosen);
    else open_dropdown();
    return 0;
  }
  return DefWindowProc(hwnd_, WM_SYSKEYDOWN, vk, lp);
}

LRESULT ComboBox::on_char(WPARAM character) {
  // Characters sent to a combo box with an edit field are typed into the field.
  if (edit_) return SendMessage(edit_, WM_CHAR, character, 0);
  std::string typed = control_args::typed_bytes(character);
  // Control characters such as Backspace and Enter select nothing. The unsigned cast matters for
  // bytes above 0x7F: 0xC3 as a signed char is -61 and would be refused as a control character.
  if (typed.empty() || static_cast<unsigned char>(typed[0]) < 0x20) return 0;
  ListBox* lb = list_box();
  int target = lb ? lb->index_for_prefix(typed) : -1;
  if (target < 0) return 0;
  if (dropped_) to_list(LB_SETCURSEL, static_cast<WPARAM>(target), 0);
  else user_select(target);
  return 0;
}

LRESULT ComboBox::on_button_down(LPARAM point) {
  HWND self = hwnd_;
  // Focus in the edit field counts as the combo box's own, so a press on the button does not take
  // it away. Taking the focus notifies the parent, which may destroy the window.
  if (GetFocus() != self && (!edit_ || GetFocus() != edit_)) {
    SetFocus(self);
    if (!IsWindow(self)) return 0;
  }
  if (kind() == CBS_SIMPLE) return 0;
  // With an edit field only the button toggles the list; a drop-down list toggles from anywhere in
  // its client area.
  if (edit_ && !button_rect().contains(control_args::point(point))) return 0;
  if (dropped_) close_dropdown(Close::chosen);
  else open_dropdown();
  return 0;
}

LRESULT ComboBox::on_mouse_wheel(WPARAM wp, LPARAM lp) {
  if (dropped_) return SendMessage(list_, WM_MOUSEWHEEL, wp, lp);
  // The high word is signed: 120 (wheel turned away from the user) moves up and -120 moves down.
  // Each message moves one step, whatever the size of the delta.
  auto delta = static_cast<short>(HIWORD(wp));
  if (delta != 0) user_navigate(delta > 0 ? VK_UP : VK_DOWN);
  return 0;
}

LRESULT ComboBox::on_get_dlg_code() const {
  // While dropped every key is the list's, so that Enter and Esc close it rather than the dialog.
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
}

// ---- Focus ----

void ComboBox::enter_focus() {
  // Focus is reported both by the combo box's WM_SETFOCUS and by the edit field's EN_SETFOCUS. The
  // flag turns the two into one CBN_SETFOCUS.
  if (has_focus_) return;
  has_focus_ = true;
  InvalidateRect(hwnd_);
  NotifyParent(hwnd_, CBN_SETFOCUS);
}

void ComboBox::leave_focus() {
  if (!has_focus_) return;
  HWND self = hwnd_;
  // An open list closes as cancelled first, so CBN_SELENDCANCEL and CBN_CLOSEUP reach the parent
  // before CBN_KILLFOCUS.
  close_dropdown(Close::cancelled);
  if (!IsWindow(self)) return;
  has_focus_ = false;
  InvalidateRect(self);
  NotifyParent(self, CBN_KILLFOCUS);
}

LRESULT ComboBox::on_set_focus() {
  HWND self = hwnd_;
  if (edit_) {
    // The focus belongs in the edit field, with its text selected.
    SetFocus(edit_);
    if (!IsWindow(self)) return 0;
    SendMessage(edit_, EM_SETSEL, 0, -1);
  }
  enter_focus();
  return 0;
}

LRESULT ComboBox::on_kill_focus(WPARAM new_focus) {
  auto to = reinterpret_cast<HWND>(new_focus);
  // Focus that moves to the edit field or the list has not left the combo box.
  if (to && (to == edit_ || to == list_)) return 0;
  leave_focus();
  return 0;
}

LRESULT ComboBox::on_enable(WPARAM enabled) {
  if (!enabled) close_dropdown(Close::by_code);
  if (edit_) EnableWindow(edit_, enabled ? TRUE : FALSE);
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT ComboBox::on_command(WPARAM wp, LPARAM lp) {
  if (!edit_ || reinterpret_cast<HWND>(lp) != edit_) return 0;
  switch (HIWORD(wp)) {
    case EN_CHANGE: if (!setting_edit_text_) NotifyParent(hwnd_, CBN_EDITCHANGE); break;
    case EN_UPDATE: if (!setting_edit_text_) NotifyParent(hwnd_, CBN_EDITUPDATE); break;
    case EN_SETFOCUS: enter_focus(); break;
    // The same rule as in on_kill_focus, seen from the edit field: focus going to the combo box or
    // its list is no loss.
    case EN_KILLFOCUS: if (GetFocus() != hwnd_ && GetFocus() != list_) leave_focus(); break;
    default: break;
  }
  return 0;
}

LRESULT ComboBox::edit_message(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
      // These keys work the list even while the user types. Left, Right, Home and End stay with
      // the edit field for its caret, and Enter and Esc are taken only while the list is down.
      if (wp == VK_UP || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT || wp == VK_F4 ||
          (dropped_ && (wp == VK_RETURN || wp == VK_ESCAPE)))
        return on_key_down(wp);
      break;
    case WM_SYSKEYDOWN:
      if (wp == VK_UP || wp == VK_DOWN) return on_sys_key_down(wp, lp);
      break;
    case WM_GETDLGCODE:
      // The edit field's own wishes are kept and the combo box's added to them.
      return CallWindowProc(edit_proc_, edit, msg, wp, lp) | on_get_dlg_code();
    default:
      break;
  }
  return CallWindowProc(edit_proc_, edit, msg, wp, lp);
}

// ---- The window procedure ----

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return create_combo_box(hwnd);
  ComboBox* cb = GetWindowExtra<ComboBox>(hwnd);
  if (!cb) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case CB_ADDSTRING: return cb->to_list(LB_ADDSTRING, wp, lp);
    case CB_INSERTSTRING: return cb->to_list(LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: return cb->delete_string(wp);
    case CB_RESETCONTENT: return cb->reset_content();
    case CB_GETCOUNT: return cb->to_list(LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT: return cb->to_list(LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return cb->to_list(LB_GETTEXTLEN, wp, 0);
    // The list answers TRUE; the combo box CB_OKAY.
    case CB_SETITEMDATA: return cb->to_list(LB_SETITEMDATA, wp, lp) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_GETITEMDATA: return cb->to_list(LB_GETITEMDATA, wp, 0);
    case CB_GETCURSEL: return cb->to_list(LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: return cb->set_cur_sel(wp);
    case CB_FINDSTRING: return cb->to_list(LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return cb->to_list(LB_FINDSTRINGEXACT, wp, lp);
    case CB_SELECTSTRING: return cb->select_string(wp, lp);
    case CB_SHOWDROPDOWN: return cb->show_dropdown(wp);
    case CB_GETDROPPEDSTATE: return cb->get_dropped_state();
    case CB_GETDROPPEDCONTROLRECT: return cb->get_dropped_control_rect(lp);
    case CB_SETITEMHEIGHT: return cb->set_item_height(wp, lp);
    case CB_GETITEMHEIGHT: return cb->get_item_height(wp);
    case CB_LIMITTEXT: return cb->to_edit(EM_LIMITTEXT, wp, 0);
    case CB_GETEDITSEL: return cb->to_edit(EM_GETSEL, wp, lp);
    case CB_SETEDITSEL: return cb->set_edit_sel(lp);
    case CB_TVX_LISTDONE: return cb->on_list_done(wp, lp);
    case CB_TVX_LISTDBLCLK: return cb->on_list_double_click();
    case CB_TVX_LISTHOT: return cb->on_list_hot();
    case CB_TVX_GETLISTWINDOW: return cb->get_list_window();
    case WM_CREATE: return cb->on_create();
    case WM_DESTROY: return cb->on_destroy();
    case WM_SETTEXT: return cb->on_set_text(lp);
    case WM_GETTEXT: return cb->on_get_text(wp, lp);
    case WM_GETTEXTLENGTH: return cb->on_get_text_length();
    case WM_SETFONT: return cb->on_set_font(wp, lp);
    case WM_SIZE: return cb->on_size();
    case WM_SETFOCUS: return cb->on_set_focus();
    case WM_KILLFOCUS: return cb->on_kill_focus(wp);
    case WM_ENABLE: return cb->on_enable(wp);
    case WM_GETDLGCODE: return cb->on_get_dlg_code();
    case WM_KEYDOWN: return cb->on_key_down(wp);
    case WM_SYSKEYDOWN: return cb->on_sys_key_down(wp, lp);
    case WM_CHAR: return cb->on_char(wp);
    case WM_LBUTTONDOWN: return cb->on_button_down(lp);
    case WM_LBUTTONDBLCLK: return cb->on_button_down(lp);
    case WM_MOUSEWHEEL: return cb->on_mouse_wheel(wp, lp);
    case WM_COMMAND: return cb->on_command(wp, lp);
    // The edit field's colours are the combo box's parent's to choose.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return GetParent(hwnd) ? SendMessage(GetParent(hwnd), msg, wp, lp) : 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// Both classes must be registered before a combo box is created, since on_create makes its list
// from the second one.
void RegisterComboBoxClass() {
  RegisterClass(kComboBoxClass, ComboBoxProc);
  // A combo box's list is a list box that answers to its combo box.
  RegisterClass(kComboLBoxClass, ListBoxProc);
}

}  // namespace tvx
