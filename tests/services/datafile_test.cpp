// The data file: sections of lists written between open and close, read back, others kept.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scratch.h"
#include "services/datafile_document.h"
#include "services/datafile_write_session.h"
#include "tvx/datafile.h"
#include "tvx/lists.h"

namespace {

using tvx::datafile::entry;
using tvx::datafile::list;
using tvx::testing::read_file;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Section names used by the two page helpers. The kInfo section holds two lists, slots first and
// values second, while kTemplates holds one.
constexpr const char* kInfo = "Reporting Assistant Information";
constexpr const char* kTemplates = "Reporting Assistant Template Information";

struct list_deleter {
  // A unique_ptr skips its deleter when it is empty, so list2_delete never gets a null pointer
  // from here.
  void operator()(tvx_list2* l) const { list2_delete(l); }
};
using list_ptr = std::unique_ptr<tvx_list2, list_deleter>;

// Entries are appended in order, so an entry keeps its index from the vector. The text goes
// through c_str(), so an entry with a NUL inside cannot pass whole; that case is tested on
// parse_lists instead.
list_ptr make_list(const list& items) {
  list_ptr l(list2_create());
  for (const auto& e : items) list2_append_to_end(l.get(), e.text.c_str(), e.value);
  return l;
}

// Each test gets its own directory, and project.dat does not exist in it until a test or a commit
// writes it. Several tests rely on starting with no file.
class DataFile : public ::testing::Test {
 protected:
  // The two writes of the report file page: open, both lists, close.
  int apply_report_page(const list& slots, const list& values) {
    auto a = make_list(slots), b = make_list(values);
    _tv_ld_32(path_.c_str());
    // The result is dropped here because the write is only held; whether it reached the disk is
    // what the close returns.
    lo_unload_list2_all(path_.c_str(), kInfo, a.get(), b.get());
    return _tv_ld_34(path_.c_str());
  }
  // The writes of the template editor page: the section is created when missing, then written.
  int apply_template_page(const list& templates) {
    auto l = make_list(templates);
    _tv_ld_32(path_.c_str());
    // The section is looked up inside the open pair, so one that is held but not yet written
    // counts as present too.
    if (!_tv_ld_27(path_.c_str(), kTemplates)) _tv_ld_20(path_.c_str(), kTemplates, "");
    lo_unload_list2(path_.c_str(), kTemplates, l.get());
    return _tv_ld_34(path_.c_str());
  }

  scratch_dir dir_;
  // Must stay declared after dir_, since its initialiser calls dir_.file() and members are
  // initialised in declaration order.
  std::string path_ = dir_.file("project.dat");
};

TEST_F(DataFile, ListsRoundTripWithAnyText) {
  const list slots = {{"/home/u/reports/plant.ics", 0}};
  // Each text could break a line format in its own way: raw line breaks, a backslash followed by n
  // that must not come back as a line break, look-alike headers and items, outer spaces, no text
  // at all and bytes that are not UTF-8. INT64_MIN checks the lower end of the values.
  const list values = {
      {"two\nlines", 1},
      {"cr\r\nlf and tab\there", -2},
      {"back\\slash \\n not an escape", 3},
      {"[looks like a header]", 4},
      {"item 5 fake item", 5},
      {"  padded  ", 6},
      {"", 7},
      {"bytes \x01\x7F\xC3\xA9\xFF", 8},
      {"| bars | and = signs", INT64_MIN},
  };
  EXPECT_EQ(apply_report_page(slots, values), 1);
  const auto back = tvx::datafile::read_section(path_, kInfo);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, (std::vector<list>{slots, values}));
  // Every entry stands on a line of its own: no text made a line of another kind.
  std::istringstream lines(read_file(path_));
  // If "two\nlines" were written raw, its second half would stand alone as "lines" and match none
  // of these forms. Lines with '#' are let through for the banner of a new file.
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.starts_with('#') || line == "[" + std::string(kInfo) + "]" || line == "list" ||
                line.starts_with("item "))
        << line;
}

