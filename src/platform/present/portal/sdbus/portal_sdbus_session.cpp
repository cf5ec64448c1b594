// The desktop portals on the session bus through sd-bus: the file chooser's calls and their
// Response signals, and the appearance settings. Built as a module of its own, loaded by the
// library only when a session bus exists (portal_session.cpp).
#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/present/portal/portal_module.h"

namespace tvx::portal {
namespace {

// All the portals used here share this bus name and object path; the interface name tells them
// apart.
constexpr const char* kDesktop = "org.freedesktop.portal.Desktop";
constexpr const char* kDesktopPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
// The appearance question waits no longer than this for its answer (its dialog is up meanwhile).
constexpr std::uint64_t kQuickCallUsec = 2'000'000;
// The accessibility status is asked after the first frame; a bus that takes longer has no tool on.
constexpr std::uint64_t kStatusCallUsec = 500'000;

constexpr const char* kPrint = "org.freedesktop.portal.Print";

// A portal request: the call returns at once with a request object, and the answer comes as that
// object's Response (a code: 0 done, 1 cancelled, 2 other; and results). The failure (the call
// refused, the portal gone) comes as code -1 and a text, with no results.
struct PendingRequest {
  // Run at most once, through finish. The results belong to the message being dispatched, so they
  // must be read during the call.
  std::function<void(int code, sd_bus_message* results, const std::string& error)> done;
  // The match for the Response signal; call below waits for the method's own reply, which comes
  // separately. Releasing either slot stops its callback.
  sd_bus_slot* response = nullptr;
  sd_bus_slot* call = nullptr;
  std::string handle;
  // Marks the entry for removal by process(), so that callbacks need not take it out of the list
  // themselves.
  bool finished = false;
};

// Appends one {sv} entry to an open a{sv} container.
int append_entry(sd_bus_message* m, const char* key, const char* type, auto&&... values) {
  // Here and in the other append functions each step runs only while r is not negative, so the
  // first error skips the rest and is what the caller gets back.
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", key);
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', type);
  // The type string serves both as the variant's signature and as the format of the values, so the
  // two cannot disagree.
  if (r >= 0) r = sd_bus_message_append(m, type, values...);
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// One filter as the portal has it: (sa(us)), every pattern a glob (kind 0).
int append_filter(sd_bus_message* m, const std::pair<std::string, std::vector<std::string>>& filter) {
  int r = sd_bus_message_open_container(m, 'r', "sa(us)");
  if (r >= 0) r = sd_bus_message_append(m, "s", filter.first.c_str());
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(us)");
  // Once an append has failed, the remaining patterns are passed over without touching the
  // message.
  for (const std::string& glob : filter.second)
    if (r >= 0) r = sd_bus_message_append(m, "(us)", 0u, glob.c_str());
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Builds the options dictionary of OpenFile or SaveFile. Empty strings and lists are left out
// rather than sent empty, so the portal applies its own defaults for them.
int append_options(sd_bus_message* m, const FileChooserCall& c, const std::string& token) {
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  if (r >= 0) r = append_entry(m, "handle_token", "s", token.c_str());
  if (r >= 0 && !c.accept_label.empty()) r = append_entry(m, "accept_label", "s", c.accept_label.c_str());
  // sd-bus takes a D-Bus boolean from the variable arguments as an int, hence the cast.
  if (r >= 0) r = append_entry(m, "modal", "b", static_cast<int>(c.modal));
  // Only OpenFile gets this option; it holds the answer to one file.
  if (r >= 0 && !c.save) r = append_entry(m, "multiple", "b", 0);
  if (r >= 0 && !c.filters.empty()) {
    r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", "filters");
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sa(us))");
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(us))");
    for (const auto& f : c.filters)
      if (r >= 0) r = append_filter(m, f);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
  }
  // An index outside the list is dropped: with two filters, 0 and 1 are sent, while -1 and 2 leave
  // the option out.
  if (r >= 0 && c.current_filter >= 0 && static_cast<std::size_t>(c.current_filter) < c.filters.size()) {
    r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", "current_filter");
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', "(sa(us))");
    // The portal wants the whole filter repeated here, not its index, and it has to equal one of
    // the entries in the list above.
    if (r >= 0) r = append_filter(m, c.filters[static_cast<std::size_t>(c.current_filter)]);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
  }
  if (r >= 0 && !c.current_folder.empty()) {
    // A path is bytes with their terminator (ay), so that any file name passes.
    r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", "current_folder");
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', "ay");
    // The size includes the terminating NUL: "/tmp" is sent as five bytes.
    if (r >= 0) r = sd_bus_message_append_array(m, 'y', c.current_folder.c_str(), c.current_folder.size() + 1);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
  }
  if (r >= 0 && c.save && !c.current_name.empty()) r = append_entry(m, "current_name", "s", c.current_name.c_str());
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Visits each entry of an a{sv} dictionary: read(key) takes the entry's variant when it wants it
// (and answers true); any other is skipped.
template <class Read>
void for_each_entry(sd_bus_message* m, Read read) {
  // Anything but an a{sv} at the read position ends the visit before a single entry is read.
  if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0) break;
    // When read answers false it must have left the variant unread, because the skip expects it
    // still to be next in the message.
    if (!read(std::string_view(key ? key : ""))) sd_bus_message_skip(m, "v");
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
}

// Reads a variant holding the type; false (nothing read) when it holds another.
template <class... Out>
bool read_variant(sd_bus_message* m, const char* type, Out*... out) {
  // A mismatched type leaves the read position where it was, so a caller can pass the false on and
  // have for_each_entry skip the value. A string read this way points into the message and must be
  // copied to outlive it.
  if (sd_bus_message_enter_container(m, 'v', type) <= 0) return false;
  const bool read = sd_bus_message_read(m, type, out...) > 0;
  sd_bus_message_exit_container(m);
  return read;
}

// The results' "uris" (as).
std::vector<std::string> read_uris(sd_bus_message* m) {
  std::vector<std::string> uris;
  for_each_entry(m, [&](std::string_view key) {
    // A "uris" entry of another type is answered with false as well, and so skipped like a foreign
    // key.
    if (key != "uris" || sd_bus_message_enter_container(m, 'v', "as") <= 0) return false;
    if (sd_bus_message_enter_container(m, 'a', "s") > 0) {
      // The pointer belongs to the message; emplace_back makes the copy that is kept.
      const char* uri = nullptr;
      while (sd_bus_message_read(m, "s", &uri) > 0) uris.emplace_back(uri);
      sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    return true;
  });
  return uris;
}

// Owns the bus connection and the requests waiting on it. File, print and appearance questions are
// sent without waiting, and their answers arrive in the static callbacks that sd-bus runs from
// process(). The offers_ methods and assistive_tool_on instead block until the bus replies or the
// call times out. The callbacks receive a raw pointer to the session or to a PendingRequest, so
// neither may move while its slots live.
class SdBusSession final : public Session {
 public:
  explicit SdBusSession(sd_bus* bus) : bus_(bus) {
    // The portal's name losing its owner ends every call waiting on it.
    sd_bus_match_signal(bus_, &owner_slot_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "NameOwnerChanged", &SdBusSession::on_owner_changed, this);
  }
  ~SdBusSession() override {
    // Dropped requests do not run their done callback. The slots go before the bus, so no callback
    // can reach a session that is half destroyed.
    for (auto& p : pending_) drop(*p);
    sd_bus_slot_unref(owner_slot_);
    sd_bus_slot_unref(settings_slot_);
    sd_bus_slot_unref(appearance_slot_);
    sd_bus_flush_close_unref(bus_);
  }

  int fd() override { return sd_bus_get_fd(bus_); }
  short events() override {
    const int e = sd_bus_get_events(bus_);
    // On an error the poll still watches for input, so that it keeps a valid event mask.
    return static_cast<short>(e < 0 ? POLLIN : e);
  }
  int timeout_ms() override {
    std::uint64_t at = 0;
    // UINT64_MAX is how sd-bus says that it has no deadline.
    if (sd_bus_get_timeout(bus_, &at) < 0 || at == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t now_usec = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
    // sd-bus gives an absolute monotonic time in microseconds, while poll wants milliseconds from
    // now. Rounding up keeps poll from waking too early: 1500 microseconds left become (1500 +
    // 999) / 1000 = 2 ms.
    return at <= now_usec ? 0 : static_cast<int>((at - now_usec + 999) / 1000);
  }
  void process() override {
    // Each call handles at most one step of work, so it is repeated until nothing is left or an
    // error comes back.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    // Finished requests are freed here and not in finish, because the done function being run
    // there is part of the request itself.
    pending_.remove_if([](const std::unique_ptr<PendingRequest>& p) { return p->finished; });
  }

  bool offers_file_chooser() override { return has_version(kFileChooser); }

  bool assistive_tool_on() override {
    // The second property is asked only when the first is off or unanswered, so the wait is at
    // most two status timeouts, about one second.
    return status_property("IsEnabled") || status_property("ScreenReaderEnabled");
  }

  bool choose_file(const FileChooserCall& call, std::function<void(FileChooserReply)> done) override {
    // The first lambda runs inside request and may capture by reference; the second runs later
    // from process(), so it has to own done.
    return request(kFileChooser, call.save ? "SaveFile" : "OpenFile",
                   [&](sd_bus_message* m, const std::string& token) {
                     // The parent window and title come before the options, in the order of the
                     // method's signature; the same holds for the print calls below.
                     int r = sd_bus_message_append(m, "ss", call.parent_window.c_str(), call.title.c_str());
                     return r < 0 ? r : append_options(m, call, token);
                   },
                   [done = std::move(done)](int code, sd_bus_message* results, const std::string& error) {
                     FileChooserReply reply;
                     if (code == 0) {
                       reply.status = FileChooserReply::Status::chosen;
                       // Reading starts at the results dictionary, because on_response has already
                       // consumed the code in front of it.
                       reply.uris = read_uris(results);
                     } else if (code == 1) {
                       reply.status = FileChooserReply::Status::cancelled;
                     } else {
                       // The status keeps its default, failed. A negative code brings its own
                       // text; any other code has none, so a fixed one is given.
                       reply.error = code < 0 ? error : "the desktop's file chooser ended without an answer";
                     }
                     done(std::move(reply));
                   });
  }

  bool offers_print() override { return has_version(kPrint); }

  bool prepare_print(const std::string& parent_window, const std::string& title,
                     std::function<void(PrintSetupReply)> done) override {
    // The two zeros after the title are entry counts, which make the settings and page setup empty
    // dictionaries.
    return request(kPrint, "PreparePrint",
                   [&](sd_bus_message* m, const std::string& token) {
                     // No settings or page setup of ours: the desktop offers its own last choice.
                     int r = sd_bus_message_append(m, "ssa{sv}a{sv}", parent_window.c_str(), title.c_str(), 0, 0);
                     if (r >= 0) r = sd_bus_message_open_container(m, 'a', "{sv}");
                     if (r >= 0) r = append_entry(m, "handle_token", "s", token.c_str());
                     if (r >= 0) r = append_entry(m, "modal", "b", 1);
                     if (r >= 0) r = sd_bus_message_close_container(m);
                     return r;
                   },
                   [done = std::move(done)](int code, sd_bus_message* results, const std::string& error) {
                     PrintSetupReply reply;
                     if (code == 0) {
                       reply.status = PrintSetupReply::Status::chosen;
                       // Also fills in the token that a later print() must pass to have this
                       // choice applied.
                       read_print_setup(results, reply);
                     } else if (code == 1) {
                       reply.status = PrintSetupReply::Status::cancelled;
                     } else {
                       reply.error = code < 0 ? error : "the desktop's print dialog ended without an answer";
                     }
                     done(std::move(reply));
                   });
  }

  bool print(const std::string& parent_window, const std::string& title, int pdf_fd, std::uint32_t token,
             std::function<void(PrintReply)> done) override {
    return request(kPrint, "Print",
                   [&](sd_bus_message* m, const std::string& handle_token) {
                     // sd-bus duplicates the descriptor as it appends it, so the caller keeps its
                     // own and remains responsible for closing it.
                     int r = sd_bus_message_append(m, "ssh", parent_window.c_str(), title.c_str(), pdf_fd);
                     if (r >= 0) r = sd_bus_message_open_container(m, 'a', "{sv}");
                     if (r >= 0) r = append_entry(m, "handle_token", "s", handle_token.c_str());
                     // Not to be confused with handle_token, which names this request's object:
                     // this one names the choice made in PreparePrint.
                     if (r >= 0) r = append_entry(m, "token", "u", token);
                     if (r >= 0) r = append_entry(m, "modal", "b", 1);
                     if (r >= 0) r = sd_bus_message_close_container(m);
                     return r;
                   },
                   [done = std::move(done)](int code, sd_bus_message*, const std::string& error) {
                     // PrintReply has no cancelled state, so a cancel arrives as printed = false
                     // with a text of its own.
                     done(PrintReply{.printed = code == 0,
                                     .error = code == 0   ? std::string()
                                              : code < 0  ? error
                                              : code == 1 ? std::string("the printing was cancelled")
                                                          : std::string("the desktop could not print the document")});
                   });
  }

  bool read_appearance(std::function<void(std::optional<AppearanceReply>)> done) override {
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &m, kDesktop, kDesktopPath, kSettings, "ReadAll");
    // The 1 is the length of the string array: just the appearance namespace is asked for.
    if (r >= 0) r = sd_bus_message_append(m, "as", 1, kAppearance);
    // One question at a time: a newer one replaces the one still waiting.
    appearance_slot_ = sd_bus_slot_unref(appearance_slot_);
    // The done function of a question replaced this way is discarded without being run.
    appearance_done_ = std::move(done);
    // When the time runs out, sd-bus delivers an error reply to on_appearance, which reports it as
    // nullopt.
    if (r >= 0) r = sd_bus_call_async(bus_, &appearance_slot_, m, &SdBusSession::on_appearance, this, kQuickCallUsec);
    sd_bus_message_unref(m);
    return r >= 0;
  }

  void on_appearance_changed(std::function<void()> changed) override {
    appearance_changed_ = std::move(changed);
    // The match is added once; later calls only exchange the function it leads to.
    if (!settings_slot_)
      sd_bus_match_signal(bus_, &settings_slot_, kDesktop, kDesktopPath, kSettings, "SettingChanged",
                          &SdBusSession::on_setting_changed, this);
  }

  void forget_appearance() override {
    // Releasing the slot cancels the waiting call. The SettingChanged match stays in place, and
    // its callback does nothing while appearance_changed_ is empty.
    appearance_slot_ = sd_bus_slot_unref(appearance_slot_);
    appearance_done_ = nullptr;
    appearance_changed_ = nullptr;
  }

 private:
  // One appearance key's variant; other keys and types are skipped.
  // One appearance key's value, when it has the type it should; false leaves it to be skipped.
  static bool read_value(sd_bus_message* m, std::string_view key, AppearanceReply& a) {
    std::uint32_t v = 0;
    if ((key == "color-scheme" || key == "contrast") && read_variant(m, "u", &v)) {
      (key == "color-scheme" ? a.color_scheme : a.contrast) = v;
      return true;
    }
    // Read into a local first, so that accent stays unset when the value has another type.
    std::array<double, 3> rgb{};
    if (key == "accent-color" && read_variant(m, "(ddd)", &rgb[0], &rgb[1], &rgb[2])) {
      a.accent = rgb;
      return true;
    }
    return false;
  }

  // Makes a portal request: its Response is matched before the call, on the request object the
  // portal will make for this connection and token, so that it cannot be missed.
  template <class Append>
  bool request(const char* interface, const char* method, Append append,
               std::function<void(int, sd_bus_message*, const std::string&)> done) {
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(bus_, &unique) < 0) return false;
    // Skips the leading colon of the unique name. With dots turned into underscores, ":1.42"
    // becomes "1_42", the form the portal uses in request paths.
    std::string sender = unique + 1;
    for (char& c : sender)
      if (c == '.') c = '_';
    // The counter gives requests that wait at the same time different tokens, and so different
    // object paths.
    const std::string token = "tvx" + std::to_string(++calls_);
    // Allocated on its own because sd-bus keeps the raw pointer as callback data; moving the
    // unique_ptr into the list leaves the address unchanged.
    auto p = std::make_unique<PendingRequest>();
    p->done = std::move(done);
    // For sender 1_42 and token tvx3 this ends in /request/1_42/tvx3.
    p->handle = std::string(kDesktopPath) + "/request/" + sender + "/" + token;
    if (sd_bus_match_signal(bus_, &p->response, kDesktop, p->handle.c_str(), "org.freedesktop.portal.Request",
                            "Response", &SdBusSession::on_response, p.get()) < 0)
      return false;
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &m, kDesktop, kDesktopPath, interface, method);
    if (r >= 0) r = append(m, token);
    // The 0 selects the connection's default timeout. It limits only the method's reply, not the
    // Response, so a person may take any time over the dialog.
    if (r >= 0) r = sd_bus_call_async(bus_, &p->call, m, &SdBusSession::on_call_reply, p.get(), 0);
    sd_bus_message_unref(m);
    if (r < 0) {
      // Uses drop and not finish: the caller learns of this failure from the return value, and
      // done must not run as well.
      drop(*p);
      return false;
    }
    pending_.push_back(std::move(p));
    return true;
  }

