/*
 * Carries out one script action on the waiting window, mostly by queueing the mouse and key input
 * a person would give. perform picks a handler; a typical one finds its control, checks that it
 * can be used, works out a screen point and clicks there. The StepResult tells ScriptedUser
 * whether to go on at once (done), let the queue run (input), call again with the next step (more)
 * or stop (failed). Actions that take several steps keep their place in members between calls:
 * typed_up_to_ and typing_ for text, chooser_ and answer_ for choosers. Their steps must therefore
 * come in order, counted from 0.
 */
#include "automation/user_actions.h"

#include <algorithm>

#include "automation/window_kinds.h"
#include "automation/window_snapshot.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/print_dialog.h"
#include "common/code_page.h"
#include "platform/gdi/printing.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/headless/snapshot_hook.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/class_traits.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ex_style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE)); }

std::string control_name(int id) { return "control " + std::to_string(id); }

bool has_focus(HWND h) { return WindowSnapshot::has_focus(h); }

// The control with the id in the window: its own controls first, then those of child dialogs
// (property pages), a visible one before a hidden one.
HWND find_control(HWND top, int id) {
  // The first hidden match of the current level, used when that level has no visible one.
  HWND hidden = nullptr;
  std::vector<HWND> level = GetChildren(top);
  while (!level.empty()) {
    std::vector<HWND> below;
    for (HWND c : level) {
      if (GetDlgCtrlID(c) == id) {
        if (IsWindowVisible(c)) return c;
        if (!hidden) hidden = c;
      }
      // The search goes down through child dialogs alone, so a control nested in a window of
      // another class is not found.
      if (GetClassName(c) == kDialogClass)
        for (HWND g : GetChildren(c)) below.push_back(g);
    }
    // Decided level by level: a hidden control of the window itself wins over a visible one with
    // the same id on a property page.
    if (hidden) return hidden;
    level = std::move(below);
  }
  return nullptr;
}

// Finds a control that a person can act on; the error says why not.
HWND usable_control(HWND top, int id, std::string* error) {
  // find_control prefers a visible match, so a hidden result means that no visible control with
  // this id lies on the same level.
  HWND c = find_control(top, id);
  if (!c) {
    *error = control_name(id) + " is not in " + UserActions::describe(top);
    return nullptr;
  }
  if (!IsWindowVisible(c)) {
    *error = control_name(id) + " is hidden";
    return nullptr;
  }
  // Each parent below top is checked too: a control on a disabled page cannot be used even when it
  // is enabled itself. The state of top is not looked at.
  for (HWND h = c; h && h != top; h = GetParent(h))
    if (!IsWindowEnabled(h)) {
      *error = control_name(id) + " is disabled";
      return nullptr;
    }
  return c;
}

// A click (or double click) at a screen point that must reach the control (or a window inside
// it); the point is checked before anything is posted.
StepResult click_at(HWND control, int id, POINT screen, bool twice) {
  // A window that holds the capture receives the mouse wherever the pointer is, so it is the one
  // to compare with the control, not the window under the point.
  HWND cap = GetCapture();
  HWND hit = cap ? cap : WindowFromPoint(screen);
  // After the caption's help button, the dialog takes the click and asks help for the control.
  bool help_mode = cap && cap == GetAncestorTop(control) && IsInContextHelpMode(cap);
  // In help mode the capture belongs to the dialog and not to the control, so the comparison would
  // refuse a click that is meant to go there.
  if (!help_mode && (!hit || (hit != control && !IsChild(control, hit))))
    return StepResult::failed("the click on " + control_name(id) + " would reach another window");
  HWND got = twice ? input::double_click(screen) : input::click(screen);
  if (!got) return StepResult::failed(control_name(id) + " cannot be clicked");
  return StepResult::input();
}

POINT client_to_screen(HWND h, POINT p) {
  ClientToScreen(h, &p);
  return p;
}

