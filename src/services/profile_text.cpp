/*
 * Edits and lists INI text held in memory. ini::scan walks the text and hands each line over with
 * its kind, names and begin and end offsets; the edits build a new string from slices of the input
 * cut at those offsets, while the listings collect names. Names are matched with ini::same_name
 * throughout. set_key writes section, key and value as given and checks none of them, so the three
 * safe_ tests have to run before it.
 */
#include "services/profile_text.h"

#include "services/ini_text.h"

namespace tvx::profile {

namespace {

// The length 3 is spelled out because a plain literal would end at its NUL, which would then not
// be searched for.
bool has_line_break_or_nul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

std::string key_line(std::string_view key, std::string_view value, std::string_view br) {
  std::string s(key);
  s += '=';
  s += value;
  s += br;
  return s;
}

}  // namespace

bool safe_section(std::string_view section) {
  return !section.empty() && !has_line_break_or_nul(section) && section.find(']') == section.npos;
}

// A key "a=b" with value "c" would be written as "a=b=c", where the key's end can no longer be
// told. The last three characters matter only at the front, so "a;b" passes.
bool safe_key(std::string_view key) {
  if (key.empty() || has_line_break_or_nul(key) || key.find('=') != key.npos) return false;
  return key.front() != '[' && key.front() != ';' && key.front() != '#';
}

bool safe_value(std::string_view value) { return !has_line_break_or_nul(value); }

std::string set_key(std::string_view text, std::string_view section, std::string_view key,
                    std::optional<std::string_view> value) {
  const std::string_view br = ini::line_break(text);
  std::vector<ini::line> matches;                    // key lines of the key in the section
  std::size_t insert_at = std::string_view::npos;    // after the last line of the section's last occurrence
  bool in_section = false;
  // insert_at moves only on header and key lines, so blank lines after the last key stay below an
  // added one: in "[a]\nx=1\n\n[b]\n" a new key of a goes in at offset 8, before the blank line.
  ini::scan(text, [&](const ini::line& ln) {
    if (ln.type == ini::line::kind::section) {
      in_section = ini::same_name(ln.section, section);
      if (in_section) insert_at = ln.end;
    } else if (in_section && ln.type == ini::line::kind::key) {
      insert_at = ln.end;
      if (ini::same_name(ln.key, key)) matches.push_back(ln);
    }
  });

  std::string out;
  out.reserve(text.size() + key.size() + (value ? value->size() : 0) + section.size() + 8);
  if (!value) {  // removal: every occurrence goes
    std::size_t pos = 0;
    // The matches are in text order, so each slice runs from the end of one removed line to the
    // start of the next. Without a match pos stays 0 and the text comes back unchanged.
    for (const auto& m : matches) {
      out.append(text.substr(pos, m.begin - pos));
      pos = m.end;
    }
    out.append(text.substr(pos));
    return out;
  }
  if (!matches.empty()) {  // replace the occurrence that the reader sees: the last
    const auto& m = matches.back();
    const std::string_view old = text.substr(m.begin, m.end - m.begin);
    // The line keeps its own break, even if the rest of the text uses another, and a last line
    // without one stays so.
    const std::string_view own_br = old.ends_with("\r\n") ? "\r\n" : (old.ends_with('\n') ? "\n" : "");
    out.append(text.substr(0, m.begin));
    out += key_line(key, *value, own_br);
    out.append(text.substr(m.end));
    return out;
  }
  if (insert_at != std::string_view::npos) {
    out.append(text.substr(0, insert_at));
    ini::end_last_line(out, br);  // the section's last line had no line break
    out += key_line(key, *value, br);
    out.append(text.substr(insert_at));
    return out;
  }
  out.append(text);
  ini::end_last_line(out, br);
  out += '[';
  out += section;
  out += ']';
  out += br;
  out += key_line(key, *value, br);
  return out;
}

std::string drop_section(std::string_view text, std::string_view section) {
  std::string out;
  out.reserve(text.size());
  bool dropping = false;
  std::size_t kept_from = 0;  // keeps a leading byte order mark, which scan skips
  ini::scan(text, [&](const ini::line& ln) {
    // The flag is set before the header itself is copied, so the header goes or stays with its
    // lines.
    if (ln.type == ini::line::kind::section) dropping = ini::same_name(ln.section, section);
    // Bytes between two scanned lines are kept even while dropping.
    if (kept_from < ln.begin) out.append(text.substr(kept_from, ln.begin - kept_from));
    if (!dropping) out.append(text.substr(ln.begin, ln.end - ln.begin));
    kept_from = ln.end;
  });
  out.append(text.substr(kept_from));
  return out;
}

std::vector<std::string> section_names(std::string_view text) {
  std::vector<std::string> names;
  ini::scan(text, [&](const ini::line& ln) {
    if (ln.type != ini::line::kind::section) return;
    for (const auto& n : names)
      if (ini::same_name(n, ln.section)) return;
    names.emplace_back(ln.section);
  });
  return names;
}

std::vector<std::string> key_names(std::string_view text, std::string_view section) {
  std::vector<std::string> names;
  ini::scan(text, [&](const ini::line& ln) {
    // ln.section is the section the key stands in, so keys from repeated headers of one name end
    // up in one list.
    if (ln.type != ini::line::kind::key || !ini::same_name(ln.section, section)) return;
    for (const auto& n : names)
      if (ini::same_name(n, ln.key)) return;
    names.emplace_back(ln.key);
  });
  return names;
}

}  // namespace tvx::profile
