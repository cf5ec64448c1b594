// The text a message list shows for the host's message file: the file's bytes as they stand (no
// translation of line ends), read once while the list opens.
//
// A file that cannot be shown is not an error of the call: the list opens with one line that says
// why, instead of the text, and stays usable (it can be printed, closed, continued):
//   "The message file PATH does not exist."
//   "The message file PATH is empty."
//   "The message file PATH is a folder."
//   "The message file PATH is not a regular file."        (a device, a pipe, a socket)
//   "The message file PATH cannot be read (REASON)."      (permissions, an I/O error)
//   "The message file PATH is too large to show (N bytes)."
// A zero byte in the file, which would end the text for the edit control, is shown as the code
// page's replacement character (U+FFFD in UTF-8, "?" in Windows-1252) rather than cutting the
// text short. Other bytes that are not valid in the code page stay as they are; the list draws
// them as the replacement character.
//
// The limit holds for what is shown, not only for the file: a file whose zero bytes would make
// the text longer than kMaxBytes is too large to show, and is refused as soon as the bytes read
// tell so. Reading takes time linear in the file's size and holds one buffer of the text (two for
// a moment when zero bytes are replaced), which the list's edit then takes without a copy.
#pragma once
#include <cstdint>
#include <string>

namespace tvx {

class MessageFile {
 public:
  // Texts above this size are refused with a line (the edit control's offsets are 32-bit).
  static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 30;

  // The text to show for the file at path (null: no file).
  static std::string TextToShow(const char* path);
};

}  // namespace tvx