// A key stroke with its modifiers, as the keyboard delivers it; Alt makes it a system key.
bool press_stroke(const KeyStroke& k) {
  // Without a focus window the stroke goes to the active window; with neither, the caller gets
  // false and nothing is queued.
  HWND target = GetFocus();
  if (!target || !IsWindow(target)) target = GetActiveWindow();
  if (!target || !IsWindow(target)) return false;
  // Modifiers go down before the key and come up after it, in the opposite order, so they are held
  // while the key is pressed.
  if (k.ctrl) input::key(VK_CONTROL, true);
  if (k.shift) input::key(VK_SHIFT, true);
  if (k.alt) {
    // Context bit 29: Alt is held.
    constexpr LPARAM kAltHeld = 0x20000000;
    // The Alt stroke is built by hand as four messages: Alt down, key down, key up, Alt up. Each
    // carries the context bit, and the low 1 in lParam is the repeat count.
    MSG m;
    m.hwnd = target, m.message = WM_SYSKEYDOWN, m.wParam = VK_MENU, m.lParam = 1 | kAltHeld;
    PostInputMessage(m);
    // The same record now describes the key itself; lPrivate carries the character the stroke
    // types.
    m.wParam = k.vk, m.lPrivate = k.character;
    PostInputMessage(m);
    // Bits 31 and 30 mark a key that was down and is now released; with bit 29 for Alt the value
    // is 0xE0000001. The character is cleared because a release types nothing.
    m.message = WM_SYSKEYUP, m.lPrivate = 0, m.lParam = static_cast<LPARAM>(0xC0000001) | kAltHeld;
    PostInputMessage(m);
    m.wParam = VK_MENU;
    PostInputMessage(m);
  } else {
    input::key(k.vk, true, k.character);
    input::key(k.vk, false);
  }
  if (k.shift) input::key(VK_SHIFT, false);
  if (k.ctrl) input::key(VK_CONTROL, false);
  return true;
}

// Types text character by character: a UTF-8 sequence is one character (its bytes packed, the
// first lowest), any other byte one of its own; a line end is the Enter key.
// Characters typed per step of a `type`: the queue holds the keys of one step at a time, not
// those of a whole long text.
constexpr size_t kCharactersPerStep = 256;

// Types the characters from byte *from on, at most kCharactersPerStep of them; *from moves past
// them. A CR LF is one Enter, so a step never ends between its two bytes.
bool type_text(std::string_view text, size_t* from) {
  size_t typed = 0;
  // i refers to the caller's position, so progress is kept from step to step; it has already moved
  // past a character when typing that one fails.
  for (size_t& i = *from; i < text.size() && typed < kCharactersPerStep; ++typed) {
    // One code point per typed character, as a keyboard sends them: a mark after its letter.
    size_t next = i + chars::char_length(text, i, chars::CodePage::Utf8);
    std::string_view ch = text.substr(i, next - i);
    i = next;
    // The CR of a CR LF types nothing and the LF gives the one Enter. The skipped CR counts toward
    // the step's limit; should the step stop there, the next one begins with the LF, which still
    // gives a single Enter.
    if (ch == "\r" && i < text.size() && text[i] == '\n') continue;
    // A lone LF becomes CR, the character of the Enter key; a lone CR passes through as it is.
    if (ch == "\n") ch = "\r";
    DWORD packed = 0;
    // The first byte goes into the lowest eight bits: the two bytes C3 A9 of an e with an acute
    // accent become 0xA9C3.
    for (size_t k = 0; k < ch.size() && k < 4; ++k) packed |= static_cast<DWORD>(static_cast<unsigned char>(ch[k])) << (8 * k);
    if (!input::type_character(packed)) return false;
  }
  return true;
}

// The index of the item that reads exactly text (bytes compared), -1 when none does.
int item_with_text(HWND h, const std::string& text) {
  // When several items read the same, the lowest index wins.
  const int count = ItemCount(h);
  for (int i = 0; i < count; ++i)
    if (ItemText(h, i) == text) return i;
  return -1;
}

