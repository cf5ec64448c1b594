#include "prompts/remarks_wrap.h"

namespace tvx {

std::string WrapRemarks(std::string_view in, chars::CodePage page) {
  std::string out;
  out.reserve(in.size() + in.size() / kRemarksLineChars + 1);
  const std::size_t n = in.size();
  std::size_t i = 0;           // byte offset of the next character
  std::size_t line_start = 0;  // where the output's current line began in the input
  std::size_t column = 1;      // the column the next character takes
  // Ends the output line and starts the next one at input offset next.
  auto new_line = [&](std::size_t next) {
    out += '\n';
    i = next;
    line_start = next;
    column = 1;
  };
  // The offset after a line end (CR, with its LF when there is one) that starts at pos.
  auto after_line_end = [&](std::size_t pos) { return pos + 1 < n && in[pos + 1] == '\n' ? pos + 2 : pos + 1; };

  while (i < n) {
    // The characters before the line's 79th, copied as one run up to a line end.
    std::size_t run = i;
    while (run < n && column < kRemarksLineChars) {
      const auto byte = static_cast<unsigned char>(in[run]);
      if (byte == '\r') break;
      run += byte < 0x80 ? 1 : chars::char_length(in, run, page);
      ++column;
    }
    out.append(in, i, run - i);
    i = run;
    if (i == n) break;
    if (in[i] == '\r') {
      new_line(after_line_end(i));
      continue;
    }
    const auto byte = static_cast<unsigned char>(in[i]);
    const std::size_t length = byte < 0x80 ? 1 : chars::char_length(in, i, page);
    const std::size_t next = i + length;
    // The 79th character. The end of the text ends the line as a line end would: a last line
    // that fits is not broken.
    if (next >= n) {
      out.append(in, i, length);
      break;
    }
    if (in[next] == ' ' || in[next] == '\r') {
      out.append(in, i, length);
      new_line(in[next] == ' ' ? next : after_line_end(next));
      continue;
    }
    // The line so far is a copy of in[line_start, i): its 78 characters are where a space may
    // be. A space byte is never part of a multibyte character.
    const std::size_t space = in.substr(line_start, i - line_start).rfind(' ');
    if (space == std::string_view::npos) {
      out.append(in, i, length);
      new_line(next);
      continue;
    }
    const std::size_t space_at = line_start + space;
    out.resize(out.size() - (i - space_at));
    new_line(space_at + 1);
  }
  return out;
}

}  // namespace tvx
