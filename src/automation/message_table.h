// The messages a script may send by name, with how each one's wParam and lParam are given,
// as a message spy knows them.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace tvx {

enum class ParamKind {
  number,     // a number from the script (0 when not given)
  text_in,    // a string from the script, passed as a pointer to its bytes
  text_out,   // a buffer the message fills with text (not given in the script)
  int_out,    // a pointer to one 32-bit number the message sets (not given)
  rect_out,   // a pointer to a RECT the message sets (not given)
  ints_out,   // a buffer of as many 32-bit numbers as wParam says (not given)
};

// How large a text_out buffer is.
enum class BufferSize {
  from_wparam,          // wParam is the size in bytes, terminator included
  from_length_message,  // length_message with the same wParam gives the length
  edit_line,            // EM_GETLINE: the length of line wParam, written into the buffer's first word
};

struct MessageInfo {
  const char* name;
  UINT number;
  ParamKind wparam;
  ParamKind lparam;
  BufferSize size = BufferSize::from_wparam;
  UINT length_message = 0;
};

// The message of that name (exact, upper case as Windows spells it), or nullptr.
const MessageInfo* FindMessage(std::string_view name);

}  // namespace tvx
