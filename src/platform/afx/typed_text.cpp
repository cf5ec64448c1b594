/*
 * Splits UTF-8 text into characters by their lead bytes and types them in order.
 */
#include "platform/afx/typed_text.h"

#include "platform/user/input.h"

namespace tvx {

std::vector<DWORD> TypedCharacters(std::string_view text) {
  std::vector<DWORD> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is passed on byte by byte.
    if (i + n > text.size()) n = 1;
    DWORD packed = 0;
    // The first byte goes lowest: C3 A9 becomes 0xA9C3.
    for (std::size_t k = 0; k < n; ++k) packed |= static_cast<DWORD>(static_cast<unsigned char>(text[i + k])) << (8 * k);
    out.push_back(packed);
    i += n;
  }
  return out;
}

void TypeText(std::string_view text) {
  for (DWORD c : TypedCharacters(text)) input::type_character(c);
}

}  // namespace tvx
