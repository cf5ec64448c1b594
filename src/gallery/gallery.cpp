/*
 * Draws each gallery entry in three appearance schemes by running its window under a script.
 * DrawGallery sets the appearance override for a scheme, then draw opens a script session, calls
 * the entry's show function and closes the session, which reports the script's outcome. The
 * override is shared state, so it is set back from the environment after the last scheme.
 */
#include "gallery/gallery.h"

#include <filesystem>
#include <system_error>

#include "platform/user/appearance.h"
#include "tvx/automation.h"

namespace tvx::gallery {
namespace {

// A path as a script's string: quotes and backslashes escaped.
std::string script_string(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

std::string last_script_error() {
  // The first call only asks for the length; one byte more leaves room for the terminator, which
  // the resize then cuts off.
  std::string message(tvx_auto_last_error(nullptr, 0) + 1, '\0');
  message.resize(tvx_auto_last_error(message.data(), message.size()));
  return message;
}

GalleryPicture draw(const std::string& dir, const GalleryEntry& entry) {
  GalleryPicture picture{.file = GalleryFile(dir, entry)};
  std::error_code ec;
  // An old picture has to go first, or the exists check below would take it for this run's result.
  std::filesystem::remove(picture.file, ec);
  const std::string script =
      std::string(entry.before) + "snapshot " + script_string(picture.file) + "\n" + std::string(entry.after);
  if (tvx_auto_begin(script.data(), script.size()) != 0) {
    // Read before tvx_auto_end, so that this call cannot change the message.
    picture.error = last_script_error();
    tvx_auto_end();
    return picture;
  }
  entry.show();
  if (tvx_auto_end() != 0) picture.error = last_script_error();
  else if (!std::filesystem::exists(picture.file, ec)) picture.error = "no picture was drawn";
  return picture;
}

}  // namespace

std::string GalleryFile(const std::string& dir, const GalleryEntry& entry) {
  return (std::filesystem::path(dir) / (std::string(entry.id) + "-" + std::string(entry.name) + ".png")).string();
}

std::string SchemeDir(const std::string& dir, gdi::theme::Scheme scheme) {
  if (scheme == gdi::theme::Scheme::light) return dir;
  return (std::filesystem::path(dir) / std::string(gdi::theme::scheme_name(scheme))).string();
}

int DrawGallery(const std::string& dir, const std::function<void(const GalleryPicture&)>& done) {
  using gdi::theme::Scheme;
  int failed = 0;
  for (Scheme scheme : {Scheme::light, Scheme::dark, Scheme::high_contrast}) {
    const std::string scheme_dir = SchemeDir(dir, scheme);
    std::error_code ec;
    std::filesystem::create_directories(scheme_dir, ec);
    // Tests for the folder itself, since create_directories also returns false when it already
    // exists.
    if (!std::filesystem::is_directory(scheme_dir, ec)) return -1;
    SetAppearanceOverride({.prefer_dark = scheme == Scheme::dark, .high_contrast = scheme == Scheme::high_contrast});
    for (const GalleryEntry& entry : GalleryEntries()) {
      GalleryPicture picture = draw(scheme_dir, entry);
      if (!picture.error.empty()) ++failed;
      if (done) done(picture);
    }
  }
  SetAppearanceOverride(AppearanceFromEnvironment());
  return failed;
}

}  // namespace tvx::gallery
