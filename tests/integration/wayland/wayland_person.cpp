/*
 * Plays the person in front of a compositor: finds windows, presses keys, clicks and takes
 * pictures. Looking and typing go through command line tools run with the server's environment,
 * while mouse buttons come from a virtual pointer on a Wayland connection held here, whose
 * protocol tables are written out by hand. The constructor only connects and binds the globals.
 * The pointer device is made by ensure_pointer, at the latest on the first click, and is destroyed
 * before the connection closes.
 */
#include "integration/wayland/wayland_person.h"

#include <cairo.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

namespace tvx::testing {
namespace {

// wlroots' zwlr_virtual_pointer_manager_v1, as far as the person uses it: making a pointer, and
// letting it go.
extern const wl_interface kVirtualPointer;
// One entry for each argument of "?on": the seat, which may be null, and the new pointer object.
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
// libwayland looks up one type per argument, so the table must be as long as the longest signature
// that uses it: five, for motion_absolute's "uuuuu".
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}, {"destroy", "", kNoTypes}};
// The order is part of the protocol, since a request's position is its opcode. The calls below
// rely on button being 2, frame 4 and destroy 8.
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes},       {"motion_absolute", "uuuuu", kNoTypes}, {"button", "uuu", kNoTypes},
    {"axis", "uuf", kNoTypes},         {"frame", "", kNoTypes},                {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes},     {"axis_discrete", "uufi", kNoTypes},    {"destroy", "", kNoTypes}};
// The numbers are the version, the count of requests and the count of events; the request counts
// must match the arrays above.
const wl_interface kManager = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

struct Globals {
  wl_proxy* manager = nullptr;
  wl_proxy* seat = nullptr;
};

// Called for each global the compositor announces. Where there are several seats, the first one is
// kept.
void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, kManager.name) == 0)
    g->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
  else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
    g->seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
// Empty but needed: libwayland aborts the program when an event arrives for which the listener has
// a null entry.
void on_global_remove(void*, wl_registry*, uint32_t) {}

// Reads sway's tree for the window: "found x y width height focused" (the surface's place).
const char* kFindWindow = R"(import json, sys
title = sys.argv[1]
def walk(n):
    if n.get('app_id') == 'tvxdlg32' and n.get('name') == title and n.get('visible', True):
        r, w = n['rect'], n['window_rect']
        print(1, r['x'] + w['x'], r['y'] + w['y'], w['width'], w['height'], 1 if n.get('focused') else 0)
        sys.exit(0)
    for c in n.get('nodes', []) + n.get('floating_nodes', []): walk(c)
walk(json.load(sys.stdin))
print(0, 0, 0, 0, 0, 0))";

// Makes one shell word of any text. A quote inside ends the quoted part, adds an escaped quote and
// opens a new part, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

// Stops at the limit, so a picture with many colours is not read to its end; with a positive limit
// the result never exceeds it.
int WaylandShot::colours(int limit) const {
  std::set<std::uint32_t> seen;
  for (std::uint32_t p : pixels)
    if (seen.insert(p).second && static_cast<int>(seen.size()) >= limit) break;
  return static_cast<int>(seen.size());
}

// The pixels are stored with their top byte cleared, so rgb must be 0xRRGGBB; a value with alpha
// set matches nothing.
long WaylandShot::count(std::uint32_t rgb) const {
  long n = 0;
  for (std::uint32_t p : pixels) n += p == rgb;
  return n;
}

WaylandPerson::WaylandPerson(SwayServer& server) : server_(server) {
  const std::string socket = server.runtime_dir() + "/" + server.socket();
  // libwayland takes a path that starts with a slash as it stands, so connecting to a server needs
  // no change to the process environment.
  display_ = wl_display_connect(socket.c_str());
  if (!display_) return;
  Globals g;
  static const wl_registry_listener listener = {on_global, on_global_remove};
  wl_registry* registry = wl_display_get_registry(display_);
  wl_registry_add_listener(registry, &listener, &g);
  // The globals are announced during this round trip, so g is filled when it returns. The listener
  // points at the local g, which is why the registry is destroyed before the constructor ends.
  wl_display_roundtrip(display_);
  wl_registry_destroy(registry);
  manager_ = g.manager;
  seat_ = g.seat;
}

