// CStdioFile: a CFile read and written line by line. In text mode (the default) a CR LF pair
// reads as one LF and an LF is written as CR LF, as the platform's text mode does.
#pragma once
#include <string>
#include <string_view>

#include "platform/afx/file.h"

namespace tvx {

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  // Opens or throws CFileException.
  CStdioFile(const char* path, UINT flags);

  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  // The next line without its line feed; FALSE at the end of the file.
  BOOL ReadString(std::string& line);
  // As fgets: at most max - 1 characters, up to and including a line feed, then a NUL. nullptr
  // at the end of the file (or for a max below 2).
  char* ReadString(char* buffer, UINT max);
  void WriteString(std::string_view text);

 private:
  // The next character of the file as text mode reads it; false at the end.
  bool next_char(char* c);
  bool peek_raw(char* c);

  bool text_ = true;
  std::string pending_;  // bytes read ahead of the caller
  std::size_t pending_pos_ = 0;
};

}  // namespace tvx
