// The text of an edit control and its line index.
//
// A multi-line edit keeps its lines separated by CR LF, as the platform's multi-line edit does:
// only the pair CR LF ends a line; a lone CR or LF is an ordinary character of its line. Lines are
// the hard lines of the text (soft wrapping on screen does not make lines here). A single-line edit
// has one line whatever its text holds.
//
// Offsets are byte offsets, of 32 bits as the control's messages carry them: a text is cut at
// kMaxSize bytes (no message could name a place past it), and a line start takes four bytes. The buffer's memory is wiped whenever it is released or outgrown, and
// the bytes a change leaves past the end, since password edits keep their clear text here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// Character boundaries: a character is a grapheme cluster (a letter with its combining marks, an
// emoji sequence, a flag); in UTF-8 a byte that starts no well-formed sequence is one character of
// its own, and text in the single-byte code page steps byte by byte.
std::size_t NextCharBoundary(std::string_view text, std::size_t pos);
std::size_t PrevCharBoundary(std::string_view text, std::size_t pos);
// pos itself when it is a boundary, else the start of the character that holds it.
std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos);
// The number of characters in text.
std::size_t CountChars(std::string_view text);
// The bytes of a character packed into a message argument (WM_CHAR), first byte lowest.
std::string UnpackChar(std::uintptr_t packed);

class EditText {
 public:
  explicit EditText(bool multiline = false) : multiline_(multiline) {}
  ~EditText();
  EditText(const EditText&) = delete;
  EditText& operator=(const EditText&) = delete;

  static constexpr std::size_t kMaxSize = 0xFFFFFFFFu;

  bool multiline() const { return multiline_; }
  std::string_view text() const { return std::string_view(text_.data(), text_.size()); }
  std::size_t size() const { return text_.size(); }

  // What the last change did, for those who keep figures of the text (its rows on screen):
  // version counts the changes; a replace names the line it began in, the lines after it that it
  // removed and added, and its bytes. An assign leaves replaced false.
  struct Change {
    std::uint64_t version = 0;
    bool replaced = false;
    std::size_t line = 0;           // the line that holds pos, before and after
    std::size_t removed_lines = 0;  // lines after it that went away
    std::size_t added_lines = 0;    // lines after it that came
    std::size_t pos = 0, removed = 0, inserted = 0;
  };
  const Change& last_change() const { return change_; }
  std::uint64_t version() const { return change_.version; }

  void assign(std::string_view text);
  // The same, taking the text's buffer as it is (a long text is not copied).
  void take(std::string text);
  // Replaces len bytes at pos (both clamped to the text) with insert.
  void replace(std::size_t pos, std::size_t len, std::string_view insert);

  std::size_t line_count() const { return starts_.size(); }
  // Offset of the line's first byte; the line must exist.
  std::size_t line_start(std::size_t line) const { return starts_[line]; }
  // Offset just past the line's last character (before its CR LF).
  std::size_t line_end(std::size_t line) const;
  std::size_t line_length(std::size_t line) const { return line_end(line) - line_start(line); }
  std::string_view line_text(std::size_t line) const;
  // The line that holds the byte at pos; pos at or past the end gives the last line.
  std::size_t line_from_offset(std::size_t pos) const;

 private:
  void index_all();
  // Zeroes the whole buffer, its spare room too.
  static void wipe(std::string& s);
  // Appends the line starts made by the pairs CR LF whose CR lies in [from, to).
  void collect_starts(std::size_t from, std::size_t to, std::vector<std::uint32_t>* out) const;

  bool multiline_ = false;
  std::string text_;
  std::vector<std::uint32_t> starts_{0};  // first byte of every line, ascending
  Change change_;
};

}  // namespace tvx
