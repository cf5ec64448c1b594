/*
 * Checks the reader and writer of template files against real files in a scratch directory. A
 * template is a header line followed by one line per entry, label|definition; in memory it is two
 * lists paired by position, whose items both carry the number at the start of the definition. The
 * tests fill an EntryLists, write or read a file, and compare either the exact bytes or the lists
 * joined into Entry records. The failure tests also require that a call which reports failure
 * leaves lists and files as they were.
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

// One entry with both halves joined. value is the definition's leading number, for example 2 for
// "2|_TIME_||||" and 0 when the definition starts with a bar. Equality covers all three fields,
// and the stream output is what a failed comparison prints.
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

// The two entry lists of a template, as the editor holds them.
class EntryLists {
 public:
  EntryLists() = default;
  // The lists exist before this body runs, because the member initializers create them. Label and
  // definition get the same value and the same position, which is what pairs them.
  explicit EntryLists(const Entries& entries) {
    for (const Entry& e : entries) {
      list2_append_to_end(labels_, e.label.c_str(), e.value);
      list2_append_to_end(definitions_, e.definition.c_str(), e.value);
    }
  }
  ~EntryLists() {
    list2_delete(labels_);
    list2_delete(definitions_);
  }
  // This object owns both handles, and a copy would delete them a second time.
  EntryLists(const EntryLists&) = delete;
  EntryLists& operator=(const EntryLists&) = delete;

  tvx_list2_handle labels() const { return labels_; }
  tvx_list2_handle definitions() const { return definitions_; }

  // Both lists side by side; a difference between an item's two values, or a definition list of
  // another length, shows as an entry that cannot match.
  Entries entries() const {
    Entries out;
    // The longer list sets the count, so an unpaired item at the end is not lost.
    const int n = std::max(list2_length(labels_), list2_length(definitions_));
    for (int i = 0; i < n; ++i) {
      long long lv = -999, dv = -999;
      const char* l = list2_get_item(labels_, i, &lv);
      const char* d = list2_get_item(definitions_, i, &dv);
      // Values 2 and 3 for one row give -999, and a missing half gives "<missing>", so the row
      // fails the comparison and is still readable in its message.
      out.push_back({l ? l : "<missing>", d ? d : "<missing>", lv == dv ? lv : -999});
    }
    return out;
  }

 private:
  tvx_list2_handle labels_ = list2_create();
  tvx_list2_handle definitions_ = list2_create();
};

Entries Read(const std::string& path) {
  EntryLists lists;
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns one.
  EXPECT_TRUE(ReadTemplateFile(path, lists.labels(), lists.definitions())) << path;
  return lists.entries();
}

const char kHeader[] = "Reporting Assistant Template";

TEST(TemplateFile, EmptyTemplateIsTheHeaderAlone) {
  testing::ScratchDir dir;
  const std::string path = dir.file("empty.tra");
  EntryLists none;
  ASSERT_EQ(WriteTemplateFile(path, none.labels(), none.definitions()), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), kHeader);
  EXPECT_EQ(Read(path), Entries{});
}

TEST(TemplateFile, WritesEntryLinesWithCrLfAndReadsThemBack) {
  testing::ScratchDir dir;
  const std::string path = dir.file("two.tra");
  EntryLists lists({{"Total Cost", "2||CashFlow.ics|_END_|15|", 2}, {"Run", "1|_RUN_||||", 1}});
  ASSERT_EQ(WriteTemplateFile(path, lists.labels(), lists.definitions()), 1);
  EXPECT_EQ(testing::ScratchDir::read(path),
            "Reporting Assistant Template\r\nTotal Cost|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");

  const Entries read = Read(path);
  EXPECT_EQ(read, (Entries{{"Total Cost", "2||CashFlow.ics|_END_|15|", 2}, {"Run", "1|_RUN_||||", 1}}));
  for (const Entry& e : read) EXPECT_TRUE(ParseEntryDefinition(e.definition).has_value()) << e.definition;
}

TEST(TemplateFile, ReadingAndWritingAgainChangesNothing) {
  testing::ScratchDir dir;
  const std::string path = dir.file("cycle.tra");
  const std::string original = "Reporting Assistant Template\r\nA|1||Equip.ics|B|3|\r\nB|2|_TIME_||||";
  dir.write("cycle.tra", original);
  // Reading appends, so each cycle needs fresh lists or the entries would double. The sample is
  // already in the writer's form, CR LF between lines and none at the end, which is why the bytes
  // can stay equal.
  for (int cycle = 0; cycle < 3; ++cycle) {
    EntryLists lists;
    ASSERT_TRUE(ReadTemplateFile(path, lists.labels(), lists.definitions()));
    ASSERT_EQ(WriteTemplateFile(path, lists.labels(), lists.definitions()), 1);
    EXPECT_EQ(testing::ScratchDir::read(path), original) << "cycle " << cycle;
  }
}

TEST(TemplateFile, WriterLeavesOutEntriesWithoutLabelOrDefinition) {
  testing::ScratchDir dir;
  const std::string path = dir.file("gaps.tra");
  // Entries are judged by position: only position 1 has both texts, and it keeps its number 2
  // although its neighbours vanish. The gaps must not leave blank lines either.
  EntryLists lists({{"", "1|_RUN_||||", 1}, {"Kept", "2|_TIME_||||", 2}, {"NoDefinition", "", 3}});
  list2_append_to_end(lists.labels(), "Unpaired", 4);  // a label without a definition
  ASSERT_EQ(WriteTemplateFile(path, lists.labels(), lists.definitions()), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), "Reporting Assistant Template\r\nKept|2|_TIME_||||");
}

struct ReadCase {
  const char* name;
  std::string content;
  Entries expected;
};

TEST(TemplateFile, ReadsHandMadeFiles) {
  const std::string long_label(600, 'L');
  // The line is over a million characters long, 1 << 20 of them in one field, so a reader with a
  // fixed line buffer would split it or cut it short.
  const std::string long_definition = "3||Projsum.ics|" + std::string(1 << 20, 'C') + "|9|";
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

TEST(TemplateFile, ReadingAppendsToTheLists) {
  testing::ScratchDir dir;
  const std::string path = dir.write("more.tra", "h\nNew|2|_TIME_||||");
  EntryLists lists({{"Old", "1|_RUN_||||", 1}});
  ASSERT_TRUE(ReadTemplateFile(path, lists.labels(), lists.definitions()));
  EXPECT_EQ(lists.entries(), (Entries{{"Old", "1|_RUN_||||", 1}, {"New", "2|_TIME_||||", 2}}));
}

TEST(TemplateFile, FilesThatCannotBeRead) {
  testing::ScratchDir dir;
  // A named pipe would block the reader for ever, a device never end: neither is a template.
  const std::string fifo = dir.file("pipe.tra");
  // Without the pipe its path would be just another missing file, so the test stops if it cannot
  // be made.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string paths[] = {dir.file("missing.tra"), dir.path(), "", fifo, "/dev/zero"};
  for (const std::string& path : paths) {
    EntryLists lists({{"Old", "1|||||", 1}});
    EXPECT_FALSE(ReadTemplateFile(path, lists.labels(), lists.definitions())) << path;
    // The old entry must be the only one: a failed read may not add or clear anything.
    EXPECT_EQ(lists.entries(), (Entries{{"Old", "1|||||", 1}})) << path;
  }
  EntryLists lists;
  const std::string path = dir.write("some.tra", "h\nA|1|");
  // The file itself is readable here and only one handle is null; the other list must still stay
  // empty, as half an entry would break the pairing.
  EXPECT_FALSE(ReadTemplateFile(path, nullptr, lists.definitions()));
  EXPECT_FALSE(ReadTemplateFile(path, lists.labels(), nullptr));
  EXPECT_EQ(lists.entries(), Entries{});
}

TEST(TemplateFile, WriteFailuresLeaveEverythingAsItWas) {
  testing::ScratchDir dir;
  EntryLists lists({{"A", "1|||||", 1}});
  const std::string kept = dir.write("kept.tra", "old content");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"a directory", dir.path()},
      {"a missing directory", dir.file("no/such/dir/t.tra")},
      {"no name", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteTemplateFile(c.path, lists.labels(), lists.definitions()), 0) << c.name;
  // The null check has to come before the file is replaced, or the old content would be lost.
  EXPECT_EQ(WriteTemplateFile(kept, nullptr, lists.definitions()), 0);
  EXPECT_EQ(WriteTemplateFile(kept, lists.labels(), nullptr), 0);
  EXPECT_EQ(testing::ScratchDir::read(kept), "old content");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST(TemplateFile, WritingReplacesTheFileAndLeavesNothingBesideIt) {
  testing::ScratchDir dir;
  const std::string path = dir.write("t.tra", "Reporting Assistant Template\r\nOld|9|||||");
  // chmod sets the mode exactly, whereas a mode given on creation is cut by the umask.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = dir.file("link.tra");
  std::filesystem::create_symlink("t.tra", link);

  EntryLists lists({{"New", "1|_RUN_||||", 1}});
  // The write goes through the link: t.tra gets the new content and keeps its mode, and link.tra
  // stays a link. Replacing the path as given would turn the link into a plain file and leave
  // t.tra old.
  ASSERT_EQ(WriteTemplateFile(link, lists.labels(), lists.definitions()), 1);
  EXPECT_EQ(testing::ScratchDir::read(path), "Reporting Assistant Template\r\nNew|1|_RUN_||||");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  // Directory order is unspecified, hence the sort. Exactly two names means that no temporary file
  // is left.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.tra", "t.tra"}));
}

TEST(TemplateFile, ExampleTemplatesAreWellFormed) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(TVX_SOURCE_DIR "/examples/install/templates")) {
    if (e.path().extension() != ".tra") continue;
    // Counted so that a directory without templates, where the loop checks nothing, fails below.
    ++files;
    const std::string text = testing::ScratchDir::read(e.path());
    EXPECT_EQ(text.rfind("Reporting Assistant Template\r\n", 0), 0u) << e.path();
    EXPECT_NE(text.back(), '\n') << e.path();
    const Entries entries = Read(e.path());
    EXPECT_FALSE(entries.empty()) << e.path();
    for (const Entry& entry : entries) {
      const auto fields = ParseEntryDefinition(entry.definition);
      // ASSERT, because fields is dereferenced below.
      ASSERT_TRUE(fields.has_value()) << e.path() << ": " << entry.label;
      EXPECT_GE(entry.value, 1) << e.path() << ": " << entry.label;
      EXPECT_FALSE(fields->source().empty()) << e.path() << ": " << entry.label;
    }
  }
  EXPECT_GT(files, 0) << "no example templates found";
}

}  // namespace
}  // namespace tvx
