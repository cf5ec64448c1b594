// A top-level owner window for list box, combo box and up-down tests: it records the WM_COMMAND
// notifications, the WM_NOTIFY up-down steps and the scroll messages its controls send, and
// answers UDN_DELTAPOS as a test tells it to. Input goes in as a person gives it (tvx::input)
// and is delivered by pumping the queue.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/font_metrics.h"
#include "platform/user/input.h"
#include "platform/user/window_record.h"

namespace tvx::testing {

// Lets a test drive real controls on one owner window and then compare what they sent with an
// expected list of notes. Input helpers inject keys or clicks and pump the queue before they
// return, so the notes are complete when the test takes them. The window procedure is static and
// has no fixture to write to, so it shares one static store with the helpers. SetUp and TearDown
// both reset that store, which keeps notes, the step answer and the command hook from passing
// between tests.
struct ControlNote {
  int id = 0;
  UINT code = 0;
  friend bool operator==(const ControlNote&, const ControlNote&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ControlNote& n) {
  return os << "{id " << n.id << ", code " << static_cast<int>(n.code) << "}";
}

// One UDN_DELTAPOS request: pos is the position before the step and delta the change proposed, so
// a refused step is recorded too.
struct DeltaNote {
  int id = 0;
  int pos = 0;
  int delta = 0;
  friend bool operator==(const DeltaNote&, const DeltaNote&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const DeltaNote& n) {
  return os << "{id " << n.id << ", pos " << n.pos << ", delta " << n.delta << "}";
}

struct ScrollNote {
  UINT msg = 0;
  WORD request = 0;
  int pos = 0;
  friend bool operator==(const ScrollNote&, const ScrollNote&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ScrollNote& n) {
  // The switch back to decimal keeps request, pos and whatever is printed next out of hex.
  return os << "{msg 0x" << std::hex << n.msg << std::dec << ", request " << n.request << ", pos " << n.pos << "}";
}

class ListControlsHarness : public ::testing::Test {
 protected:
  static constexpr const char* kOwnerClass = "TvxListControlsOwner";

  void SetUp() override {
    set_presenter(std::make_unique<HeadlessPresenter>());
    RegisterClass(kOwnerClass, &ListControlsHarness::owner_proc);
    // Cleared before the window exists, because creating it already runs owner_proc.
    records() = Records{};
    owner_ = CreateWindowEx(0, kOwnerClass, "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 500, nullptr, 0);
    ASSERT_NE(owner_, nullptr);
    font_ = FontFor("MS Sans Serif", 8);
    SendMessage(owner_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    SetActiveWindow(owner_);
  }

  void TearDown() override {
    // The hook goes first: it may hold references to locals of the finished test, and destroying
    // the windows can still send messages.
    records() = Records{};
    DestroyWindow(owner_);
    PumpPendingMessages();
  }

  // A control on the owner, given the owner's font as a dialog gives it.
  HWND make(const char* cls, DWORD style, RECT r, int id = 100) {
    // The rectangle is in the owner's client coordinates: {10, 20, 110, 80} gives a 100 by 60
    // control at (10, 20). A failed creation returns null to the caller.
    HWND h = CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width(), r.height(), owner_,
                            id);
    if (h) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    return h;
  }

  // Taking empties the list, so a second take with no input between returns nothing.
  static std::vector<ControlNote> take_commands() { return take(records().commands); }
  static std::vector<DeltaNote> take_deltas() { return take(records().deltas); }
  static std::vector<ScrollNote> take_scrolls() { return take(records().scrolls); }
  // Unlike the take functions, this also drops the hook and sets the step answer back to 0.
  static void forget_all() { records() = Records{}; }

  // The owner's answer to UDN_DELTAPOS (nonzero refuses the step).
  static void answer_deltas_with(LRESULT answer) { records().delta_answer = answer; }
  // Called for each WM_COMMAND the owner receives, after it is recorded.
  static void on_command(std::function<void(HWND, UINT)> hook) { records().command_hook = std::move(hook); }

  // Types ASCII text, one character at a time.
  void type(std::string_view text) {
    for (char c : text) {
      // The cast keeps a char above 127 from turning negative where char is signed.
      input::type_character(static_cast<unsigned char>(c));
      PumpPendingMessages();
    }
  }

  // Modifiers are released in reverse order, and the whole chord is queued before anything is
  // pumped.
  void key(UINT vk, bool shift = false, bool ctrl = false, bool alt = false) {
    if (ctrl) input::key(VK_CONTROL, true);
    if (alt) input::key(VK_MENU, true);
    input::press_key(vk, 0, shift);
    if (alt) input::key(VK_MENU, false);
    if (ctrl) input::key(VK_CONTROL, false);
    PumpPendingMessages();
  }

  static POINT screen_point(HWND control, POINT client) {
    // Converts the by-value copy in place; the caller's point is unchanged.
    ClientToScreen(control, &client);
    return client;
  }

  void click_screen(POINT screen, bool shift = false, bool ctrl = false) {
    if (shift) input::key(VK_SHIFT, true);
    if (ctrl) input::key(VK_CONTROL, true);
    // The modifier presses are delivered before the click is injected.
    PumpPendingMessages();
    input::click(screen);
    if (ctrl) input::key(VK_CONTROL, false);
    if (shift) input::key(VK_SHIFT, false);
    PumpPendingMessages();
  }

  void click_at(HWND control, POINT client, bool shift = false, bool ctrl = false) {
    click_screen(screen_point(control, client), shift, ctrl);
  }

  void double_click_at(HWND control, POINT client) {
    input::double_click(screen_point(control, client));
    PumpPendingMessages();
  }

  HWND owner_ = nullptr;
  HFONT font_ = nullptr;

 private:
  struct Records {
    std::vector<ControlNote> commands;
    std::vector<DeltaNote> deltas;
    std::vector<ScrollNote> scrolls;
    LRESULT delta_answer = 0;
    std::function<void(HWND, UINT)> command_hook;
  };

  // A function-local static gives every source that includes this header the same store.
  static Records& records() {
    static Records r;
    return r;
  }

  template <class T>
  static std::vector<T> take(std::vector<T>& v) {
    std::vector<T> out;
    out.swap(v);
    return out;
  }

  static LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Records& r = records();
    switch (msg) {
      case WM_COMMAND:
        // For example, wp 0x00010064 is recorded as id 100, code 1.
        r.commands.push_back(ControlNote{LOWORD(wp), HIWORD(wp)});
        if (r.command_hook) r.command_hook(reinterpret_cast<HWND>(lp), HIWORD(wp));
        return 0;
      case WM_NOTIFY: {
        // NMHDR is the first member of NMUPDOWN, so the code can be read before the larger type is
        // known.
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code != UDN_DELTAPOS) return 0;
        auto* nm = reinterpret_cast<NMUPDOWN*>(lp);
        r.deltas.push_back(DeltaNote{static_cast<int>(hdr->idFrom), nm->iPos, nm->iDelta});
        return r.delta_answer;
      }
      case WM_VSCROLL:
      case WM_HSCROLL:
        // The position is a signed 16-bit value: 0xFFFF is recorded as -1, not 65535.
        r.scrolls.push_back(ScrollNote{msg, LOWORD(wp), static_cast<short>(HIWORD(wp))});
        return 0;
      default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
  }
};

}  // namespace tvx::testing
