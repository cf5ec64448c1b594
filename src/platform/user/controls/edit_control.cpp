#include "platform/user/controls/edit_control.h"

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <string.h>  // explicit_bzero

#include "common/code_page.h"
#include "platform/user/presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_clipboard.h"
#include "platform/user/dialog_navigation.h"

namespace tvx {
namespace {

// Pixels between the client edge and the text, left and right.
constexpr int kMargin = 1;           // single line: the text sits close to the border
constexpr int kMultiLineMargin = 4;  // a page of text gets room to breathe

// Message arguments that stand for "none" or "current" are -1 as a 32-bit value.
bool is_negative(std::uintptr_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)) < 0; }

// Changes the case of a Latin-1 letter byte: capitals run from first to first + 0x1E (not
// first + 0x17, the multiplication sign), small letters 0x20 above them.
void flip_latin1(unsigned char& b, unsigned char first, bool upper) {
  // For Windows-1252 small letters, from is 0xE0, so 0xE9 becomes 0xC9, while 0xF7, the division
  // sign, is left out by the same + 0x17 test.
  auto in = [&](unsigned from) { return b >= from && b <= from + 0x1E && b != from + 0x17; };
  if (upper && in(first + 0x20u)) b = static_cast<unsigned char>(b - 0x20);
  else if (!upper && in(first)) b = static_cast<unsigned char>(b + 0x20);
}

// Letters of ASCII and of Latin-1: one byte (Windows-1252) or C3 xx (UTF-8).
std::string convert_case(std::string s, bool upper) {
  auto* b = reinterpret_cast<unsigned char*>(s.data());
  // Characters of other shapes, such as three-byte ones or two-byte ones not starting with C3,
  // come back unchanged.
  if (s.size() == 1 && b[0] < 0x80) {
    if (upper && b[0] >= 'a' && b[0] <= 'z') b[0] = static_cast<unsigned char>(b[0] - 0x20);
    if (!upper && b[0] >= 'A' && b[0] <= 'Z') b[0] = static_cast<unsigned char>(b[0] + 0x20);
  } else if (s.size() == 1) {
    flip_latin1(b[0], 0xC0, upper);
  } else if (s.size() == 2 && b[0] == 0xC3) {
    // In UTF-8 the letter is in the second byte: C3 A9 in capitals is C3 89, again 0x20 apart, so
    // the range starts at 0x80.
    flip_latin1(b[1], 0x80, upper);
  }
  return s;
}

// Every letter of a text converted, character by character.
std::string convert_text_case(std::string_view text, bool upper) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Whole characters are handed on, so a byte inside a longer character is not taken for a
    // letter of its own.
    std::size_t next = NextCharBoundary(text, i);
    out += convert_case(std::string(text.substr(i, next - i)), upper);
    i = next;
  }
  return out;
}

POINT point_of(LPARAM lp) {
  auto v = static_cast<std::uintptr_t>(lp);
  return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

}  // namespace

EditControl::EditControl(HWND hwnd, DWORD style) : hwnd_(hwnd), text_((style & ES_MULTILINE) != 0) {
  // The platform masks single-line edits only.
  if ((style & ES_PASSWORD) && !(style & ES_MULTILINE)) password_char_ = '*';
}

EditControl::~EditControl() = default;

DWORD EditControl::style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }

HFONT EditControl::font() const {
  WindowRecord* w = FindWindowRecord(hwnd_);
  return w ? w->font : nullptr;
}

// Either horizontal scroll style turns wrapping off; rows and hard lines are then the same thing.
bool EditControl::wraps() const { return multiline() && !(style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }

int EditControl::font_margin() const { return multiline() ? kMultiLineMargin : kMargin; }

RECT EditControl::format_rect() const {
  if (custom_rect_) return rect_;
  RECT c{};
  GetClientRect(hwnd_, &c);
  c.left += left_margin_ >= 0 ? left_margin_ : font_margin();
  c.right = std::max(c.left, c.right - (right_margin_ >= 0 ? right_margin_ : font_margin()));
  return c;
}

LRESULT EditControl::get_rect(RECT* out) const {
  if (out) *out = format_rect();
  return 0;
}

LRESULT EditControl::set_rect(const RECT* rect, bool redraw) {
  // The platform's single-line edits keep their rectangle.
  if (!multiline()) return 0;
  custom_rect_ = rect != nullptr;
  if (rect) rect_ = RECT{rect->left, rect->top, std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
  on_layout_changed();
  ensure_caret_visible();
  if (redraw) invalidate();
  return 0;
}

LRESULT EditControl::set_margins(WPARAM which, LPARAM margins) {
  auto packed = static_cast<std::uintptr_t>(margins);
  if (which == EC_USEFONTINFO) {
    left_margin_ = right_margin_ = -1;
  } else {
    if (which & EC_LEFTMARGIN) left_margin_ = LOWORD(packed);
    if (which & EC_RIGHTMARGIN) right_margin_ = HIWORD(packed);
  }
  custom_rect_ = false;
  on_layout_changed();
  ensure_caret_visible();
  invalidate();
  return 0;
}

LRESULT EditControl::get_margins() const {
  int l = left_margin_ >= 0 ? left_margin_ : font_margin(), r = right_margin_ >= 0 ? right_margin_ : font_margin();
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(l), static_cast<WORD>(r)));
}