// The index an action names (item N, or an item text) in a list or combo box.
int item_index(const ScriptAction& a, HWND h, std::string* error) {
  const int count = ItemCount(h);
  if (a.part == PartKind::item) {
    // Items count from 0, so a list of 3 items has 0 to 2 and item 3 is refused.
    if (a.index >= count) {
      *error = control_name(a.control) + " has no item " + std::to_string(a.index) + " (it has " + std::to_string(count) + ")";
      return -1;
    }
    return a.index;
  }
  // Without an item number the text decides, and it must match the whole item exactly.
  int i = item_with_text(h, a.text);
  if (i < 0) *error = control_name(a.control) + " has no item \"" + a.text + "\"";
  return i;
}

enum class ItemSpot { text, check_box };

// Where a person clicks an item of a list: scrolled into view first (as with the scroll bar; no
// notification), then in the middle of its text or on its check box.
bool list_item_point(HWND list, int index, ItemSpot spot, POINT* screen) {
  RECT client{}, r{};
  GetClientRect(list, &client);
  // Each call also refills r, which the code below uses for the click point. An item counts as
  // visible when its top edge lies in the client area, even if its lower part is cut off.
  auto visible = [&] {
    return SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR &&
           r.top >= client.top && r.top < client.bottom;
  };
  if (!visible()) {
    // After scrolling, visible() must run again: it confirms that the item can now be seen and
    // replaces the rectangle from before the scroll.
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    if (!visible()) return false;
  }
  // The text begins right of the check box and a gap of 4 pixels, so a click meant for the text
  // does not land on the box.
  int check_area = HasItemChecks(list) ? ListBox::check_box_size() + 4 : 0;
  // A partly hidden last item is clicked in the part that shows: from 90 to 110 in a client area
  // ending at 100, the bottom becomes 100 and y is 95.
  int bottom = std::min(r.bottom, client.bottom);
  POINT p{0, r.top + (bottom - r.top) / 2};
  if (spot == ItemSpot::check_box) {
    p.x = r.left + ListBox::check_box_size() / 2 + 1;
  } else {
    // The middle is taken of the part inside the client area: text from 0 to 200 in a list 120
    // wide is clicked at 60. If no width is left, the point stays at the left edge.
    int left = std::max(r.left + check_area, client.left);
    int right = std::min(r.right, client.right);
    p.x = left + std::max(0, right - left) / 2;
  }
  *screen = client_to_screen(list, p);
  return true;
}

// Where line `line` of an edit lies on screen, near the start of its text; false when it cannot
// be brought into view.
bool edit_line_point(HWND edit, int line, POINT* screen) {
  auto* e = GetWindowExtra<EditControl>(edit);
  if (!e) return false;
  // Finds the point from the current scroll position and scrolls nothing itself; client is written
  // only on success, so it can be tried again after scrolling.
  auto locate = [&](POINT* client) {
    const EditLayout& layout = e->layout();
    RECT fr = e->format_rect();
    size_t top = e->top_line();
    if (static_cast<size_t>(line) < top) return false;
    long rows = -static_cast<long>(e->top_row());
    for (size_t l = top; l < static_cast<size_t>(line); ++l) rows += static_cast<long>(e->row_starts(l).size());
    int h = layout.line_height();
    int y = fr.top + static_cast<int>(rows) * h + h / 2;
    // The middle of the line's first row must lie in the rectangle. A top line whose first row is
    // scrolled out gives a negative row count and fails here.
    if (y < fr.top || y >= fr.bottom) return false;
    std::string_view text = e->model().line_text(static_cast<size_t>(line));
    const std::vector<size_t>& starts = e->row_starts(static_cast<size_t>(line));
    // For a wrapped line only the text up to the second row's start is measured, otherwise the
    // whole line, because the click goes to the first row.
    size_t first_end = starts.size() > 1 ? starts[1] : text.size();
    int x = fr.left + e->row_origin(layout.width(text.substr(0, first_end))) - e->x_offset() + 1;
    // Keeps the point inside the rectangle when the edit is scrolled sideways. The inner max
    // guards a very narrow rectangle, as std::clamp needs a lower bound that is not above the
    // upper one.
    client->x = std::clamp(x, static_cast<int>(fr.left), std::max(static_cast<int>(fr.left), static_cast<int>(fr.right) - 1));
    client->y = y;
    return true;
  };
  POINT p{};
  if (!locate(&p)) {
    // Brought into view as the scroll bar would; the double click then places the caret anyway.
    LRESULT start = SendMessage(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    // An empty selection at the line's start moves the caret there; this must come first, because
    // EM_SCROLLCARET scrolls to wherever the caret is.
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(start), start);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    if (!locate(&p)) return false;
  }
  *screen = client_to_screen(edit, p);
  return true;
}