  bool status_property(const char* property) {
    sd_bus_message* m = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int on = 0;
    int r = sd_bus_message_new_method_call(bus_, &m, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                                           "Get");
    // Without auto-start the call fails when the service is not running, and that counts as off.
    if (r >= 0) r = sd_bus_message_set_auto_start(m, 0);
    if (r >= 0) r = sd_bus_message_append(m, "ss", "org.a11y.Status", property);
    if (r >= 0) r = sd_bus_call(bus_, m, kStatusCallUsec, &error, &reply);
    // An int receives the value because sd-bus writes booleans as int.
    if (r >= 0 && sd_bus_message_read(reply, "v", "b", &on) < 0) on = 0;
    sd_bus_message_unref(m);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    // Every failure, a timeout included, reads as the property being off.
    return r >= 0 && on;
  }

  bool has_version(const char* interface) {
    std::uint32_t version = 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // Blocks until the property is read. A desktop without this interface answers with an error,
    // which gives false.
    const int r = sd_bus_get_property_trivial(bus_, kDesktop, kDesktopPath, interface, "version", &error, 'u', &version);
    sd_bus_error_free(&error);
    return r >= 0 && version >= 1;
  }

  // The page setup of PreparePrint's results: the paper and its orientation; and the token.
  static void read_print_setup(sd_bus_message* m, PrintSetupReply& reply) {
    for_each_entry(m, [&](std::string_view key) {
      if (key == "token") return read_variant(m, "u", &reply.token);
      // The page setup is a dictionary inside the variant, so its entries are visited by a nested
      // for_each_entry on the same message.
      if (key != "page-setup" || sd_bus_message_enter_container(m, 'v', "a{sv}") <= 0) return false;
      for_each_entry(m, [&](std::string_view k) {
        if (k == "Width") return read_variant(m, "d", &reply.width_mm);
        if (k == "Height") return read_variant(m, "d", &reply.height_mm);
        const char* v = nullptr;
        // The key is tested before the variant is opened, so an unknown entry stays unread and can
        // be skipped.
        if ((k != "Name" && k != "Orientation") || !read_variant(m, "s", &v)) return false;
        // The string is copied, as v points into the message. The orientation is matched by
        // substring, so "reverse_landscape" counts as landscape too.
        if (k == "Name") reply.paper_name = v ? v : "";
        else reply.landscape = v && std::strstr(v, "landscape") != nullptr;
        return true;
      });
      sd_bus_message_exit_container(m);
      // True even when no field was recognised, because the variant itself has been consumed.
      return true;
    });
  }

