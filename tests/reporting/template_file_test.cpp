/*
 * Checks that template files are read into entries and written back without loss, and that input
 * or paths that cannot be used leave everything as it was. Tables of expected entries go through
 * Make to become what the writer takes, and Listed turns what the reader filled back into plain
 * values that can be compared. The reader answers true or false and appends to the entries it is
 * given, while the writer answers 1 or 0. The tests that touch the disk each work in a scratch
 * folder of their own, except the last, which goes through the example templates in the source
 * tree, so they can run in any order.
 */
#include "reporting/template_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reporting/entry_definition.h"
#include "support/scratch_dir.h"

namespace tvx {
namespace {

using namespace std::string_literals;

// One entry as a test expects to see it. Equality covers all three members, so a right text with a
// wrong number still fails, and the stream operator lets a failed comparison print readable
// entries.
struct Entry {
  std::string label;
  std::string definition;
  long long value;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{'" << e.label << "', '" << e.definition << "', " << e.value << "}";
  }
};
using Entries = std::vector<Entry>;

// A template's entries from the test's table (the numbers there are what each entry should read
// as, and are not stored).
TemplateEntries Make(const Entries& entries) {
  TemplateEntries t;
  for (const Entry& e : entries) t.append(TemplateEntry{e.label, e.definition});
  return t;
}

// The entries side by side with the display column number each reads as.
Entries Listed(const TemplateEntries& t) {
  Entries out;
  // number() comes from the start of the definition: "2||CashFlow.ics|_END_|15|" gives 2, while
  // "B|5|_RUN_||||", which does not start with a number, gives 0.
  for (const TemplateEntry& e : t) out.push_back({e.label, e.definition, e.number()});
  return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// read it goes on and returns whatever entries there are.
Entries Read(const std::string& path) {
  TemplateEntries t;
  EXPECT_TRUE(ReadTemplateFile(path, t)) << path;
  return Listed(t);
}

// Has no line break at its end, because an empty template is written as exactly these bytes.
const char kHeader[] = "Reporting Assistant Template";

TEST(TemplateFile, EmptyTemplateIsTheHeaderAlone) {
  testing::ScratchDir dir;
  const std::string path = dir.file("empty.tra");
  ASSERT_EQ(WriteTemplateFile(path, TemplateEntries()), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), kHeader);
  EXPECT_EQ(Read(path), Entries{});
}

TEST(TemplateFile, WritesEntryLinesWithCrLfAndReadsThemBack) {
  testing::ScratchDir dir;
  const std::string path = dir.file("two.tra");
  // Column 2 stands before column 1 on purpose: entries keep the order they were added in and are
  // not sorted by number.
  const TemplateEntries entries = Make({{"Total Cost", "2||CashFlow.ics|_END_|15|", 2}, {"Run", "1|_RUN_||||", 1}});
  // A line is the label, a "|" and the definition. CR LF stands between lines and not after the
  // last one, so the file ends with the final "|" of Run.
  ASSERT_EQ(WriteTemplateFile(path, entries), 1);
  EXPECT_EQ(testing::ScratchDir::read(path),
            "Reporting Assistant Template\r\nTotal Cost|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");

  const Entries read = Read(path);
  EXPECT_EQ(read, (Entries{{"Total Cost", "2||CashFlow.ics|_END_|15|", 2}, {"Run", "1|_RUN_||||", 1}}));
  for (const Entry& e : read) EXPECT_TRUE(ParseEntryDefinition(e.definition).has_value()) << e.definition;
}

TEST(TemplateFile, ReadingAndWritingAgainChangesNothing) {
  testing::ScratchDir dir;
  const std::string path = dir.file("cycle.tra");
  // Already in the form the writer produces: the exact header, CR LF between lines and none at the
  // end. Only such a file can come back byte for byte.
  const std::string original = "Reporting Assistant Template\r\nA|1||Equip.ics|B|3|\r\nB|2|_TIME_||||";
  dir.write("cycle.tra", original);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Must be new in each round. As the reader appends, reusing it would give four entries in the
    // second round instead of two.
    TemplateEntries entries;
    ASSERT_TRUE(ReadTemplateFile(path, entries));
    ASSERT_EQ(WriteTemplateFile(path, entries), 1);
    EXPECT_EQ(testing::ScratchDir::read(path), original) << "cycle " << cycle;
  }
}

TEST(TemplateFile, WriterLeavesOutEntriesWithoutLabelOrDefinition) {
  testing::ScratchDir dir;
  const std::string path = dir.file("gaps.tra");
  // The first entry lacks a label and the last a definition. Neither may leave an empty line
  // behind, and leaving them out does not count as a failure: the writer still gives 1.
  const TemplateEntries entries = Make({{"", "1|_RUN_||||", 1}, {"Kept", "2|_TIME_||||", 2}, {"NoDefinition", "", 3}});
  ASSERT_EQ(WriteTemplateFile(path, entries), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), "Reporting Assistant Template\r\nKept|2|_TIME_||||");
}