LRESULT EditControl::pos_from_char(WPARAM index) const {
  if (is_negative(index) || index > text_.size()) return -1;
  POINT p = nav().client_point(nav().snap(index));
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LRESULT EditControl::char_from_pos(LPARAM point) const {
  POINT p = point_of(point);
  if (p.y < 0) return -1;
  std::size_t at = nav().offset_at(p);
  auto line = static_cast<WORD>(text_.line_from_offset(at));
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(at), line));
}

// Asked for anew at each use with the current font, wrap width and mask, so that callers need not
// track changes to them. Width 0 stands for no wrapping.
const EditLayout& EditControl::layout() const {
  return wrap_.layout(font(), wraps() ? format_rect().width() : 0, UnpackChar(password_char_));
}

const std::vector<std::size_t>& EditControl::row_starts(std::size_t line) const {
  // Brings wrap_ up to the present font and width before the rows are read. The starts are offsets
  // from the line's own start, not from the text's.
  layout();
  return wrap_.rows(text_, line);
}

// The shift that centres or right-aligns a row; a row wider than the room starts at the left,
// where x_offset_ can scroll it.
int EditControl::row_origin(int row_width) const {
  int room = format_rect().width() - row_width;
  if (room <= 0) return 0;
  switch (alignment()) {
    case ES_CENTER: return room / 2;
    case ES_RIGHT: return room;
    default: return 0;
  }
}

bool EditControl::caret_position(POINT* client) const { return nav().client_position(caret_, client); }

std::string EditControl::display_text() const {
  if (!password()) return std::string(text());
  std::string mask = UnpackChar(password_char_), shown;
  // One mask per character, not per byte, so a two-byte character shows as one.
  for (std::size_t n = CountChars(text()); n > 0; --n) shown += mask;
  return shown;
}

// ---- Creation and the owner's messages ----

