// Catalogue files: lookup of a description by kind title and name, and updates that keep the rest.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"
#include "services/catalogue_index.h"
#include "services/catalogue_text.h"
#include "tvx/util.h"

namespace {

using tvx::testing::read_file;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Tests only read this fixture; the ones that update a catalogue work on a file in their own
// scratch directory, so the entries here stay fixed for every lookup.
const std::string kFixture = std::string(TVX_FIXTURES) + "/services/catalogue/STDBASIS.OBI";

// The lookup as the project properties dialog makes it, into its 6144-byte buffer.
struct lookup_result {
  // 0 when the entry was found, -1 when it was not; an empty value alone does not tell the two
  // apart.
  int result;
  std::string value;
};
lookup_result lookup(const std::string& path, const char* kind, const char* name) {
  // Filling with 'Z' makes stale bytes visible. The value is read up to the first NUL, so the
  // lookup has to terminate the buffer even when it returns -1, and the rows that expect "" with
  // -1 depend on that.
  std::vector<char> buf(TVX_ASCOB_VALUE_SIZE, 'Z');
  const int r = ascob_get_slot_value_l(path.c_str(), kind, name, buf.data());
  return {r, buf.data()};
}

TEST(Catalogue, LooksUpByKindAndNameIgnoringCase) {
  struct row {
    const char *kind, *name;
    int result;
    std::string value;
  };
  // EMPTY and MISSING both give an empty value, but the first returns 0 and the second -1. OTHER1
  // is asked for under two kinds to show that a name counts only within its kind, and LATER that
  // the search goes on past the first section of a kind.
  const row rows[] = {
      {"Standard Basis Files", "STD1", 0, "Standard basis for the pilot plant"},
      {"standard basis files", "std1", 0, "Standard basis for the pilot plant"},
      {"Standard Basis Files", "TWO_LINES", 0, "First line\nSecond line"},
      {"Standard Basis Files", "with = sign", 0, "a = b"},
      {"Standard Basis Files", " padded ", 0, " kept blanks "},
      {"Standard Basis Files", "EMPTY", 0, ""},
      {"Standard Basis Files", "MISSING", -1, ""},
      {"Standard Basis Files", "OTHER1", -1, ""},  // an entry of another kind
      {"Unit Files", "OTHER1", 0, "Units of the other kind"},
      {"Unit Files", "LATER", 0, "In a second section of the kind"},
      {"No Such Kind", "STD1", -1, ""},
  };
  for (const auto& r : rows) {
    const auto got = lookup(kFixture, r.kind, r.name);
    EXPECT_EQ(got.result, r.result) << r.kind << "/" << r.name;
    EXPECT_EQ(got.value, r.value) << r.kind << "/" << r.name;
  }
}

TEST(Catalogue, MissingFilesAndNullArgumentsAreNotFound) {
  EXPECT_EQ(lookup("/nonexistent/dir/PROJECTS.OBI", "Projects", "P1").result, -1);
  std::vector<char> buf(TVX_ASCOB_VALUE_SIZE, 'Z');
  EXPECT_EQ(ascob_get_slot_value_l(nullptr, "Projects", "P1", buf.data()), -1);
  // The buffer started as all 'Z', so a NUL here shows that even a null path leaves the caller an
  // empty string.
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(ascob_get_slot_value_l(kFixture.c_str(), nullptr, "P1", buf.data()), -1);
  EXPECT_EQ(ascob_get_slot_value_l(kFixture.c_str(), "Projects", nullptr, buf.data()), -1);
  // This entry exists in the fixture, so the -1 comes from the null buffer and not from a failed
  // search.
  EXPECT_EQ(ascob_get_slot_value_l(kFixture.c_str(), "Standard Basis Files", "STD1", nullptr), -1);
}

TEST(Catalogue, UpdateThenLookupRoundTripsAnyDescription) {
  scratch_dir dir;
  const std::string path = dir.file("MAP.OBI");
  // Names that begin with [, # or ; would read back as a header or a comment if written bare, and
  // line breaks in a description must fit on one line of the file. The literal backslash followed
  // by n has to come back as two characters, not as a line break.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"MAP_1", "Line one\r\nLine two\nLine three"},
      {"[odd", "tab\there and a trailing blank "},
      {"#hash", "back\\slash \\n"},
      {";semi", "="},
      {"caf\xE9", "bytes \x01\x7F\xFF"},
  };
  // All entries are written before any is looked up, so an update that damaged an earlier entry
  // would show in the second loop.
  for (const auto& [name, description] : entries)
    EXPECT_EQ(ascob_update_slot_value(path.c_str(), "Map Files", name.c_str(), description.c_str()), 0) << name;
  for (const auto& [name, description] : entries) {
    const auto got = lookup(path, "Map Files", name.c_str());
    EXPECT_EQ(got.result, 0) << name;
    EXPECT_EQ(got.value, description) << name;
  }
  // The scratch directory starts without this file, so the first update had to create it, banner
  // included, and the later ones had to leave the banner at the top.
  EXPECT_TRUE(read_file(path).starts_with(tvx::catalogue::file_banner));
  EXPECT_EQ(tvx::testing::hidden_files(dir.path()), 0);
}

