// The value entry under the host's caption and prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// Runs the value entry dialog from scripts of keys and clicks, and checks both the code it returns
// and the text it leaves in the host's buffer. Plain cases go through get_value, which seeds the
// buffer with "keep", runs the export and packs both outcomes into an Answer, so a buffer left
// alone can be told from one that was emptied. Tests that read recorded events or pass null
// arguments open a ScriptSession before the call and check end() after it.
struct Answer {
  int16_t result;
  std::string value;
};

// Calls the export with a buffer of exactly limit + 1 bytes (at least 1), filled with "keep".
Answer get_value(std::string_view script, int32_t limit = 20, const char* caption = "Enter Rate",
                 const char* prompt = "Rate:") {
  // A limit of 20 gives 21 bytes, the extra one for the terminator. Zero and negative limits take
  // the other branch, since -5 + 1 cast to size_t would ask for an enormous buffer.
  std::vector<char> buffer(static_cast<std::size_t>(limit > 0 ? limit + 1 : 1), '\0');
  // Copying at most size - 1 bytes keeps the last zero as the terminator: a limit of 1 leaves "k",
  // and a one-byte buffer stays empty.
  std::strncpy(buffer.data(), "keep", buffer.size() - 1);
  int16_t r = RunScripted(script, [&] { return tvx_dlgs_get_value(nullptr, limit, caption, prompt, buffer.data()); });
  // The bounded length keeps the read inside the buffer even if the export left no terminator in
  // it.
  return {r, std::string(buffer.data(), strnlen(buffer.data(), buffer.size()))};
}

TEST(GetValue, ShowsTheCaptionAndThePromptWithTheFocusInTheEntry) {
  TestInstallation inst;
  Answer a = get_value("dialog \"Enter Rate\"\nexpect 1060 text \"Rate:\"\nexpect 1059 text \"\"\n"
                       "expect 1059 focused 1\nkey Esc\n");
  EXPECT_EQ(a.result, 0);
}

TEST(GetValue, OkHandsBackTheTextAsTyped) {
  TestInstallation inst;
  struct Case {
    const char* script;
    std::string value;
  };
  const Case cases[] = {
      {"type 1059 \"12.5\"\nkey Enter\n", "12.5"},
      {"type 1059 \"12.5\"\nclick 1044\n", "12.5"},
      // Neither checked nor trimmed: an empty entry is an answer too.
      {"type 1059 \"  a b  \"\nkey Enter\n", "  a b  "},
      {"key Enter\n", ""},
      {"type 1059 \"abc\"\nkey Backspace\nkey Enter\n", "ab"},
  };
  for (const Case& c : cases) {
    Answer a = get_value(c.script);
    EXPECT_EQ(a.result, 1) << c.script;
    EXPECT_EQ(a.value, c.value) << c.script;
  }
}

TEST(GetValue, TheEntryTakesNoMoreThanTheLimit) {
  TestInstallation inst;
  struct Case {
    int32_t limit;
    const char* typed;
    std::string value;
  };
  // In the last case three characters need six bytes. Two of them fill four, and the fifth byte
  // stays unused.
  const Case cases[] = {
      {5, "abcdefgh", "abcde"},
      {5, "abcde", "abcde"},
      {1, "xy", "x"},
      // The limit counts bytes and never splits a character: two-byte characters in five bytes.
      {5, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) {
    Answer a = get_value(std::string("type 1059 \"") + c.typed + "\"\nkey Enter\n", c.limit);
    EXPECT_EQ(a.result, 1) << c.limit << " " << c.typed;
    EXPECT_EQ(a.value, c.value) << c.limit << " " << c.typed;
  }
}

TEST(GetValue, ALimitOfZeroOrLessHandsBackNoMoreThanTheOneByteBuffer) {
  TestInstallation inst;
  // The entry then takes the platform's maximum, but the host's buffer holds only the terminator.
  for (int32_t limit : {0, -1}) {
    // The typed "abc" is accepted, hence the result 1, yet only a terminator fits in the single
    // byte.
    Answer a = get_value("type 1059 \"abc\"\nkey Enter\n", limit);
    EXPECT_EQ(a.result, 1) << limit;
    EXPECT_EQ(a.value, "") << limit;
  }
}

TEST(GetValue, CancelLeavesTheBufferUnchanged) {
  TestInstallation inst;
  for (const char* script : {"type 1059 \"x\"\nclick 1045\n", "type 1059 \"x\"\nkey Esc\n", "type 1059 \"x\"\nclose\n"}) {
    Answer a = get_value(script);
    EXPECT_EQ(a.result, 0) << script;
    EXPECT_EQ(a.value, "keep") << script;
  }
}

TEST(GetValue, HelpButtonAndF1BothOpenContextZero) {
  TestInstallation inst;
  for (const char* script : {"click 1040\ndialog \"Enter Rate\"\ntype 1059 \"7\"\nkey Enter\n",
                             "key F1\ndialog \"Enter Rate\"\ntype 1059 \"7\"\nkey Enter\n"}) {
    ScriptSession s(script);
    char buffer[21] = {};
    EXPECT_EQ(tvx_dlgs_get_value(nullptr, 20, "Enter Rate", "Rate:", buffer), 1) << script;
    EXPECT_EQ(s.end(), 0) << script << ScriptSession::last_error();
    EXPECT_STREQ(buffer, "7") << script;
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << script;
    // The closing quote after #0 is part of the search, so a longer context number starting with 0
    // would not match.
    EXPECT_NE(help[0].find("\"location\":\"file://" + inst.help_dir() + "/Tarvel_CSH.htm#0\""), std::string::npos)
        << help[0];
  }
}

TEST(GetValue, NullTextsShowAsEmptyAndANullBufferShowsNothing) {
  TestInstallation inst;
  {
    // The inner block ends this session before the next one is opened.
    ScriptSession s("dialog \"\"\nexpect 1060 text \"\"\nkey Esc\n");
    char buffer[4] = {};
    EXPECT_EQ(tvx_dlgs_get_value(nullptr, 3, nullptr, nullptr, buffer), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  }
  // With an empty script nothing would answer a dialog, so the export has to return without
  // opening one.
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_get_value(nullptr, 3, "Enter Rate", "Rate:", nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

}  // namespace
}  // namespace tvx
