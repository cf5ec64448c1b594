/*
 * Translates between the window system's structures and the plain ones the portal module
 * exchanges, without touching the bus itself. A file request goes out through CallFor and its
 * reply comes back through AnswerOf, which turns the URI into a path with PathOfFileUri and
 * refuses what is not a usable local file. AppearanceOf and SetupOf do the same for appearance and
 * print replies, leaving fields at their defaults where the reply gives nothing usable.
 */
#include "platform/present/portal/portal_answers.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "common/hex_digit.h"

namespace tvx::portal {
namespace {

// The document portal's mount, /run/user/<uid>/doc/…: files it hands out are copies under ids.
bool in_document_portal(const std::string& path) {
  // The trailing slash matters for the prefix test: without it a sibling such as
  // /run/user/1000/docs would match too.
  const std::string doc = "/run/user/" + std::to_string(getuid()) + "/doc/";
  return path.compare(0, doc.size(), doc) == 0 || path.rfind("/run/flatpak/doc/", 0) == 0;
}

}  // namespace

DesktopAppearance AppearanceOf(const AppearanceReply& reply) {
  DesktopAppearance a;
  // A value of 0 leaves prefer_dark at its default; 1 sets it true and any other value, such as 2,
  // sets it false.
  if (reply.color_scheme && *reply.color_scheme != 0) a.prefer_dark = *reply.color_scheme == 1;
  if (reply.contrast) a.high_contrast = *reply.contrast == 1;
  if (reply.accent) {
    const auto& [r, g, b] = *reply.accent;
    auto in_range = [](double v) { return v >= 0.0 && v <= 1.0; };
    // A colour outside 0..1 means the person chose none.
    if (in_range(r) && in_range(g) && in_range(b))
      a.accent = RGB(static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
                     static_cast<int>(std::lround(b * 255)));
  }
  return a;
}

FileChooserCall CallFor(const DesktopFileRequest& request, std::string parent_window) {
  return FileChooserCall{.save = request.save,
                         .parent_window = std::move(parent_window),
                         .title = request.title,
                         .accept_label = request.accept_label,
                         .modal = true,
                         .filters = request.filters,
                         .current_filter = request.current_filter,
                         .current_folder = request.folder,
                         .current_name = request.name};
}

std::string PathOfFileUri(std::string_view uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.substr(0, scheme.size()) != scheme) return {};
  uri.remove_prefix(scheme.size());
  // file:///path, or file://localhost/path; another host's file is not this machine's.
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  // This also catches a host that merely begins with localhost: "localhostile/x" is cut to
  // "ile/x", which has no leading slash.
  if (uri.empty() || uri.front() != '/') return {};
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // An escape is decoded only when both hex digits are there: "%20" gives 2 * 16 + 0 = 32, a
    // space, while a cut-off "%2" at the end stays as written.
    if (uri[i] == '%' && i + 2 < uri.size() && HexDigitValue(uri[i + 1]) >= 0 && HexDigitValue(uri[i + 2]) >= 0) {
      path += static_cast<char>(HexDigitValue(uri[i + 1]) * 16 + HexDigitValue(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // A NUL cannot be part of a path: such a URI names no file.
  if (path.find('\0') != std::string::npos) return {};
  return path;
}

DesktopFileAnswer AnswerOf(const FileChooserReply& reply) {
  using Outcome = DesktopFileAnswer::Outcome;
  switch (reply.status) {
    case FileChooserReply::Status::cancelled: return {.outcome = Outcome::cancelled};
    case FileChooserReply::Status::failed: return {.outcome = Outcome::failed, .message = reply.error};
    case FileChooserReply::Status::chosen: break;
  }
  // A choice without any URI names no file, so it counts as a cancel.
  if (reply.uris.empty()) return {.outcome = Outcome::cancelled};
  // Only the first URI is used; the call asks for a single file.
  const std::string& uri = reply.uris.front();
  const std::string path = PathOfFileUri(uri);
  if (path.empty())
    return {.outcome = Outcome::refused,
            .message = "\"" + uri + "\" is not a file on this computer. Please choose a local file."};
  if (in_document_portal(path))
    return {.outcome = Outcome::refused,
            .message = "\"" + path +
                       "\" is a copy the desktop made for this program, not the file itself. Please choose a file "
                       "the program may open where it lies."};
  return {.outcome = Outcome::chosen, .path = path};
}

DesktopPrintSetup SetupOf(const PrintSetupReply& reply) {
  using Outcome = DesktopPrintSetup::Outcome;
  switch (reply.status) {
    case PrintSetupReply::Status::cancelled: return {.outcome = Outcome::cancelled};
    case PrintSetupReply::Status::failed: return {.outcome = Outcome::failed, .message = reply.error};
    case PrintSetupReply::Status::chosen: break;
  }
  DesktopPrintSetup setup{.outcome = Outcome::chosen, .paper_name = reply.paper_name, .token = reply.token};
  // A page setup without a size leaves the paper to the library (its locale's).
  if (reply.width_mm > 0 && reply.height_mm > 0) {
    // The longer side becomes the width for landscape and the height for portrait, whichever way
    // round the reply gave them: 210 x 297 in landscape becomes 297 x 210.
    setup.width_mm = reply.landscape ? std::max(reply.width_mm, reply.height_mm) : std::min(reply.width_mm, reply.height_mm);
    setup.height_mm = reply.landscape ? std::min(reply.width_mm, reply.height_mm) : std::max(reply.width_mm, reply.height_mm);
  }
  return setup;
}

}  // namespace tvx::portal
