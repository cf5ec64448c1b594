/*
 * Writes a window and its controls as JSON members, reading them through messages and platform
 * calls. The kind decides what is read: kind_of turns class and style into a string, and
 * write_text and write_kind_state branch on it. A child dialog leads from write_kind_state back to
 * write_children, so the output nests as the dialogs do. write_window and write_control add
 * members only; their caller opens and closes the object around them.
 */
#include "automation/window_snapshot.h"

#include <cctype>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }

void write_items(JsonWriter& w, HWND h, bool combo) {
  // A count of -1, the error answer, leaves the array empty because the loop never runs.
  LRESULT count = SendMessage(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  w.key("items").begin_array();
  for (LRESULT i = 0; i < count; ++i) w.string(WindowSnapshot::item_text(h, combo, static_cast<int>(i)));
  w.end_array();
}

void write_list(JsonWriter& w, HWND h) {
  DWORD style = style_of(h);
  // Without LBS_HASSTRINGS an owner-drawn list holds a data value per item, and LB_GETTEXT would
  // copy that value instead of text; "items" is then null, which differs from an empty list.
  bool owner_data = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
  LRESULT count = SendMessage(h, LB_GETCOUNT, 0, 0);
  if (owner_data) w.key("items").null();
  else write_items(w, h, false);
  // In a multiple-selection list LB_GETCURSEL tells the focused item, not what is selected, so
  // each item is asked; LB_GETSEL gives -1 on error, hence the test for above 0.
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    w.key("selected").begin_array();
    for (LRESULT i = 0; i < count; ++i)
      if (SendMessage(h, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) w.number(i);
    w.end_array();
  } else {
    w.key("selection").number(SendMessage(h, LB_GETCURSEL, 0, 0));
  }
  if (SendMessage(h, LB_TVX_GETCHECKSTYLE, 0, 0) != 0) {
    w.key("checks").begin_array();
    for (LRESULT i = 0; i < count; ++i) w.number(SendMessage(h, LB_TVX_GETCHECK, static_cast<WPARAM>(i), 0));
    w.end_array();
  }
}

void write_children(JsonWriter& w, HWND h) {
  w.key("controls").begin_array();
  for (HWND c : GetChildren(h)) {
    w.begin_object();
    WindowSnapshot::write_control(w, c);
    w.end_object();
  }
  w.end_array();
}

// The names compared here must stay equal to those kind_of returns; a kind without a branch, such
// as "button", adds no members.
void write_kind_state(JsonWriter& w, HWND h, const std::string& kind) {
  if (kind == "check" || kind == "check3" || kind == "radio") {
    w.key("checked").number(SendMessage(h, BM_GETCHECK, 0, 0));
  } else if (kind == "list" || kind == "checklist") {
    write_list(w, h);
  } else if (kind == "combo") {
    write_items(w, h, true);
    w.key("selection").number(SendMessage(h, CB_GETCURSEL, 0, 0));
  } else if (kind == "edit") {
    DWORD start = 0, end = 0;
    // The result of EM_GETSEL packs both ends into 16 bits each, so the full offsets are fetched
    // through the pointers.
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    w.key("selection").begin_array().number(start).number(end).end_array();
  } else if (kind == "updown") {
    w.key("position").number(static_cast<std::int32_t>(SendMessage(h, UDM_GETPOS32, 0, 0)));
  } else if (kind == "dialog") {
    write_children(w, h);
  }
}

// An edit's text up to this size is written whole in every window state; a longer one as a person
// sees it (the rows in view), so that a record costs what the window shows, not the whole text.
constexpr std::size_t kWholeEditTextBytes = 64 * 1024;

// The bytes [from, to) of the edit's text that its view shows.
std::pair<std::size_t, std::size_t> edit_text_in_view(const EditControl& e) {
  const EditText& m = e.model();
  if (!e.multiline()) {
    const EditLayout& lay = e.layout();
    std::size_t from = lay.offset_at(m.text(), e.x_offset());
    std::size_t to = lay.offset_at(m.text(), e.x_offset() + e.format_rect().width());
    // The end is never before the start, as the caller subtracts the two as unsigned values.
    return {from, std::max(from, to)};
  }
  // The rows from the top one down, as many as the format rectangle holds (a partly shown row too).
  const int lh = std::max(1, e.layout().line_height());
  // Rounds up: a height of 100 with rows of 16 gives (100 + 15) / 16 = 7, six whole rows and one
  // cut off.
  std::size_t rows = static_cast<std::size_t>(std::max(1, (e.format_rect().height() + lh - 1) / lh));
  // The top line and row are clamped to the last ones there are; this relies on at least one line,
  // and one row start per line.
  std::size_t line = std::min(e.top_line(), m.line_count() - 1);
  const std::vector<std::size_t>& top = e.row_starts(line);
  std::size_t from = m.line_start(line) + top[std::min(e.top_row(), top.size() - 1)];
  std::size_t row = std::min(e.top_row(), top.size() - 1);
  std::size_t to = from;
  // Only the first line may begin at a later row. With 4 rows to fill and a top line of 5 rows
  // seen from row 3, that line gives 2 and the next line, from row 0, up to 2 more.
  for (; line < m.line_count() && rows > 0; ++line, row = 0) {
    const std::vector<std::size_t>& starts = e.row_starts(line);
    std::size_t shown = std::min(rows, starts.size() - row);
    rows -= shown;
    std::size_t end_row = row + shown;
    // Ends where the first row not shown begins, or at the line's end when its last row is shown.
    to = end_row < starts.size() ? m.line_start(line) + starts[end_row] : m.line_end(line);
  }
  return {from, to};
}

void write_text(JsonWriter& w, HWND h, const std::string& kind) {
  const EditControl* e = kind == "edit" ? GetWindowExtra<EditControl>(h) : nullptr;
  // A password edit of any length stays on this path, where shown_text masks it; the path below
  // writes the text as it is. Exactly 65536 bytes still counts as whole.
  if (!e || e->password() || e->model().size() <= kWholeEditTextBytes) {
    w.key("text").string(WindowSnapshot::shown_text(h));
    return;
  }
  auto [from, to] = edit_text_in_view(*e);
  w.key("text").string(e->text().substr(from, to - from));
  w.key("text_from").number(static_cast<std::int64_t>(from));
  w.key("text_length").number(static_cast<std::int64_t>(e->model().size()));
}

// The items of the level of the tracked popup menu that the window shows.
void write_menu_level(JsonWriter& w, HWND window) {
  for (const TrackedMenuLevel& level : TrackedMenuState()) {
    // A window that shows no level of the tracked menu gets no "menu" member at all.
    if (level.window != window) continue;
    w.key("menu").begin_array();
    for (const TrackedMenuItem& item : level.items) {
      w.begin_object().key("text").string(item.text).key("separator").boolean(item.separator);
      w.key("popup").boolean(item.popup).key("checked").boolean(item.checked).key("greyed").boolean(item.greyed);
      w.key("highlighted").boolean(item.highlighted).end_object();
    }
    w.end_array();
  }
}

}  // namespace

