#include "reporting/template_file.h"

#include <string_view>

#include "common/file_io.h"
#include "common/text_line_reader.h"
#include "reporting/text_case.h"

namespace tvx {

int WriteTemplateFile(const std::string& path, const TemplateEntries& entries) {
  std::string text = kTemplateHeader;
  for (const TemplateEntry& e : entries) {
    if (e.label.empty() || e.definition.empty()) continue;
    text.append("\r\n").append(e.label).append("|").append(e.definition);
  }
  return files::replace_file(path, text) ? 1 : 0;
}

namespace {

// A line without its line feed.
std::string_view without_line_feed(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

}  // namespace

bool ReadTemplateFile(const std::string& path, TemplateEntries& entries, bool* understood) {
  TextLineReader reader(path, 512);
  if (!reader.is_open()) return false;

  bool all_kept = true;
  std::string line;
  std::string label;
  // The first line, whatever it holds; a rewrite puts the header there.
  if (reader.next_line(line)) all_kept = EqualsIgnoringCase(without_line_feed(line), kTemplateHeader);
  while (reader.next_line(line)) {
    // Only the line break is dropped. The last line has none and keeps the "|" that closes its
    // fifth field, like every other entry: dropping a character there instead would shorten the
    // last definition by one character each time a template is read and written back.
    const std::string_view whole = without_line_feed(line);
    const std::string_view text = TextLineReader::c_text(whole);
    if (text.size() != whole.size()) all_kept = false;  // what follows a NUL is not read
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) {
      if (!text.empty()) all_kept = false;
      continue;
    }
    label.assign(text.substr(0, bar));
    if (EqualsIgnoringCase(label, kTemplateHeader)) {
      all_kept = false;
      continue;
    }
    TemplateEntry entry{label, std::string(text.substr(bar + 1))};
    if (entry.label.empty() || entry.definition.empty()) all_kept = false;  // the writer leaves it out
    entries.append(std::move(entry));
  }
  if (understood) *understood = all_kept && !reader.failed();
  return true;
}

}  // namespace tvx
