// Edits of a profile INI text that keep every line they do not change byte for byte.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::profile {

// True when a name or value (with its surrounding blanks already taken off) may be written without
// changing the file's structure.
bool safe_section(std::string_view section);
bool safe_key(std::string_view key);
bool safe_value(std::string_view value);

// The text with the key set to the value (the last occurrence replaced, or a line added at the end
// of the section's last occurrence, or the section appended), or with every occurrence of the key
// removed when there is no value.
std::string set_key(std::string_view text, std::string_view section, std::string_view key,
                    std::optional<std::string_view> value);

// The text without any occurrence of the section (its header and its lines).
std::string drop_section(std::string_view text, std::string_view section);

// Section names in file order (each once), and the keys of a section (each once, first spelling).
std::vector<std::string> section_names(std::string_view text);
std::vector<std::string> key_names(std::string_view text, std::string_view section);

}  // namespace tvx::profile