TEST_F(DataFile, SectionsNotWrittenAreKeptByteForByte) {
  // The head mixes CR LF ends, a comment and free text, and the tail lacks a final line break.
  // Parsing and reprinting the whole file would change these, so they show that untouched sections
  // are copied as bytes.
  const std::string head =
      "; written by hand\r\n"
      "[Host Settings]\r\n"
      "list\r\n"
      "item 12 keep\\nme\r\n"
      "free text the reader ignores\r\n"
      "\r\n";
  const std::string tail =
      "[Tail]\n"
      "item 1 no line break at the end";
  write_file(path_, head + "[Reporting Assistant Information]\nlist\nitem 0 old.ics\n" + tail);
  EXPECT_EQ(apply_report_page({{"new.ics", 0}}, {{"new.tra", 0}}), 1);
  // The section had one list and now has two, yet it stays in its place between head and tail.
  EXPECT_EQ(read_file(path_),
            head + "[Reporting Assistant Information]\nlist\nitem 0 new.ics\nlist\nitem 0 new.tra\n" + tail);
  EXPECT_EQ(apply_template_page({{"a.tra", 0}}), 1);  // a new section goes at the end
  // The tail ends without a line break, so one has to be added before the new header; otherwise
  // the header would become part of the text of item 1.
  EXPECT_TRUE(read_file(path_).ends_with("item 1 no line break at the end\n[" + std::string(kTemplates) +
                                         "]\nlist\nitem 0 a.tra\n"));
  EXPECT_EQ(tvx::datafile::read_section(path_, "Host Settings"), (std::vector<list>{{{"keep\nme", 12}}}));
  // This section has no "list" line and no final line end, and still reads as one list.
  EXPECT_EQ(tvx::datafile::read_section(path_, "Tail"), (std::vector<list>{{{"no line break at the end", 1}}}));
}

TEST_F(DataFile, WritesAreHeldUntilTheCloseAndThenCommittedAtomically) {
  write_file(path_, "[Keep]\nlist\nitem 1 x\n");
  auto l = make_list({{"t.tra", 0}});
  // Asserted rather than expected, because without an open the next write would be committed at
  // once and the checks on held writes would mean nothing.
  ASSERT_EQ(_tv_ld_32(path_.c_str()), 1);
  EXPECT_EQ(lo_unload_list2(path_.c_str(), kTemplates, l.get()), 1);
  EXPECT_EQ(read_file(path_), "[Keep]\nlist\nitem 1 x\n");  // nothing yet
  EXPECT_NE(_tv_ld_27(path_.c_str(), kTemplates), 0);         // but the section counts as there
  // Someone else writes the file meanwhile; the commit reads it again and keeps their section.
  write_file(path_, "[Keep]\nlist\nitem 1 x\n[Theirs]\nlist\nitem 2 y\n");
  EXPECT_EQ(_tv_ld_34(path_.c_str()), 1);
  EXPECT_EQ(tvx::datafile::section_names(path_), (std::vector<std::string>{"Keep", "Theirs", kTemplates}));
  // A temporary file left behind by the replacement would be counted here; lock files are not.
  EXPECT_EQ(tvx::testing::hidden_files(dir_.path()), 0);
}

TEST_F(DataFile, AWriteSessionHoldsItsWritesUntilItClosesOrGoes) {
  write_file(path_, "[Keep]\nlist\nitem 1 x\n");
  auto slots = make_list({{"r.rpt", 1}}), values = make_list({{"t.tra", 2}});
  {
    tvx::datafile::write_session session(path_);
    EXPECT_FALSE(session.has_section(kTemplates));
    EXPECT_TRUE(session.add_section(kTemplates));
    EXPECT_TRUE(session.has_section(kTemplates)) << "held, and seen by the session";
    EXPECT_TRUE(session.store_lists(kInfo, slots.get(), values.get()));
    EXPECT_EQ(read_file(path_), "[Keep]\nlist\nitem 1 x\n") << "nothing written before the close";
    EXPECT_TRUE(session.close());
    // Read while the session object still exists, so it is close() that wrote the lists and not
    // the destructor.
    EXPECT_EQ(tvx::datafile::read_section(path_, kInfo), (std::vector<list>{{{"r.rpt", 1}}, {{"t.tra", 2}}}));
  }
  {
    tvx::datafile::write_session session(path_);
    EXPECT_TRUE(session.store_list(kTemplates, values.get()));
  }  // not closed: going commits it
  EXPECT_EQ(tvx::datafile::read_section(path_, kTemplates), (std::vector<list>{{{"t.tra", 2}}}));
  // New sections follow the existing ones in the order they were first held, kTemplates before
  // kInfo. The second session filled kTemplates in place and did not move it.
  EXPECT_EQ(tvx::datafile::section_names(path_), (std::vector<std::string>{"Keep", kTemplates, kInfo}));
  // A file that cannot be written says so at the close, and stays as it was.
  tvx::datafile::write_session nowhere(dir_.file("no/such/dir/project.dat"));
  // Storing succeeds even for a path in a missing directory, since the change is only held; the
  // failure appears at the close.
  EXPECT_TRUE(nowhere.store_list(kTemplates, values.get()));
  EXPECT_FALSE(nowhere.close());
}