// Where a person clicks to open a drop-down combo box: its button at the right end.
POINT combo_button_point(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  // Eight pixels in from the right edge: a combo ending at 200 is clicked at 192. One narrower
  // than that is clicked at its left edge.
  return POINT{std::max(r.left, r.right - 8), r.top + r.height() / 2};
}

// The list a dropped combo box shows, or nullptr.
HWND dropped_list() {
  // Walked from the end, so the last visible list in the order of GetTopLevelWindows is taken.
  std::vector<HWND> tops = GetTopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (GetClassName(*it) == kComboLBoxClass && IsWindowVisible(*it)) return *it;
  return nullptr;
}

// A simple combo box shows its list all the time as a child window, unlike a dropped list, which
// dropped_list finds among the top-level windows.
HWND simple_combo_list(HWND combo) {
  for (HWND c : GetChildren(combo))
    if (GetClassName(c) == kComboLBoxClass) return c;
  return nullptr;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::string UserActions::describe(HWND w) {
  if (!w) return "no window";
  // Message boxes are tried first, so that an error quotes the text of the box along with its
  // caption.
  if (auto box = ReadMessageBox(w)) return "message box " + quoted(box->caption) + ": " + quoted(box->text);
  return "window " + quoted(GetWindowText(w));
}

// step counts the calls made for the same action, from 0. Typing, selecting and the two choosers
// use it; the other actions finish in a single call.
StepResult UserActions::perform(const ScriptAction& a, int step, HWND top) {
  switch (a.kind) {
    case ActionKind::dialog: return dialog(a, top);
    case ActionKind::type: return type(a, step, top);
    case ActionKind::key: return key(a);
    case ActionKind::click: return click(a, top);
    case ActionKind::dblclick: return double_click(a, top);
    case ActionKind::select: return select(a, step, top);
    case ActionKind::check: return check(a, top);
    case ActionKind::close: return close(top);
    case ActionKind::help: return help(top);
    case ActionKind::msgbox: return message_box(a, top);
    case ActionKind::menu: return menu(a, top);
    case ActionKind::menu_dismiss: return menu_dismiss(top);
    case ActionKind::file: case ActionKind::file_cancel: return file(a, step, top);
    case ActionKind::print: case ActionKind::print_cancel: return print(a, step, top);
    case ActionKind::snapshot: return snapshot(a, top);
    case ActionKind::send: return send(a, top);
    case ActionKind::expect: return expect(a, top);
    case ActionKind::clipboard: return clipboard(a);
  }
  return StepResult::failed("unknown action");
}

// A template id of 0 or more decides alone and the caption is then ignored; otherwise the caption
// must match exactly. ScriptedUser::acts_on uses the same test for progress windows.
bool UserActions::is_named_window(const ScriptAction& a, HWND window) {
  return a.template_id >= 0 ? IsDialogWindow(window) && DialogTemplateId(window) == a.template_id
                            : GetWindowText(window) == a.text;
}

// Does no waiting of its own: it compares the window that already waits. On a match nothing is
// queued, and the next action runs straight away.
StepResult UserActions::dialog(const ScriptAction& a, HWND top) {
  if (is_named_window(a, top)) return StepResult::done();
  std::string wanted = a.template_id >= 0 ? "the window of template #" + std::to_string(a.template_id) : "window " + quoted(a.text);
  return StepResult::failed("expected " + wanted + ", but " + describe(top) + " is waiting");
}

// With the focus already there, 600 plain letters take steps 0, 1 and 2 with 256, 256 and 88
// characters. Without it, step 0 is the click and typing begins at step 1.
StepResult UserActions::type(const ScriptAction& a, int step, HWND top) {
  std::string error;
  HWND c = usable_control(top, a.control, &error);
  if (!c) return StepResult::failed(error);
  if (!has_focus(c)) {
    // A step after the first expects the focus to be there: either the click did not bring it, or
    // it was lost between two parts of the text.
    if (step > 0) return StepResult::failed(control_name(a.control) + " did not take the focus; " + describe(top) + " is waiting");
    StepResult r = click_at(c, a.control, input::center_of(c), false);
    // A click that was queued is reported as more, not input, because the same action still has
    // its text to type.
    return r.kind == StepResult::Kind::input ? StepResult::more() : r;
  }
  // A long text goes in steps (the queue runs dry between them, as it does for a person typing);
  // the steps after the click go on where the last one ended.
  size_t& from = typed_up_to_;
  // typing_ is still false in the step after the click, so the text starts at its first byte there
  // too, although step is already 1.
  if (step == 0 || !typing_) from = 0;
  typing_ = true;
  if (!type_text(a.text, &from)) {
    typing_ = false;
    return StepResult::failed("no window takes the typed characters");
  }
  if (from < a.text.size()) return StepResult::more();
  typing_ = false;
  return StepResult::input();
}

// Takes no window, since press_stroke sends the keys to whatever has the focus.
StepResult UserActions::key(const ScriptAction& a) {
  if (!press_stroke(a.key)) return StepResult::failed("no window takes the key");
  return StepResult::input();
}

StepResult UserActions::click(const ScriptAction& a, HWND top) {
  std::string error;
  HWND c = usable_control(top, a.control, &error);
  if (!c) return StepResult::failed(error);
  return click_at(c, a.control, input::center_of(c), false);
}

StepResult UserActions::double_click(const ScriptAction& a, HWND top) {
  std::string error;
  HWND c = usable_control(top, a.control, &error);
  if (!c) return StepResult::failed(error);
  // The centre serves a double click on the whole control; a line or an item replaces it below.
  POINT p = input::center_of(c);
  if (a.part == PartKind::line) {
    if (GetClassName(c) != kEditClass) return StepResult::failed(control_name(a.control) + " is not an edit control");
    LRESULT lines = SendMessage(c, EM_GETLINECOUNT, 0, 0);
    if (a.index >= lines)
      return StepResult::failed(control_name(a.control) + " has no line " + std::to_string(a.index) + " (it has " + std::to_string(lines) + ")");
    if (!edit_line_point(c, a.index, &p))
      return StepResult::failed("line " + std::to_string(a.index) + " of " + control_name(a.control) + " cannot be brought into view");
  } else if (a.part == PartKind::item) {
    if (GetClassName(c) != kListBoxClass) return StepResult::failed(control_name(a.control) + " is not a list box");
    int i = item_index(a, c, &error);
    if (i < 0) return StepResult::failed(error);
    if (!list_item_point(c, i, ItemSpot::text, &p))
      return StepResult::failed("item " + std::to_string(i) + " of " + control_name(a.control) + " cannot be brought into view");
  }
  return click_at(c, a.control, p, true);
}

StepResult UserActions::select(const ScriptAction& a, int step, HWND top) {
  std::string error;
  HWND c = usable_control(top, a.control, &error);
  if (!c) return StepResult::failed(error);
  if (!TraitsOf(c).chooses_items) return StepResult::failed(control_name(a.control) + " is not a list or combo box");
  const bool combo = TraitsOf(c).kind == WindowKind::combo_box;
  // The item is looked up before a list is opened, so a wrong name fails without a click.
  int i = item_index(a, c, &error);
  if (i < 0) return StepResult::failed(error);

  HWND list = c;
  if (combo) {
    // The two lowest style bits hold the combo box type. A simple one has its list at hand; the
    // drop-down types leave list null and go through the opening below.
    list = (style_of(c) & 0x3) == CBS_SIMPLE ? simple_combo_list(c) : nullptr;
    if (!list) {
      // A list that is already down is not clicked again, as that would close it. Otherwise step 0
      // opens it and step 1, after the queue has run, picks the item.
      if (step == 0 && SendMessage(c, CB_GETDROPPEDSTATE, 0, 0) == 0) {
        StepResult r = click_at(c, a.control, combo_button_point(c), false);
        return r.kind == StepResult::Kind::input ? StepResult::more() : r;
      }
      list = dropped_list();
      if (!list) return StepResult::failed("the list of " + control_name(a.control) + " did not open");
    }
  }
  POINT p{};
  if (!list_item_point(list, i, ItemSpot::text, &p))
    return StepResult::failed("item " + std::to_string(i) + " of " + control_name(a.control) + " cannot be brought into view");
  HWND cap = GetCapture();
  HWND hit = cap ? cap : WindowFromPoint(p);
  // click_at does not fit here, as a dropped list is a window of its own and not a child of the
  // combo box. The click may reach the list, the combo box or a window inside it.
  if (hit != list && hit != c && !IsChild(c, hit))
    return StepResult::failed("the click on an item of " + control_name(a.control) + " would reach another window");
  if (!input::click(p)) return StepResult::failed(control_name(a.control) + " cannot be clicked");
  return StepResult::input();
}

// Clicks the box without reading its state first, so a script that needs a certain state has to
// check it.
StepResult UserActions::check(const ScriptAction& a, HWND top) {
  std::string error;
  HWND c = usable_control(top, a.control, &error);
  if (!c) return StepResult::failed(error);
  if (TraitsOf(c).kind != WindowKind::check_list) return StepResult::failed(control_name(a.control) + " is not a check list");
  int i = item_index(a, c, &error);
  if (i < 0) return StepResult::failed(error);
  POINT p{};
  if (!list_item_point(c, i, ItemSpot::check_box, &p))
    return StepResult::failed("item " + std::to_string(i) + " of " + control_name(a.control) + " cannot be brought into view");
  return click_at(c, a.control, p, false);
}

StepResult UserActions::close(HWND top) {
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be compared: a window
  // with just a border would pass a plain bit test.
  if (!(style_of(top) & WS_SYSMENU) || (style_of(top) & WS_CAPTION) != WS_CAPTION)
    return StepResult::failed(describe(top) + " has no close box");
  if (IsDialogWindow(top) && !IsDialogCloseBoxEnabled(top)) return StepResult::failed("the close box of " + describe(top) + " is disabled");
  // Posted rather than sent, so the window closes when its own loop takes the message and not
  // inside this call.
  PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  return StepResult::input();
}

// A click action that follows while the dialog is in help mode asks for help on the control;
// click_at lets it through for that reason.
StepResult UserActions::help(HWND top) {
  if (!(ex_style_of(top) & WS_EX_CONTEXTHELP) || !IsDialogWindow(top))
    return StepResult::failed(describe(top) + " has no help button in its caption");
  if (!PressContextHelpButton(top)) return StepResult::failed("the help button of " + describe(top) + " cannot be pressed");
  return StepResult::input();
}

StepResult UserActions::message_box(const ScriptAction& a, HWND top) {
  std::optional<MessageBoxDetails> box = ReadMessageBox(top);
  if (!box) return StepResult::failed("no message box is up; " + describe(top) + " is waiting");
  // The answer (IDOK, IDYES and so on) is also the control id of the button, so the button can be
  // looked up by it and clicked like other controls.
  HWND button = GetDlgItem(top, a.answer);
  if (!button || !IsWindowVisible(button)) {
    std::string names;
    for (const std::string& b : box->buttons) names += (names.empty() ? "" : ", ") + b;
    return StepResult::failed("the message box has no " + std::string(MessageBoxButtonName(a.answer)) + " button (it has " + names + ")");
  }
  return click_at(button, a.answer, input::center_of(button), false);
}

StepResult UserActions::menu(const ScriptAction& a, HWND top) {
  switch (ChooseMenuPath(std::string_view(a.text))) {
    case MenuPathResult::clicked: return StepResult::input();
    case MenuPathResult::refused: return StepResult::failed("menu: " + quoted(a.text) + " is greyed or opens a submenu");
    case MenuPathResult::not_found: return StepResult::failed("menu: the popup menu has no item " + quoted(a.text));
    case MenuPathResult::no_menu: break;
  }
  return StepResult::failed("menu: no popup menu is up; " + describe(top) + " is waiting");
}

StepResult UserActions::menu_dismiss(HWND top) {
  if (!DismissTrackedMenu()) return StepResult::failed("menu: no popup menu is up; " + describe(top) + " is waiting");
  return StepResult::input();
}

StepResult UserActions::file(const ScriptAction& a, int step, HWND top) {
  if (step == 0) {
    if (!IsFileChooserWindow(top)) return StepResult::failed("file: no file chooser is up; " + describe(top) + " is waiting");
    // Step 0 only gathers the list of steps; answer_step then runs its first one in the same call.
    begin_answer(top, a.kind == ActionKind::file_cancel ? CancelFileChooser(top) : AnswerFileChooser(top, a.text));
  }
  return answer_step("file: the file chooser", step, top);
}

StepResult UserActions::print(const ScriptAction& a, int step, HWND top) {
  if (step == 0) {
    if (!IsPrintChooserWindow(top))
      return StepResult::failed("print: no printer chooser is up; " + describe(top) + " is waiting");
    const bool cancel = a.kind == ActionKind::print_cancel;
    ChooserSteps steps = cancel ? CancelPrintChooser(top) : AnswerPrintChooser(top, a.text);
    // An empty list means that the destination does not exist. It is caught here, since
    // answer_step would report it as a chooser that went away.
    if (steps.empty()) {
      // "pdf:PATH" names the PDF destination, any other text a printer.
      const bool pdf = a.text.rfind("pdf:", 0) == 0;
      return StepResult::failed("print: the printer chooser has no destination " +
                                quoted(pdf ? std::string(gdi::kPrintToPdfFile) : a.text));
    }
    begin_answer(top, std::move(steps));
  }
  return answer_step("print: the printer chooser", step, top);
}

// Replaces whatever an earlier answer left behind and remembers the chooser, which answer_step
// compares in each step.
void UserActions::begin_answer(HWND chooser, ChooserSteps steps) {
  chooser_ = chooser;
  answer_ = std::move(steps);
}

StepResult UserActions::answer_step(const std::string& chooser_name, int step, HWND top) {
  const auto index = static_cast<std::size_t>(step);
  // The steps were made for one chooser, so they are dropped unrun when another window waits. An
  // empty list fails here as well, at index 0.
  if (top != chooser_ || index >= answer_.size()) {
    answer_.clear();
    return StepResult::failed(chooser_name + " went away before its answer was given; " + describe(top) + " is waiting");
  }
  answer_[index]();
  // With three steps, calls 0 and 1 return more and call 2 returns input, which moves the script
  // to its next action.
  if (index + 1 < answer_.size()) return StepResult::more();
  answer_.clear();
  chooser_ = nullptr;
  return StepResult::input();
}

StepResult UserActions::snapshot(const ScriptAction& a, HWND top) {
  const SnapshotHook& hook = CurrentSnapshotHook();
  if (!hook) return StepResult::failed("snapshot: drawing not available");
  std::string error = hook(top, a.text);
  if (!error.empty()) return StepResult::failed("snapshot: " + error);
  // Drawing queues no input, so the script goes on at once within the same turn.
  return StepResult::done();
}

StepResult UserActions::clipboard(const ScriptAction& a) {
  // Another program's copy: the text arrives as it would from the desktop (UTF-8, LF line ends).
  if (HeadlessPresenter* h = CurrentHeadlessPresenter()) h->put_clipboard_text(a.text);
  else presenter().set_selection_text(Presenter::Selection::clipboard, a.text);
  return StepResult::done();
}

StepResult UserActions::send(const ScriptAction& a, HWND top) {
  HWND target = top;
  if (!a.target_window) {
    // Uses find_control and not usable_control: a message may go to a hidden or disabled control,
    // which a person could not click.
    target = find_control(top, a.control);
    if (!target) return StepResult::failed(control_name(a.control) + " is not in " + describe(top));
  }
  std::string error = spy_.send(a, target);
  if (!error.empty()) return StepResult::failed(error);
  // The message may have changed what waits: let the queue run before the next action.
  return StepResult::input();
}

StepResult UserActions::expect(const ScriptAction& a, HWND top) {
  HWND target = top;
  std::string name = a.target_window ? describe(top) : control_name(a.control);
  if (!a.target_window) {
    // Hidden and disabled controls must be found here too, or a script could not expect visible or
    // enabled to be 0.
    target = find_control(top, a.control);
    if (!target) return StepResult::failed(name + " is not in " + describe(top));
  }
  std::string cls = GetClassName(target);
  auto number_check = [&](const char* what, std::int64_t actual) {
    if (actual == a.expected_number) return StepResult::done();
    return StepResult::failed(name + " " + what + " is " + std::to_string(actual) + ", expected " + std::to_string(a.expected_number));
  };
  switch (a.property) {
    case ExpectProperty::text: {
      std::string actual = GetWindowText(target);
      bool same = actual == a.text;
      bool secret = WindowSnapshot::is_password(target);
      std::string shown = secret ? WindowSnapshot::masked(actual) : actual;
      // The comparison and the copy for the error come first, because the text is wiped here,
      // before any of the returns below.
      WindowSnapshot::wipe(actual);
      if (same) return StepResult::done();
      // Neither the actual nor the expected text appears for a password, since error messages are
      // written to the trace.
      if (secret) return StepResult::failed(name + " text differs from the expected text (a password, not shown)");
      return StepResult::failed(name + " text is " + quoted(shown) + ", expected " + quoted(a.text));
    }
    case ExpectProperty::checked:
      if (cls != kButtonClass) return StepResult::failed(name + " is not a button");
      // BM_GETCHECK gives 0 for unchecked, 1 for checked and 2 for the indeterminate state, so a
      // script can expect each of them.
      return number_check("check", SendMessage(target, BM_GETCHECK, 0, 0));
    case ExpectProperty::enabled: return number_check("enabled", IsWindowEnabled(target) ? 1 : 0);
    case ExpectProperty::visible: return number_check("visible", IsWindowVisible(target) ? 1 : 0);
    case ExpectProperty::focused: return number_check("focused", has_focus(target) ? 1 : 0);
    case ExpectProperty::selection: {
      if (!TraitsOf(target).chooses_items) return StepResult::failed(name + " is not a list or combo box");
      int sel = SelectedItem(target);
      if (!a.expect_text) return number_check("selection", sel);
      std::string actual = sel >= 0 ? ItemText(target, sel) : std::string();
      // No selection is a negative index and matches no text, not even an expected empty one; an
      // item whose text is empty does match it.
      if (sel >= 0 && actual == a.text) return StepResult::done();
      return StepResult::failed(name + " selection is " + (sel < 0 ? std::string("none") : quoted(actual)) + ", expected " + quoted(a.text));
    }
  }
  return StepResult::failed("unknown property");
}

}  // namespace tvx
