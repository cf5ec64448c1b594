// The quoted equipment category file "costcoa.dat" in the installation's source directory: a
// fixed-column text file read line by line with a 255-byte buffer, so that a line longer than
// 254 characters arrives, and is handled, in pieces of 254.
//
// Positions of a line (its line feed included), counted from 0:
//   5-7   the category code, three decimal digits; "0" at position 7 starts a group
//   9-38  the description (30 characters; on a shorter line, the rest of the line)
// A line of fewer than 12 characters is skipped; a line whose position 5 is above "2" ends the
// list, so only codes 000 to 299 are listed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_line_reader.h"

namespace tvx {

struct CategoryLine {
  int code = 0;                  // the value of positions 5-7
  bool starts_group = false;     // position 7 is "0"
  std::string_view description;  // positions 9-38, without a line feed at its end
};

class CategoryFile {
 public:
  static constexpr std::size_t kLineBuffer = 255;
  static constexpr std::string_view kFileName = "costcoa.dat";

  enum class Piece { skipped, category, end };
  // What one piece of the file is. The piece is seen as a C string (it ends at a NUL byte); a
  // category's description points into it.
  static Piece Classify(std::string_view piece, CategoryLine& line);

  // The file's path: "costcoa.dat" in the directory of the setting "SourceDir", in whatever case
  // the installation spells it (that path even when there is no such file); empty when the
  // setting names no directory.
  static std::string DefaultPath();

  explicit CategoryFile(const std::string& path);
  bool is_open() const { return reader_.is_open(); }
  // The next category in file order; false when the list has ended (a code above 299, the end of
  // the file or a read error).
  bool next(CategoryLine& line);

  // The code of the category whose description equals the text (case-sensitive), or -1 when
  // there is none: the first such line, or with occurrence n the (n+1)-th, so that a description
  // listed twice finds the line its row was made from. *opened (when given) tells whether the
  // file could be opened at all.
  static int LookUpCode(const std::string& path, std::string_view description, bool* opened = nullptr,
                        int occurrence = 0);

 private:
  TextLineReader reader_;
  std::string piece_;
  bool ended_ = false;
};

}  // namespace tvx
