#include "messages/message_file.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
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

std::string TooLarge(const std::string& path, std::uint64_t size) {
  return Line(path, "is too large to show (" + std::to_string(size) + " bytes)");
}

// What a zero byte is shown as (it would end the edit control's text).
std::string Replacement() {
  std::string replacement = chars::encode_char(0xFFFD);
  return replacement.empty() ? std::string("?") : replacement;
}

// The text with every zero byte replaced: one pass, into a buffer of the final size.
std::string ShowZeroBytes(std::string text, std::uint64_t zeros, const std::string& replacement) {
  if (zeros == 0) return text;
  std::string out;
  out.reserve(text.size() + zeros * (replacement.size() - 1));
  for (std::size_t at = 0; at < text.size();) {
    const void* hit = std::memchr(text.data() + at, '\0', text.size() - at);
    const std::size_t zero = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
    out.append(text, at, zero - at);
    if (zero == text.size()) break;
    out += replacement;
    at = zero + 1;
  }
  return out;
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
  if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes) return TooLarge(path, static_cast<std::uint64_t>(st.st_size));

  CFile file;
  CFileException error;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error))
    return CannotRead(path, static_cast<int>(error.m_lOsError));
  std::string text;
  const std::string replacement = Replacement();
  std::uint64_t zeros = 0;
  try {
    const std::uint64_t length = std::min<std::uint64_t>(file.GetLength(), kMaxBytes);
    // Room for the file as measured, filled a piece at a time: a file refused half-way has not
    // made the whole of its size resident.
    text.reserve(static_cast<std::size_t>(length));
    char piece[64 * 1024];
    while (text.size() < length) {
      const UINT n = file.Read(piece, static_cast<UINT>(std::min<std::uint64_t>(sizeof piece, length - text.size())));
      if (n == 0) break;  // the file became shorter since it was measured
      zeros += static_cast<std::uint64_t>(std::count(piece, piece + n, '\0'));
      text.append(piece, n);
      // What is shown is at least this long already.
      if (length + zeros * (replacement.size() - 1) > kMaxBytes) {
        file.Abort();
        return TooLarge(path, static_cast<std::uint64_t>(st.st_size));
      }
    }
  } catch (const std::bad_alloc&) {
    file.Abort();
    return TooLarge(path, static_cast<std::uint64_t>(st.st_size));
  } catch (CFileException* e) {
    const int os_error = static_cast<int>(e->m_lOsError);
    e->Delete();
    file.Abort();
    return CannotRead(path, os_error ? os_error : EIO);
  }
  file.Abort();
  if (text.empty()) return Line(path, "is empty");
  try {
    return ShowZeroBytes(std::move(text), zeros, replacement);
  } catch (const std::bad_alloc&) {
    return TooLarge(path, static_cast<std::uint64_t>(st.st_size));
  }
}

}  // namespace tvx
