/*
 * Adds line reading and line-end translation to CFile. Both ReadString forms draw on next_char,
 * which takes bytes from a read-ahead buffer that peek_raw refills; WriteString translates in
 * memory and writes once.
 */
#include "platform/afx/stdio_file.h"

#include "platform/afx/exception.h"

namespace tvx {

CStdioFile::CStdioFile(const char* path, UINT flags) {
  CFileException error;
  if (!Open(path, flags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, path);
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
  text_ = (flags & typeBinary) == 0;
  pending_.clear();
  pending_pos_ = 0;
  // The two mode flags are handled by this class and are not passed on.
  return CFile::Open(path, flags & ~static_cast<UINT>(typeText | typeBinary), error);
}

bool CStdioFile::peek_raw(char* c) {
  if (pending_pos_ >= pending_.size()) {
    char chunk[4096];
    UINT got = Read(chunk, sizeof chunk);
    if (got == 0) return false;
    pending_.assign(chunk, got);
    pending_pos_ = 0;
  }
  *c = pending_[pending_pos_];
  return true;
}

bool CStdioFile::next_char(char* c) {
  if (!peek_raw(c)) return false;
  ++pending_pos_;
  if (text_ && *c == '\r') {
    // The CR is already consumed and held in c, so this peek may refill the buffer, and a pair
    // split between two chunks still joins. A lone CR is returned unchanged.
    char after = 0;
    if (peek_raw(&after) && after == '\n') {
      ++pending_pos_;
      *c = '\n';
    }
  }
  return true;
}

BOOL CStdioFile::ReadString(std::string& line) {
  line.clear();
  char c = 0;
  // Tells an empty line from the end of the file: "a", LF, LF gives "a", then "" with TRUE, then
  // FALSE.
  bool any = false;
  while (next_char(&c)) {
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  return any ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* buffer, UINT max) {
  if (!buffer || max < 2) return nullptr;
  UINT n = 0;
  char c = 0;
  // One place stays free for the NUL: with max 4, "abcdef" gives "abc", and the next call
  // continues at "d".
  while (n + 1 < max && next_char(&c)) {
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n ? buffer : nullptr;
}

void CStdioFile::WriteString(std::string_view text) {
  if (!text_) {
    Write(text.data(), static_cast<UINT>(text.size()));
    return;
  }
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  Write(out.data(), static_cast<UINT>(out.size()));
}

}  // namespace tvx
