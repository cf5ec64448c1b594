/*
 * Answers lookups from a map parsed out of the settings file. Both find and path take the mutex
 * and call refresh, which works out the location again from the environment and parses the file
 * anew if the path or stamp differs from the remembered one. invalidate just clears the loaded
 * flag, leaving the reading to the next call.
 */
#include "services/settings_store.h"

#include <cstdlib>
#include <filesystem>

#include "services/ini_text.h"

namespace tvx::settings {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A relative TVX_SETTINGS is taken from the current directory once, when it is read.
std::string absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  // With an error code the call reports failure without throwing, and the path is then returned as
  // given.
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}

}  // namespace

std::string value_key(std::string_view section, std::string_view key) {
  std::string k = ini::fold(section);
  // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise both give
  // "abc".
  k += '\n';
  k += ini::fold(key);
  return k;
}

std::unordered_map<std::string, std::string> parse_values(std::string_view text) {
  std::unordered_map<std::string, std::string> values;
  ini::scan(text, [&](const ini::line& ln) {
    if (ln.type == ini::line::kind::key) values[value_key(ln.section, ln.key)] = std::string(ln.value);
  });
  return values;
}

std::string locate_file() {
  if (auto explicit_path = env("TVX_SETTINGS"); !explicit_path.empty()) return absolute(explicit_path);
  if (auto xdg = env("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/tarvel/settings.ini";
  if (auto home = env("HOME"); !home.empty()) return home + "/.config/tarvel/settings.ini";
  return {};
}

settings_store& settings_store::instance() {
  static settings_store store;
  return store;
}

void settings_store::refresh() {
  std::string where = locate_file();
  // The stamp is taken before the read, so a change made in between shows up as a different stamp
  // at the next call.
  files::stamp now = where.empty() ? files::stamp{} : files::stamp_of(where);
  if (loaded_ && where == path_ && now == stamp_) return;
  // Cleared first, so a missing or unreadable file leaves no old values behind.
  values_.clear();
  if (now.exists) {
    if (auto text = files::read_file(where)) values_ = parse_values(*text);
  }
  path_ = std::move(where);
  stamp_ = now;
  loaded_ = true;
}

std::optional<std::string> settings_store::find(std::string_view section, std::string_view key) {
  std::lock_guard lock(mutex_);
  refresh();
  auto it = values_.find(value_key(section, key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string settings_store::path() {
  std::lock_guard lock(mutex_);
  refresh();
  return path_;
}

void settings_store::invalidate() {
  std::lock_guard lock(mutex_);
  loaded_ = false;
}

}  // namespace tvx::settings
