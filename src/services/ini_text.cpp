#include "services/ini_text.h"

namespace tvx::ini {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view line_break(std::string_view text) {
  const auto nl = text.find('\n');
  return nl != text.npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

void end_last_line(std::string& text, std::string_view br) {
  if (text.empty() || text.back() == '\n') return;
  text += text.back() == '\r' ? "\n" : br;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string fold(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = lower(c);
  return out;
}

void scan(std::string_view text, const std::function<void(const line&)>& fn) {
  std::size_t pos = 0;
  if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
  std::string_view section;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
    line ln;
    ln.begin = pos;
    ln.end = nl == std::string_view::npos ? text.size() : nl + 1;
    std::string_view content = text.substr(pos, stop - pos);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    if (const auto nul = content.find('\0'); nul != std::string_view::npos) content = content.substr(0, nul);
    content = trim(content);
    if (content.starts_with('[')) {
      if (const auto close = content.find(']'); close != std::string_view::npos) {
        section = trim(content.substr(1, close - 1));
        ln.type = line::kind::section;
      }
    } else if (!content.empty() && content.front() != ';' && content.front() != '#') {
      if (const auto eq = content.find('='); eq != std::string_view::npos && eq > 0) {
        ln.key = trim(content.substr(0, eq));
        ln.value = trim(content.substr(eq + 1));
        if (!ln.key.empty()) ln.type = line::kind::key;
      }
    }
    ln.section = section;
    fn(ln);
    pos = ln.end;
  }
}

}  // namespace tvx::ini
