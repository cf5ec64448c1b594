/*
 * Splits a control's text into the drawn string and its access key, and tests typed characters
 * against that key. Both sides pass through key_of, so ASCII case does not matter.
 */
#include "platform/user/controls/mnemonic.h"

#include "platform/user/controls/edit_text.h"

namespace tvx {
namespace {

std::string key_of(std::string_view ch) {
  std::string k(ch);
  if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') k[0] = static_cast<char>(k[0] - 'a' + 'A');
  return k;
}

}  // namespace

MnemonicText ParseMnemonic(std::string_view text) {
  MnemonicText m;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      std::size_t next = NextCharBoundary(text, i);
      m.display.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '&') {
      m.display.push_back('&');
      i += 2;
      continue;
    }
    // Only the ampersand is skipped; the next pass appends the character, so display.size() is
    // already its offset: "E&xit" gives "Exit", underline 1, key "X".
    ++i;
    if (i < text.size() && m.underline < 0) {
      m.underline = static_cast<int>(m.display.size());
      m.key = key_of(text.substr(i, NextCharBoundary(text, i) - i));
    }
  }
  return m;
}

bool MnemonicMatches(const MnemonicText& text, DWORD typed) {
  if (text.key.empty() || typed == 0) return false;
  return key_of(UnpackChar(typed)) == text.key;
}

}  // namespace tvx