TEST(Catalogue, UpdateKeepsEveryOtherLineByteForByte) {
  // The text mixes a leading comment, an indented comment, a blank line between sections and a
  // last line without a break, each of which a parse and full rewrite could easily lose.
  const std::string original =
      "; made by hand\r\n"
      "[Map Files]\r\n"
      "MAP1 = first map\r\n"
      "  # a comment inside\r\n"
      "MAP2 = second map\r\n"
      "\r\n"
      "[Unit Files]\r\n"
      "U1 = units";
  struct row {
    const char *what, *kind, *name, *description;
    std::string expected;
  };
  // Matching ignores case, but the written line takes the caller's spelling: updating "map2" turns
  // "MAP2 = second map" into "map2 = new text" while the header stays [Map Files]. A new entry
  // such as MAP3 goes straight after MAP2, before the blank line that separates the sections.
  const row rows[] = {
      {"replace in place, case ignored", "map files", "map2", "new text",
       "; made by hand\r\n[Map Files]\r\nMAP1 = first map\r\n  # a comment inside\r\nmap2 = new text\r\n\r\n"
       "[Unit Files]\r\nU1 = units"},
      {"add after the kind's last entry", "Map Files", "MAP3", "third",
       "; made by hand\r\n[Map Files]\r\nMAP1 = first map\r\n  # a comment inside\r\nMAP2 = second map\r\n"
       "MAP3 = third\r\n\r\n[Unit Files]\r\nU1 = units"},
      {"replace the last line, which has no line break", "Unit Files", "u1", "two\nlines",
       "; made by hand\r\n[Map Files]\r\nMAP1 = first map\r\n  # a comment inside\r\nMAP2 = second map\r\n\r\n"
       "[Unit Files]\r\nu1 = two\\nlines"},
      {"add to a section ending without a line break", "Unit Files", "U2", "more", original + "\r\nU2 = more\r\n"},
      {"a new kind goes at the end", "Design Criteria", "D1", "design", original + "\r\n[Design Criteria]\r\nD1 = design\r\n"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(tvx::catalogue::set_entry(original, r.kind, r.name, r.description), r.expected) << r.what;
  // A last line that ends in a lone CR gets only the LF, so its description reads the same.
  const std::string lone_cr = "[Unit Files]\r\nU1 = units\r";
  const std::string updated = tvx::catalogue::set_entry(lone_cr, "Design Criteria", "D1", "design");
  EXPECT_EQ(updated, lone_cr + "\n[Design Criteria]\r\nD1 = design\r\n");
  // Comparing with the lookup in the old text keeps the check independent of how the trailing CR
  // itself is read.
  EXPECT_EQ(tvx::catalogue::find(updated, "Unit Files", "U1"), tvx::catalogue::find(lone_cr, "Unit Files", "U1"));
}

TEST(Catalogue, LongDescriptionsAreCutToTheBuffer) {
  scratch_dir dir;
  const std::string path = dir.file("PROJECTS.OBI");
  const std::string longer(10000, 'd');
  ASSERT_EQ(ascob_update_slot_value(path.c_str(), "Projects", "BIG", longer.c_str()), 0);
  // The 64 extra bytes lie beyond the size the lookup may use; the loop below checks that they are
  // still 'Z'.
  std::vector<char> buf(TVX_ASCOB_VALUE_SIZE + 64, 'Z');
  // Cutting is not reported: the result is 0 as for a description that fits, with one byte of the
  // buffer kept for the NUL, so 10000 characters come back as 6143.
  EXPECT_EQ(ascob_get_slot_value_l(path.c_str(), "Projects", "BIG", buf.data()), 0);
  EXPECT_EQ(std::strlen(buf.data()), std::size_t{TVX_ASCOB_VALUE_SIZE - 1});
  for (std::size_t i = TVX_ASCOB_VALUE_SIZE; i < buf.size(); ++i) ASSERT_EQ(buf[i], 'Z');
  EXPECT_EQ(tvx::catalogue::lookup(path, "Projects", "BIG"), longer);  // kept whole in the file
}

TEST(Catalogue, UpdatesThatCannotBeMadeChangeNothing) {
  scratch_dir dir;
  const std::string path = dir.file("UNITS.OBI");
  write_file(path, "[Unit Files]\nU1 = units\n");
  write_file(dir.file("plain"), "x");
  std::filesystem::create_directory(dir.file("folder.OBI"));
  std::vector<tvx::util::write_record> seen;
  // The hook captures a local vector by reference, so the previous hook has to be put back before
  // the test returns.
  auto previous = tvx::util::set_write_hook([&](const tvx::util::write_record& r) { seen.push_back(r); });
  struct row {
    std::string what;
    // Optional, so that a null path and an empty path can be separate rows.
    std::optional<std::string> path;
    const char *kind, *name, *description;
  };
  const row rows[] = {
      {"empty kind (a kind without an entry)", path, "", "N", "d"},
      {"empty name", path, "Unit Files", "", "d"},
      {"null name", path, "Unit Files", nullptr, "d"},
      {"null description", path, "Unit Files", "N", nullptr},
      {"null path", std::nullopt, "Unit Files", "N", "d"},
      {"empty path", "", "Unit Files", "N", "d"},
      {"directory under a plain file", dir.file("plain/X.OBI"), "Unit Files", "N", "d"},
      {"catalogue is a directory", dir.file("folder.OBI"), "Unit Files", "N", "d"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(ascob_update_slot_value(r.path ? r.path->c_str() : nullptr, r.kind, r.name, r.description), -1) << r.what;
  tvx::util::set_write_hook(std::move(previous));
  EXPECT_EQ(read_file(path), "[Unit Files]\nU1 = units\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.OBI")));
  // Failed updates may or may not reach the hook; any record that does arrive must say that
  // nothing was written.
  for (const auto& r : seen) EXPECT_FALSE(r.written) << r.path;
}

TEST(Catalogue, TheWriteHookSeesEachUpdate) {
  scratch_dir dir;
  const std::string path = dir.file("DESIGN.OBI");
  std::vector<tvx::util::write_record> seen;
  auto previous = tvx::util::set_write_hook([&](const tvx::util::write_record& r) { seen.push_back(r); });
  ascob_update_slot_value(path.c_str(), "Design Criteria", "D1", "one");
  tvx::util::set_write_hook(std::move(previous));
  // Stops the test here if the count is wrong, since the lines below index the first record.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, path);
  EXPECT_EQ(seen[0].operation, "catalogue");
  EXPECT_TRUE(seen[0].written);
}

TEST(CatalogueText, ReadingIsDefinedForAnyBytes) {
  std::string text = "entry = before any kind\n[K]\nno separator line\n";
  // The explicit length of 14 is needed because a plain C string would end at the NUL inside the
  // name.
  text += std::string("nul\0name = v1\n", 14);
  text += "\xFF\xFE = \x80\n";
  text += "A = " + std::string(1 << 20, 'x') + "\n";
  text += "[K2\n";  // not a header: K continues
  text += "B = b\n";
  // An entry above the first header belongs to no kind, and asking with an empty kind does not
  // reach it either.
  EXPECT_EQ(tvx::catalogue::find(text, "", "entry"), std::nullopt);
  EXPECT_EQ(tvx::catalogue::find(text, "K", std::string("nul\0name", 8)), std::optional<std::string>("v1"));
  EXPECT_EQ(tvx::catalogue::find(text, "K", "\xFF\xFE"), std::optional<std::string>("\x80"));
  EXPECT_EQ(tvx::catalogue::find(text, "K", "A")->size(), std::size_t{1} << 20);
  EXPECT_EQ(tvx::catalogue::find(text, "K", "B"), std::optional<std::string>("b"));
}

// Read once for many lookups, a catalogue answers every name as a lookup in its text does: the
// first entry of a name under its kind, in any section of that kind, ignoring ASCII case.
TEST(CatalogueIndex, AnswersAsTheTextsOwnLookup) {
  // M1 occurs twice in one section and M2 again in a later section of the same kind, spelled in
  // another case; the first of each must win.
  std::string text = "early = before any kind\n[Map Files]\nM1 = first\nm1 = second\nM2=two\n";
  text += "[Unit Files]\nM1 = other kind\n[map files]\nM3 = later section\nM2 = not the first\n";
  text += std::string("[K]\nnul\0name = v1\n\\[x = escaped\n", 31);
  const tvx::catalogue::index index(text);
  const struct {
    const char *kind, *name;
  } cases[] = {{"Map Files", "M1"}, {"MAP FILES", "m2"}, {"map files", "M3"}, {"Unit Files", "m1"},
               {"Unit Files", "M2"}, {"", "early"}, {"K", "[x"}, {"Map Files", "M4"}, {"Design", "M1"}};
  for (const auto& c : cases) {
    const std::string* found = index.find(c.kind, c.name);
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, tvx::catalogue::find(text, c.kind, c.name))
        << c.kind << " / " << c.name;
  }
  // Fixed values as well, because the loop above would still pass if both lookups were wrong in
  // the same way.
  EXPECT_EQ(*index.find("Map Files", "M1"), "first");
  EXPECT_EQ(*index.find("map files", "M2"), "two");
  ASSERT_NE(index.find("K", std::string("nul\0name", 8)), nullptr);
  // A name is compared over its full length, so the part before the NUL does not match on its own.
  EXPECT_EQ(index.find("K", "nul"), nullptr);
}

}  // namespace

