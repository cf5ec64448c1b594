// The list box: its owner's messages, the user's keys and clicks, and the check-list mode.
#include "platform/user/controls/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/theme.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/control_args.h"
#include "platform/user/font_metrics.h"

namespace tvx {
namespace {

using control_args::typed_bytes;

const char* text_arg(LPARAM lp) { return control_args::text(lp); }
int index_arg(WPARAM wp) { return control_args::index(wp); }
POINT point_arg(LPARAM lp) { return control_args::point(lp); }

// Builds the same MK_ bits that a mouse message carries, so keys and clicks can share the
// selection code. GetKeyState answers a negative value while a key is down, hence the tests
// against zero.
WPARAM modifier_keys() {
  WPARAM k = 0;
  if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
  return k;
}

// Windows' default tab stops: every 32 dialog units.
constexpr int kDefaultTabStop = 32;
// Rows scrolled for one notch of the wheel, a notch being a delta of 120.
constexpr int kWheelLines = 3;

// Runs for WM_NCCREATE, so the ListBox exists before the window's later messages arrive. Ownership
// passes to the window, which is why the object is fetched back by handle before the scroll bar is
// settled. Without creation data it answers FALSE and the window is not made.
LRESULT create_list_box(HWND hwnd, LPARAM lp) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
  if (!cs) return FALSE;
  SetWindowExtra(hwnd, std::make_unique<ListBox>(hwnd, *cs));
  GetWindowExtra<ListBox>(hwnd)->update_horizontal_bar();
  return TRUE;
}

}  // namespace

int ListBox::check_box_size() { return gdi::theme::scaled(13); }

// lpCreateParams is read as the combo box's window only when the class name is that of a combo
// box's list; for any other class it is left alone and combo_ is not set here. The item height
// comes last because it asks the window for its font and looks at the check-list state.
ListBox::ListBox(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd), style_(cs.style) {
  if (cs.lpszClass && std::strcmp(cs.lpszClass, kComboLBoxClass) == 0) combo_ = static_cast<HWND>(cs.lpCreateParams);
  tab_stops_ = {kDefaultTabStop};
  reset_item_height();
}