TEST_F(DataFile, TemplatePageSequenceCreatesOnceAndApplyingAgainReplaces) {
  EXPECT_EQ(_tv_ld_27(path_.c_str(), kTemplates), 0);  // no file yet
  EXPECT_EQ(apply_template_page({{"a.tra", 0}, {"b.tra", 0}}), 1);
  EXPECT_NE(_tv_ld_27(path_.c_str(), kTemplates), 0);
  EXPECT_EQ(apply_template_page({{"b.tra", 0}}), 1);
  EXPECT_EQ(tvx::datafile::section_names(path_), (std::vector<std::string>{kTemplates}));
  // Only the second list is left: applying replaces the section's lists and does not append to
  // them.
  EXPECT_EQ(tvx::datafile::read_section(path_, kTemplates), (std::vector<list>{{{"b.tra", 0}}}));
  // The banner belongs to a file the commit creates. An existing file gets none, as the exact
  // comparison in the next test shows.
  EXPECT_TRUE(read_file(path_).starts_with(tvx::datafile::file_banner));
}

TEST_F(DataFile, CreatingASectionKeepsAnExistingOneAndMakesAMissingOneEmpty) {
  write_file(path_, "[A]\nlist\nitem 1 a\n");
  _tv_ld_32(path_.c_str());
  _tv_ld_20(path_.c_str(), "A", "");
  _tv_ld_20(path_.c_str(), "B", "");
  EXPECT_EQ(_tv_ld_34(path_.c_str()), 1);
  EXPECT_EQ(read_file(path_), "[A]\nlist\nitem 1 a\n[B]\n");
  // An existing section without lists gives an empty vector, while a missing one gives nullopt;
  // callers can tell the two apart.
  EXPECT_EQ(tvx::datafile::read_section(path_, "B"), std::vector<list>{});
  EXPECT_EQ(tvx::datafile::read_section(path_, "C"), std::nullopt);
}

TEST_F(DataFile, WritesOutsideAnOpenCloseAreCommittedAtOnceAndPairsNest) {
  auto l = make_list({{"x", 1}});
  EXPECT_EQ(lo_unload_list2(path_.c_str(), "Now", l.get()), 1);
  EXPECT_EQ(tvx::datafile::read_section(path_, "Now"), (std::vector<list>{{{"x", 1}}}));

  _tv_ld_32(path_.c_str());
  _tv_ld_32(path_.c_str());
  lo_unload_list2(path_.c_str(), "Nested", l.get());
  // The inner close reports success although it writes nothing, so a result of 1 does not by
  // itself mean the data is on disk.
  EXPECT_EQ(_tv_ld_34(path_.c_str()), 1);
  EXPECT_EQ(tvx::datafile::read_section(path_, "Nested"), std::nullopt);  // the inner close commits nothing
  EXPECT_EQ(_tv_ld_34(path_.c_str()), 1);
  EXPECT_EQ(tvx::datafile::read_section(path_, "Nested"), (std::vector<list>{{{"x", 1}}}));
  EXPECT_EQ(_tv_ld_34(path_.c_str()), 0);  // not open any more
}