LRESULT EditControl::on_create(const CREATESTRUCT* cs) {
  // The text lives in the control only, where it is wiped when released.
  if (WindowRecord* w = FindWindowRecord(hwnd_)) {
    explicit_bzero(w->text.data(), w->text.size());
    w->text.clear();
    w->text.shrink_to_fit();
  }
  text_.assign(cased(cs && cs->lpszName ? cs->lpszName : ""));
  // A top-level edit too small for a line of text is made as high as one, as the platform does.
  RECT c{}, w{};
  GetClientRect(hwnd_, &c);
  const int line = layout().line_height();
  if (!(style() & WS_CHILD) && c.height() < line && GetWindowRect(hwnd_, &w))
    SetWindowPos(hwnd_, nullptr, 0, 0, w.width(), w.height() + line - c.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

std::string EditControl::cased(std::string_view text) const {
  // With both case styles set, capitals win.
  if (style() & ES_UPPERCASE) return convert_text_case(text, true);
  if (style() & ES_LOWERCASE) return convert_text_case(text, false);
  return std::string(text);
}

LRESULT EditControl::set_text(const char* text) {
  // Without a case style the text goes in as it is, copied once (a long text is not copied twice).
  return take_text(std::string(text ? text : ""));
}

LRESULT EditControl::take_text(std::string text) {
  if (style() & (ES_UPPERCASE | ES_LOWERCASE)) text_.assign(cased(text));
  else text_.take(std::move(text));
  undo_.clear();
  anchor_ = caret_ = 0;
  top_line_ = top_row_ = 0;
  x_offset_ = 0;
  goal_x_ = -1;
  modified_ = false;
  invalidate();
  // The platform tells the parent of a single-line edit's new text (not a multi-line one's).
  if (!multiline() && notify(EN_UPDATE)) notify(EN_CHANGE);
  return TRUE;
}

LRESULT EditControl::get_text(WPARAM size, char* out) const {
  if (size == 0 || !out) return 0;
  return static_cast<LRESULT>(chars::copy_to_buffer(text_.text(), out, size));
}

// The pointers receive the full positions even when the packed answer fails: a caret at 70000 is
// written to them while the return value is -1.
LRESULT EditControl::get_sel(DWORD* start, DWORD* end) const {
  std::size_t s = selection_start(), e = selection_end();
  if (start) *start = static_cast<DWORD>(s);
  if (end) *end = static_cast<DWORD>(e);
  // The packed answer cannot hold positions past 65535.
  if (s > 0xFFFF || e > 0xFFFF) return -1;
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
}

LRESULT EditControl::set_sel(WPARAM start, LPARAM end) {
  std::size_t n = text_.size();
  if (static_cast<std::int32_t>(static_cast<std::uint32_t>(start)) == -1) {
    anchor_ = caret_;  // -1 as the start removes the selection
  } else {
    anchor_ = nav().snap(is_negative(start) ? n : start);
    caret_ = nav().snap(is_negative(static_cast<std::uintptr_t>(end)) ? n : static_cast<std::size_t>(end));
  }
  undo_.end_run();
  goal_x_ = -1;
  invalidate();
  return 0;
}

LRESULT EditControl::replace_sel(WPARAM can_undo, const char* text) {
  std::string insert = cased(text ? text : "");
  std::string_view fit = fitting(insert);
  replace_selection(fit);
  if (!can_undo) undo_.clear();
  modified_ = true;
  ensure_caret_visible();
  invalidate();
  // The update and the change are told even when nothing fitted, then that the limit cut it.
  if (!notify(EN_UPDATE) || !notify(EN_CHANGE)) return 0;
  if (fit.size() < insert.size()) notify(EN_MAXTEXT);
  return 0;
}

LRESULT EditControl::scroll_caret() {
  ensure_caret_visible();
  invalidate();
  return TRUE;
}

LRESULT EditControl::line_from_char(WPARAM pos) const {
  // -1: the line of the selection's start, which is the caret's line when nothing is selected.
  std::size_t p = is_negative(pos) ? selection_start() : std::min<std::size_t>(pos, text_.size());
  return static_cast<LRESULT>(text_.line_from_offset(p));
}

// Unlike line_from_char, -1 here means the caret's line, even if the selection starts on another.
LRESULT EditControl::line_index(WPARAM line) const {
  std::size_t l = is_negative(line) ? text_.line_from_offset(caret_) : line;
  if (l >= text_.line_count()) return -1;
  return static_cast<LRESULT>(text_.line_start(l));
}

LRESULT EditControl::line_length(WPARAM pos) const {
  if (is_negative(pos)) {
    // The unselected characters of the lines the selection touches.
    std::size_t s = selection_start(), e = selection_end();
    std::size_t ls = text_.line_from_offset(s), le = text_.line_from_offset(e);
    // With "hello\r\nworld" and 2 to 9 selected, 2 characters stand before the selection on its
    // first line and 12 - 9 = 3 after it on its last, so the answer is 5.
    return static_cast<LRESULT>((s - text_.line_start(ls)) + (text_.line_end(le) - e));
  }
  if (pos > text_.size()) return 0;
  return static_cast<LRESULT>(text_.line_length(text_.line_from_offset(pos)));
}

LRESULT EditControl::get_line(WPARAM line, char* buffer) const {
  if (!buffer) return 0;
  // The buffer's first WORD holds its size; the line is copied without a terminator.
  WORD capacity = 0;
  std::memcpy(&capacity, buffer, sizeof capacity);
  std::size_t l = multiline() ? line : 0;
  if (l >= text_.line_count()) return 0;
  std::string_view s = text_.line_text(l);
  const std::size_t n = chars::whole_chars_length(s, capacity);
  std::memmove(buffer, s.data(), n);
  return static_cast<LRESULT>(n);
}

LRESULT EditControl::get_first_visible_line() const {
  if (multiline()) return static_cast<LRESULT>(top_line_);
  // A single-line edit answers with its first visible character.
  const EditLayout& lay = layout();
  std::string_view t = text();
  std::size_t p = lay.offset_at(t, x_offset_);
  // A character whose left edge is scrolled out of view is only partly shown, so the next one is
  // answered.
  if (p < t.size() && lay.x_of(t, p) < x_offset_) p = NextCharBoundary(t, p);
  return static_cast<LRESULT>(p);
}

LRESULT EditControl::set_modify(WPARAM modified) {
  modified_ = modified != 0;
  return 0;
}

// The limit acts in fitting(), so it bounds typing, pasting and EM_REPLACESEL but not set_text(),
// and lowering it leaves text that is already longer whole.
LRESULT EditControl::limit_text(WPARAM limit) {
  // 0 means as much as the control can hold.
  limit_ = limit ? static_cast<std::size_t>(limit) : (multiline() ? 0xFFFFFFFFu : 0x7FFFFFFEu);
  return 0;
}

LRESULT EditControl::set_password_char(WPARAM ch) {
  if (multiline()) return 0;
  password_char_ = ch & 0xFFFFFFFFu;
  DWORD s = style();
  // The style bit follows the character, so that 0 both removes the mask and clears ES_PASSWORD.
  SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<std::intptr_t>(ch ? (s | ES_PASSWORD) : (s & ~ES_PASSWORD)));
  // The scroll was measured in the old glyph widths; it restarts at 0 and ensure_caret_visible()
  // finds the new one.
  x_offset_ = 0;
  ensure_caret_visible();
  invalidate();
  return 0;
}

LRESULT EditControl::set_read_only(WPARAM read_only) {
  DWORD s = style();
  SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<std::intptr_t>(read_only ? (s | ES_READONLY) : (s & ~ES_READONLY)));
  return TRUE;
}

