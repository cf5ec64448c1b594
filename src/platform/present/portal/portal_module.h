// The interface between the presenters and the module that talks to the desktop portals
// (src/platform/present/portal/sdbus, built as a module of its own on sd-bus and loaded only when
// a session bus exists and something is asked of the desktop). Both sides are built from the same
// tree: the module refuses a version other than its own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::portal {

inline constexpr int kModuleVersion = 2;
inline constexpr const char* kModuleEntryPoint = "tvx_portal_session_open";

// A call of org.freedesktop.portal.FileChooser.OpenFile or SaveFile.
struct FileChooserCall {
  bool save = false;
  std::string parent_window;  // "x11:1c00007", or "" for none
  std::string title;
  std::string accept_label;
  bool modal = true;
  std::vector<std::pair<std::string, std::vector<std::string>>> filters;  // name, glob patterns
  int current_filter = -1;
  std::string current_folder;
  std::string current_name;
};

struct FileChooserReply {
  enum class Status { chosen, cancelled, failed };
  Status status = Status::failed;
  std::vector<std::string> uris;
  std::string error;  // failed: why
};

// org.freedesktop.appearance as the Settings portal gives it; each key only when the portal has it.
struct AppearanceReply {
  std::optional<std::uint32_t> color_scheme;  // 0 no preference, 1 prefer dark, 2 prefer light
  std::optional<std::uint32_t> contrast;      // 0 no preference, 1 high
  std::optional<std::array<double, 3>> accent;  // red, green, blue in 0..1; outside: none chosen
};

// org.freedesktop.portal.Print: PreparePrint's answer (the person's printer, paper and
// orientation; copies and page ranges stay with the desktop, which applies them when it prints),
// then Print's.
struct PrintSetupReply {
  enum class Status { chosen, cancelled, failed };
  Status status = Status::failed;
  std::uint32_t token = 0;   // names the choice to Print
  std::string paper_name;    // the page setup's "Name" ("iso_a4"), empty when not given
  double width_mm = 0, height_mm = 0;  // the paper as it stands in portrait
  bool landscape = false;
  std::string error;
};

struct PrintReply {
  bool printed = false;
  std::string error;
};

class Session {
 public:
  virtual ~Session() = default;

  // What the presenter's poll waits on for the bus: the descriptor, its events (POLLIN/POLLOUT)
  // and the time until the bus has work due (-1: none).
  virtual int fd() = 0;
  virtual short events() = 0;
  virtual int timeout_ms() = 0;
  // Serves what the bus has: replies and signals, whose callbacks run inside.
  virtual void process() = 0;

  // Whether the session's accessibility bus says an assistive tool (or a screen reader) is on
  // (org.a11y.Status); its launcher is not started for the question.
  virtual bool assistive_tool_on() = 0;

  // Whether the FileChooser portal answers on the bus.
  virtual bool offers_file_chooser() = 0;
  // Calls OpenFile or SaveFile; done runs once from process() with the Response (or the failure
  // when the portal goes away). False when the call could not be made.
  virtual bool choose_file(const FileChooserCall& call, std::function<void(FileChooserReply)> done) = 0;

  // Whether the Print portal answers on the bus.
  virtual bool offers_print() = 0;
  // PreparePrint: the desktop's print dialog; done runs once from process().
  virtual bool prepare_print(const std::string& parent_window, const std::string& title,
                             std::function<void(PrintSetupReply)> done) = 0;
  // Print: the PDF file (read through a descriptor the call passes) with the token's choice.
  virtual bool print(const std::string& parent_window, const std::string& title, int pdf_fd, std::uint32_t token,
                     std::function<void(PrintReply)> done) = 0;

  // Asks for the appearance keys; done runs once from process() with them, or nullopt when no
  // Settings portal answers. A newer question replaces one still waiting.
  virtual bool read_appearance(std::function<void(std::optional<AppearanceReply>)> done) = 0;
  // Called from process() when the portal says an appearance key changed.
  virtual void on_appearance_changed(std::function<void()> changed) = 0;
  // Drops the question waiting and the change callback (their presenter is going).
  virtual void forget_appearance() = 0;
};

// The module's one export: connects to the session bus; nullptr when it cannot.
using SessionOpen = Session* (*)(int version);

}  // namespace tvx::portal
