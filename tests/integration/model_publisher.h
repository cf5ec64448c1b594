// The window system's view of a dialog or a tracked menu (rectangles of its controls and items),
// handed from the test's thread, where the library's loop runs, to the person's thread by a timer
// that runs inside that loop. Shared by the real-window tests of every presenter.
#pragma once
#include <chrono>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"

namespace tvx::testing {

using namespace std::chrono_literals;

// What the test's thread knows of the windows (their rectangles in the window system), handed
// to the person's thread by a timer that runs inside the dialog's or the menu's own loop.
struct ModelView {
  bool ready = false;
  POINT client_origin{};
  SIZE client_size{};
  std::map<int, RECT> controls;       // GetWindowRect of the controls asked for
  std::map<int, RECT> template_rects;  // the same controls' template rectangles, mapped to the screen
  std::vector<RECT> menu_items;       // the tracked menu's items, outermost level
  int menu_highlighted = -1;          // the highlighted item of that level, -1 for none
};

class ModelPublisher {
 public:
  // The controls to publish, with their template rectangles in dialog units.
  explicit ModelPublisher(std::initializer_list<std::pair<const int, RECT>> template_units) {
    std::lock_guard<std::mutex> lock(mutex());
    units() = template_units;
    view() = ModelView{};
    timer_ = SetTimer(nullptr, 0, 20, &ModelPublisher::publish);
  }
  ~ModelPublisher() { KillTimer(nullptr, timer_); }
  ModelPublisher(const ModelPublisher&) = delete;
  ModelPublisher& operator=(const ModelPublisher&) = delete;

  static ModelView wait(std::chrono::milliseconds timeout = 10s) {
    for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      std::lock_guard<std::mutex> lock(mutex());
      if (view().ready) return view();
    }
    return {};
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static ModelView& view() {
    static ModelView v;
    return v;
  }
  static std::map<int, RECT>& units() {
    static std::map<int, RECT> u;
    return u;
  }

  static void publish(HWND, UINT, std::uintptr_t, DWORD) {
    ModelView v;
    if (IsMenuTracking()) {
      std::vector<TrackedMenuLevel> levels = TrackedMenuState();
      if (!levels.empty())
        for (const TrackedMenuItem& item : levels[0].items) {
          if (item.highlighted) v.menu_highlighted = static_cast<int>(v.menu_items.size());
          v.menu_items.push_back(item.rect);
        }
      v.ready = !v.menu_items.empty();
    } else if (HWND dialog = GetActiveWindow(); dialog && IsDialogWindow(dialog) && IsWindowVisible(dialog)) {
      ClientToScreen(dialog, &v.client_origin);
      RECT client{};
      GetClientRect(dialog, &client);
      v.client_size = SIZE{client.width(), client.height()};
      std::lock_guard<std::mutex> lock(mutex());
      for (const auto& [id, r] : units()) {
        RECT got{};
        GetWindowRect(GetDlgItem(dialog, id), &got);
        v.controls[id] = got;
        RECT mapped = r;
        MapDialogRect(dialog, &mapped);
        v.template_rects[id] = RECT{mapped.left + v.client_origin.x, mapped.top + v.client_origin.y,
                                    mapped.right + v.client_origin.x, mapped.bottom + v.client_origin.y};
      }
      v.ready = true;
      view() = v;
      return;
    }
    std::lock_guard<std::mutex> lock(mutex());
    view() = v;
  }

  std::uintptr_t timer_ = 0;
};

inline POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace tvx::testing
