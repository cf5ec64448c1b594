// Escapes that let texts with line breaks and separators stand on one line of a text file.
//
// Written: "\\" for a backslash, "\n", "\r", "\t", and "\xHH" (two upper-case hex digits) for the
// other control bytes, DEL and any byte the caller names. Bytes from 0x80 up stand as they are.
// Read: those escapes, "\xHH" in either case; a backslash that starts no escape stands for itself.
#pragma once
#include <string>
#include <string_view>

namespace tvx::text {

struct escape_options {
  std::string_view also;       // further bytes written as \xHH
  bool edge_blanks = false;    // a blank or tab at the start or the end is written as \xHH
};

std::string escape(std::string_view text, escape_options options = {});
std::string unescape(std::string_view text);

}  // namespace tvx::text
