// A top-level owner window for edit, static and button tests: it records the notifications its
// controls send, and the presenter counts beeps. Input goes in as a person gives it (tvx::input)
// and is delivered by pumping the queue.
#pragma once
#include "platform/gdi/font_metrics.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/input.h"
#include "platform/user/window_record.h"

namespace tvx::testing {

class BeepCountingPresenter : public HeadlessPresenter {
 public:
  void beep(UINT) override { ++beeps; }
  int beeps = 0;
};

struct Notification {
  int id = 0;
  UINT code = 0;
  friend bool operator==(const Notification&, const Notification&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Notification& n) {
  return os << "{id " << n.id << ", code 0x" << std::hex << n.code << std::dec << "}";
}

class TextControlsHarness : public ::testing::Test {
 protected:
  static constexpr const char* kOwnerClass = "TvxTextControlsOwner";

  void SetUp() override {
    // Known measures, so that positions computed here are the ones the controls use.
    gdi::set_font_metrics_source(std::make_shared<gdi::FixedFontMetrics>());
    auto p = std::make_unique<BeepCountingPresenter>();
    presenter_ = p.get();
    set_presenter(std::move(p));
    RegisterClass(kOwnerClass, &TextControlsHarness::owner_proc);
    log().clear();
    on_command() = nullptr;
    owner_ = CreateWindowEx(0, kOwnerClass, "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, 0);
    ASSERT_NE(owner_, nullptr);
    SetActiveWindow(owner_);
  }

  void TearDown() override {
    on_command() = nullptr;
    DestroyWindow(owner_);
    PumpPendingMessages();
    gdi::set_font_metrics_source(nullptr);
  }

  HWND make(const char* cls, const char* text, DWORD style, RECT r, int id = 100) {
    DWORD s = WS_CHILD | WS_VISIBLE | style;
    return CreateWindowEx(0, cls, text, s, r.left, r.top, r.width(), r.height(), owner_, id);
  }

  // Notifications the owner received, in order, and then forgets them.
  static std::vector<Notification> take_notifications() {
    std::vector<Notification> n;
    n.swap(log());
    return n;
  }

  // Called for each WM_COMMAND the owner receives (after it is recorded).
  using CommandHook = void (*)(HWND control, UINT code);
  static CommandHook& on_command() {
    static CommandHook hook = nullptr;
    return hook;
  }

  // Bytes of one character packed as a typed character carries them.
  static DWORD pack(std::string_view ch) {
    DWORD v = 0;
    for (std::size_t i = 0; i < ch.size() && i < 4; ++i)
      v |= static_cast<DWORD>(static_cast<unsigned char>(ch[i])) << (8 * i);
    return v;
  }

  // Types UTF-8 text character by character.
  void type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = 1;
      auto b = static_cast<unsigned char>(text[i]);
      if (b >= 0xF0) n = 4;
      else if (b >= 0xE0) n = 3;
      else if (b >= 0xC0) n = 2;
      input::type_character(pack(text.substr(i, n)));
      PumpPendingMessages();
      i += n;
    }
  }

  void key(UINT vk, bool shift = false, bool ctrl = false) {
    if (ctrl) input::key(VK_CONTROL, true);
    input::press_key(vk, 0, shift);
    if (ctrl) input::key(VK_CONTROL, false);
    PumpPendingMessages();
  }

  // A point of a control's client area in screen coordinates.
  static POINT screen_point(HWND control, POINT client) {
    ClientToScreen(control, &client);
    return client;
  }

  void click_at(HWND control, POINT client, bool shift = false) {
    if (shift) input::key(VK_SHIFT, true);
    PumpPendingMessages();
    input::click(screen_point(control, client));
    if (shift) input::key(VK_SHIFT, false);
    PumpPendingMessages();
  }

  BeepCountingPresenter* presenter_ = nullptr;
  HWND owner_ = nullptr;

 private:
  static std::vector<Notification>& log() {
    static std::vector<Notification> l;
    return l;
  }

  static LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
      log().push_back(Notification{LOWORD(wp), HIWORD(wp)});
      if (on_command()) on_command()(reinterpret_cast<HWND>(lp), HIWORD(wp));
      return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  }
};

}  // namespace tvx::testing