  static AppearanceReply read_appearance_reply(sd_bus_message* reply) {
    AppearanceReply a;
    // ReadAll answers with a dictionary of namespaces, each holding its own dictionary of keys; a
    // reply of another shape gives an answer with no key set.
    if (sd_bus_message_enter_container(reply, 'a', "{sa{sv}}") <= 0) return a;
    while (sd_bus_message_enter_container(reply, 'e', "sa{sv}") > 0) {
      const char* space = nullptr;
      sd_bus_message_read(reply, "s", &space);
      // Another namespace has to be skipped as a whole to bring the read position to the end of
      // its entry.
      if (space && std::strcmp(space, kAppearance) == 0)
        for_each_entry(reply, [&](std::string_view key) { return read_value(reply, key, a); });
      else
        sd_bus_message_skip(reply, "a{sv}");
      sd_bus_message_exit_container(reply);
    }
    return a;
  }

  static int on_appearance(sd_bus_message* m, void* data, sd_bus_error*) {
    auto* self = static_cast<SdBusSession*>(data);
    self->appearance_slot_ = sd_bus_slot_unref(self->appearance_slot_);
    std::optional<AppearanceReply> reply;
    // An error reply leaves the optional empty, which tells the asker that no Settings portal
    // answered.
    if (!sd_bus_message_is_method_error(m, nullptr)) reply = read_appearance_reply(m);
    // Moved out before it runs, so that done may call read_appearance again without its new
    // callback being lost here.
    auto done = std::move(self->appearance_done_);
    if (done) done(reply);
    return 0;
  }

