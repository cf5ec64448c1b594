/*
 * Checks how TextLineReader cuts a file into pieces and whole lines, using small files written to
 * a scratch directory. Two helpers each open a new reader and drain it into a vector, so a
 * comparison covers the number and order of the results as well as their text. A table tries the
 * limits of the buffer and the line ends, and the tests after it take very long lines, paths that
 * cannot be read and text with NUL bytes.
 */
#include "common/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace tvx {
namespace {

using Ends = TextLineReader::LineEnds;
using Pieces = std::vector<std::string>;

Pieces ReadPieces(const std::string& path, std::size_t buffer, Ends ends) {
  TextLineReader reader(path, buffer, ends);
  Pieces pieces;
  std::string piece;
  while (reader.next_piece(piece)) pieces.push_back(piece);
  return pieces;
}

// The buffer of 8 is far shorter than the long lines tested, which shows that next_line is not
// bound by it.
Pieces ReadLines(const std::string& path, Ends ends = Ends::kText) {
  TextLineReader reader(path, 8, ends);
  Pieces lines;
  std::string line;
  while (reader.next_line(line)) lines.push_back(line);
  return lines;
}

struct PieceCase {
  const char* name;
  std::string bytes;
  std::size_t buffer;
  Ends ends;
  Pieces expected;
};

TEST(TextLineReader, CutsPiecesAsFgetsDoes) {
  using namespace std::string_literals;
  const std::string line150(150, 'x');
  const std::string line99(99, 'y');
  const std::string line98(98, 'z');
  // A buffer of 100 gives pieces of at most 99 characters, as one place is set aside. With LF
  // translation, 98 z and CR LF are 100 bytes but 99 characters, so they fit in one piece. A
  // buffer of 1 would leave no room at all, yet a piece still takes one byte, so the loop ends.
  const PieceCase cases[] = {
      {"lines keep their line feed", "ab\ncd\n", 100, Ends::kText, {"ab\n", "cd\n"}},
      {"last line without line feed", "ab\ncd", 100, Ends::kText, {"ab\n", "cd"}},
      {"CR LF reads as LF", "ab\r\ncd\r\n", 100, Ends::kText, {"ab\n", "cd\n"}},
      {"lone CR stays", "a\rb\r", 100, Ends::kText, {"a\rb\r"}},
      {"CR CR LF keeps the first CR", "a\r\r\n", 100, Ends::kText, {"a\r\n"}},
      {"CR LF kept when asked", "ab\r\n", 100, Ends::kKeep, {"ab\r\n"}},
      {"a long line comes in pieces of 99", line150 + "\n", 100, Ends::kText,
       {line150.substr(0, 99), line150.substr(99) + "\n"}},
      {"a full piece leaves its line feed to the next", line99 + "\n", 100, Ends::kText, {line99, "\n"}},
      {"CR LF counts as one character", line98 + "\r\n", 100, Ends::kText, {line98 + "\n"}},
      {"empty lines are pieces", "\n\n", 100, Ends::kText, {"\n", "\n"}},
      {"NUL bytes are kept and counted", "a\0b\nc"s, 3, Ends::kText, {"a\0"s, "b\n", "c"}},
      {"a buffer of one byte still makes progress", "ab", 1, Ends::kText, {"a", "b"}},
      {"empty file", "", 100, Ends::kText, {}},
  };
  testing::ScratchDir dir;
  for (const PieceCase& c : cases) {
    const std::string path = dir.write("case.txt", c.bytes);
    EXPECT_EQ(ReadPieces(path, c.buffer, c.ends), c.expected) << c.name;
  }
}

TEST(TextLineReader, WholeLinesOfAnyLength) {
  testing::ScratchDir dir;
  const std::string long_line(1 << 20, 'q');
  EXPECT_EQ(ReadLines(dir.write("long.txt", long_line + "\r\nend")), (Pieces{long_line + "\n", "end"}));

  // A CR LF that straddles the reader's internal 64 KiB chunks is still one line break.
  const std::string before(65535, 'b');
  // The 65535 b put the CR in the last byte of the first 64 KiB and the LF in the first byte of
  // the next. The CR at the end of the file has no LF after it and stays.
  EXPECT_EQ(ReadLines(dir.write("edge.txt", before + "\r\nnext\r")), (Pieces{before + "\n", "next\r"}));
}

TEST(TextLineReader, FilesThatCannotBeRead) {
  testing::ScratchDir dir;
  const std::string paths[] = {dir.file("missing.txt"), dir.path(), ""};
  for (const std::string& path : paths) {
    TextLineReader reader(path, 100);
    // Filled beforehand so that the test can see next_piece empty it even when it returns false.
    std::string piece = "stale";
    EXPECT_FALSE(reader.is_open()) << path;
    EXPECT_FALSE(reader.next_piece(piece)) << path;
    EXPECT_TRUE(piece.empty()) << path;
    // A file that never opened is reported by is_open alone; failed stays false.
    EXPECT_FALSE(reader.failed()) << path;
  }
}

TEST(TextLineReader, CTextEndsAtTheFirstNul) {
  using namespace std::string_literals;
  EXPECT_EQ(TextLineReader::c_text("abc\0def"s), "abc");
  EXPECT_EQ(TextLineReader::c_text("\0x"s), "");
  EXPECT_EQ(TextLineReader::c_text("plain"), "plain");
}

}  // namespace
}  // namespace tvx
