/* User profile strings: values by section and key in an INI file beside the settings file
 * ("profile.ini" in the settings file's directory), or in the file that the environment variable
 * TVX_PROFILE names. Names are compared without regard to ASCII case; a later duplicate key wins.
 * A write replaces the file atomically and keeps every other line as it was.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::profile {

/* The profile file in force now; empty when no location can be formed. */
std::string file_path();

/* The value of a key, or nothing. A value in one pair of matching quotes ("..." or '...') comes
 * without them, as the platform's profile reader gives it. */
std::optional<std::string> find(std::string_view section, std::string_view key);

/* Sets a key (value), removes a key (no value). False when the file cannot be written or a name
 * or value holds a line break, a NUL byte, or (key) an "=" or (section) a "]", any of which would
 * change the file's structure. */
bool write(std::string_view section, std::string_view key, std::optional<std::string_view> value);

/* Removes every occurrence of the section with all its lines. */
bool remove_section(std::string_view section);

/* What a write did, for tracing. */
struct write_record {
  std::string path;
  std::string section;
  std::optional<std::string> key;    // none: the section was removed
  std::optional<std::string> value;  // none: the key was removed
  bool written = false;              // the file now holds the change
};
using write_hook = std::function<void(const write_record&)>;

/* Called after every write attempt; an empty hook stops the calls. Returns the previous hook. */
write_hook set_write_hook(write_hook hook);

/* The platform's profile functions, with their conventions.
 *
 * get_profile_string: copies the value (or the default, "" for a null default) into the buffer,
 * cut to size - 1 characters, and returns the number of characters copied without the NUL. A null
 * section lists the section names, a null key the keys of the section: each name followed by a
 * NUL, and one more NUL at the end; the result counts all but that last NUL. A list that does not
 * fit is cut to size - 2 characters followed by two NULs, and the result is then size - 2. Nothing
 * is written for a null buffer or a size of 0.
 *
 * write_profile_string: sets the key; a null value removes it, a null key removes the section.
 * Nonzero on success. */
std::uint32_t get_profile_string(const char* section, const char* key, const char* default_value,
                                 char* buffer, std::uint32_t size);
int write_profile_string(const char* section, const char* key, const char* value);

}  // namespace tvx::profile
