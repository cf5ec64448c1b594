/*
 * Carries text to and from a control by messages, using buffers that last just for the call.
 */
#include "platform/afx/item_text.h"

#include <algorithm>
#include <string>

namespace tvx {

LRESULT SendTextMessage(HWND control, UINT message, WPARAM wp, std::string_view text) {
  const std::string copy(text);
  return SendMessage(control, message, wp, reinterpret_cast<LPARAM>(copy.c_str()));
}

CString ItemText(HWND control, UINT length_message, UINT text_message, int index) {
  const LRESULT n = SendMessage(control, length_message, static_cast<WPARAM>(index), 0);
  if (n <= 0) return {};
  // One extra byte leaves room for the terminator, which the resize below cuts off again, along
  // with anything beyond the announced length.
  std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
  const LRESULT got = SendMessage(control, text_message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(got < 0 ? 0 : std::min<LRESULT>(got, n)));
  return buffer;
}

}  // namespace tvx
