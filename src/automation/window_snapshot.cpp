/*
 * Turns a live window into JSON members by querying it and its controls at the moment of the call;
 * nothing is kept between calls. A top-level window is written first, then its children, one
 * object each. Every control gets the same common members, followed by those its kind adds, and a
 * child dialog leads back into the child writer, so nesting in the output follows nesting on
 * screen. The writers add members to an object the caller has already opened and must close. Text
 * of password edits is masked before it reaches the writer.
 */
#include "automation/window_snapshot.h"

#include <cctype>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/class_traits.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

void write_items(JsonWriter& w, HWND h) {
  const int count = ItemCount(h);
  w.key("items").begin_array();
  for (int i = 0; i < count; ++i) w.string(ItemText(h, i));
  w.end_array();
}

void write_list(JsonWriter& w, HWND h) {
  const int count = ItemCount(h);
  // Items without text give null rather than an array, so a reader can tell them from an empty
  // list, which gives [].
  if (ItemsHaveNoText(h)) w.key("items").null();
  else write_items(w, h);
  if (SelectsMany(h)) {
    w.key("selected").begin_array();
    // Writes indices, not flags: with items 0 and 2 of four selected, the array is [0,2].
    for (int i = 0; i < count; ++i)
      if (ItemSelected(h, i)) w.number(i);
    w.end_array();
  } else {
    w.key("selection").number(SelectedItem(h));
  }
  if (HasItemChecks(h)) {
    w.key("checks").begin_array();
    for (int i = 0; i < count; ++i) w.number(ItemCheck(h, i));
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

void write_kind_state(JsonWriter& w, HWND h, WindowKind kind) {
  switch (kind) {
    case WindowKind::check_box: case WindowKind::three_state: case WindowKind::radio_button:
      w.key("checked").number(SendMessage(h, BM_GETCHECK, 0, 0));
      break;
    case WindowKind::list_box: case WindowKind::check_list: write_list(w, h); break;
    case WindowKind::combo_box:
      write_items(w, h);
      w.key("selection").number(SelectedItem(h));
      break;
    case WindowKind::edit: {
      DWORD start = 0, end = 0;
      // The positions are taken through the two pointers because the message's return value packs
      // them into 16 bits each, too small for a long text.
      SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      w.key("selection").begin_array().number(start).number(end).end_array();
      break;
    }
    case WindowKind::up_down:
      w.key("position").number(static_cast<std::int32_t>(SendMessage(h, UDM_GETPOS32, 0, 0)));
      break;
    // Recurses through write_control, so controls at any depth of child dialogs are written.
    case WindowKind::dialog: write_children(w, h); break;
    default: break;
  }
}

// An edit's text up to this size is written whole in every window state; a longer one as a person
// sees it (the rows in view), so that a record costs what the window shows, not the whole text.
constexpr std::size_t kWholeEditTextBytes = 64 * 1024;

void write_text(JsonWriter& w, HWND h, WindowKind kind) {
  const EditControl* e = kind == WindowKind::edit ? GetWindowExtra<EditControl>(h) : nullptr;
  // A password edit takes this branch whatever its length, because the partial branch below writes
  // the text unmasked.
  if (!e || e->password() || e->model().size() <= kWholeEditTextBytes) {
    w.key("text").string(WindowSnapshot::shown_text(h));
    return;
  }
  // The view is a half-open byte range: from 70000 to 70500 writes 500 bytes, with text_from
  // 70000. The two extra members appear only here, so their presence marks a partial text.
  auto [from, to] = e->text_in_view();
  w.key("text").string(e->text().substr(from, to - from));
  w.key("text_from").number(static_cast<std::int64_t>(from));
  w.key("text_length").number(static_cast<std::int64_t>(e->model().size()));
}

// The items of the level of the tracked popup menu that the window shows.
void write_menu_level(JsonWriter& w, HWND window) {
  for (const TrackedMenuLevel& level : TrackedMenuState()) {
    // A window that shows no tracked level matches nothing and gets no "menu" member.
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
  if (const char* kind = TraitsOf(h).trace_kind) return kind;
  std::string cls = GetClassName(h);
  // Goes through unsigned char because tolower is undefined for negative values other than EOF,
  // which a plain char above 127 can be.
  for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return cls;
}

bool WindowSnapshot::is_password(HWND h) { return PasswordChar(h) != 0; }

bool WindowSnapshot::has_focus(HWND h) {
  HWND f = GetFocus();
  // With no focus at all the result is false; a focused child counts for its parents too, so
  // nested controls can report focus together.
  return f && (f == h || IsChild(h, f));
}

std::string WindowSnapshot::masked(std::string_view text) { return std::string(CountChars(text), '*'); }

void WindowSnapshot::wipe(std::string& secret) {
  // Volatile keeps the compiler from dropping the zeroing as dead stores, since the string is
  // cleared right after.
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

std::string WindowSnapshot::shown_text(HWND h) {
  std::string text = GetWindowText(h);
  if (!is_password(h)) return text;
  std::string shown = masked(text);
  // The clear text must be wiped only after the mask is built from it; the returned string holds
  // just the asterisks.
  wipe(text);
  return shown;
}

int WindowSnapshot::template_id(HWND hwnd) {
  int id = IsDialogWindow(hwnd) ? DialogTemplateId(hwnd) : 0;
  // Zero and negative ids both become -1, which write_window turns into null.
  return id > 0 ? id : -1;
}

void WindowSnapshot::write_control(JsonWriter& w, HWND h) {
  const WindowKind kind = TraitsOf(h).kind;
  w.key("id").number(GetDlgCtrlID(h)).key("kind").string(kind_of(h));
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
