#include "platform/gdi/font_match_cache.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "common/file_io.h"

namespace tvx::gdi {
namespace {

constexpr const char* kHeader = "tvxdlg32 font matches 1";

// Size and modification time (ns) of a file or directory; "-" when it does not exist.
std::string stamp_of(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

std::string env(const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

std::string home_dir(const char* xdg, const char* fallback) {
  std::string base = env(xdg);
  if (!base.empty() && base[0] == '/') return base;
  const std::string home = env("HOME");
  return home.empty() ? std::string() : home + "/" + fallback;
}

// The parts of a text between separators; none after a final separator, none for an empty text.
// (No string streams: they would link the whole of the locale machinery into the library.)
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    out.emplace_back(text.substr(0, at));
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
  }
  return out;
}

bool plain(const std::string& s) { return s.find_first_of("\t\n\r") == std::string::npos; }

}  // namespace

std::string FontMatchCache::default_path() {
  const std::string forced = env("TVX_FONT_CACHE");
  if (forced == "off") return {};
  if (!forced.empty()) return forced;
  const std::string cache = home_dir("XDG_CACHE_HOME", ".cache");
  return cache.empty() ? std::string() : cache + "/tvxdlg32/font-matches";
}

std::string FontMatchCache::current_config_stamp() {
  const std::string config = home_dir("XDG_CONFIG_HOME", ".config");
  const std::string home = env("HOME");
  const std::string file = env("FONTCONFIG_FILE").empty() ? "/etc/fonts/fonts.conf" : env("FONTCONFIG_FILE");
  // The configuration files and the directories fonts are installed in (their own entries).
  const std::string paths[] = {file,
                               "/etc/fonts/conf.d",
                               config + "/fontconfig",
                               config + "/fontconfig/conf.d",
                               home.empty() ? "" : home + "/.fonts.conf",
                               "/usr/share/fonts",
                               "/usr/local/share/fonts",
                               home_dir("XDG_DATA_HOME", ".local/share") + "/fonts",
                               home.empty() ? "" : home + "/.fonts"};
  std::string stamp = env("FONTCONFIG_PATH") + "|" + env("FONTCONFIG_SYSROOT");
  for (const std::string& p : paths) stamp += "|" + stamp_of(p);
  return stamp;
}

// Only the user's own cache directory is made when missing (mode 0700, as a cache of one user);
// a file named by TVX_FONT_CACHE must have its directory already.
FontMatchCache::FontMatchCache() : FontMatchCache(default_path(), current_config_stamp()) {
  makes_directory_ = env("TVX_FONT_CACHE").empty() && !path_.empty();
}

FontMatchCache::FontMatchCache(std::string path, std::string config_stamp)
    : path_(std::move(path)), config_stamp_(std::move(config_stamp)) {
  read();
}

void FontMatchCache::read() {
  if (path_.empty()) return;
  // A regular file only, and not through a symbolic link that someone else may have put there.
  struct stat st {};
  if (lstat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const auto text = files::read_file(path_);
  if (!text) return;
  const std::vector<std::string> lines = split(*text, '\n');
  // Another configuration (or another format) makes every answer doubtful.
  if (lines.empty() || lines[0] != std::string(kHeader) + "\t" + config_stamp_) return;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = split(lines[i], '\t');
    if (f.size() != 6) continue;
    Entry e;
    e.match.family = f[1];
    e.match.file = f[2];
    e.match.index = std::atoi(f[3].c_str());
    e.match.synthesize = std::atoi(f[4].c_str());
    e.file_stamp = f[5];
    entries_[f[0]] = std::move(e);
  }
}

std::optional<FontFileMatch> FontMatchCache::find(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end() || stamp_of(it->second.match.file) != it->second.file_stamp) return std::nullopt;
  return it->second.match;
}

void FontMatchCache::store(const std::string& key, const FontFileMatch& match) { store({{key, match}}); }

void FontMatchCache::store(const std::vector<std::pair<std::string, FontFileMatch>>& answers) {
  bool kept = false;
  for (const auto& [key, match] : answers) {
    if (!plain(key) || !plain(match.family) || !plain(match.file)) continue;
    entries_[key] = Entry{match, stamp_of(match.file)};
    kept = true;
  }
  if (kept) write();
}

void FontMatchCache::write() const {
  if (path_.empty()) return;
  if (makes_directory_) {
    // The cache home and our directory in it; never the directories above the cache home.
    const std::string dir = files::parent_directory(path_);
    for (const std::string& d : {files::parent_directory(dir), dir})
      if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
  std::string out = std::string(kHeader) + '\t' + config_stamp_ + '\n';
  for (const auto& [key, e] : entries_)
    out += key + '\t' + e.match.family + '\t' + e.match.file + '\t' + std::to_string(e.match.index) + '\t' +
           std::to_string(e.match.synthesize) + '\t' + e.file_stamp + '\n';
  // Written like every other file: an unguessable temporary file, never through a symbolic link.
  // A cache never keeps a dialog waiting: another process writing it (or stopped while writing
  // it) holds its lock, and this store is then skipped.
  (void)files::replace_file(path_, out, files::tracing::untraced, files::links::refused, files::locking::skips);
}

}  // namespace tvx::gdi
