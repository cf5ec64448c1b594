/*
 * Carries text between an edit and the desktop's clipboard or primary selection, and runs undo and
 * the right-click menu. Outgoing text is converted by ClipboardTextFromEdit; incoming text by
 * EditTextFromClipboard, then by the edit's case style, and user_replace cuts it to what fits. A
 * menu choice is a message number that goes back to the edit as a message. Notices to the parent
 * can destroy the control, so members are used after one only when the control is known to exist.
 */
#include "platform/user/controls/edit_clipboard.h"

#include <string.h>  // explicit_bzero

#include "common/code_page.h"
#include "platform/user/presenter.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/menu.h"

namespace tvx {

std::string ClipboardTextFromEdit(std::string_view edit_text) {
  std::string utf8 = chars::to_utf8(edit_text);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Only a CR with an LF after it is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    out += utf8[i];
  }
  return out;
}

std::string EditTextFromClipboard(std::string_view utf8, bool multiline) {
  const chars::CodePage page = chars::code_page();
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 16);
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      if (!multiline) break;
      // CR LF, LF and a lone CR each end a line.
      i += (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ? 2 : 1;
      out += "\r\n";
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      ++i;
      continue;
    }
    // decode_char moves i past the whole character; nothing else in this branch advances the loop.
    const char32_t code_point = chars::decode_char(utf8, i, chars::CodePage::Utf8);
    std::string bytes = chars::encode_char(code_point, page);
    out += bytes.empty() ? std::string("?") : bytes;
  }
  return out;
}

UINT TrackEditMenu(HWND edit, POINT screen, const EditMenuState& s) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  auto grey = [](bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; };
  const bool copyable = s.has_selection && !s.password;
  AppendMenu(menu, MF_STRING | grey(s.can_undo && !s.read_only), WM_UNDO, "&Undo");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | grey(copyable && !s.read_only), WM_CUT, "Cu&t");
  AppendMenu(menu, MF_STRING | grey(copyable), WM_COPY, "&Copy");
  AppendMenu(menu, MF_STRING | grey(s.clipboard_has_text && !s.read_only), WM_PASTE, "&Paste");
  AppendMenu(menu, MF_STRING | grey(copyable && !s.read_only), WM_CLEAR, "&Delete");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | grey(s.has_text), EM_SETSEL, "Select &All");
  // With TPM_RETURNCMD the chosen item's id is returned instead of being sent as WM_COMMAND, and
  // the ids are the messages themselves.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, edit, nullptr));
  DestroyMenu(menu);
  return chosen;
}

// ---- The edit's clipboard commands, undo and menu (members of EditControl kept beside it) ----

