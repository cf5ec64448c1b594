// A template's entries: the first free display column and "New Entry" label, and edits that
// name an entry past the end changing nothing.
#include "reporting/template_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TemplateEntries WithColumns(int from, int to) {
  TemplateEntries t;
  for (int n = from; n <= to; ++n) t.append({"E" + std::to_string(n), std::to_string(n) + "|_RUN_||||"});
  return t;
}

TEST(TemplateEntries, TheFreeDisplayColumnIsTheSmallestNoEntryStartsWith) {
  EXPECT_EQ(TemplateEntries().free_display_column(), 1);
  EXPECT_EQ(WithColumns(1, 3).free_display_column(), 4);
  TemplateEntries gap = WithColumns(1, 5);
  gap.erase(2);  // column 3
  EXPECT_EQ(gap.free_display_column(), 3);
  // Columns out of 1 to 249 take nothing; all of 1 to 249 taken gives 1.
  TemplateEntries odd;
  odd.append({"Zero", "|_RUN_||||"});
  odd.append({"Big", "250|_RUN_||||"});
  odd.append({"Negative", "-1|_RUN_||||"});
  EXPECT_EQ(odd.free_display_column(), 1);
  EXPECT_EQ(WithColumns(1, 249).free_display_column(), 1);
  EXPECT_EQ(WithColumns(2, 249).free_display_column(), 1);
}

TEST(TemplateEntries, TheNewEntryLabelIsTheFirstNumberNotTaken) {
  TemplateEntries t;
  EXPECT_EQ(t.free_new_entry_label(), "New Entry 1");
  t.append({"New Entry 1", "1|||||"});
  t.append({"New Entry 3", "3|||||"});
  t.append({"New Entry 02", "2|||||"});  // not the label "New Entry 2"
  t.append({"New Entry 2 copy", "2|||||"});
  EXPECT_EQ(t.free_new_entry_label(), "New Entry 2");
  TemplateEntries full;
  for (int k = 1; k <= 99; ++k) full.append({"New Entry " + std::to_string(k), "1|||||"});
  EXPECT_EQ(full.free_new_entry_label(), "");
  full.erase(41);
  EXPECT_EQ(full.free_new_entry_label(), "New Entry 42");
}

TEST(TemplateEntries, EditsPastTheEndChangeNothing) {
  TemplateEntries t = WithColumns(1, 2);
  const TemplateEntries before = t;
  t.replace(2, {"X", "9|||||"});
  t.erase(5);
  EXPECT_EQ(t, before);
  t.replace(1, {"Y", "7|_TIME_||||"});
  EXPECT_EQ(t[1].label, "Y");
  EXPECT_EQ(t[1].number(), 7);
  EXPECT_EQ(t.size(), 2u);
}

}  // namespace
}  // namespace tvx
