#include "messages/message_file.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <memory>
#include <new>

#include "platform/afx/exception.h"
#include "platform/afx/file.h"
#include "common/code_page.h"

namespace tvx {
namespace {

std::string Line(const std::string& path, const std::string& what) { return "The message file " + path + " " + what + "."; }

std::string CannotRead(const std::string& path, int os_error) {
  if (os_error == ENOENT || os_error == ENOTDIR) return Line(path, "does not exist");
  if (os_error == EISDIR) return Line(path, "is a folder");
  return Line(path, std::string("cannot be read (") + strerror(os_error) + ")");
}

// Zero bytes would end the edit control's text: each becomes the replacement character.
void ShowZeroBytes(std::string& text) {
  if (text.find('\0') == std::string::npos) return;
  std::string replacement = chars::encode_char(0xFFFD);
  if (replacement.empty()) replacement = "?";
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\0') out += replacement;
    else out += c;
  }
  text = std::move(out);
}

}  // namespace

std::string MessageFile::TextToShow(const char* path_or_null) {
  const std::string path = path_or_null ? path_or_null : "";
  if (path.empty()) return "No message file was given.";
  // Looked at first, so that a pipe or a device is never opened (opening a pipe would wait).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return CannotRead(path, errno);
  if (S_ISDIR(st.st_mode)) return Line(path, "is a folder");
  if (!S_ISREG(st.st_mode)) return Line(path, "is not a regular file");
  if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes)
    return Line(path, "is too large to show (" + std::to_string(st.st_size) + " bytes)");

  CFile file;
  CFileException error;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error))
    return CannotRead(path, static_cast<int>(error.m_lOsError));
  std::string text;
  try {
    const std::uint64_t length = std::min<std::uint64_t>(file.GetLength(), kMaxBytes);
    text.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    while (got < text.size()) {
      const UINT n = file.Read(text.data() + got, static_cast<UINT>(text.size() - got));
      if (n == 0) break;  // the file became shorter since it was measured
      got += n;
    }
    text.resize(got);
  } catch (const std::bad_alloc&) {
    file.Abort();
    return Line(path, "is too large to show (" + std::to_string(st.st_size) + " bytes)");
  } catch (CFileException* e) {
    const int os_error = static_cast<int>(e->m_lOsError);
    e->Delete();
    file.Abort();
    return CannotRead(path, os_error ? os_error : EIO);
  }
  file.Abort();
  if (text.empty()) return Line(path, "is empty");
  ShowZeroBytes(text);
  return text;
}

}  // namespace tvx
