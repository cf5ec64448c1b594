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

bool ReadTemplateFile(const std::string& path, TemplateEntries& entries) {
  TextLineReader reader(path, 512);
  if (!reader.is_open()) return false;

  std::string line;
  std::string label;
  if (!reader.next_line(line)) return true;  // the first line, whatever it holds
  while (reader.next_line(line)) {
    // Only the line break is dropped. The last line has none and keeps the "|" that closes its
    // fifth field, like every other entry: dropping a character there instead would shorten the
    // last definition by one character each time a template is read and written back.
    std::string_view text = TextLineReader::c_text(line);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) continue;
    label.assign(text.substr(0, bar));
    if (EqualsIgnoringCase(label, kTemplateHeader)) continue;
    entries.append(TemplateEntry{label, std::string(text.substr(bar + 1))});
  }
  return true;
}

}  // namespace tvx
