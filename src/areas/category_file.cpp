#include "areas/category_file.h"

#include "services/installed_files.h"

namespace tvx {
namespace {

constexpr std::size_t kShortestLine = 12;
constexpr std::size_t kCodeAt = 5, kCodeWidth = 3, kGroupAt = 7;
constexpr std::size_t kDescriptionAt = 9, kDescriptionWidth = 30;

// The number written at the start of the code's columns, as the C library's atoi reads it: blanks,
// a sign, then digits as far as they go; the columns bound it, so it always fits.
int CodeOf(std::string_view columns) {
  std::size_t i = 0;
  while (i < columns.size() && (columns[i] == ' ' || (columns[i] >= '\t' && columns[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < columns.size() && (columns[i] == '+' || columns[i] == '-')) negative = columns[i++] == '-';
  int value = 0;
  for (; i < columns.size() && columns[i] >= '0' && columns[i] <= '9'; ++i) value = value * 10 + (columns[i] - '0');
  return negative ? -value : value;
}

}  // namespace

CategoryFile::Piece CategoryFile::Classify(std::string_view piece, CategoryLine& line) {
  piece = TextLineReader::c_text(piece);
  if (piece.size() < kShortestLine) return Piece::skipped;
  // The comparison is of signed characters: bytes above 127 do not end the list.
  if (static_cast<signed char>(piece[kCodeAt]) > '2') return Piece::end;
  line.code = CodeOf(piece.substr(kCodeAt, kCodeWidth));
  line.starts_group = piece[kGroupAt] == '0';
  std::string_view description = piece.substr(kDescriptionAt, kDescriptionWidth);
  // A short line's description would end with its line feed; the list shows no control
  // characters, and the look-up compares the same text.
  if (!description.empty() && description.back() == '\n') description.remove_suffix(1);
  line.description = description;
  return Piece::category;
}

std::string CategoryFile::DefaultPath() {
  if (auto found = install::find_installed_file("SourceDir", kFileName)) return *found;
  // Not there in any spelling: the path the user is told of.
  const auto dir = install::directory("SourceDir");
  return dir ? *dir + "/" + std::string(kFileName) : std::string();
}

CategoryFile::CategoryFile(const std::string& path) : reader_(path, kLineBuffer) {}

bool CategoryFile::next(CategoryLine& line) {
  while (!ended_ && reader_.next_piece(piece_)) {
    switch (Classify(piece_, line)) {
      case Piece::skipped: continue;
      case Piece::category: return true;
      case Piece::end: ended_ = true; break;
    }
  }
  ended_ = true;
  return false;
}

int CategoryFile::LookUpCode(const std::string& path, std::string_view description, bool* opened, int occurrence) {
  CategoryFile file(path);
  if (opened) *opened = file.is_open();
  CategoryLine line;
  while (file.next(line))
    if (line.description == description && occurrence-- == 0) return line.code;
  return -1;
}

}  // namespace tvx
