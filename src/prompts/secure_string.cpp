#include "prompts/secure_string.h"

#include <string.h>

namespace tvx {

void WipeString(std::string& text) noexcept {
  // Growing to the capacity never reallocates, and makes the whole buffer (the bytes of an
  // earlier, longer text included) writable.
  text.resize(text.capacity());
  // explicit_bzero is not removed by the optimiser although the bytes are never read again.
  explicit_bzero(text.data(), text.size());
  text.clear();
}

void SecureString::assign(std::string_view text) {
  clear();
  text_.assign(text.data(), text.size());
}

}  // namespace tvx