  static void finish(PendingRequest& p, int code, sd_bus_message* results, const std::string& error) {
    // A refusal, a Response and the loss of the portal can all lead here; the first one decides
    // the outcome and the others are ignored.
    if (p.finished) return;
    p.finished = true;
    // Both slots are released before done runs, so neither can call back for this request again.
    p.response = sd_bus_slot_unref(p.response);
    p.call = sd_bus_slot_unref(p.call);
    if (p.done) p.done(code, results, error);
  }
  // Ends a request silently, without running done: for a call that could not be sent and for the
  // session's destruction.
  static void drop(PendingRequest& p) {
    p.finished = true;
    p.response = sd_bus_slot_unref(p.response);
    p.call = sd_bus_slot_unref(p.call);
  }

  static int on_call_reply(sd_bus_message* m, void* data, sd_bus_error*) {
    auto* p = static_cast<PendingRequest*>(data);
    // A successful reply only means that the portal accepted the call; the request goes on waiting
    // for its Response.
    p->call = sd_bus_slot_unref(p->call);
    // A call that timed out arrives here as an error too. The error's name stands in when it has
    // no message.
    if (const sd_bus_error* e = sd_bus_message_get_error(m))
      finish(*p, -1, nullptr, std::string("the desktop refused the call: ") + (e->message ? e->message : e->name));
    return 0;
  }

