// The profile file: reading values, atomic writes and the platform-shaped profile functions.
#include <cstdlib>
#include <cstring>

#include "common/file_io.h"
#include "common/hook_slot.h"
#include "services/ini_text.h"
#include "services/profile_text.h"
#include "services/settings_store.h"
#include "tvx/profile.h"
#include "tvx/settings.h"
#include "common/code_page.h"

namespace tvx::profile {

namespace {

// Reads, edits and replaces the file, then reports the attempt to the hook.
template <typename Edit>
bool rewrite(write_record record, Edit&& edit) {
  record.path = file_path();
  // A folder that cannot be made is said by the update that follows (the file's own reason).
  if (const std::string parent = files::parent_directory(record.path); !parent.empty())
    (void)files::make_directories(parent);
  record.written = files::update_file(
                       record.path, [&](const std::string& text) -> std::optional<std::string> { return edit(text); },
                       files::tracing::untraced)
                       .written;
  services::slot<write_hook>()(record);
  return record.written;
}

// Copies names, each followed by a NUL, and a final NUL; a list cut to fit ends in two NULs.
std::uint32_t copy_name_list(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
  std::string list;
  for (const auto& name : names) {
    list += name;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<std::uint32_t>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // Cut between characters; the bytes after the cut up to the two closing NULs are NULs too.
  const std::size_t n = chars::copy_to_buffer(list, buffer, size - 1);
  std::memset(buffer + n, '\0', size - n);
  return static_cast<std::uint32_t>(n);
}

std::string unquoted(std::string value) {
  // As the platform's profile reader: one pair of matching quotes around the value is dropped.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::string file_path() {
  if (const char* v = std::getenv("TVX_PROFILE"); v && *v) return v;
  const std::string dir = settings::file_directory();
  if (dir.empty()) return {};
  return (dir == "/" ? dir : dir + "/") + "profile.ini";
}

std::optional<std::string> find(std::string_view section, std::string_view key) {
  const std::string path = file_path();
  if (path.empty()) return std::nullopt;
  const auto text = files::read_file(path);
  if (!text) return std::nullopt;
  const auto values = settings::parse_values(*text);
  auto it = values.find(settings::value_key(ini::trim(section), ini::trim(key)));
  if (it == values.end()) return std::nullopt;
  return unquoted(it->second);
}

bool write(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  section = ini::trim(section);
  key = ini::trim(key);
  if (value) value = ini::trim(*value);
  write_record record{{}, std::string(section), std::string(key),
                      value ? std::optional<std::string>(std::string(*value)) : std::nullopt, false};
  if (!safe_section(section) || !safe_key(key) || (value && !safe_value(*value))) {
    services::slot<write_hook>()(record);
    return false;
  }
  return rewrite(std::move(record), [&](const std::string& text) { return set_key(text, section, key, value); });
}

bool remove_section(std::string_view section) {
  section = ini::trim(section);
  write_record record{{}, std::string(section), std::nullopt, std::nullopt, false};
  if (!safe_section(section)) {
    services::slot<write_hook>()(record);
    return false;
  }
  return rewrite(std::move(record), [&](const std::string& text) { return drop_section(text, section); });
}

write_hook set_write_hook(write_hook h) { return services::slot<write_hook>().replace(std::move(h)); }

std::uint32_t get_profile_string(const char* section, const char* key, const char* default_value, char* buffer,
                                 std::uint32_t size) {
  if (!buffer || size == 0) return 0;
  try {
    const std::string path = file_path();
    const std::string text = path.empty() ? std::string() : files::read_file(path).value_or(std::string());
    if (!section) return copy_name_list(section_names(text), buffer, size);
    if (!key) return copy_name_list(key_names(text, ini::trim(section)), buffer, size);
    const auto found = find(section, key);
    const std::string_view v = found ? std::string_view(*found) : (default_value ? default_value : "");
    return static_cast<std::uint32_t>(chars::copy_to_buffer(v, buffer, size));
  } catch (...) {
    buffer[0] = '\0';
    return 0;
  }
}

int write_profile_string(const char* section, const char* key, const char* value) {
  if (!section) return 0;
  try {
    if (!key) return remove_section(section) ? 1 : 0;
    return write(section, key, value ? std::optional<std::string_view>(value) : std::nullopt) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace tvx::profile