std::string WindowSnapshot::kind_of(HWND h) {
  std::string cls = GetClassName(h);
  DWORD style = style_of(h);
  if (cls == kButtonClass) {
    switch (style & BS_TYPEMASK) {
      case BS_DEFPUSHBUTTON: return "default_button";
      case BS_CHECKBOX: case BS_AUTOCHECKBOX: return "check";
      case BS_3STATE: case BS_AUTO3STATE: return "check3";
      case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return "radio";
      case BS_GROUPBOX: return "group";
      default: return "button";
    }
  }
  if (cls == kEditClass) return "edit";
  if (cls == kStaticClass) {
    switch (style & SS_TYPEMASK) {
      case SS_ICON: return "icon";
      case SS_BITMAP: return "bitmap";
      default: return "static";
    }
  }
  // A checklist has the same class as a plain list, so only the control's answer about its check
  // style tells them apart.
  if (cls == kListBoxClass) return SendMessage(h, LB_TVX_GETCHECKSTYLE, 0, 0) != 0 ? "checklist" : "list";
  if (cls == kComboBoxClass) return "combo";
  if (cls == kUpDownClass) return "updown";
  if (cls == kDialogClass) return "dialog";
  // The cast matters: std::tolower is undefined for negative values, which a plain char above 127
  // may be.
  for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return cls;
}

bool WindowSnapshot::is_password(HWND h) {
  return GetClassName(h) == kEditClass && SendMessage(h, EM_GETPASSWORDCHAR, 0, 0) != 0;
}

std::string WindowSnapshot::item_text(HWND h, bool combo, int i) {
  WPARAM index = static_cast<WPARAM>(i);
  LRESULT n = SendMessage(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
  if (n <= 0) return {};
  // One byte more than the length, for the terminating null: "Blue" has n = 4, takes a buffer of 5
  // and is cut back to 4. A failed or oversized answer gives an empty string.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  LRESULT got = SendMessage(h, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
  s.resize(got > 0 && got <= n ? static_cast<size_t>(got) : 0);
  return s;
}

bool WindowSnapshot::has_focus(HWND h) {
  HWND f = GetFocus();
  // Focus in a descendant counts too, such as the edit inside a combo box.
  return f && (f == h || IsChild(h, f));
}

std::string WindowSnapshot::masked(std::string_view text) { return std::string(CountChars(text), '*'); }

void WindowSnapshot::wipe(std::string& secret) {
  // Writing through volatile keeps the compiler from dropping stores to memory that is not read
  // again. The clear comes last, since the loop runs to size().
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

std::string WindowSnapshot::shown_text(HWND h) {
  std::string text = GetWindowText(h);
  if (!is_password(h)) return text;
  // The mask is made first because wipe empties the text it counts.
  std::string shown = masked(text);
  wipe(text);
  return shown;
}

int WindowSnapshot::template_id(HWND hwnd) {
  int id = IsDialogWindow(hwnd) ? DialogTemplateId(hwnd) : 0;
  // Zero, also used for a window that is not a dialog, becomes -1, which write_window writes as
  // null.
  return id > 0 ? id : -1;
}

void WindowSnapshot::write_control(JsonWriter& w, HWND h) {
  std::string kind = kind_of(h);
  w.key("id").number(GetDlgCtrlID(h)).key("kind").string(kind);
  write_text(w, h, kind);
  w.key("enabled").boolean(IsWindowEnabled(h)).key("visible").boolean(IsWindowVisible(h));
  w.key("focused").boolean(WindowSnapshot::has_focus(h));
  write_kind_state(w, h, kind);
}

void WindowSnapshot::write_window(JsonWriter& w, HWND hwnd) {
  w.key("caption").string(GetWindowText(hwnd));
  int id = template_id(hwnd);
  w.key("template");
  if (id >= 0) w.number(id);
  else w.null();
  w.key("class").string(GetClassName(hwnd));
  write_children(w, hwnd);
  if (GetClassName(hwnd) == kMenuClass) write_menu_level(w, hwnd);
}

}  // namespace tvx