namespace {

using Selection = Presenter::Selection;

POINT point_of(LPARAM lp) {
  auto v = static_cast<std::uintptr_t>(lp);
  // The casts to short keep the sign: 0xFFFF becomes -1, which on_context_menu relies on to
  // recognise the keyboard.
  return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

}  // namespace

LRESULT EditControl::copy() {
  // The platform answers nothing for a password edit.
  if (password() || anchor_ == caret_) return 0;
  const std::size_t s = selection_start();
  presenter().set_selection_text(Selection::clipboard, ClipboardTextFromEdit(text().substr(s, selection_end() - s)));
  return 0;
}

LRESULT EditControl::cut() {
  // Read-only is checked before copying, so a refused cut leaves the clipboard as it was.
  if (password() || read_only() || anchor_ == caret_) return 0;
  copy();
  return clear();
}

LRESULT EditControl::clear() {
  if (read_only() || anchor_ == caret_) return 0;
  user_delete(true);
  return 0;
}

LRESULT EditControl::paste() {
  paste_from(false);
  return 0;
}

// False means a notice destroyed the control, and the caller must not touch it; a paste that does
// nothing answers true.
bool EditControl::paste_from(bool primary) {
  if (read_only()) return true;
  std::optional<std::string> got = presenter().selection_text(primary ? Selection::primary : Selection::clipboard);
  if (!got) return true;
  std::string insert = cased(EditTextFromClipboard(*got, multiline()));
  if (insert.empty() && anchor_ == caret_) return true;
  // A text that converts to nothing, such as one starting with a line end in a single-line edit,
  // still deletes the selection.
  return insert.empty() ? user_delete(true) : user_replace(insert, EditUndo::Kind::other);
}

void EditControl::offer_selection() const {
  // An empty selection leaves the primary text alone, so a plain click does not wipe what was
  // offered before.
  if (password() || anchor_ == caret_) return;
  const std::size_t s = selection_start();
  presenter().set_selection_text(Selection::primary, ClipboardTextFromEdit(text().substr(s, selection_end() - s)));
}

LRESULT EditControl::undo() {
  // A single-line edit answers TRUE whatever happened.
  const LRESULT failed = multiline() ? FALSE : TRUE;
  if (!undo_.can_undo() || read_only()) return failed;
  EditUndo::Step step = undo_.step();
  const std::size_t n = text_.size();
  // Written as a subtraction so that a huge count cannot wrap round. With n = 10 and pos = 8,
  // removing 3 exceeds the 2 bytes left, and the whole history is dropped.
  if (step.pos > n || step.remove > n - step.pos) {
    undo_.clear();
    return failed;
  }
  // Copied before the replacement overwrites it, because undone() needs it; the copy is wiped
  // before its memory is released.
  std::string taken_out(text().substr(step.pos, step.remove));
  text_.replace(step.pos, step.remove, step.insert);
  undo_.undone(step, taken_out);
  explicit_bzero(taken_out.data(), taken_out.size());
  // What came back is selected.
  anchor_ = step.pos;
  caret_ = step.pos + step.insert.size();
  goal_x_ = -1;
  modified_ = true;
  ensure_caret_visible();
  invalidate();
  // The notices come last, since either may destroy the control.
  if (notify(EN_UPDATE)) notify(EN_CHANGE);
  return TRUE;
}

LRESULT EditControl::empty_undo_buffer() {
  undo_.clear();
  return 0;
}

LRESULT EditControl::on_middle_button_down(LPARAM point) {
  if (!take_focus()) return 0;
  if (read_only()) return 0;
  // The selected text goes in where the pointer is, as on the desktop.
  move_caret(nav().offset_at(point_of(point)), false);
  paste_from(true);
  return 0;
}

LRESULT EditControl::on_right_button_up(LPARAM point) {
  POINT screen = point_of(point);
  ClientToScreen(hwnd_, &screen);
  // Sent rather than called directly, so that a procedure subclassing the edit sees it first.
  SendMessage(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_),
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
  return 0;
}

LRESULT EditControl::on_context_menu(LPARAM screen_point) {
  if (!take_focus()) return 0;
  POINT at = point_of(screen_point);
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: at the caret (or the control's corner when it is scrolled away).
    POINT caret{0, 0};
    if (!caret_position(&caret)) caret = POINT{0, 0};
    caret.y += layout().line_height();
    at = caret;
    ClientToScreen(hwnd_, &at);
  }
  EditMenuState state;
  state.can_undo = undo_.can_undo();
  state.has_selection = anchor_ != caret_;
  state.password = password();
  state.read_only = read_only();
  state.clipboard_has_text = presenter().selection_has_text(Selection::clipboard);
  state.has_text = !text().empty();
  // The handle is kept in a local because the control may be destroyed while the menu is open; no
  // member may be read before IsWindow confirms it.
  HWND self = hwnd_;
  const UINT chosen = TrackEditMenu(self, at, state);
  if (!chosen || !IsWindow(self)) return 0;
  if (chosen == EM_SETSEL) SendMessage(self, EM_SETSEL, 0, -1);
  else SendMessage(self, chosen, 0, 0);
  // set_sel does not offer the selection itself, so the user's Select All does it here.
  if (chosen == EM_SETSEL && GetWindowExtra<EditControl>(self) == this) offer_selection();
  return 0;
}

}  // namespace tvx