LRESULT EditControl::dialog_code(const MSG*) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Asked by a dialog manager: the edit is in a dialog. A multi-line one wants every key and acts
  // for the dialog on the keys that are the dialog's (Enter, Esc, Tab), as the platform's does.
  dialog_mode_ = true;
  if (multiline()) code |= DLGC_WANTALLKEYS;
  return code;
}

// ---- The user's input ----

std::string EditControl::typed_text(std::string ch) {
  // The digit test covers typing only: pasted and set text go through cased(), which has no such
  // test. An empty result tells on_char the character was refused.
  if (style() & ES_NUMBER) {
    if (ch.size() != 1 || ch[0] < '0' || ch[0] > '9') {
      MessageBeep(MB_OK);
      return {};
    }
  }
  if (style() & ES_UPPERCASE) return convert_case(std::move(ch), true);
  if (style() & ES_LOWERCASE) return convert_case(std::move(ch), false);
  return ch;
}

LRESULT EditControl::on_char(WPARAM ch) {
  // Answers 1 for a character the edit takes, as the platform's edit does.
  std::string s = UnpackChar(ch);
  if (s.empty()) return 0;
  auto c = static_cast<unsigned char>(s[0]);
  if (s.size() == 1 && (c < 0x20 || c == 0x7F)) {
    // Control characters: Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z type the clipboard's and undo's;
    // of the rest only these edit.
    switch (c) {
      case 0x03: copy(); return 1;
      case 0x16: paste(); return 1;
      case 0x18: cut(); return 1;
      case 0x1A: undo(); return 1;
      default: break;
    }
    if (read_only()) return 0;
    if (c == '\b') user_delete(false);
    else if ((c == '\r' || c == '\n') && multiline() && !enter_is_the_dialogs()) user_replace("\r\n");
    else if (c == '\t' && multiline() && !(dialog_mode_ && GetKeyState(VK_CONTROL) >= 0)) user_replace("\t");
    else return 0;
    return 1;
  }
  if (read_only()) return 0;
  std::string typed = typed_text(std::move(s));
  if (!typed.empty()) user_replace(typed);
  return 1;
}

