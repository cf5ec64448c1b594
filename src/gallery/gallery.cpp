/*
 * Draws gallery entries one at a time, each window running under a script. The script is the
 * entry's before lines, a snapshot command and its after lines; draw begins it, calls show and
 * then ends it. An entry fails when the script does not begin, ends with an error or leaves no
 * file, and the run goes on to the next.
 */
#include "gallery/gallery.h"

#include <filesystem>
#include <system_error>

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
  std::string message(tvx_auto_last_error(nullptr, 0) + 1, '\0');
  message.resize(tvx_auto_last_error(message.data(), message.size()));
  return message;
}

GalleryPicture draw(const std::string& dir, const GalleryEntry& entry) {
  GalleryPicture picture{.file = GalleryFile(dir, entry)};
  std::error_code ec;
  // A picture left by an earlier run would otherwise pass the existence check below.
  std::filesystem::remove(picture.file, ec);
  const std::string script =
      std::string(entry.before) + "snapshot " + script_string(picture.file) + "\n" + std::string(entry.after);
  if (tvx_auto_begin(script.data(), script.size()) != 0) {
    // The message is fetched before tvx_auto_end, which is called even when the script did not
    // begin.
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

int DrawGallery(const std::string& dir, const std::function<void(const GalleryPicture&)>& done) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The result of create_directories is not looked at; this check decides, so a directory that
  // exists already is fine.
  if (!std::filesystem::is_directory(dir, ec)) return -1;
  int failed = 0;
  for (const GalleryEntry& entry : GalleryEntries()) {
    GalleryPicture picture = draw(dir, entry);
    if (!picture.error.empty()) ++failed;
    if (done) done(picture);
  }
  return failed;
}

}  // namespace tvx::gallery