// The content is a std::string so that it can hold NUL bytes, which would cut a C string short.
struct ReadCase {
  const char* name;
  std::string content;
  Entries expected;
};

TEST(TemplateFile, ReadsHandMadeFiles) {
  const std::string long_label(600, 'L');
  // 1 << 20 is 1048576 characters, so with the 600 of the label the line is far longer than any
  // small fixed buffer, and still has to come back whole as one entry.
  const std::string long_definition = "3||Projsum.ics|" + std::string(1 << 20, 'C') + "|9|";
  // Where a line has several "|", the first one ends the label: "A|B|5|_RUN_||||" is label A with
  // a definition that starts with B, hence number 0. In the NUL case, B's only "|" comes after the
  // NUL, so that line has none left and gives no entry, while reading goes on with C.
  const ReadCase cases[] = {
      {"a final line break adds nothing", "Reporting Assistant Template\nRun|1|_RUN_||||\n",
       {{"Run", "1|_RUN_||||", 1}}},
      {"LF and CR LF alike", "Reporting Assistant Template\r\nA|1|||||\nB|2|||||\r\n",
       {{"A", "1|||||", 1}, {"B", "2|||||", 2}}},
      {"the first line is skipped whatever it holds", "First|1|_RUN_||||\nSecond|2|_RUN_||||",
       {{"Second", "2|_RUN_||||", 2}}},
      {"header lines in any case are skipped",
       "Reporting Assistant Template\nreporting assistant template|1|||||\nREPORTING Assistant TEMPLATE|2|\nX|3|",
       {{"X", "3|", 3}}},
      {"a definition starting with | has number 0", "h\nNo Column||_DESCR_||||", {{"No Column", "|_DESCR_||||", 0}}},
      {"a label ends at its first |", "h\nA|B|5|_RUN_||||", {{"A", "B|5|_RUN_||||", 0}}},
      {"lines without | add nothing", "h\n\nplain text\r\n\r\nK|4|||||\n\n", {{"K", "4|||||", 4}}},
      {"nothing after the |", "h\nEmpty|\nLast|", {{"Empty", "", 0}, {"Last", "", 0}}},
      {"a line over 511 characters is one entry", "h\n" + long_label + "|" + long_definition + "\n",
       {{long_label, long_definition, 3}}},
      {"a NUL ends the line's text", "h\nA|1|_RUN_||||\0junk|x\nB\0|2|\nC|3|"s,
       {{"A", "1|_RUN_||||", 1}, {"C", "3|", 3}}},
      {"a lone CR is text", "h\nA\rB|1|\r", {{"A\rB", "1|\r", 1}}},
      {"bytes of any value", "h\n\xff\xfe|12|\x80||||", {{"\xff\xfe", "12|\x80||||", 12}}},
      {"an empty file has no entries", "", {}},
      {"the header alone", "Reporting Assistant Template", {}},
  };
  testing::ScratchDir dir;
  for (const ReadCase& c : cases) EXPECT_EQ(Read(dir.write("case.tra", c.content)), c.expected) << c.name;
}

// Whether the entries read are all the file holds: only then may a rewrite go unasked.
TEST(TemplateFile, TheReaderSaysWhenAFileHoldsMoreThanItsEntries) {
  // The false cases hold something a rewrite would lose or change: a different first line, text
  // without "|", bytes after a NUL, a repeated header, or an entry the writer leaves out for want
  // of a label or definition. Other line ends, empty lines and the header's case do not count.
  const struct {
    const char* name;
    std::string content;
    bool understood;
  } cases[] = {
      {"entries written by the system", "Reporting Assistant Template\r\nA|1|_RUN_||||\r\nB|2|", true},
      {"LF ends, a final line break, empty lines", "Reporting Assistant Template\n\nA|1|_RUN_||||\n\n", true},
      {"the header in another case", "reporting assistant template\nA|1|", true},
      {"an empty file", "", true},
      {"another first line", "h\nA|1|", false},
      {"a line without |", "Reporting Assistant Template\nnotes\nA|1|", false},
      {"a NUL byte", "Reporting Assistant Template\nA|1|\0x\n"s, false},
      {"the header again", "Reporting Assistant Template\nreporting assistant template|1|", false},
      {"no label", "Reporting Assistant Template\n|1|_RUN_||||", false},
      {"no definition", "Reporting Assistant Template\nEmpty|", false},
  };
  testing::ScratchDir dir;
  for (const auto& c : cases) {
    TemplateEntries entries;
    // Starts as the opposite of the expected answer, so a reader that never sets it fails in every
    // case.
    bool understood = !c.understood;
    // The read itself succeeds even where the file is not fully understood; the two answers are
    // separate.
    ASSERT_TRUE(ReadTemplateFile(dir.write("case.tra", c.content), entries, &understood));
    EXPECT_EQ(understood, c.understood) << c.name;
  }
}

