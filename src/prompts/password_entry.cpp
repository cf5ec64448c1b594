/*
 * Sizes the secure buffer from the entry's length before reading.
 */
#include "prompts/password_entry.h"

namespace tvx {

void ReadPassword(const CEdit& entry, SecureString& password) {
  const int length = entry.GetWindowTextLength();
  if (length <= 0) {
    password.clear();
    return;
  }
  // WM_GETTEXT's size counts the terminator, its result does not: 8 bytes need 9.
  password.fill(static_cast<std::size_t>(length) + 1, [&](char* buffer, std::size_t size) {
    return entry.SendMessage(WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
  });
}

}  // namespace tvx
