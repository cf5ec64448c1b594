// Reads a text file in pieces the way fgets does with a buffer of a fixed size.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// A piece is at most buffer_size - 1 bytes and ends after a line feed, which it keeps, or where the
// room or the file ends; a longer line therefore comes in several pieces. In text mode CR LF is read
// as a single LF (and counts as one byte); a lone CR stays.
//
// NUL bytes are ordinary bytes to the reader: they count towards the piece's length, are kept in it
// and never end it, so the reader never loses its place in the file. Code that hands a piece on as a
// C string sees it end at its first NUL, as with text read by fgets; c_text() gives that view.
class TextLineReader {
 public:
  enum class LineEnds { kKeep, kText };

  TextLineReader(const std::string& path, std::size_t buffer_size, LineEnds ends = LineEnds::kText);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // False when the file could not be opened (missing, unreadable, not a regular file).
  bool is_open() const { return fd_ >= 0; }
  // True after a read error; reading then stops as if the file had ended.
  bool failed() const { return failed_; }

  // The next piece; false at the end of the file (a piece is never empty).
  bool next_piece(std::string& piece);
  // The next whole line, its line feed kept when it has one, however long it is; false at the end.
  bool next_line(std::string& line);

  // The text of a piece as a C string sees it: up to its first NUL.
  static std::string_view c_text(std::string_view piece);

 private:
  // Appends bytes up to the next line feed, at most `room` of them; true when a line feed ended it.
  bool take(std::string& out, std::size_t room);
  // Makes at least `want` bytes available unless the file ends first; false when none are left.
  bool fill(std::size_t want);

  int fd_ = -1;
  std::size_t piece_limit_ = 0;  // longest piece, buffer_size - 1
  bool text_mode_ = true;
  bool failed_ = false;
  bool at_end_ = false;
  std::string buf_;        // bytes read from the file and not yet handed out: [pos_, end_)
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

}  // namespace tvx
