/*
 * Turns a text into a single line and back, walking it once byte by byte. escape tests the
 * backslash before all else and doubles it, even when the caller names it as a further byte. That
 * is how unescape tells a written escape from text that merely looked like one.
 */
#include "services/text_escape.h"

#include "common/hex_digit.h"

namespace tvx::text {

namespace {

void put_hex(std::string& out, unsigned char c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

}  // namespace

std::string escape(std::string_view text, escape_options options) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because as a negative char a byte from 0x80 up would pass the c < 0x20 test and be
    // written as hex.
    const auto c = static_cast<unsigned char>(text[i]);
    const bool edge = options.edge_blanks && (c == ' ' || c == '\t') && (i == 0 || i + 1 == text.size());
    if (c == '\\') out += "\\\\";
    else if (edge || options.also.find(static_cast<char>(c)) != std::string_view::npos) put_hex(out, c);
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) put_hex(out, c);
    else out += static_cast<char>(c);
  }
  return out;
}

std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char next = text[i + 1];
    switch (next) {
      case '\\': out += '\\'; ++i; continue;
      case 'n': out += '\n'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      case 'x':
        // The second digit sits at i + 3 and must exist: "\x4" at the end of the text stays as
        // those three characters.
        if (i + 3 < text.size() && HexDigitValue(text[i + 2]) >= 0 && HexDigitValue(text[i + 3]) >= 0) {
          out += static_cast<char>(HexDigitValue(text[i + 2]) * 16 + HexDigitValue(text[i + 3]));
          i += 3;
          continue;
        }
        break;
      default: break;
    }
    out += c;  // not an escape: the backslash stands for itself
  }
  return out;
}

}  // namespace tvx::text