// Decides how an item's LPARAM is read throughout: as a pointer to text, or as a bare value to
// keep and compare. A list that is not owner-drawn has strings whatever LBS_HASSTRINGS says; an
// owner-drawn one needs that style.
bool ListBox::has_strings() const {
  DWORD s = style();
  return !(s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (s & LBS_HASSTRINGS);
}

// Inside a combo box the multiple-selection styles are ignored, so its list keeps to a single
// current item.
bool ListBox::multiple_selection() const {
  return !in_combo() && (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// ---- Items ----

LRESULT ListBox::insert_at(size_t index, LPARAM text) {
  ListItem item;
  // Owner-drawn lists without strings keep the value given instead of a text.
  if (has_strings()) item.text = text_arg(text);
  else item.data = text;
  items_.insert(index, std::move(item));
  int i = static_cast<int>(index);
  // The selection refers to items by index, so it must hear of an insertion once the item is in;
  // otherwise its marks, caret and anchor would name the wrong items.
  sel_.inserted(i);
  InvalidateRect(hwnd_);
  return i;
}

// The sorted position is asked for only when the list has strings, since otherwise the argument is
// no text pointer and must not be read as one. An unsorted list appends.
LRESULT ListBox::add_string(LPARAM text) {
  bool sorted = (style() & LBS_SORT) && has_strings();
  return insert_at(sorted ? items_.sorted_position(text_arg(text)) : items_.size(), text);
}

// Any negative index appends, and so does an index equal to the item count. With 3 items, -1 and 3
// both append, 1 inserts before the second item, and 4 answers LB_ERR.
LRESULT ListBox::insert_string(WPARAM index, LPARAM text) {
  int i = index_arg(index);
  if (i > static_cast<int>(items_.size())) return LB_ERR;
  // LB_INSERTSTRING never sorts, even in a sorted list.
  return insert_at(i < 0 ? items_.size() : static_cast<size_t>(i), text);
}

LRESULT ListBox::delete_string(WPARAM index) {
  if (!valid(index)) return LB_ERR;
  int i = index_arg(index);
  items_.erase(static_cast<size_t>(i));
  int n = static_cast<int>(items_.size());
  sel_.erased(i);
  // Setting the top row to itself clamps it again, as the list is now shorter. With 10 items, 4
  // visible rows and top 6, the deletion leaves 9 items and a greatest top of 5, so the view moves
  // up one row.
  set_top(top_);
  InvalidateRect(hwnd_);
  return n;
}

// Only the items, the selection and the scroll offsets go. The item height, tab stops, horizontal
// extent and check style belong to the list and outlive its content.
LRESULT ListBox::reset_content() {
  items_.clear();
  sel_.clear();
  top_ = h_offset_ = 0;
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

// The caller's buffer must hold the length get_text_len reports plus one byte for the terminator,
// which neither result counts. A list without strings writes the item's value instead,
// sizeof(LPARAM) bytes with no terminator.
LRESULT ListBox::get_text(WPARAM index, LPARAM buffer) const {
  if (!valid(index) || !buffer) return LB_ERR;
  const ListItem& it = items_[index];
  char* out = reinterpret_cast<char*>(buffer);
  if (!has_strings()) {
    std::memcpy(out, &it.data, sizeof(it.data));
    return sizeof(it.data);
  }
  std::memcpy(out, it.text.data(), it.text.size());
  out[it.text.size()] = '\0';
  return static_cast<LRESULT>(it.text.size());
}

LRESULT ListBox::get_text_len(WPARAM index) const {
  if (!valid(index)) return LB_ERR;
  return has_strings() ? static_cast<LRESULT>(items_[index].text.size()) : static_cast<LRESULT>(sizeof(LPARAM));
}

LRESULT ListBox::set_item_data(WPARAM index, LPARAM data) {
  if (!valid(index)) return LB_ERR;
  items_[index].data = data;
  return TRUE;
}

LRESULT ListBox::get_item_data(WPARAM index) const {
  if (!valid(index)) return LB_ERR;
  return items_[index].data;
}

// ---- Searches ----

LRESULT ListBox::find(WPARAM start, LPARAM text, Search how) const {
  int n = static_cast<int>(items_.size());
  if (n == 0) return LB_ERR;
  // The search starts after the item given and wraps to the top, ending with that item.
  int s = index_arg(start);
  // With 5 items, start 1 gives first 2, and start 4 gives (4 + 1) % 5 = 0. A negative start, or
  // one past the end, searches from the top. The empty list was turned away above, so the
  // remainder has a divisor.
  size_t first = (s < 0 || s >= n) ? 0 : static_cast<size_t>(s + 1) % static_cast<size_t>(n);
  std::optional<size_t> found;
  if (!has_strings()) {
    // Without strings the argument itself is the value sought, so prefix and exact searches do the
    // same thing here.
    found = items_.find_from(first, [&](const ListItem& it) { return it.data == text; });
  } else {
    std::string_view wanted = text_arg(text);
    // An empty prefix matches nothing: selecting by an empty text leaves no item chosen.
    if (how == Search::prefix && wanted.empty()) return LB_ERR;
    found = how == Search::prefix ? items_.find_prefix(first, wanted) : items_.find_exact(first, wanted);
  }
  return found ? static_cast<LRESULT>(*found) : LB_ERR;
}

LRESULT ListBox::find_string(WPARAM start, LPARAM text) const { return find(start, text, Search::prefix); }

LRESULT ListBox::find_string_exact(WPARAM start, LPARAM text) const { return find(start, text, Search::exact); }

// Like the other changes made by the owner's messages, this one sends no LBN_SELCHANGE; only the
// user's changes are notified.
LRESULT ListBox::select_string(WPARAM start, LPARAM text) {
  LRESULT found = find(start, text, Search::prefix);
  // Nothing found: the selection stays as it was.
  if (found == LB_ERR) return LB_ERR;
  int i = static_cast<int>(found);
  // In a multiple-selection list the found item is marked in addition to those already marked,
  // while a single-selection list moves its one selection there.
  if (multiple_selection()) {
    sel_.mark(static_cast<size_t>(i), true);
    sel_.set_caret(i);
  } else {
    sel_.select(i);
  }
  ensure_visible(i);
  InvalidateRect(hwnd_);
  return found;
}

// ---- Selection ----

LRESULT ListBox::set_cur_sel(WPARAM index) {
  if (multiple_selection()) return LB_ERR;
  // The value -1 has to be handled before valid() is asked, because it is a request to clear the
  // selection and not an item.
  int i = index_arg(index);
  if (i == -1) {
    // Clearing the selection answers LB_ERR although nothing failed, as on Windows.
    sel_.set_current(-1);
    InvalidateRect(hwnd_);
    return LB_ERR;
  }
  if (!valid(index)) return LB_ERR;
  sel_.select(i);
  ensure_visible(i);
  InvalidateRect(hwnd_);
  return i;
}

LRESULT ListBox::get_cur_sel() const {
  if (no_selection()) return LB_ERR;
  if (!multiple_selection()) return sel_.current();
  // A multiple-selection list answers with its focus item.
  if (items_.empty()) return LB_ERR;
  // A list with items but no caret yet reports item 0, so a non-negative answer here does not
  // prove that anything is selected.
  return sel_.caret() >= 0 ? sel_.caret() : 0;
}

LRESULT ListBox::set_sel(WPARAM select, LPARAM index) {
  if (!multiple_selection() || no_selection()) return LB_ERR;
  int i = static_cast<int>(index);
  // Index -1 addresses the whole list: every item is marked or unmarked, and the anchor and caret
  // are not set here.
  if (i == -1) {
    sel_.mark_all(select != 0);
  } else {
    if (!valid(static_cast<WPARAM>(index))) return LB_ERR;
    sel_.mark(static_cast<size_t>(i), select != 0);
    // The anchor moves to the item, so a later Shift-extension starts there.
    sel_.set_anchor(i);
    // The caret follows only when an item is selected. Deselecting moves the anchor alone and
    // leaves the focus item where it was.
    if (select) sel_.set_caret(i);
  }
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

LRESULT ListBox::get_sel(WPARAM index) const {
  if (!valid(index)) return LB_ERR;
  if (multiple_selection()) return sel_.marked(index) ? 1 : 0;
  return index_arg(index) == sel_.current() ? 1 : 0;
}

LRESULT ListBox::get_sel_count() const {
  if (!multiple_selection() || no_selection()) return LB_ERR;
  return static_cast<LRESULT>(sel_.marked_count());
}

LRESULT ListBox::get_sel_items(WPARAM max_items, LPARAM buffer) const {
  if (!multiple_selection() || no_selection() || !buffer) return LB_ERR;
  return static_cast<LRESULT>(sel_.marked_items(reinterpret_cast<int*>(buffer), max_items));
}

// Expects first not to be after last; both range messages put their ends in order before calling.
// The caret, the anchor and the scroll position are not touched here.
LRESULT ListBox::sel_item_range(bool select, WPARAM first, WPARAM last) {
  if (!multiple_selection() || no_selection()) return LB_ERR;
  if (items_.empty()) return LB_OKAY;
  // Each end is narrowed to 32 bits and then read as signed, so -1 is seen as negative whether the
  // sender widened it or not: 0xFFFFFFFF becomes -1 and is refused.
  auto lo = static_cast<std::int64_t>(static_cast<std::int32_t>(first));
  auto hi = static_cast<std::int64_t>(static_cast<std::int32_t>(last));
  if (lo < 0 || hi < 0) return LB_ERR;
  sel_.mark_range(static_cast<size_t>(lo), static_cast<size_t>(hi), select);
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

LRESULT ListBox::set_anchor_index(WPARAM index) {
  if (!valid(index)) return LB_ERR;
  sel_.set_anchor(index_arg(index));
  return LB_OKAY;
}

LRESULT ListBox::set_caret_index(WPARAM index) {
  if (!valid(index)) return LB_ERR;
  sel_.set_caret(index_arg(index));
  ensure_visible(sel_.caret());
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

LRESULT ListBox::get_caret_index() const { return sel_.caret() >= 0 ? sel_.caret() : 0; }

// ---- Geometry ----

int ListBox::visible_rows() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  // Counts whole rows only: a client height of 100 with items of 16 gives 6, and the 4 pixels left
  // over do not count. The result is at least 1, so paging and scrolling still move in a list
  // lower than one row.
  return std::max(1, c.height() / std::max(1, item_height_));
}

// The greatest top row that still fills the view: 20 items with 6 visible rows give 14. When
// everything fits it is 0 and the list does not scroll.
int ListBox::max_top() const { return std::max(0, static_cast<int>(items_.size()) - visible_rows()); }

// Clamps whatever it is given, so callers may pass top_ - 1 or a far larger step without checks.
// Passing top_ itself is the way to bring the view back in range after the item count, the row
// height or the client area has changed.
void ListBox::set_top(int top) {
  top = std::clamp(top, 0, max_top());
  if (top == top_) return;
  top_ = top;
  InvalidateRect(hwnd_);
}

// Scrolls by the least amount that shows the item whole. With top 0 and 6 rows, index 8 gives top
// 8 - 6 + 1 = 3, so rows 3 to 8 show; an item above the view becomes the top row.
void ListBox::ensure_visible(int index) {
  if (index < 0) return;
  if (index < top_) set_top(index);
  else if (index >= top_ + visible_rows()) set_top(index - visible_rows() + 1);
}

// The index is not limited to the rows in view, so the rectangle may lie outside the client area.
// With top 3 and items of 16, index 1 gives y = -32. The width is that of the client area, without
// the horizontal offset.
RECT ListBox::item_rect(int index) const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  int y = (index - top_) * item_height_;
  return RECT{0, y, c.right, y + item_height_};
}

// A partly shown bottom row counts as a hit. Points outside the client area and on the blank space
// below the last item give -1, which callers must test before using the result as an index.
int ListBox::item_at(POINT client) const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  if (!c.contains(client)) return -1;
  int i = top_ + client.y / std::max(1, item_height_);
  return i < static_cast<int>(items_.size()) ? i : -1;
}

LRESULT ListBox::set_top_index(WPARAM index) {
  if (!valid(index)) return LB_ERR;
  set_top(index_arg(index));
  return LB_OKAY;
}

LRESULT ListBox::get_item_rect(WPARAM index, LPARAM rect) const {
  if (!valid(index) || !rect) return LB_ERR;
  *reinterpret_cast<RECT*>(rect) = item_rect(index_arg(index));
  return TRUE;
}

LRESULT ListBox::item_from_point(LPARAM point) const {
  // Low word: the nearest item; high word: 1 when the point is on no item of the client area.
  int n = static_cast<int>(items_.size());
  if (n == 0) return static_cast<LRESULT>(MAKELONG(0, 1));
  POINT p = point_arg(point);
  RECT c{};
  GetClientRect(hwnd_, &c);
  int h = std::max(1, item_height_);
  // A point outside the client area names the nearest item in view: the row it is level with,
  // or the first or last row shown.
  int y = std::clamp(p.y, 0, std::max(0, c.bottom - 1));
  int i = top_ + y / h;
  bool outside = !c.contains(p) || i >= n;
  i = std::clamp(i, 0, n - 1);
  // For example, 3 items of height 16 in a client area 100 high, with top 0 and a point at y 80:
  // the row is 80 / 16 = 5, past the end, so the answer is item 2 with the high word set to 1.
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), outside ? 1 : 0));
}

int ListBox::font_height() const {
  return MetricsOf(reinterpret_cast<HFONT>(SendMessage(hwnd_, WM_GETFONT, 0, 0))).height;
}

// Takes the row height from the font, at least 1 because other methods divide by it. A check list
// also needs room for its box and two more pixels. A height the owner has fixed is overwritten
// here, so callers test item_height_fixed_ first.
void ListBox::reset_item_height() {
  item_height_ = std::max(1, font_height());
  if (check_list()) item_height_ = std::max(item_height_, check_box_size() + 2);
}

// Accepts heights from 1 to 255, taken from the low word. The height then counts as fixed, so a
// later font or check style does not recompute it. The top row is clamped again because the number
// of visible rows may have changed.
LRESULT ListBox::set_item_height(LPARAM height) {
  int h = LOWORD(static_cast<std::uintptr_t>(height));
  if (h == 0 || h > 255) return LB_ERR;
  item_height_ = h;
  item_height_fixed_ = true;
  set_top(top_);
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

int ListBox::dialog_units_to_pixels(int dlu) const {
  // Tab stops are dialog units of the dialog the list sits in: a quarter of its base width each.
  HWND parent = GetParent(hwnd_);
  HFONT font = parent ? reinterpret_cast<HFONT>(SendMessage(parent, WM_GETFONT, 0, 0)) : nullptr;
  // Adding or subtracting 2 before dividing by 4 rounds to the nearest pixel on both sides of
  // zero. With a base width of 7, 5 units make 35, then 37 / 4 = 9; -5 units make -37 / 4 = -9.
  long v = static_cast<long>(dlu) * DialogBaseUnits(font).cx;
  return static_cast<int>((v >= 0 ? v + 2 : v - 2) / 4);
}

// The stops are kept in dialog units and converted on each call, so the pixels follow the parent's
// font of the moment.
std::vector<int> ListBox::tab_stops() const {
  std::vector<int> px;
  px.reserve(tab_stops_.size());
  for (int dlu : tab_stops_) px.push_back(dialog_units_to_pixels(dlu));
  return px;
}

// A count of 0 restores the default stop. Otherwise the values are copied, so the caller's array
// is needed only during the call, and a null array is refused before the old stops are touched.
LRESULT ListBox::set_tab_stops(WPARAM count, LPARAM stops) {
  if (!(style() & LBS_USETABSTOPS)) return FALSE;
  if (count == 0) {
    tab_stops_ = {kDefaultTabStop};
  } else {
    if (!stops) return FALSE;
    const int* v = reinterpret_cast<const int*>(stops);
    tab_stops_.assign(v, v + count);
  }
  InvalidateRect(hwnd_);
  return TRUE;
}

void ListBox::update_horizontal_bar() {
  // style() tells whether the list may have the bar at all; the window's own style, read next,
  // tells whether it shows at present.
  if (!(style() & WS_HSCROLL)) return;
  // The bar shows only while the items are wider than the list; hidden, its strip is the list's.
  const auto now = static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE));
  RECT w{};
  GetWindowRect(hwnd_, &w);
  // The borders are measured as if the bar were absent, so the width compared does not depend on
  // the bar's present state and the decision cannot flip back and forth.
  RECT in = NonClientInsets(now & ~WS_HSCROLL, static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_EXSTYLE)));
  const bool wanted = horizontal_extent_ > w.width() - in.left - in.right;
  // Leaving when nothing changes also ends any recursion: if the new style resizes the client
  // area, WM_SIZE comes back here and finds the bar as wanted.
  if (wanted == ((now & WS_HSCROLL) != 0)) return;
  SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<std::intptr_t>(wanted ? now | WS_HSCROLL : now & ~WS_HSCROLL));
  // The bar's strip adds to or takes from the client height, so the number of rows in view may
  // differ and the top row must be clamped again.
  set_top(top_);
  InvalidateRect(hwnd_);
}