LRESULT EditControl::on_key_down(WPARAM vk, LPARAM lp) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  bool collapse = !shift && anchor_ != caret_;
  auto left = [&] { return collapse ? selection_start() : ctrl ? nav().word_left(caret_) : nav().prev_pos(caret_); };
  auto right = [&] { return collapse ? selection_end() : ctrl ? nav().word_right(caret_) : nav().next_pos(caret_); };
  std::size_t line = text_.line_from_offset(caret_);
  if (multiline() && dialog_mode_) {
    HWND dialog = GetParent(hwnd_);
    switch (vk) {
      // Enter's button and Esc's close are posted: they come after what is already queued.
      case VK_RETURN:
        if (enter_is_the_dialogs()) PressDialogButton(dialog, DefaultButtonId(dialog), true);
        return 1;
      case VK_ESCAPE: PostMessage(dialog, WM_CLOSE, 0, 0); return 0;
      case VK_TAB:
        if (!ctrl) SendMessage(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return 0;
      default: break;
    }
  }
  switch (vk) {
    case VK_LEFT: move_caret(left(), shift); break;
    case VK_RIGHT: move_caret(right(), shift); break;
    // A single-line edit takes Up and Down as Left and Right.
    case VK_UP: multiline() ? move_vertically(-1, shift) : move_caret(left(), shift); break;
    case VK_DOWN: multiline() ? move_vertically(1, shift) : move_caret(right(), shift); break;
    case VK_PRIOR: if (multiline()) move_vertically(-static_cast<int>(nav().visible_rows()), shift); break;
    case VK_NEXT: if (multiline()) move_vertically(static_cast<int>(nav().visible_rows()), shift); break;
    case VK_HOME: move_caret(ctrl ? 0 : text_.line_start(line), shift); break;
    case VK_END: move_caret(ctrl ? text_.size() : text_.line_end(line), shift); break;
    case VK_DELETE:
      if (shift) cut();
      else if (!read_only()) user_delete(true);
      return 0;
    case VK_INSERT:
      if (ctrl && !shift) copy();
      else if (shift && !ctrl) paste();
      return 0;
    case VK_APPS: return on_context_menu(-1);
    case VK_F10:
      if (shift) return on_context_menu(-1);
      return DefWindowProc(hwnd_, WM_KEYDOWN, vk, lp);
    // Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z act on the characters they type (on_char).
    case VK_RETURN: return multiline() ? 1 : DefWindowProc(hwnd_, WM_KEYDOWN, vk, lp);
    default: return DefWindowProc(hwnd_, WM_KEYDOWN, vk, lp);
  }
  // A selection made with Shift and the keys is the desktop's selected text.
  if (shift) offer_selection();
  return 0;
}

// Asked by both on_key_down and on_char, so that one Enter cannot both press the default button
// and insert a line break.
bool EditControl::enter_is_the_dialogs() const {
  return multiline() && dialog_mode_ && !(style() & ES_WANTRETURN);
}

bool EditControl::take_focus() {
  // The handle is copied because hwnd_ may no longer be readable after SetFocus. On false the
  // caller must return at once.
  HWND self = hwnd_;
  if (GetFocus() == self) return true;
  SetFocus(self);
  return GetWindowExtra<EditControl>(self) == this;  // EN_SETFOCUS may have destroyed the control
}

LRESULT EditControl::on_button_down(WPARAM keys, LPARAM point) {
  if (!take_focus()) return 0;
  move_caret(nav().offset_at(point_of(point)), (keys & MK_SHIFT) != 0);
  dragging_ = true;
  SetCapture(hwnd_);
  return 0;
}

LRESULT EditControl::on_mouse_move(WPARAM, LPARAM point) {
  if (dragging_ && GetCapture() == hwnd_) move_caret(nav().offset_at(point_of(point)), true);
  return 0;
}

LRESULT EditControl::on_button_up() {
  if (!dragging_) return 0;
  // Cleared before the release, which itself sends WM_CAPTURECHANGED to this control. The
  // selection is offered once, at the end of the drag, not on each move.
  dragging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  offer_selection();
  return 0;
}

LRESULT EditControl::on_double_click(LPARAM point) {
  if (!take_focus()) return 0;
  select_word_at(nav().offset_at(point_of(point)));
  offer_selection();
  return 0;
}

void EditControl::select_word_at(std::size_t pos) {
  std::tie(anchor_, caret_) = nav().word_at(pos);
  goal_x_ = -1;
  ensure_caret_visible();
  invalidate();
}

LRESULT EditControl::on_mouse_wheel(WPARAM wp) {
  if (!multiline()) return 0;
  // The high word is signed: one notch away from the user is 120, which gives -3, three rows up.
  int delta = static_cast<short>(HIWORD(wp));
  scroll_rows(-delta * 3 / 120);
  return 0;
}

LRESULT EditControl::on_capture_changed() {
  dragging_ = false;
  return 0;
}

LRESULT EditControl::on_set_focus() {
  focused_ = true;
  invalidate();
  // Told last, after the state is set, because the handler may destroy the control; on_kill_focus
  // keeps the same order.
  notify(EN_SETFOCUS);
  return 0;
}