namespace {

// The example installation's catalogues answer the lookups of the project properties dialog.
TEST(ExampleCatalogues, EachCatalogueOfTheArchiveHasItsKind) {
  const std::string archive = std::string(TVX_SOURCE_DIR) + "/examples/install/archive/";
  struct row {
    const char *file, *kind, *name;
  };
  const row rows[] = {{"PROJECTS.OBI", "Projects", "PILOT"},      {"STDBASIS.OBI", "Standard Basis Files", "STD1"},
                      {"UNITS.OBI", "Unit Files", "METRIC"},       {"MAP.OBI", "Map Files", "MAP1"},
                      {"DESIGN.OBI", "Design Criteria", "DC1"},   {"OP.OBI", "Operating Unit Costs", "OPC1"}};
  for (const auto& r : rows) {
    const auto got = lookup(archive + r.file, r.kind, r.name);
    EXPECT_EQ(got.result, 0) << r.file;
    // Checked apart from the result, since an entry with an empty description is also found with
    // 0.
    EXPECT_FALSE(got.value.empty()) << r.file;
  }
  // One description is compared in full, to show that its line break comes back as a real one.
  EXPECT_EQ(lookup(archive + "PROJECTS.OBI", "Projects", "PILOT").value,
            "Pilot plant, first estimate\nBased on the 2023 cost basis");
}

}  // namespace
