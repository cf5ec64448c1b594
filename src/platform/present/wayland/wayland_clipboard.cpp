/*
 * Exchanges text with other Wayland clients through the seat's data device. Incoming offers
 * collect their types in offers_ until a selection event names the current one, which text then
 * reads through a pipe. Outgoing text stays in text_ and is written by on_send each time a client
 * asks for it. A non-null source_ means that this program holds the selection, and then has_text
 * and text answer from text_.
 */
#include "platform/present/wayland/wayland_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tvx::wayland {
namespace {

// The text types, the best first.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "TEXT", "STRING"};
// The limit covers the whole transfer, not each read.
constexpr int kPasteWaitMs = 1000;  // how long another client may take to hand its text over

}  // namespace

WaylandClipboard::WaylandClipboard(WaylandConnection& connection) : connection_(connection) {
  wl_data_device_manager* manager = connection_.data_device_manager();
  wl_seat* seat = connection_.seat();
  // Without a manager or a seat device_ stays null, which makes set_text and text return early.
  if (!manager || !seat) return;
  device_ = wl_data_device_manager_get_data_device(manager, seat);
  // The listener is static because libwayland keeps the pointer to it. The drag events get empty
  // handlers, since libwayland aborts when an event arrives whose handler is null.
  static const wl_data_device_listener listener = [] {
    wl_data_device_listener l{};
    l.data_offer = on_data_offer;
    l.enter = [](void*, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer*) {};
    l.leave = [](void*, wl_data_device*) {};
    l.motion = [](void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {};
    l.drop = [](void*, wl_data_device*) {};
    l.selection = on_selection;
    return l;
  }();
  wl_data_device_add_listener(device_, &listener, this);
}

WaylandClipboard::~WaylandClipboard() {
  drop_offers(nullptr);
  if (source_) wl_data_source_destroy(source_);
  if (device_) wl_data_device_release(device_);
}

void WaylandClipboard::drop_offers(wl_data_offer* keep) {
  std::erase_if(offers_, [&](const Offer& o) {
    if (o.offer == keep) return false;
    wl_data_offer_destroy(o.offer);
    return true;
  });
}

// The offer must be recorded here, before its types arrive: on_offer_type looks it up in offers_
// and ignores one it doesn't find.
void WaylandClipboard::on_data_offer(void* self, wl_data_device*, wl_data_offer* offer) {
  auto* c = static_cast<WaylandClipboard*>(self);
  static const wl_data_offer_listener listener = [] {
    wl_data_offer_listener l{};
    l.offer = on_offer_type;
    return l;
  }();
  c->offers_.push_back(Offer{offer, {}});
  wl_data_offer_add_listener(offer, &listener, c);
}

void WaylandClipboard::on_offer_type(void* self, wl_data_offer* offer, const char* type) {
  auto* c = static_cast<WaylandClipboard*>(self);
  for (Offer& o : c->offers_)
    if (o.offer == offer) o.types.emplace_back(type);
}

// A null offer means an empty clipboard: every offer is dropped, and text_type then finds none.
void WaylandClipboard::on_selection(void* self, wl_data_device*, wl_data_offer* offer) {
  auto* c = static_cast<WaylandClipboard*>(self);
  // Earlier offers are of no more use: the selection replaces them.
  c->drop_offers(offer);
  c->selection_ = offer;
}

// The order of kTextTypes decides, not the order of the offer: one listing STRING before
// UTF8_STRING gives UTF8_STRING. The result points into the static table, so it outlives the
// offer.
const char* WaylandClipboard::text_type() const {
  for (const Offer& o : offers_)
    if (o.offer == selection_)
      for (const char* t : kTextTypes)
        if (std::find(o.types.begin(), o.types.end(), t) != o.types.end()) return t;
  return nullptr;
}

// The serial is that of the input event behind the copy; the compositor may refuse a selection
// without a valid one.
void WaylandClipboard::set_text(std::string utf8, std::uint32_t serial) {
  if (!device_ || connection_.lost()) return;
  if (source_) wl_data_source_destroy(source_);
  text_ = std::move(utf8);
  source_ = wl_data_device_manager_create_data_source(connection_.data_device_manager());
  static const wl_data_source_listener listener = [] {
    wl_data_source_listener l{};
    l.target = [](void*, wl_data_source*, const char*) {};
    l.send = on_send;
    l.cancelled = on_cancelled;
    return l;
  }();
  wl_data_source_add_listener(source_, &listener, this);
  for (const char* t : kTextTypes) wl_data_source_offer(source_, t);
  wl_data_device_set_selection(device_, source_, serial);
  connection_.flush();
}

void WaylandClipboard::on_send(void* self, wl_data_source*, const char*, int32_t fd) {
  auto* c = static_cast<WaylandClipboard*>(self);
  // A reader that goes away must not end the process.
  signal(SIGPIPE, SIG_IGN);
  const char* data = c->text_.data();
  // A pipe may take less than was asked for, so the rest is written in further rounds.
  for (size_t left = c->text_.size(); left > 0;) {
    const ssize_t n = write(fd, data, left);
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The reader sees the end of the text when this descriptor closes.
  close(fd);
}

void WaylandClipboard::on_cancelled(void* self, wl_data_source* source) {
  auto* c = static_cast<WaylandClipboard*>(self);
  // Another client took the selection.
  wl_data_source_destroy(source);
  // From here on has_text and text go by the other client's offer, though text_ keeps the old
  // text.
  if (c->source_ == source) c->source_ = nullptr;
}

bool WaylandClipboard::has_text() const {
  if (source_) return !text_.empty();
  return text_type() != nullptr;
}

std::optional<std::string> WaylandClipboard::text() {
  if (!device_ || connection_.lost()) return std::nullopt;
  // The compositor may have news of the selection (another client copied meanwhile).
  connection_.roundtrip();
  // Checked after the roundtrip, which may have run on_cancelled. Our own text must not go through
  // the pipe: on_send runs when events are dispatched, and the loop below dispatches none.
  if (source_) return text_;
  const char* type = text_type();
  if (!type) return std::nullopt;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  wl_data_offer_receive(selection_, type, fds[1]);
  // Our copy of the write end has to be closed, or read would not report the end of the text. The
  // request keeps its own duplicate until it is sent.
  close(fds[1]);
  // The request must leave before the wait, or the other client would not hear of it in time.
  connection_.flush();
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPasteWaitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    // Zero is the end of the text: the other side has closed the pipe.
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  return text;
}

}  // namespace tvx::wayland