LRESULT EditControl::on_kill_focus() {
  focused_ = false;
  // Leaving the window in mid-drag must give the capture back, or mouse messages would go on
  // coming here.
  if (dragging_ && GetCapture() == hwnd_) ReleaseCapture();
  dragging_ = false;
  invalidate();
  notify(EN_KILLFOCUS);
  return 0;
}

LRESULT EditControl::on_enable(WPARAM enabled) {
  if (!enabled) dragging_ = false;
  invalidate();
  return 0;
}

LRESULT EditControl::on_set_font(WPARAM font, LPARAM redraw) {
  // The default procedure handles the message first, so that font() gives the new font before the
  // rows are worked out again.
  DefWindowProc(hwnd_, WM_SETFONT, font, redraw);
  return on_layout_changed();
}

LRESULT EditControl::on_size() {
  custom_rect_ = false;
  return on_layout_changed();
}

LRESULT EditControl::on_layout_changed() {
  // Rows change with the width and the font; the top stays on its hard line.
  top_row_ = 0;
  if (wraps()) x_offset_ = 0;
  return 0;
}

// ---- Moving and scrolling ----

void EditControl::move_caret(std::size_t pos, bool extend) {
  // A move ends the current undo run, so typing at the new place is not joined to what was typed
  // before it.
  if (pos != caret_ || !extend) undo_.end_run();
  caret_ = pos;
  if (!extend) anchor_ = pos;
  // Any other move forgets the column that Up and Down aim for; move_vertically sets it again
  // afterwards.
  goal_x_ = -1;
  ensure_caret_visible();
  invalidate();
}

void EditControl::move_vertically(int rows, bool extend) {
  Row row = nav().row_of(caret_);
  int goal = goal_x_ >= 0 ? goal_x_ : nav().x_in_row(row, caret_);
  int direction = rows < 0 ? -1 : 1;
  for (int n = std::abs(rows); n > 0 && nav().step_row(&row, direction); --n) {}
  move_caret(nav().offset_in_row(row, goal), extend);
  goal_x_ = goal;
}

void EditControl::ensure_caret_visible() {
  Row caret_row = nav().row_of(caret_);
  if (multiline()) {
    std::size_t visible = nav().visible_rows();
    Row top = nav().row_at(top_line_, top_row_);
    bool above = caret_row.line < top.line || (caret_row.line == top.line && caret_row.index < top.index);
    if (above) {
      top = caret_row;
    } else {
      // Every line has a row at least, so a caret this many lines down is out of view.
      bool below = caret_row.line - top.line >= visible;
      std::size_t n = 0;
      for (Row r = top; !below && !(r.line == caret_row.line && r.index == caret_row.index); ++n) {
        if (n + 1 >= visible || !nav().step_row(&r, 1)) below = true;
      }
      if (below) {
        top = caret_row;
        for (std::size_t i = 1; i < visible && nav().step_row(&top, -1); ++i) {}
      }
    }
    top_line_ = top.line;
    top_row_ = top.index;
  }
  if (wraps()) {
    x_offset_ = 0;
    return;
  }
  // The caret may stand on the right edge, after the last character that fits.
  int width = format_rect().width();
  int x = nav().x_in_row(caret_row, caret_);
  if (x < x_offset_) x_offset_ = x;
  else if (x > x_offset_ + width) x_offset_ = x - width;
  x_offset_ = std::max(0, x_offset_);
}

void EditControl::scroll_rows(int rows) {
  Row top = nav().row_at(top_line_, top_row_);
  int direction = rows < 0 ? -1 : 1;
  for (int n = std::abs(rows); n > 0 && nav().step_row(&top, direction); --n) {}
  top_line_ = top.line;
  top_row_ = top.index;
  invalidate();
}

void EditControl::invalidate() const { InvalidateRect(hwnd_); }

// ---- Editing ----