TEST_F(DataFile, NullArgumentsChangeNothing) {
  auto l = make_list({{"x", 1}});
  EXPECT_EQ(_tv_ld_32(nullptr), 0);
  EXPECT_EQ(_tv_ld_34(nullptr), 0);
  EXPECT_EQ(_tv_ld_27(nullptr, "A"), 0);
  EXPECT_EQ(_tv_ld_27(path_.c_str(), nullptr), 0);
  EXPECT_EQ(_tv_ld_20(path_.c_str(), nullptr, ""), 0);
  EXPECT_EQ(lo_unload_list2(path_.c_str(), "A", nullptr), 0);
  EXPECT_EQ(lo_unload_list2(nullptr, "A", l.get()), 0);
  // With either list null the call writes neither, which the missing file at the end confirms.
  EXPECT_EQ(lo_unload_list2_all(path_.c_str(), "A", l.get(), nullptr), 0);
  EXPECT_EQ(lo_unload_list2_all(path_.c_str(), "A", nullptr, l.get()), 0);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(DataFile, AFileThatCannotBeWrittenOrReadIsLeftAsItIs) {
  std::vector<tvx::datafile::write_record> seen;
  auto previous = tvx::datafile::set_write_hook([&](const tvx::datafile::write_record& r) { seen.push_back(r); });
  // The directory is a plain file: nothing can be created there.
  write_file(dir_.file("plain"), "x");
  // A path below a plain file fails even for root, which a test based on permission bits would
  // not.
  const std::string blocked = dir_.file("plain/project.dat");
  auto l = make_list({{"x", 1}});
  _tv_ld_32(blocked.c_str());
  lo_unload_list2(blocked.c_str(), "A", l.get());
  EXPECT_EQ(_tv_ld_34(blocked.c_str()), 0);
  // A directory in place of the file is neither read nor replaced.
  const std::string folder = dir_.file("folder.dat");
  ::mkdir(folder.c_str(), 0755);
  EXPECT_EQ(lo_unload_list2(folder.c_str(), "A", l.get()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  tvx::datafile::set_write_hook(std::move(previous));
  // Failed commits reach the hook too. The hook captures the local vector by reference, so it is
  // put back before this assertion, which may leave the test early.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, blocked);
  EXPECT_EQ(seen[0].sections, std::vector<std::string>{"A"});
  EXPECT_FALSE(seen[0].written);
  EXPECT_FALSE(seen[1].written);
}

TEST_F(DataFile, TheWriteHookSeesEachCommitWithItsSections) {
  std::vector<tvx::datafile::write_record> seen;
  auto previous = tvx::datafile::set_write_hook([&](const tvx::datafile::write_record& r) { seen.push_back(r); });
  apply_report_page({{"r.ics", 0}}, {{"t.tra", 0}});
  apply_template_page({{"t.tra", 0}});
  _tv_ld_32(path_.c_str());
  _tv_ld_34(path_.c_str());  // nothing written: no commit
  tvx::datafile::set_write_hook(std::move(previous));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].sections, std::vector<std::string>{kInfo});
  // The template page both creates and writes this section, but the record names it once.
  EXPECT_EQ(seen[1].sections, std::vector<std::string>{kTemplates});
  EXPECT_TRUE(seen[0].written && seen[1].written);
  EXPECT_EQ(seen[1].path, path_);
}

TEST_F(DataFile, TheCReaderAppendsOneListOfASection) {
  apply_report_page({{"r.ics", 0}}, {{"t.tra", 5}});
  auto out = make_list({{"already", 1}});
  // List indexes start at 0, so 1 picks the values list, and its entry is added after the one
  // already in the output.
  EXPECT_EQ(tvx_datafile_read_section(path_.c_str(), kInfo, 1, out.get()), 1);
  ASSERT_EQ(list2_length(out.get()), 2);
  long long v = 0;
  EXPECT_STREQ(list2_get_item(out.get(), 1, &v), "t.tra");
  EXPECT_EQ(v, 5);
  struct row {
    const char* section;
    int index;
  };
  // The section has two lists, so index 2 is just past the end. Each of these calls must fail and
  // leave the output at two entries.
  for (const row& r : {row{kInfo, 2}, row{kInfo, -1}, row{"Missing", 0}, row{nullptr, 0}}) {
    EXPECT_EQ(tvx_datafile_read_section(path_.c_str(), r.section, r.index, out.get()), 0);
  }
  EXPECT_EQ(tvx_datafile_read_section(path_.c_str(), kInfo, 0, nullptr), 0);
  EXPECT_EQ(list2_length(out.get()), 2);
}

TEST(DataFileText, ReadingIsDefinedForAnyBytes) {
  // Items before any "list" line open the first list; a value that is not a number is 0; an
  // unknown escape keeps its backslash; other lines mean nothing; CR LF reads as LF.
  const std::string body = std::string("item 3 early \\x41 \\xZZ \\q \\\\ end\\\n") +
                           "list\n"
                           "item notanumber text\n"
                           "item 99999999999999999999999 huge\n"
                           "item 7\n"
                           "item -4 " + std::string("with\0nul", 8) + "\n"
                           "garbage line\n"
                           "list\r\n"
                           "item 1 crlf\r\n";
  // In the first entry \x41 becomes A, the doubled backslash becomes one, and \xZZ, \q and the
  // lone backslash at the end stay as they are. The number too large for 64 bits gives 0 and is
  // not clamped. The NUL text needs its explicit length of 8, or the literal would stop after
  // "with".
  const std::vector<list> expected = {
      {{"early A \\xZZ \\q \\ end\\", 3}},
      {{"text", 0}, {"huge", 0}, {"", 7}, {std::string("with\0nul", 8), -4}},
      {{"crlf", 1}},
  };
  EXPECT_EQ(tvx::datafile::parse_lists(body), expected);
}

TEST(DataFileText, HeadersAreFoundWhateverTheBytesAround) {
  const std::string text = std::string("\0\xFF junk\n", 8) + "[A]\n[B\\nC]\r\nitem 1 x\n[]\n[not a header\n";
  const auto doc = tvx::datafile::parse_document(text);
  ASSERT_EQ(doc.blocks.size(), 3u);
  EXPECT_EQ(doc.blocks[0].name, "A");
  EXPECT_EQ(doc.blocks[1].name, "B\nC");
  EXPECT_EQ(doc.blocks[2].name, "");
  // The line "[not a header" has no closing bracket, so it opens no block and belongs to the last
  // one, which runs to the end of the text.
  EXPECT_EQ(doc.blocks[2].end, text.size());
  // Replacing the middle section keeps the bytes before and after it.
  const std::string out = tvx::datafile::apply_changes(doc, {{"B\nC", false, {{{"y", 2}}}}});
  // The line break in the name is escaped again in the header. The header is rewritten with the
  // section, so its CR LF becomes LF.
  EXPECT_EQ(out, std::string("\0\xFF junk\n", 8) + "[A]\n[B\\nC]\nlist\nitem 2 y\n[]\n[not a header\n");
}

TEST_F(DataFile, AHundredMegabyteFileKeepsItsSections) {
  const std::string head = "[Big]\nlist\nitem 1 first\n";
  {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);  // the rest of the section: NUL bytes
    // The last byte is a line break, so the new section can follow directly and the size check
    // below has no extra byte to allow for.
    ASSERT_EQ(::pwrite(fd, "\n", 1, (100 << 20) - 1), 1);
    ::close(fd);
  }
  EXPECT_EQ(apply_template_page({{"t.tra", 0}}), 1);
  const std::string text = read_file(path_);
  // The file was 104857600 bytes and the new section adds 61: 43 for the header line, 5 for "list"
  // and 13 for the item, line breaks included.
  ASSERT_EQ(text.size(), (std::size_t{100} << 20) + std::string("[" + std::string(kTemplates) + "]\nlist\nitem 0 t.tra\n").size());
  EXPECT_TRUE(text.starts_with(head));
  // The NUL bytes form one huge line that is neither a list nor an item, so the reader skips it.
  EXPECT_EQ(tvx::datafile::read_section(path_, "Big"), (std::vector<list>{{{"first", 1}}}));
  EXPECT_EQ(tvx::datafile::read_section(path_, kTemplates), (std::vector<list>{{{"t.tra", 0}}}));
}

}  // namespace
