#include "platform/present/headless/headless_presenter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_set>

#include "common/json_writer.h"
#include "common/platform_settings.h"
#include "common/diagnostics.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_record.h"

namespace tvx {

std::unique_ptr<Presenter> MakeHeadlessPresenter() { return std::make_unique<HeadlessPresenter>(); }

HeadlessPresenter* CurrentHeadlessPresenter() {
  return has_presenter() ? dynamic_cast<HeadlessPresenter*>(&presenter()) : nullptr;
}

namespace {

// Windows asked to close through their close box that are still there; asked again, they are
// destroyed. Handles are never reused, so a handle stays meaningful here.
std::unordered_set<HWND>& closed_windows() {
  static std::unordered_set<HWND> s;
  return s;
}

// The desktop without a screen: TVX_DESKTOP or the setting [display] desktop ("1920x1080"),
// else 1280 x 1024.
RECT configured_desktop() {
  const char* env = std::getenv("TVX_DESKTOP");
  const bool from_env = env && *env;
  std::string text = from_env ? env : platform_settings::value("display", "desktop");
  int width = 0, height = 0, used = 0;
  if (std::sscanf(text.c_str(), "%dx%d%n", &width, &height, &used) == 2 && static_cast<size_t>(used) == text.size() &&
      width >= 64 && height >= 64 && width <= 65535 && height <= 65535)
    return RECT{0, 0, width, height};
  if (!text.empty())
    diagnostics::report_once("desktop", (from_env ? "TVX_DESKTOP=" : "setting [display] desktop=") + text +
                                            " is not WIDTHxHEIGHT (64 to 65535 each); using 1280x1024");
  return RECT{0, 0, 1280, 1024};
}

HeadlessPresenter::MadeHook& made_hook() {
  static HeadlessPresenter::MadeHook hook = nullptr;
  return hook;
}

}  // namespace

void HeadlessPresenter::set_made_hook(MadeHook hook) { made_hook() = hook; }

HeadlessPresenter::HeadlessPresenter() : desktop_(configured_desktop()) {
  if (MadeHook hook = made_hook()) hook();
}

HWND HeadlessPresenter::waiting_window() {
  auto waits = [](HWND h) {
    WindowRecord* w = FindWindowRecord(h);
    return w && w->top_level() && !w->is_host && !w->destroying && w->class_name != kComboLBoxClass &&
           IsWindowVisible(h) && IsWindowEnabled(h);
  };
  HWND active = GetActiveWindow();
  if (active && waits(active)) return active;
  std::vector<HWND> tops = GetTopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (waits(*it)) return *it;
  return nullptr;
}

bool HeadlessPresenter::close_top_window() {
  HWND w = waiting_window();
  if (!w) return false;
  if (closed_windows().count(w)) {
    // It did not close the first time: destroy it, and wake the loop that waits on it.
    closed_windows().erase(w);
    DestroyWindow(w);
    PostMessage(nullptr, WM_NULL, 0, 0);
    return true;
  }
  closed_windows().insert(w);
  PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

bool HeadlessPresenter::wait_input(std::optional<Clock::time_point> deadline) {
  // A peek only looks: the user is asked when a loop really waits.
  if (deadline && *deadline <= Clock::now()) return true;
  if (user_ && user_()) return true;
  if (close_top_window()) return false;
  // Nothing to close: only timers can still bring something.
  if (deadline) {
    std::this_thread::sleep_until(*deadline);
    return true;
  }
  return false;
}

void HeadlessPresenter::offer_input(HWND progress) {
  if (user_ && interest_ && interest_(progress)) user_();
}

void HeadlessPresenter::window_shown(HWND hwnd, bool visible) {
  if (watcher_) watcher_(hwnd, visible);
}

void HeadlessPresenter::window_destroyed(HWND hwnd) {
  closed_windows().erase(hwnd);
  if (watcher_) watcher_(hwnd, false);
}

void HeadlessPresenter::beep(UINT type) {
  JsonWriter w = JsonWriter::members();
  w.key("type").number(static_cast<std::int32_t>(type));
  note("beep", w.text());
}

void HeadlessPresenter::note(const std::string& kind, const std::string& json_fields) {
  if (recorder_) recorder_(kind, json_fields);
}

namespace {

// A trace shows this much of a text that went through the clipboard, and its whole length.
constexpr std::size_t kTracedTextBytes = 4096;

void record_selection(HeadlessPresenter& p, const char* op, Presenter::Selection which, const std::optional<std::string>& text) {
  JsonWriter w = JsonWriter::members();
  w.key("op").string(op).key("selection").string(which == Presenter::Selection::clipboard ? "clipboard" : "primary");
  w.key("has_text").boolean(text.has_value());
  if (text) {
    std::size_t shown = std::min(text->size(), kTracedTextBytes);
    // Not in the middle of a character.
    while (shown < text->size() && shown > 0 && (static_cast<unsigned char>((*text)[shown]) & 0xC0) == 0x80) --shown;
    w.key("length").number(static_cast<std::int64_t>(text->size())).key("text").string(text->substr(0, shown));
    if (shown < text->size()) w.key("truncated").boolean(true);
  }
  p.note("clipboard", w.text());
}

}  // namespace

void HeadlessPresenter::set_selection_text(Selection which, std::string utf8) {
  // The selected text follows every selection a user makes: only the clipboard's changes are told.
  if (which == Selection::clipboard) record_selection(*this, "copy", which, utf8);
  Presenter::set_selection_text(which, std::move(utf8));
}

void HeadlessPresenter::put_clipboard_text(std::string utf8) {
  record_selection(*this, "put", Selection::clipboard, utf8);
  Presenter::set_selection_text(Selection::clipboard, std::move(utf8));
}

std::optional<std::string> HeadlessPresenter::selection_text(Selection which) {
  std::optional<std::string> text = Presenter::selection_text(which);
  record_selection(*this, "paste", which, text);
  return text;
}

}  // namespace tvx
