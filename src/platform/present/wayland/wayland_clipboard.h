// The compositor's clipboard (wl_data_device) behind the edit's copy and paste: the text the
// library copies is offered as UTF-8 text for as long as the process holds the selection (the
// compositor takes it back when another client copies, or when the connection ends); a paste
// reads what another client offers through a pipe, waiting a moment for it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/present/wayland/wayland_connection.h"

struct wl_data_device;
struct wl_data_offer;
struct wl_data_source;

namespace tvx::wayland {

class WaylandClipboard {
 public:
  WaylandClipboard(WaylandConnection& connection);
  ~WaylandClipboard();
  WaylandClipboard(const WaylandClipboard&) = delete;
  WaylandClipboard& operator=(const WaylandClipboard&) = delete;

  // Whether the compositor has a clipboard (wl_data_device_manager) and a seat for it.
  bool available() const { return device_ != nullptr; }
  // Takes the selection with the text; serial: the person's last input event in a window of ours.
  void set_text(std::string utf8, std::uint32_t serial);
  std::optional<std::string> text();
  bool has_text() const;

 private:
  struct Offer {
    wl_data_offer* offer = nullptr;
    std::vector<std::string> types;
  };
  static void on_data_offer(void* self, wl_data_device*, wl_data_offer* offer);
  static void on_selection(void* self, wl_data_device*, wl_data_offer* offer);
  static void on_offer_type(void* self, wl_data_offer* offer, const char* type);
  static void on_send(void* self, wl_data_source*, const char* type, int32_t fd);
  static void on_cancelled(void* self, wl_data_source* source);
  const char* text_type() const;
  void drop_offers(wl_data_offer* keep);

  WaylandConnection& connection_;
  wl_data_device* device_ = nullptr;
  std::vector<Offer> offers_;          // announced, the selection among them
  wl_data_offer* selection_ = nullptr; // another client's selection, nullptr when none (or ours)
  wl_data_source* source_ = nullptr;   // ours while we hold the selection
  std::string text_;                   // what ours offers
};

}  // namespace tvx::wayland