LRESULT ListBox::set_horizontal_extent(WPARAM extent) {
  horizontal_extent_ = std::max(0, static_cast<int>(extent));
  update_horizontal_bar();
  // Replays the present offset as a thumb position to borrow the clamping in on_hscroll. With
  // offset 200, a client width of 150 and a new extent of 250, the greatest offset is 100 and the
  // list moves there.
  on_hscroll(MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(h_offset_)));
  InvalidateRect(hwnd_);
  return 0;
}

// ---- Check list ----

LRESULT ListBox::set_check_style(WPARAM style) {
  switch (style) {
    case 0: case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: break;
    default: return FALSE;
  }
  check_style_ = static_cast<UINT>(style);
  // Check lists need rows tall enough for the box, so a change of style recomputes the height
  // unless the owner fixed it.
  if (!item_height_fixed_) reset_item_height();
  InvalidateRect(hwnd_);
  return TRUE;
}

// The state runs from 0 to 2, whatever the check style is. A disabled item can still be set this
// way; enabled only holds back the user's own clicks and keys.
LRESULT ListBox::set_check(WPARAM index, LPARAM state) {
  if (!valid(index) || state < 0 || state > 2) return LB_ERR;
  items_[index].check = static_cast<int>(state);
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

LRESULT ListBox::get_check(WPARAM index) const { return valid(index) ? items_[index].check : LB_ERR; }

LRESULT ListBox::enable_item(WPARAM index, LPARAM enable) {
  if (!valid(index)) return LB_ERR;
  items_[index].enabled = enable != 0;
  InvalidateRect(hwnd_);
  return LB_OKAY;
}

LRESULT ListBox::is_item_enabled(WPARAM index) const {
  return valid(index) ? (items_[index].enabled ? TRUE : FALSE) : LB_ERR;
}

// ---- Window messages ----

LRESULT ListBox::on_set_font(WPARAM font, LPARAM redraw) {
  // The default procedure must store the font first, because reset_item_height reads it back
  // through WM_GETFONT.
  DefWindowProc(hwnd_, WM_SETFONT, font, redraw);
  if (!item_height_fixed_) reset_item_height();
  set_top(top_);
  return 0;
}

LRESULT ListBox::on_size() {
  // The bar comes first: showing or hiding it changes the client height, on which the clamping of
  // the top row depends.
  update_horizontal_bar();
  set_top(top_);
  return 0;
}

LRESULT ListBox::on_set_focus() {
  has_focus_ = true;
  InvalidateRect(hwnd_);
  notify(LBN_SETFOCUS);
  return 0;
}

LRESULT ListBox::on_kill_focus() {
  has_focus_ = false;
  InvalidateRect(hwnd_);
  // The focus lost while the button is held ends the press as a release would, and the parent
  // hears of the selection the press made.
  if (tracking_) {
    tracking_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
    notify(LBN_SELCHANGE);
  }
  HWND self = hwnd_;
  if (IsWindow(self)) notify(LBN_KILLFOCUS);
  return 0;
}

LRESULT ListBox::on_enable(WPARAM enabled) {
  // Disabling ends a press in progress without a notification, unlike the loss of focus, which
  // reports LBN_SELCHANGE.
  if (!enabled && tracking_) {
    tracking_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
  }
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT ListBox::on_get_dlg_code() const { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

// Works out where a navigation key leads without moving anything; -1 means an empty list or a key
// of another kind. With no item to start from, the arrow and page keys go to item 0.
int ListBox::index_after_key(UINT vk) const {
  int n = static_cast<int>(items_.size());
  if (n == 0) return -1;
  int from = multiple_selection() ? sel_.caret() : sel_.current();
  // A page is one row less than the view, so one row of the old page stays in sight. With 6 rows,
  // Page Down from item 3 of 20 goes to 8, and Page Up stops at 0.
  int page = std::max(1, visible_rows() - 1);
  switch (vk) {
    case VK_UP: case VK_LEFT: return from < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN: case VK_RIGHT: return from < 0 ? 0 : std::min(n - 1, from + 1);
    case VK_PRIOR: return from < 0 ? 0 : std::max(0, from - page);
    case VK_NEXT: return from < 0 ? 0 : std::min(n - 1, from + page);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    default: return -1;
  }
}

// Searches from the item after the current one and wraps, so typing the same letter again steps
// through the items that start with it. From the last of 5 items the search begins at (4 + 1) % 5
// = 0. The empty list must be refused before that remainder is taken.
int ListBox::index_for_prefix(std::string_view prefix) const {
  if (prefix.empty() || !has_strings() || items_.empty()) return -1;
  int from = multiple_selection() ? sel_.caret() : sel_.current();
  auto found = items_.find_prefix(static_cast<size_t>(from + 1) % items_.size(), prefix);
  return found ? static_cast<int>(*found) : -1;
}

LRESULT ListBox::on_key_down(WPARAM vk) {
  // Space acts here on the key press; on_char drops the character that follows, so one press does
  // not act twice. In a check list it changes the check even when multiple selection is on.
  if (vk == VK_SPACE && (check_list() || multiple_selection())) {
    int at = multiple_selection() ? sel_.caret() : sel_.current();
    if (at < 0 || at >= static_cast<int>(items_.size())) return 0;
    if (check_list()) user_cycle_check(at);
    else if (no_selection()) return 0;
    else if ((style() & LBS_MULTIPLESEL) || (modifier_keys() & MK_CONTROL)) user_toggle_selection(at);
    else user_select_range(at, at);
    return 0;
  }
  int target = index_after_key(static_cast<UINT>(vk));
  if (target < 0) return DefWindowProc(hwnd_, WM_KEYDOWN, vk, 0);
  // Only arrows ask for a notification that is sent even when the selection stays the same; Home,
  // End and the page keys do not.
  bool arrow = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
  user_move_to(target, modifier_keys(), arrow);
  return 0;
}

LRESULT ListBox::on_char(WPARAM character) {
  std::string typed = typed_bytes(character);
  if (typed.empty() || static_cast<unsigned char>(typed[0]) < 0x20) return 0;
  // Space marks items in check lists and multiple-selection lists; it searches nothing there.
  if (typed == " " && (check_list() || multiple_selection())) return 0;
  int target = index_for_prefix(typed);
  // The held keys are passed as none, so Shift used to type a capital letter does not extend the
  // selection.
  if (target >= 0) user_move_to(target, 0);
  return 0;
}

LRESULT ListBox::on_button_down(WPARAM keys, LPARAM point, bool double_click) {
  POINT p = point_arg(point);
  if (in_combo()) {
    combo_button_down(p, double_click);
    return 0;
  }
  // The handle is copied because SetFocus and the notifications run other code that may destroy
  // the list. After each of them IsWindow is asked through this copy before a member is used
  // again.
  HWND self = hwnd_;
  if (GetFocus() != self) {
    SetFocus(self);
    if (!IsWindow(self)) return 0;
  }
  int hit = item_at(p);
  if (hit < 0) return 0;
  if (moved_without_selecting(hit)) return 0;
  // Adding the horizontal offset turns the point into a position within the scrolled row, so the
  // box is hit where it has moved to. This path returns early, so a double click on the box
  // changes the check again and sends no LBN_DBLCLK.
  if (check_list() && p.x + h_offset_ < check_area_width()) {
    // A click on the check box selects the item as any click does, then changes its check.
    user_select(hit);
    if (IsWindow(self)) user_cycle_check(hit);
    return 0;
  }
  DWORD s = style();
  if (!multiple_selection()) {
    sel_.set_anchor(hit);
    // The mouse is taken before the parent hears of the selection: a parent that answers with a
    // message box disables the dialog, which takes the mouse back from the list.
    tracking_ = true;
    SetCapture(self);
    user_select(hit);
    if (!IsWindow(self)) return 0;
  } else if (s & LBS_MULTIPLESEL) {
    sel_.set_anchor(hit);
    user_toggle_selection(hit);
  } else if (keys & MK_SHIFT) {
    // The anchor stays put, so further Shift-clicks extend from the same item: with anchor 2, a
    // click on 5 selects 2 to 5, and a next one on 3 selects 2 to 3. Without an anchor the range
    // is the clicked item alone.
    user_select_range(sel_.anchor() < 0 ? hit : sel_.anchor(), hit);
  } else if (keys & MK_CONTROL) {
    sel_.set_anchor(hit);
    user_toggle_selection(hit);
  } else {
    sel_.set_anchor(hit);
    user_select_range(hit, hit);
  }
  if (double_click && IsWindow(self)) notify(LBN_DBLCLK);
  return 0;
}

LRESULT ListBox::on_mouse_move(WPARAM keys, LPARAM point) {
  POINT p = point_arg(point);
  if (in_combo()) {
    combo_mouse_move(p);
    return 0;
  }
  // Only a press in a single-selection list starts tracking, so dragging selects nothing in the
  // other modes. The button is tested as well, in case its release was not seen.
  if (!tracking_ || !(keys & MK_LBUTTON)) return 0;
  int hit = item_at(p);
  if (hit >= 0) user_select(hit);
  return 0;
}

LRESULT ListBox::on_button_up(LPARAM point) {
  if (in_combo()) {
    combo_button_up(point_arg(point));
    return 0;
  }
  if (tracking_) {
    tracking_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
  }
  return 0;
}

LRESULT ListBox::on_capture_changed() {
  tracking_ = false;
  // Losing the mouse while dropped down ends the list as a click elsewhere would.
  if (in_combo() && !(style() & WS_CHILD) && IsWindowVisible(hwnd_)) SendMessage(combo_, CB_TVX_LISTDONE, FALSE, -1);
  return 0;
}

LRESULT ListBox::on_mouse_wheel(WPARAM wp) {
  // Small deltas add up until they make a notch. Three of 50 reach 150: one notch scrolls three
  // rows and 30 stays for the next message. A positive delta turns the wheel away from the user
  // and lowers the top row.
  wheel_delta_ += static_cast<short>(HIWORD(wp));
  int notches = wheel_delta_ / 120;
  wheel_delta_ -= notches * 120;
  set_top(top_ - notches * kWheelLines);
  return 0;
}

LRESULT ListBox::on_vscroll(WPARAM wp) {
  int rows = visible_rows();
  switch (LOWORD(wp)) {
    case SB_LINEUP: set_top(top_ - 1); break;
    case SB_LINEDOWN: set_top(top_ + 1); break;
    case SB_PAGEUP: set_top(top_ - rows); break;
    case SB_PAGEDOWN: set_top(top_ + rows); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: set_top(HIWORD(wp)); break;
    case SB_TOP: set_top(0); break;
    case SB_BOTTOM: set_top(max_top()); break;
    default: break;
  }
  return 0;
}

LRESULT ListBox::on_hscroll(WPARAM wp) {
  RECT c{};
  GetClientRect(hwnd_, &c);
  // The farthest the items can move left: an extent of 400 in a client width of 150 gives 250. It
  // is 0 when the items fit, and the clamp below then brings the offset back to 0.
  int max_offset = std::max(0, horizontal_extent_ - c.width());
  int step = MetricsOf(reinterpret_cast<HFONT>(SendMessage(hwnd_, WM_GETFONT, 0, 0))).ave_char_width;
  int x = h_offset_;
  switch (LOWORD(wp)) {
    case SB_LINELEFT: x -= step; break;
    case SB_LINERIGHT: x += step; break;
    case SB_PAGELEFT: x -= c.width(); break;
    case SB_PAGERIGHT: x += c.width(); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: x = HIWORD(wp); break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = max_offset; break;
    default: break;
  }
  x = std::clamp(x, 0, max_offset);
  if (x != h_offset_) {
    h_offset_ = x;
    InvalidateRect(hwnd_);
  }
  return 0;
}

LRESULT ListBox::on_close() {
  // A combo box's list closes as Esc would close it; it is never destroyed by its close box.
  if (in_combo()) return SendMessage(combo_, CB_TVX_LISTDONE, FALSE, -1);
  return DefWindowProc(hwnd_, WM_CLOSE, 0, 0);
}

// ---- The user's changes ----

void ListBox::notify(UINT code) {
  // A combo box's list stays silent here; it reports to the combo box through the CB_TVX_ messages
  // instead. The focus codes go out without LBS_NOTIFY, while selection changes and double clicks
  // need that style.
  if (in_combo()) return;
  bool needs_notify_style = code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL;
  if (needs_notify_style && !(style() & LBS_NOTIFY)) return;
  NotifyParent(hwnd_, code);
}

// Answers true when the list allows no selection and the move is thereby complete: only the caret
// went to the item. Clicks and keys ask this before they touch the selection.
bool ListBox::moved_without_selecting(int index) {
  if (!no_selection()) return false;
  sel_.set_caret(index);
  ensure_visible(index);
  InvalidateRect(hwnd_);
  return true;
}

// Moves by keyboard according to the selection mode. A single-selection list selects the target.
// With LBS_MULTIPLESEL, or with Ctrl alone in an extended list, only the caret moves and Space
// marks the item later. Shift extends from the anchor, and a plain move selects the target alone
// and sets the anchor there.
void ListBox::user_move_to(int index, WPARAM keys, bool arrow) {
  if (moved_without_selecting(index)) return;
  // A multiple-selection list reports every arrow key, even one that changes no selection.
  if (!multiple_selection()) {
    sel_.set_anchor(index);
    user_select(index);
  } else if ((style() & LBS_MULTIPLESEL) || (keys & (MK_SHIFT | MK_CONTROL)) == MK_CONTROL) {
    if (style() & LBS_MULTIPLESEL) sel_.set_anchor(index);
    sel_.set_caret(index);
    ensure_visible(index);
    InvalidateRect(hwnd_);
    if (arrow) notify(LBN_SELCHANGE);
  } else if (keys & MK_SHIFT) {
    user_select_range(sel_.anchor() < 0 ? index : sel_.anchor(), index, arrow);
  } else {
    sel_.set_anchor(index);
    user_select_range(index, index, arrow);
  }
}

void ListBox::user_select(int index) {
  // Scrolling comes before the early return, so choosing the item that is already current still
  // brings it into view.
  ensure_visible(index);
  if (index == sel_.current()) return;
  sel_.select(index);
  InvalidateRect(hwnd_);
  // The notification comes last because the parent may destroy the list while answering; nothing
  // of the object is used afterwards. The other user_ methods that notify keep the same order.
  notify(LBN_SELCHANGE);
}

void ListBox::user_toggle_selection(int index) {
  sel_.toggle(static_cast<size_t>(index));
  sel_.set_caret(index);
  ensure_visible(index);
  InvalidateRect(hwnd_);
  notify(LBN_SELCHANGE);
}

// Makes the range the selection and puts the caret at its moving end, to. The parent hears of it
// only when some mark changed, unless always_notify is set, as it is for arrow keys.
void ListBox::user_select_range(int from, int to, bool always_notify) {
  bool changed = sel_.mark_only(from, to);
  sel_.set_caret(to);
  ensure_visible(to);
  InvalidateRect(hwnd_);
  if (changed || always_notify) notify(LBN_SELCHANGE);
}

void ListBox::user_cycle_check(int index) {
  ListItem& it = items_[static_cast<size_t>(index)];
  if (!it.enabled) return;
  // The automatic styles change the mark themselves; the others leave it to the owner.
  if (check_style_ == BS_AUTOCHECKBOX) it.check = it.check == 0 ? 1 : 0;
  else if (check_style_ == BS_AUTO3STATE) it.check = (it.check + 1) % 3;
  InvalidateRect(hwnd_);
  // Sent for the non-automatic styles too, as it is the owner's cue to set the mark itself. It
  // goes straight to the parent, so LBS_NOTIFY does not hold it back. A disabled item has already
  // returned above.
  NotifyParent(hwnd_, CLBN_CHKCHANGE);
}

// ---- As a combo box's list ----

void ListBox::combo_button_down(POINT client, bool double_click) {
  RECT c{};
  GetClientRect(hwnd_, &c);
  // The combo box's handle is kept in a local because taking the focus or finishing the list may
  // destroy windows, this list among them.
  HWND combo = combo_;
  int hit = item_at(client);
  if (style() & WS_CHILD) {
    // A simple combo box's list takes a click at once.
    if (GetFocus() != combo) SetFocus(combo);
    if (hit < 0 || !IsWindow(combo)) return;
    SendMessage(combo, CB_TVX_LISTDONE, TRUE, hit);
    if (double_click && IsWindow(combo)) SendMessage(combo, CB_TVX_LISTDBLCLK, 0, 0);
    return;
  }
  // Dropped down: a press outside closes the list unchanged; inside it follows the mouse.
  if (!c.contains(client)) {
    SendMessage(combo, CB_TVX_LISTDONE, FALSE, -1);
    return;
  }
  // A press on a dropped list only highlights the item under the mouse; the choice is made by the
  // release in combo_button_up.
  combo_mouse_move(client);
}

void ListBox::combo_button_up(POINT client) {
  // A simple combo box's list took its choice at the press, so the release has nothing left to do.
  // In a dropped list, a release on no item leaves the list open.
  if (style() & WS_CHILD) return;
  int hit = item_at(client);
  if (hit >= 0) SendMessage(combo_, CB_TVX_LISTDONE, TRUE, hit);
}

void ListBox::combo_mouse_move(POINT client) {
  if ((style() & WS_CHILD) || !IsWindowVisible(hwnd_)) return;
  int hit = item_at(client);
  // Moves within the item already highlighted end here, so the combo box hears of an item once
  // when the mouse enters it and not for every movement.
  if (hit < 0 || hit == sel_.current()) return;
  sel_.select(hit);
  InvalidateRect(hwnd_);
  SendMessage(combo_, CB_TVX_LISTHOT, static_cast<WPARAM>(hit), 0);
}

// ---- The window procedure ----

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return create_list_box(hwnd, lp);
  ListBox* lb = GetWindowExtra<ListBox>(hwnd);
  // Messages that arrive while no ListBox is attached to the window get the default handling.
  if (!lb) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case LB_ADDSTRING: return lb->add_string(lp);
    case LB_INSERTSTRING: return lb->insert_string(wp, lp);
    case LB_DELETESTRING: return lb->delete_string(wp);
    case LB_RESETCONTENT: return lb->reset_content();
    case LB_GETTEXT: return lb->get_text(wp, lp);
    case LB_GETTEXTLEN: return lb->get_text_len(wp);
    case LB_GETCOUNT: return lb->get_count();
    case LB_SETITEMDATA: return lb->set_item_data(wp, lp);
    case LB_GETITEMDATA: return lb->get_item_data(wp);
    case LB_FINDSTRING: return lb->find_string(wp, lp);
    case LB_FINDSTRINGEXACT: return lb->find_string_exact(wp, lp);
    case LB_SELECTSTRING: return lb->select_string(wp, lp);
    case LB_SETCURSEL: return lb->set_cur_sel(wp);
    case LB_GETCURSEL: return lb->get_cur_sel();
    case LB_SETSEL: return lb->set_sel(wp, lp);
    case LB_GETSEL: return lb->get_sel(wp);
    case LB_GETSELCOUNT: return lb->get_sel_count();
    case LB_GETSELITEMS: return lb->get_sel_items(wp, lp);
    case LB_SELITEMRANGE: {
      // Both ends travel in one LPARAM, the first in the low word and the last in the high word.
      // They are put in order, so 5 and 2 cover items 2 to 5, and wp alone chooses between
      // selecting and deselecting.
      auto range = static_cast<std::uintptr_t>(lp);
      WORD first = LOWORD(range), last = HIWORD(range);
      return lb->sel_item_range(wp != 0, std::min(first, last), std::max(first, last));
    }
    case LB_SELITEMRANGEEX: {
      // A last item not after the first deselects the range between them.
      auto first = static_cast<std::uint32_t>(wp), last = static_cast<std::uint32_t>(lp);
      // First 2 and last 5 select items 2 to 5; first 5 and last 2 deselect them, and 4 with 4
      // deselects item 4. The comparison is signed, so a last of -1 counts as backwards and is
      // then refused by sel_item_range.
      bool backwards = static_cast<std::int32_t>(last) <= static_cast<std::int32_t>(first);
      return backwards ? lb->sel_item_range(false, last, first) : lb->sel_item_range(true, first, last);
    }
    case LB_SETANCHORINDEX: return lb->set_anchor_index(wp);
    case LB_GETANCHORINDEX: return lb->get_anchor_index();
    case LB_SETCARETINDEX: return lb->set_caret_index(wp);
    case LB_GETCARETINDEX: return lb->get_caret_index();
    case LB_SETTOPINDEX: return lb->set_top_index(wp);
    case LB_GETTOPINDEX: return lb->get_top_index();
    case LB_GETITEMRECT: return lb->get_item_rect(wp, lp);
    case LB_ITEMFROMPOINT: return lb->item_from_point(lp);
    case LB_SETITEMHEIGHT: return lb->set_item_height(lp);
    case LB_GETITEMHEIGHT: return lb->get_item_height();
    case LB_SETTABSTOPS: return lb->set_tab_stops(wp, lp);
    case LB_SETHORIZONTALEXTENT: return lb->set_horizontal_extent(wp);
    case LB_GETHORIZONTALEXTENT: return lb->get_horizontal_extent();
    case LB_TVX_SETCHECKSTYLE: return lb->set_check_style(wp);
    case LB_TVX_GETCHECKSTYLE: return lb->get_check_style();
    case LB_TVX_SETCHECK: return lb->set_check(wp, lp);
    case LB_TVX_GETCHECK: return lb->get_check(wp);
    case LB_TVX_ENABLEITEM: return lb->enable_item(wp, lp);
    case LB_TVX_ISITEMENABLED: return lb->is_item_enabled(wp);
    case WM_SETFONT: return lb->on_set_font(wp, lp);
    case WM_SIZE: return lb->on_size();
    case WM_SETFOCUS: return lb->on_set_focus();
    case WM_KILLFOCUS: return lb->on_kill_focus();
    case WM_ENABLE: return lb->on_enable(wp);
    case WM_GETDLGCODE: return lb->on_get_dlg_code();
    case WM_KEYDOWN: return lb->on_key_down(wp);
    case WM_CHAR: return lb->on_char(wp);
    case WM_LBUTTONDOWN: return lb->on_button_down(wp, lp, false);
    case WM_LBUTTONDBLCLK: return lb->on_button_down(wp, lp, true);
    case WM_MOUSEMOVE: return lb->on_mouse_move(wp, lp);
    case WM_LBUTTONUP: return lb->on_button_up(lp);
    case WM_CAPTURECHANGED: return lb->on_capture_changed();
    case WM_MOUSEWHEEL: return lb->on_mouse_wheel(wp);
    case WM_VSCROLL: return lb->on_vscroll(wp);
    case WM_HSCROLL: return lb->on_hscroll(wp);
    case WM_CLOSE: return lb->on_close();
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void RegisterListBoxClass() { RegisterClass(kListBoxClass, ListBoxProc); }

}  // namespace tvx