std::string_view EditControl::fitting(std::string_view insert) const {
  // The selection is about to go, so its bytes count as free: with a limit of 10, a text of 8 and
  // 3 selected, 5 are kept and 5 may come in. The result is a leading part of insert and a view
  // into it, valid as long as insert is.
  std::size_t selected = selection_end() - selection_start();
  std::size_t kept = text_.size() - selected;
  std::size_t room = limit_ > kept ? limit_ - kept : 0;
  std::string_view fit = insert.substr(0, CharBoundaryAtOrBefore(insert, std::min(room, insert.size())));
  // A line break is never cut in half.
  bool halves_a_break = !fit.empty() && fit.size() < insert.size() && fit.back() == '\r' && insert[fit.size()] == '\n';
  if (halves_a_break) fit.remove_suffix(1);
  if (!multiline() && !(style() & ES_AUTOHSCROLL)) {
    // Without horizontal scrolling the text may not grow past the control's width.
    const EditLayout& lay = layout();
    int width = format_rect().width();
    std::string_view t = text();
    // The test measures the whole text as it would become, with the selection left out, and drops
    // one character at a time from the end of the insertion.
    std::string before(t.substr(0, selection_start())), after(t.substr(selection_end()));
    while (!fit.empty() && lay.width(before + std::string(fit) + after) > width)
      fit = fit.substr(0, PrevCharBoundary(fit, fit.size()));
  }
  if (multiline() && !(style() & ES_AUTOVSCROLL)) fit = fitting_rows(fit);
  return fit;
}

// Counts the rows a text would take without putting it in the control, stopping as soon as there
// are too many. An empty text takes one row, and a final line break adds an empty one.
bool EditControl::rows_fit(std::string_view text, std::size_t rows) const {
  EditLayout lay = layout();
  const bool wrap = wraps();
  std::size_t used = 0;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    used += wrap ? lay.row_starts(line).size() : 1;
    if (used > rows) return false;
    if (end == std::string_view::npos) return true;
    start = end + 2;
  }
}

