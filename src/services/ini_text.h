// Line-level reading of the INI files of the settings and the profile.
//
// Rules: lines end at LF (a CR before it is dropped); a UTF-8 byte order mark at the start is
// skipped; a NUL byte ends the line's content. Blanks (spaces, tabs) around a line, around a
// section name and around "=" are not part of names or values. "[name]" starts a section (text
// after the first "]" is ignored); "key = value" is a key line, split at the first "="; empty
// lines, lines starting with ";" or "#", and anything else are kept but mean nothing.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tvx::ini {

struct line {
  enum class kind { other, section, key };
  kind type = kind::other;
  std::size_t begin = 0;     // offset of the line's first byte
  std::size_t end = 0;       // offset just past its line break (or the end of the text)
  std::string_view section;  // section lines: the name; key lines: the section they stand in
  std::string_view key;
  std::string_view value;
};

// Calls fn for every line of the text, in order.
void scan(std::string_view text, const std::function<void(const line&)>& fn);

// ASCII case-insensitive equality of names.
bool same_name(std::string_view a, std::string_view b);

// A lower-case copy (ASCII letters only), for map keys.
std::string fold(std::string_view name);

std::string_view trim(std::string_view s);

// The line break that a text uses (that of its first line); LF for a text without one.
std::string_view line_break(std::string_view text);

// Ends an unfinished last line before more lines are added. A last line that ends in a lone CR
// gets only the LF, so that its content reads the same as before.
void end_last_line(std::string& text, std::string_view br);

}  // namespace tvx::ini
