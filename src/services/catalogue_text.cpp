/*
 * Reads and edits a catalogue as plain text, keeping nothing between calls. Parsing records
 * headers and entries with their byte offsets; a lookup takes the first match, and an edit uses
 * the offsets to replace or insert one line, so comments and blank lines elsewhere stay. Names,
 * titles and descriptions are escaped on writing and unescaped on reading, so both sides must
 * change together.
 */
#include "services/catalogue_text.h"

#include "services/ini_text.h"
#include "services/text_escape.h"

namespace tvx::catalogue {

namespace {

std::string_view content_of(std::string_view line) {
  // LF goes first: in a CR LF ending the CR is last only once the LF is gone.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return ini::trim(line);
}

std::string escape_name(std::string_view name) {
  // A raw '=' would end the name early, since parse splits at the first one.
  std::string out = text::escape(name, {"=", true});
  // A name must not read as a header or a comment.
  if (!out.empty() && (out.front() == '[' || out.front() == '#' || out.front() == ';')) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The byte is written as two hex digits: a leading '#', 0x23, becomes \x23.
    const auto c = static_cast<unsigned char>(out.front());
    out.replace(0, 1, std::string("\\x") + digits[c >> 4] + digits[c & 15]);
  }
  return out;
}

// A formatted line (ending in LF) with the given line break instead.
std::string with_break(std::string line, std::string_view br) {
  // The last character is dropped unchecked, so the line must end in LF. An empty break leaves the
  // line unended.
  line.pop_back();
  line += br;
  return line;
}

}  // namespace

std::string format_entry(std::string_view name, std::string_view description) {
  return escape_name(name) + " = " + text::escape(description, {{}, true}) + "\n";
}

std::string format_header(std::string_view kind) { return "[" + text::escape(kind, {{}, true}) + "]\n"; }

parsed parse(std::string_view text) {
  parsed out;
  std::string kind;
  bool in_kind = false;  // entries before the first header belong to no kind
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    const std::string_view content = content_of(text.substr(pos, end - pos));
    // This test comes before the search for '=', so "[a] = [b]" counts as a header.
    if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
      kind = text::unescape(ini::trim(content.substr(1, content.size() - 2)));
      in_kind = true;
      out.headers.emplace_back(kind, end);
    } else if (in_kind && !content.empty() && content.front() != '#' && content.front() != ';') {
      // Only the first '=' splits: "a = b = c" has the name "a" and the description "b = c".
      if (const auto eq = content.find('='); eq != std::string_view::npos) {
        out.entries.push_back({pos, end, kind, text::unescape(ini::trim(content.substr(0, eq))),
                               text::unescape(ini::trim(content.substr(eq + 1)))});
      }
    }
    pos = end;
  }
  return out;
}

std::optional<std::string> find(std::string_view text, std::string_view kind, std::string_view name) {
  // The loop keeps the whole parsed result alive because entries is a direct member of it, so the
  // description can be moved out.
  for (auto& e : parse(text).entries)
    if (ini::same_name(e.kind, kind) && ini::same_name(e.name, name)) return std::move(e.description);
  return std::nullopt;
}

std::string set_entry(std::string_view text, std::string_view kind, std::string_view name, std::string_view description) {
  const parsed p = parse(text);
  const std::string_view br = ini::line_break(text);
  const std::string line = with_break(format_entry(name, description), br);
  auto splice = [&](std::size_t begin, std::size_t end, std::string_view insert) {
    std::string out(text.substr(0, begin));
    ini::end_last_line(out, br);  // the line before had no line break
    out += insert;
    out.append(text.substr(end));
    return out;
  };
  for (const auto& e : p.entries)
    if (ini::same_name(e.kind, kind) && ini::same_name(e.name, name)) {
      const std::string_view old = text.substr(e.begin, e.end - e.begin);
      // The replaced line keeps its own ending, even none at the end of the text, whatever the
      // rest of the file uses.
      const std::string_view own_br = old.ends_with("\r\n") ? "\r\n" : (old.ends_with('\n') ? "\n" : "");
      return splice(e.begin, e.end, with_break(format_entry(name, description), own_br));
    }
  // After the last entry of the kind's first section, or after its header when it has none.
  for (std::size_t h = 0; h < p.headers.size(); ++h) {
    if (!ini::same_name(p.headers[h].first, kind)) continue;
    // The bound lies past the next header line, or one past the text, so that the strict test
    // below accepts an entry ending at the last byte. In "[P]\nA = x\n" the header ends at 4, the
    // entry at 10 and the bound is 11, so the new line goes in at 10.
    const std::size_t section_end = h + 1 < p.headers.size() ? p.headers[h + 1].second : text.size() + 1;
    std::size_t at = p.headers[h].second;
    for (const auto& e : p.entries)
      if (e.begin >= at && e.end < section_end) at = e.end;
    return splice(at, at, line);
  }
  // No section has this kind. An empty text first gets the banner, then the header and the entry
  // follow at the end.
  std::string out = text.empty() ? std::string(file_banner) : std::string(text);
  ini::end_last_line(out, br);
  out += with_break(format_header(kind), br);
  out += line;
  return out;
}

}  // namespace tvx::catalogue
