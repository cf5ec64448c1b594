#include "services/datafile_document.h"

#include <charconv>

#include "services/text_escape.h"

namespace tvx::datafile {

namespace {

// A line without its LF and the CR before it.
std::string_view content_of(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool is_header(std::string_view content) {
  return content.size() >= 2 && content.front() == '[' && content.back() == ']';
}

// Calls fn(begin, end) for each line, end just past its LF.
template <typename F>
void for_each_line(std::string_view text, F&& fn) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    fn(pos, end);
    pos = end;
  }
}

// "item <value> <text>": the value is a signed decimal (0 when it is not one).
std::optional<entry> parse_item(std::string_view content) {
  if (!content.starts_with("item ")) return std::nullopt;
  content.remove_prefix(5);
  const auto space = content.find(' ');
  const std::string_view number = content.substr(0, space);
  entry e;
  long long v = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
  if (ec == std::errc() && ptr == number.data() + number.size()) e.value = v;
  if (space != std::string_view::npos) e.text = text::unescape(content.substr(space + 1));
  return e;
}

}  // namespace

const block* document::find(std::string_view name) const {
  for (const auto& b : blocks)
    if (b.name == name) return &b;
  return nullptr;
}

document parse_document(std::string text) {
  document doc;
  doc.text = std::move(text);
  const std::string_view all = doc.text;
  for_each_line(all, [&](std::size_t begin, std::size_t end) {
    const std::string_view content = content_of(all.substr(begin, end - begin));
    if (is_header(content)) {
      if (!doc.blocks.empty()) doc.blocks.back().end = begin;
      doc.blocks.push_back({text::unescape(content.substr(1, content.size() - 2)), begin, all.size(), end});
    }
  });
  return doc;
}

std::vector<list> parse_lists(std::string_view body) {
  std::vector<list> lists;
  for_each_line(body, [&](std::size_t begin, std::size_t end) {
    const std::string_view content = content_of(body.substr(begin, end - begin));
    if (content == "list") {
      lists.emplace_back();
    } else if (auto e = parse_item(content)) {
      if (lists.empty()) lists.emplace_back();  // items before any "list" line open the first list
      lists.back().push_back(std::move(*e));
    }
  });
  return lists;
}

std::string format_section(std::string_view name, const std::vector<list>& lists) {
  std::string out = "[" + text::escape(name) + "]\n";
  for (const auto& l : lists) {
    out += "list\n";
    for (const auto& e : l) {
      out += "item ";
      out += std::to_string(e.value);
      out += ' ';
      out += text::escape(e.text);
      out += '\n';
    }
  }
  return out;
}

std::string apply_changes(const document& doc, const std::vector<change>& changes) {
  // Work on the list of pieces: each original block, possibly replaced, then the new sections.
  struct piece {
    std::string_view original;  // used while replacement is unset
    std::optional<std::string> replacement;
    std::string name;
    bool is_section = false;
  };
  const std::string_view all = doc.text;
  std::vector<piece> pieces;
  const std::size_t first = doc.blocks.empty() ? all.size() : doc.blocks.front().begin;
  std::string preamble(all.substr(0, first));
  for (const auto& b : doc.blocks) pieces.push_back({all.substr(b.begin, b.end - b.begin), std::nullopt, b.name, true});

  for (const auto& c : changes) {
    piece* target = nullptr;
    for (auto& p : pieces)
      if (p.is_section && p.name == c.name) {
        target = &p;
        break;
      }
    if (target && c.create_only) continue;
    std::string section = format_section(c.name, c.lists);
    if (target) target->replacement = std::move(section);
    else pieces.push_back({{}, std::move(section), c.name, true});
  }

  std::string out = all.empty() ? std::string(file_banner) : std::move(preamble);
  for (const auto& p : pieces) {
    if (!out.empty() && out.back() != '\n') out += '\n';  // a last line without LF must not swallow a header
    if (p.replacement) out += *p.replacement;
    else out.append(p.original);
  }
  return out;
}

}  // namespace tvx::datafile