  static int on_response(sd_bus_message* m, void* data, sd_bus_error*) {
    auto* p = static_cast<PendingRequest*>(data);
    // Starts as 2, "other", so that a Response whose code cannot be read is reported as a failure.
    std::uint32_t code = 2;
    sd_bus_message_read(m, "u", &code);
    // The read position now stands at the results, which is where the done functions go on
    // reading.
    finish(*p, static_cast<int>(code), m, {});
    return 0;
  }

  static int on_owner_changed(sd_bus_message* m, void* data, sd_bus_error*) {
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    // An empty new owner means the name has gone; a name gaining an owner is of no interest here.
    if (std::strcmp(name, kDesktop) != 0 || (new_owner && *new_owner)) return 0;
    auto* self = static_cast<SdBusSession*>(data);
    // finish leaves the entries in the list, so the loop keeps its place; process() removes them
    // afterwards.
    for (auto& p : self->pending_) finish(*p, -1, nullptr, "the desktop's portal went away");
    return 0;
  }

  static int on_setting_changed(sd_bus_message* m, void* data, sd_bus_error*) {
    const char* space = nullptr;
    // The changed key and its value are not read: a listener learns only that something changed
    // and must call read_appearance for the values.
    if (sd_bus_message_read(m, "s", &space) < 0 || std::strcmp(space, kAppearance) != 0) return 0;
    auto* self = static_cast<SdBusSession*>(data);
    if (self->appearance_changed_) self->appearance_changed_();
    return 0;
  }

  sd_bus* bus_;
  sd_bus_slot* owner_slot_ = nullptr;
  sd_bus_slot* settings_slot_ = nullptr;
  // Set while an appearance question is waiting, otherwise null.
  sd_bus_slot* appearance_slot_ = nullptr;
  std::function<void(std::optional<AppearanceReply>)> appearance_done_;
  std::function<void()> appearance_changed_;
  // Holds the requests that were sent, until process() finds them finished.
  std::list<std::unique_ptr<PendingRequest>> pending_;
  unsigned calls_ = 0;
};

}  // namespace
}  // namespace tvx::portal

extern "C" __attribute__((visibility("default"))) tvx::portal::Session* tvx_portal_session_open(int version) {
  // Checked before a session is made, since calling virtual methods across differing declarations
  // of Session would be undefined.
  if (version != tvx::portal::kModuleVersion) return nullptr;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return nullptr;
  // A portal started on demand may take a moment; a bus that does not answer in this time has none.
  sd_bus_set_method_call_timeout(bus, 5'000'000);
  // The session takes over the bus reference and releases it in its destructor.
  return new tvx::portal::SdBusSession(bus);
}
