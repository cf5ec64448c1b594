#include "common/code_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/platform_settings.h"
#include "common/diagnostics.h"

namespace tvx::chars {
namespace {

// TVX_CODEPAGE, else the setting [text] codepage: "1252" (or "windows-1252") for data from
// Windows installations; anything else is UTF-8.
CodePage configured_code_page() {
  const char* env = std::getenv("TVX_CODEPAGE");
  const bool from_env = env && *env;
  const std::string given = from_env ? env : platform_settings::value("text", "codepage");
  std::string name = given;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "1252" || name == "windows-1252" || name == "cp1252") return CodePage::Windows1252;
  if (!name.empty() && name != "utf-8" && name != "utf8" && name != "65001")
    diagnostics::report_once("codepage", (from_env ? "TVX_CODEPAGE=" : "setting [text] codepage=") + given +
                                             " is unknown (1252 or utf-8); using UTF-8");
  return CodePage::Utf8;
}

// Read on first use, so that the settings in force then decide.
CodePage& code_page_slot() {
  static CodePage page = configured_code_page();
  return page;
}

// Windows-1252 0x80..0x9F; the other bytes are their Latin-1 code points. The five holes of the
// code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does.
constexpr std::array<char32_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t utf8_sequence(std::string_view text, std::size_t i) {
  auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + need > text.size()) return 0;
  auto b1 = static_cast<unsigned char>(text[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t k = 2; k < need; ++k)
    if (!is_continuation(static_cast<unsigned char>(text[i + k]))) return 0;
  return need;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

CodePage code_page() { return code_page_slot(); }
void set_code_page(CodePage page) { code_page_slot() = page; }

std::size_t char_length(std::string_view text, std::size_t i, CodePage page) {
  if (page == CodePage::Windows1252) return 1;
  std::size_t n = utf8_sequence(text, i);
  return n == 0 ? 1 : n;
}

std::size_t previous_char_start(std::string_view text, std::size_t i, CodePage page) {
  if (page == CodePage::Windows1252 || i == 0) return i == 0 ? 0 : i - 1;
  // A UTF-8 character is at most 4 bytes: try the longest sequence that ends exactly at i.
  for (std::size_t back = 4; back >= 2; --back) {
    if (back > i) continue;
    std::size_t start = i - back;
    if (utf8_sequence(text, start) == back) return start;
  }
  return i - 1;
}

std::size_t whole_chars_length(std::string_view text, std::size_t max_bytes, CodePage page) {
  if (text.size() <= max_bytes || page == CodePage::Windows1252) return std::min(text.size(), max_bytes);
  // The character that holds the byte at max_bytes starts at most 3 bytes before it; when it
  // began before the cut and runs past it, the cut moves to its start.
  for (std::size_t back = 1; back <= 3 && back <= max_bytes; ++back) {
    const std::size_t start = max_bytes - back;
    const std::size_t n = utf8_sequence(text, start);
    if (n > back) return start;
    if (n != 0) break;  // a whole character ends at or before the cut
  }
  return max_bytes;
}

std::size_t complete_chars_length(std::string_view text, CodePage page) {
  if (page == CodePage::Windows1252) return text.size();
  // A lead byte in the last 3 bytes whose character needs more bytes than are left, followed by
  // continuation bytes only, starts a character that the end interrupts.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if (is_continuation(b)) continue;
    const std::size_t need = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
    return need > back ? text.size() - back : text.size();
  }
  return text.size();
}

std::size_t copy_to_buffer(std::string_view text, char* buffer, std::size_t size, CodePage page) {
  if (!buffer || size == 0) return 0;
  const std::size_t n = whole_chars_length(text, size - 1, page);
  if (n) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

bool is_lead_byte(unsigned char byte, CodePage page) {
  return page == CodePage::Utf8 && byte >= 0xC2 && byte <= 0xF4;
}

char32_t decode_char(std::string_view text, std::size_t& i, CodePage page) {
  auto b0 = static_cast<unsigned char>(text[i]);
  if (page == CodePage::Windows1252) {
    ++i;
    return (b0 >= 0x80 && b0 < 0xA0) ? kWin1252High[b0 - 0x80] : char32_t{b0};
  }
  std::size_t n = utf8_sequence(text, i);
  if (n == 0) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += n;
  return c;
}

std::string to_utf8(std::string_view text, CodePage page) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) append_utf8(out, decode_char(text, i, page));
  return out;
}

std::string encode_char(char32_t c, CodePage page) {
  std::string out;
  if (page == CodePage::Utf8) {
    if (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) append_utf8(out, c);
    return out;
  }
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return std::string(1, static_cast<char>(c));
  for (std::size_t k = 0; k < kWin1252High.size(); ++k)
    if (kWin1252High[k] == c) return std::string(1, static_cast<char>(0x80 + k));
  return out;
}

}  // namespace tvx::chars
