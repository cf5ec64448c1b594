// CFile and CStdioFile: reading whole files and lines in text mode, the exceptions of a file
// that cannot be opened, and writes that replace a file only when it is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/exception.h"
#include "platform/afx/file.h"
#include "platform/afx/stdio_file.h"
#include "support/scratch_dir.h"

namespace tvx {
namespace {

using testing::ScratchDir;

// The tests write files into a scratch folder of their own and compare exact bytes. CFile passes
// bytes through unchanged, while CStdioFile turns CR LF into a line feed when reading and back
// again when writing. A failed open is reported in two ways: the constructor throws a
// CFileException pointer that the catcher releases with Delete, and Open returns false and fills
// the exception object it was given.
TEST(CFile, ReadsAFileWholeAsBytes) {
  ScratchDir dir;
  // The length is given because the text contains a zero byte, at which a plain literal would stop
  // after 4 of the 6 bytes.
  const std::string path = dir.write("errors.txt", std::string("a\r\nb\0c", 6));
  CFile file(path.c_str(), CFile::modeRead | CFile::shareExclusive);
  EXPECT_EQ(file.GetLength(), 6u);
  std::string bytes(7, 'x');
  // Asking for 7 bytes of a 6-byte file gives a short count, and the next read gives 0 at the end.
  EXPECT_EQ(file.Read(bytes.data(), 7), 6u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("a\r\nb\0c", 6)) << "no line-end translation";
  EXPECT_EQ(file.Read(bytes.data(), 7), 0u);
  file.Close();
}

TEST(CFile, AFileThatCannotBeOpenedRaisesWithItsCause) {
  ScratchDir dir;
  struct Case {
    std::string path;
    int cause;
  };
  // Opening a folder counts as access denied, while a missing folder on the way counts as file not
  // found.
  const Case cases[] = {
      {dir.file("missing.txt"), CFileException::fileNotFound},
      {dir.path(), CFileException::accessDenied},
      {dir.file("missing/below.txt"), CFileException::fileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      CFile file(c.path.c_str(), CFile::modeRead);
      ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, c.cause);
      EXPECT_EQ(e->m_strFileName, c.path);
      std::string message;
      EXPECT_TRUE(e->GetErrorMessage(message));
      EXPECT_NE(message.find(c.path), std::string::npos);
      e->Delete();
    }
    CFile quiet;
    CFileException why;
    EXPECT_FALSE(quiet.Open(c.path.c_str(), CFile::modeRead, &why));
    EXPECT_EQ(why.m_cause, c.cause);
  }
}

TEST(CStdioFile, ReadsLinesInTextMode) {
  ScratchDir dir;
  const std::string path = dir.write("costcoa.dat", "one\r\ntwo\nthree\r\r\nlast");
  CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadString(line)) lines.push_back(line);
  // Only the CR directly before the line feed is removed, so "three" keeps one of its two. The
  // last line is returned although no line end follows it.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\r", "last"}));
}

TEST(CStdioFile, ReadsPiecesAsFgetsDoes) {
  ScratchDir dir;
  const std::string path = dir.write("long.dat", "abcdefgh\r\nij\n");
  CStdioFile file(path.c_str(), CFile::modeRead);
  char buffer[5];
  std::vector<std::string> pieces;
  while (file.ReadString(buffer, sizeof buffer)) pieces.push_back(buffer);
  EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efgh", "\n", "ij\n"}))
      << "at most 4 characters a piece, the line feed kept, CR LF read as one";
}

TEST(CStdioFile, WritesReplaceTheFileWhenClosedAndAbortLeavesItAlone) {
  ScratchDir dir;
  const std::string path = dir.write("template.tra", "old\r\n");
  {
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString("line one\nline two\n");
    EXPECT_EQ(ScratchDir::read(path), "old\r\n") << "nothing is replaced before Close";
    file.Close();
  }
  EXPECT_EQ(ScratchDir::read(path), "line one\r\nline two\r\n");
  {
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.WriteString("half");
  }  // destroyed without Close: abandoned
  EXPECT_EQ(ScratchDir::read(path), "line one\r\nline two\r\n");
  {
    // modeNoTruncate keeps the old content although modeCreate is set. SeekToEnd is needed because
    // writing starts at the beginning and would overwrite the first byte.
    CFile append(path.c_str(), CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
    append.SeekToEnd();
    append.Write("x", 1);
    append.Close();
  }
  EXPECT_EQ(ScratchDir::read(path), "line one\r\nline two\r\nx");
}

}  // namespace
}  // namespace tvx
