#include "automation/recording_hooks.h"

#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/json_writer.h"
#include "platform/gdi/printing.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/host_window.h"
#include "tvx/datafile.h"
#include "tvx/help.h"
#include "tvx/profile.h"

namespace tvx {
namespace {

void record(std::string_view kind, JsonWriter& members) {
  if (HeadlessPresenter* h = CurrentHeadlessPresenter()) h->note(std::string(kind), members.text());
}

void optional_string(JsonWriter& w, std::string_view key, const std::optional<std::string>& v) {
  w.key(key);
  if (v) w.string(*v);
  else w.null();
}

// The messages to a host window that a dialog sends on purpose, with their names.
const char* host_message_name(UINT msg) {
  switch (msg) {
    case WM_ENABLE: return "WM_ENABLE";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_NOTIFY: return "WM_NOTIFY";
    case WM_EDIT_COMPONENT: return "WM_EDIT_COMPONENT";
    default: return msg >= WM_USER ? "" : nullptr;
  }
}

}  // namespace

// The services report to whichever presenter is in force; only the headless one records.
void InstallRecordingHooks() {
  static const bool installed = [] {
    help::set_display_sink([](const std::string& location) {
      if (CurrentHeadlessPresenter()) {
        JsonWriter w = JsonWriter::members();
        w.key("location").string(location);
        record("help", w);
        return true;
      }
      // Any other presenter shows the page as the help display does without a sink.
      return help::start_viewer(location);
    });
    profile::set_write_hook([](const profile::write_record& r) {
      JsonWriter w = JsonWriter::members();
      w.key("path").string(r.path).key("section").string(r.section);
      optional_string(w, "key", r.key);
      optional_string(w, "value", r.value);
      w.key("written").boolean(r.written);
      record("profile_write", w);
    });
    datafile::set_write_hook([](const datafile::write_record& r) {
      JsonWriter w = JsonWriter::members();
      w.key("path").string(r.path).key("sections").begin_array();
      for (const std::string& s : r.sections) w.string(s);
      w.end_array().key("written").boolean(r.written);
      record("file_write", w);
    });
    // Every other file the library replaces: templates, catalogues, copies, CFile writes, PNG
    // snapshots and PDF documents.
    files::set_write_hook([](const files::write_record& r) {
      JsonWriter w = JsonWriter::members();
      w.key("path").string(r.path).key("written").boolean(r.written);
      record("file_write", w);
    });
    gdi::set_print_job_observer([](const gdi::PrintJobRecord& r) {
      JsonWriter w = JsonWriter::members();
      w.key("destination").string(r.destination).key("file").string(r.file).key("pages").number(r.pages);
      w.key("completed").boolean(r.completed);
      record("print", w);
    });
    // Messages the window system sends a host window of its own accord (activation, focus,
    // creation) are left out; the owner being disabled and enabled again is kept.
    SetHostMessageHook([](HWND, UINT msg, WPARAM wp, LPARAM lp) {
      const char* name = host_message_name(msg);
      if (!name) return;
      JsonWriter w = JsonWriter::members();
      w.key("message").number(msg);
      if (*name) w.key("name").string(name);
      w.key("wparam").number(static_cast<std::int64_t>(wp)).key("lparam").number(lp);
      record("host_message", w);
    });
    return true;
  }();
  (void)installed;
}

}  // namespace tvx
