/*
 * Checks how an entry definition, fields closed by "|", is split, numbered and written. Parse
 * copies the parser's result into Fields so that one comparison covers all five texts, with
 * nullopt for a definition that has too few. The writing functions are held to literal strings of
 * the same format.
 */
#include "reporting/entry_definition.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace tvx {
namespace {

struct Fields {
  std::string display_column, run_value, report_file, source_column, source_row;
  friend bool operator==(const Fields&, const Fields&) = default;
};

std::optional<Fields> Parse(std::string_view definition) {
  auto e = ParseEntryDefinition(definition);
  if (!e) return std::nullopt;
  return Fields{e->display_column, e->run_value, e->report_file, e->source_column, e->source_row};
}

struct ParseCase {
  const char* definition;
  std::optional<Fields> expected;
};

// Four bars are the least that parse: "||||" gives five empty fields, while "1|_RUN_||" has three
// bars and gives nullopt. Whatever follows a fifth bar is dropped.
TEST(EntryDefinition, SplitsIntoFiveFields) {
  const std::string long_field(1000, 'f');
  const ParseCase cases[] = {
      {"2||CashFlow.ics|_END_|15|", Fields{"2", "", "CashFlow.ics", "_END_", "15"}},
      {"1|_RUN_||||", Fields{"1", "_RUN_", "", "", ""}},
      // As a reader leaves a definition: its closing "|" dropped, the fifth field is the remainder.
      {"2||CashFlow.ics|_END_|15", Fields{"2", "", "CashFlow.ics", "_END_", "15"}},
      {"1|_RUN_|||", Fields{"1", "_RUN_", "", "", ""}},
      {"7|||||", Fields{"7", "", "", "", ""}},
      {"||||", Fields{}},
      {"1|a|b|c|d|e|f", Fields{"1", "a", "b", "c", "d"}},
      {"1|_RUN_||", std::nullopt},
      {"1", std::nullopt},
      {"", std::nullopt},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parse(c.definition), c.expected) << c.definition;

  // Fields of 1000 characters must come back whole, so no field may be cut to a fixed length.
  const std::string long_definition = long_field + "|" + long_field + "|||" + long_field;
  EXPECT_EQ(Parse(long_definition), (Fields{long_field, long_field, "", "", long_field}));
}

TEST(EntryDefinition, SourceIsTheRunValueElseTheReportFile) {
  EXPECT_EQ(ParseEntryDefinition("1|_TIME_||||")->source(), "_TIME_");
  EXPECT_EQ(ParseEntryDefinition("1||Equip.ics|B|3|")->source(), "Equip.ics");
  EXPECT_EQ(ParseEntryDefinition("1|||||")->source(), "");
}

struct NumberCase {
  const char* definition;
  int number;
};

// Blanks and one sign may come before the digits, but "- 4" gives 0 because a blank follows the
// sign. A value beyond int is held at INT_MAX or INT_MIN instead of wrapping.
TEST(EntryDefinition, NumberAtTheStart) {
  const NumberCase cases[] = {{"2||CashFlow.ics|_END_|15|", 2},
                              {"250|_RUN_||||", 250},
                              {"|_RUN_||||", 0},
                              {"  12|", 12},
                              {"\t-3|", -3},
                              {"+4|", 4},
                              {"- 4|", 0},
                              {"x1|", 0},
                              {"99999999999999999999|", INT_MAX},
                              {"-99999999999999999999|", INT_MIN},
                              {"", 0}};
  for (const NumberCase& c : cases) EXPECT_EQ(EntryNumber(c.definition), c.number) << c.definition;
}

// A written definition ends with its fifth bar even when the last fields are empty.
TEST(EntryDefinition, TheShapesTheSystemWrites) {
  EXPECT_EQ(RunValueDefinition("1", "_RUN_"), "1|_RUN_||||");
  EXPECT_EQ(RunValueDefinition("3", ""), "3|||||");
  EXPECT_EQ(ReportDefinition("2", "CashFlow.ics", "_END_", "15"), "2||CashFlow.ics|_END_|15|");
  EXPECT_EQ(NewEntryDefinition(4), "4|||||");
}

}  // namespace
}  // namespace tvx