std::string_view EditControl::fitting_rows(std::string_view insert) const {
  // Without vertical scrolling the text may not grow past the rows the control shows. More text
  // never takes fewer rows, so the longest part that fits is found by halving.
  std::string_view t = text();
  std::string before(t.substr(0, selection_start())), after(t.substr(selection_end()));
  const std::size_t rows = nav().visible_rows();
  auto fits = [&](std::size_t n) { return rows_fit(before + std::string(insert.substr(0, n)) + after, rows); };
  if (fits(insert.size())) return insert;
  std::size_t lo = 0, hi = insert.size();  // fits(lo), !fits(hi)
  while (hi - lo > 1) {
    std::size_t mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  std::string_view fit = insert.substr(0, CharBoundaryAtOrBefore(insert, lo));
  if (!fit.empty() && fit.back() == '\r' && insert.size() > fit.size() && insert[fit.size()] == '\n') fit.remove_suffix(1);
  return fit;
}

void EditControl::replace_selection(std::string_view insert, EditUndo::Kind kind) {
  std::size_t s = selection_start(), e = selection_end();
  // Recorded before the replacement, while text() still holds the bytes being removed and s still
  // points at them.
  undo_.record(s, text().substr(s, e - s), insert.size(), kind);
  text_.replace(s, e - s, insert);
  anchor_ = caret_ = s + insert.size();
  goal_x_ = -1;
}

bool EditControl::user_replace(std::string_view insert, EditUndo::Kind kind) {
  std::string_view fit = fitting(insert);
  // A typed character that does not fit is refused; a paste that does not fit tells the update
  // and the change all the same, as a replacement does.
  if (fit.empty() && kind == EditUndo::Kind::typing) return notify(EN_MAXTEXT);
  if (fit.empty() && selection_start() == selection_end())
    return notify(EN_UPDATE) && notify(EN_CHANGE) && notify(EN_MAXTEXT);
  replace_selection(fit, kind);
  modified_ = true;
  ensure_caret_visible();
  invalidate();
  if (!notify(EN_UPDATE) || !notify(EN_CHANGE)) return false;
  return fit.size() == insert.size() || notify(EN_MAXTEXT);
}

bool EditControl::user_delete(bool forward) {
  EditUndo::Kind kind = EditUndo::Kind::other;
  if (anchor_ == caret_) {
    std::size_t other = forward ? nav().next_pos(caret_) : nav().prev_pos(caret_);
    if (other == caret_) return true;
    anchor_ = other;
    kind = forward ? EditUndo::Kind::forward_delete : EditUndo::Kind::backspace;
  }
  replace_selection({}, kind);
  modified_ = true;
  ensure_caret_visible();
  invalidate();
  return notify(EN_UPDATE) && notify(EN_CHANGE);
}

bool EditControl::notify(UINT code) {
  // Kept in a local because hwnd_ belongs to an object that may be gone after the call.
  HWND self = hwnd_;
  NotifyParent(self, code);
  // The parent may have destroyed the control while it was told.
  return GetWindowExtra<EditControl>(self) == this;
}

// ---- The window class ----

namespace {

LRESULT attach_edit(HWND hwnd, LPARAM lp) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
  // Attached at WM_NCCREATE, which comes before WM_CREATE, so on_create already finds the object.
  // The window takes ownership of it.
  SetWindowExtra(hwnd, std::make_unique<EditControl>(hwnd, cs ? cs->style : 0));
  return DefWindowProc(hwnd, WM_NCCREATE, 0, lp);
}

LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return attach_edit(hwnd, lp);
  EditControl* e = GetWindowExtra<EditControl>(hwnd);
  if (!e) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CREATE: return e->on_create(reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_SETTEXT: return e->set_text(reinterpret_cast<const char*>(lp));
    case WM_GETTEXT: return e->get_text(wp, reinterpret_cast<char*>(lp));
    case WM_GETTEXTLENGTH: return e->text_length();
    case WM_SETFONT: return e->on_set_font(wp, lp);
    case WM_SIZE: return e->on_size();
    case WM_GETDLGCODE: return e->dialog_code(reinterpret_cast<const MSG*>(lp));
    case WM_CHAR: return e->on_char(wp);
    case WM_KEYDOWN: return e->on_key_down(wp, lp);
    case WM_LBUTTONDOWN: return e->on_button_down(wp, lp);
    case WM_MOUSEMOVE: return e->on_mouse_move(wp, lp);
    case WM_LBUTTONUP: return e->on_button_up();
    case WM_LBUTTONDBLCLK: return e->on_double_click(lp);
    case WM_MOUSEWHEEL: return e->on_mouse_wheel(wp);
    case WM_CAPTURECHANGED: return e->on_capture_changed();
    case WM_SETFOCUS: return e->on_set_focus();
    case WM_KILLFOCUS: return e->on_kill_focus();
    case WM_ENABLE: return e->on_enable(wp);
    case EM_GETSEL: return e->get_sel(reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL: return e->set_sel(wp, lp);
    case EM_REPLACESEL: return e->replace_sel(wp, reinterpret_cast<const char*>(lp));
    case WM_COPY: return e->copy();
    case WM_CUT: return e->cut();
    case WM_PASTE: return e->paste();
    case WM_CLEAR: return e->clear();
    case EM_UNDO: case WM_UNDO: return e->undo();
    case EM_CANUNDO: return e->can_undo();
    case EM_EMPTYUNDOBUFFER: return e->empty_undo_buffer();
    case WM_MBUTTONDOWN: return e->on_middle_button_down(lp);
    case WM_RBUTTONUP: return e->on_right_button_up(lp);
    case WM_CONTEXTMENU: return e->on_context_menu(lp);
    case EM_SCROLLCARET: return e->scroll_caret();
    case EM_LINEFROMCHAR: return e->line_from_char(wp);
    case EM_LINEINDEX: return e->line_index(wp);
    case EM_LINELENGTH: return e->line_length(wp);
    case EM_GETLINECOUNT: return e->line_count();
    case EM_GETLINE: return e->get_line(wp, reinterpret_cast<char*>(lp));
    case EM_GETFIRSTVISIBLELINE: return e->get_first_visible_line();
    case EM_GETMODIFY: return e->get_modify();
    case EM_SETMODIFY: return e->set_modify(wp);
    case EM_LIMITTEXT: return e->limit_text(wp);
    case EM_GETLIMITTEXT: return e->get_limit_text();
    case EM_SETPASSWORDCHAR: return e->set_password_char(wp);
    case EM_GETPASSWORDCHAR: return e->get_password_char();
    case EM_SETREADONLY: return e->set_read_only(wp);
    case EM_GETRECT: return e->get_rect(reinterpret_cast<RECT*>(lp));
    case EM_SETRECT: return e->set_rect(reinterpret_cast<const RECT*>(lp), true);
    case EM_SETRECTNP: return e->set_rect(reinterpret_cast<const RECT*>(lp), false);
    case EM_SETMARGINS: return e->set_margins(wp, lp);
    case EM_GETMARGINS: return e->get_margins();
    case EM_POSFROMCHAR: return e->pos_from_char(wp);
    case EM_CHARFROMPOS: return e->char_from_pos(lp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterEditClass() { RegisterClass(kEditClass, EditWindowProc); }

}  // namespace tvx