TEST(TemplateFile, ReadingAppendsToTheEntries) {
  testing::ScratchDir dir;
  const std::string path = dir.write("more.tra", "h\nNew|2|_TIME_||||");
  // Starts with an entry already in place, which has to stay in front of the one read from the
  // file.
  TemplateEntries entries = Make({{"Old", "1|_RUN_||||", 1}});
  ASSERT_TRUE(ReadTemplateFile(path, entries));
  EXPECT_EQ(Listed(entries), (Entries{{"Old", "1|_RUN_||||", 1}, {"New", "2|_TIME_||||", 2}}));
}

TEST(TemplateFile, FilesThatCannotBeRead) {
  testing::ScratchDir dir;
  // A named pipe would block the reader for ever, a device never end: neither is a template.
  const std::string fifo = dir.file("pipe.tra");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string paths[] = {dir.file("missing.tra"), dir.path(), "", fifo, "/dev/zero"};
  for (const std::string& path : paths) {
    TemplateEntries entries = Make({{"Old", "1|||||", 1}});
    EXPECT_FALSE(ReadTemplateFile(path, entries)) << path;
    // A failed read must not add to the entries or clear them, so the caller's list is still
    // usable.
    EXPECT_EQ(Listed(entries), (Entries{{"Old", "1|||||", 1}})) << path;
  }
}

TEST(TemplateFile, WriteFailuresLeaveEverythingAsItWas) {
  testing::ScratchDir dir;
  const TemplateEntries entries = Make({{"A", "1|||||", 1}});
  // Lies in the very folder that the first case gives as its path, so it would show if the writer
  // disturbed that folder's content.
  const std::string kept = dir.write("kept.tra", "old content");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"a directory", dir.path()},
      {"a missing directory", dir.file("no/such/dir/t.tra")},
      {"no name", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteTemplateFile(c.path, entries), 0) << c.name;
  EXPECT_EQ(testing::ScratchDir::read(kept), "old content");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST(TemplateFile, WritingReplacesTheFileAndLeavesNothingBesideIt) {
  testing::ScratchDir dir;
  const std::string path = dir.write("t.tra", "Reporting Assistant Template\r\nOld|9|||||");
  // Set with chmod because the umask does not affect it, so the mode to be kept is known exactly.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = dir.file("link.tra");
  // The target is relative, so it is resolved from the link's own folder.
  std::filesystem::create_symlink("t.tra", link);

  // Writes through the link: the new text must land in t.tra while the link stays a link. Renaming
  // a new file onto the link's own path would replace the link and leave t.tra with the old entry.
  ASSERT_EQ(WriteTemplateFile(link, Make({{"New", "1|_RUN_||||", 1}})), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), "Reporting Assistant Template\r\nNew|1|_RUN_||||");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions together with the set-id and
  // sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  // A directory is listed in no particular order, so the names are sorted before comparing. Any
  // leftover working file would show up here as a third name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.tra", "t.tra"}));
}

TEST(TemplateFile, ExampleTemplatesAreWellFormed) {
  // Counts the templates checked. Without it, a folder holding no .tra files would pass with
  // nothing tested.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(TVX_SOURCE_DIR "/examples/install/templates")) {
    if (e.path().extension() != ".tra") continue;
    ++files;
    const std::string text = testing::ScratchDir::read(e.path());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(text.rfind("Reporting Assistant Template\r\n", 0), 0u) << e.path();
    EXPECT_NE(text.back(), '\n') << e.path();
    const Entries entries = Read(e.path());
    EXPECT_FALSE(entries.empty()) << e.path();
    for (const Entry& entry : entries) {
      const auto fields = ParseEntryDefinition(entry.definition);
      // Has to be an ASSERT: fields is dereferenced below, which is undefined when the definition
      // did not parse.
      ASSERT_TRUE(fields.has_value()) << e.path() << ": " << entry.label;
      // A definition without a leading number reads as 0, so this demands that each example entry
      // names a display column.
      EXPECT_GE(entry.value, 1) << e.path() << ": " << entry.label;
      EXPECT_FALSE(fields->source().empty()) << e.path() << ": " << entry.label;
    }
  }
  EXPECT_GT(files, 0) << "no example templates found";
}

}  // namespace
}  // namespace tvx