// Makes the device on the first call and returns at once on later ones. It gives false when there
// is no manager to make it with.
bool WaylandPerson::ensure_pointer() {
  if (pointer_ || !manager_) return pointer_ != nullptr;
  // Opcode 0 is create_virtual_pointer. The final null holds the place of the new object's id,
  // which libwayland fills in.
  pointer_ = wl_proxy_marshal_constructor(manager_, 0, &kVirtualPointer, seat_, nullptr);
  wl_display_roundtrip(display_);
  // The seat has a pointer once sway has added the device.
  for (int i = 0; i < 100; ++i) {
    // Seat capabilities are bits, 1 for a pointer and 2 for a keyboard, so 3 says the seat has
    // both.
    if (run_command(server_.env() + "swaymsg -t get_seats").find("\"capabilities\": 3") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

WaylandPerson::~WaylandPerson() {
  if (!display_) return;
  if (pointer_) {
    // wl_proxy_destroy frees only the client's side, so the destroy request, opcode 8, goes out
    // first. The round trip further down makes sure the compositor has handled it before the
    // connection closes.
    wl_proxy_marshal(pointer_, 8);
    wl_proxy_destroy(pointer_);
  }
  if (manager_) wl_proxy_destroy(manager_);
  if (seat_) wl_proxy_destroy(seat_);
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

// If the commands print nothing, the reads fail and found stays 0, so the caller simply sees no
// window.
SwayWindow WaylandPerson::window(const std::string& title) {
  const std::string script = (std::filesystem::temp_directory_path() / "tvx-find-window-3.py").string();
  // The script is written under a name of this process and then renamed in one step, so another
  // test program never runs half of it. An existing file is used as it is, so a change to
  // kFindWindow needs a new file name.
  if (!std::filesystem::exists(script)) {
    const std::string tmp = script + "." + std::to_string(getpid());
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (f) {
      std::fputs(kFindWindow, f);
      std::fclose(f);
      std::rename(tmp.c_str(), script.c_str());
    }
  }
  std::istringstream in(run_command(server_.env() + "swaymsg -r -t get_tree | python3 " + script + " " + quoted(title)));
  SwayWindow w;
  int found = 0, focused = 0;
  in >> found >> w.x >> w.y >> w.width >> w.height >> focused;
  w.found = found == 1;
  w.focused = focused == 1;
  return w;
}

// Waits for the focus as well, because keys go to the focused window. After the first look three
// more, 60 ms apart, must find the same place; if the window moves from 0,0 to 400,300 between
// them, the search starts over from the new place. Running out of time gives a default SwayWindow,
// so callers check found.
SwayWindow WaylandPerson::wait_for_window(const std::string& title, std::chrono::milliseconds timeout) {
  for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(30))) {
    // sway maps a floating window where it first lands and then centres it: the place counts
    // once two looks agree.
    SwayWindow w = window(title);
    if (!w.found || !w.focused) continue;
    bool settled = true;
    for (int look = 0; look < 3 && settled; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      const SwayWindow again = window(title);
      settled = again.found && again.focused && again.x == w.x && again.y == w.y;
    }
    if (settled) return w;
  }
  return {};
}

bool WaylandPerson::wait_gone(const std::string& title, std::chrono::milliseconds timeout) {
  for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(30)))
    if (!window(title).found) return true;
  return false;
}

void WaylandPerson::key(const std::string& name) { run_command(server_.env() + "wtype -k " + quoted(name)); }

// The two dashes end wtype's options, so text that begins with a dash is typed and not read as an
// option.
void WaylandPerson::type(const std::string& text) { run_command(server_.env() + "wtype -- " + quoted(text)); }

// Takes the coordinates window() reports. The cursor is left where it clicked.
void WaylandPerson::click(int x, int y) {
  if (!ensure_pointer()) return;
  const std::string seat = server_.env() + "swaymsg seat seat0 cursor ";
  run_command(seat + "set " + std::to_string(x) + " " + std::to_string(y) + " >/dev/null");
  // sway's "cursor press" reaches no client without a pointer device of its own: the button is
  // the virtual pointer's.
  if (!pointer_) return;
  constexpr uint32_t kLeft = 0x110;  // BTN_LEFT
  // Press, then release. The frame closes each group of pointer events, and the round trip lets
  // the compositor handle the press before the release is sent.
  for (uint32_t state : {1u, 0u}) {
    wl_proxy_marshal(pointer_, 2, 0u, kLeft, state);  // button
    wl_proxy_marshal(pointer_, 4);                    // frame
    wl_display_roundtrip(display_);
  }
}

// The picture's size is read from the file and can differ from the size asked for: on an output of
// scale 2, 100 by 50 gives 200 by 100 pixels. Without a readable picture, pixels stays empty.
WaylandShot WaylandPerson::screenshot(int x, int y, int width, int height) {
  WaylandShot shot;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tvx-grim-" + std::to_string(getpid()) + ".png")).string();
  std::ostringstream geometry;
  geometry << x << "," << y << " " << width << "x" << height;
  run_command(server_.env() + "grim -g " + quoted(geometry.str()) + " " + quoted(path));
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo has already read the picture into memory. Removing the file now also keeps a later grim
  // that fails from showing this picture again.
  std::filesystem::remove(path);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    shot.width = cairo_image_surface_get_width(s);
    shot.height = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows lie stride bytes apart, which may be more than four times the width. Each pixel is a
    // 32-bit word whose top byte is masked off below, so 0xFF3366CC is stored as 0x3366CC.
    const int stride = cairo_image_surface_get_stride(s);
    for (int row = 0; row < shot.height; ++row)
      for (int col = 0; col < shot.width; ++col)
        shot.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + row * stride)[col] & 0xFFFFFF);
  }
  cairo_surface_destroy(s);
  return shot;
}

}  // namespace tvx::testing
