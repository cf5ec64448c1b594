// The ISBL/OSBL setting of a report group.
#include <gtest/gtest.h>

#include <cstring>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

constexpr const char* kIsblChecked = "expect 1185 checked 1\nexpect 1186 checked 0\n";
constexpr const char* kOsblChecked = "expect 1185 checked 0\nexpect 1186 checked 1\n";

TEST(ReportGroupBatLocEdit, TheFirstCharacterOfTheBufferDecidesTheStart) {
  TestInstallation inst;
  struct Case {
    const char* setting;
    bool isbl;
  };
  const Case cases[] = {
      {"I", true}, {"i", true}, {"", true}, {"Isbl", true},
      {"O", false}, {"o", false}, {"X", false}, {" I", false}, {"1", false},
  };
  for (const Case& c : cases) {
    char buffer[8] = {};
    std::strcpy(buffer, c.setting);
    const std::string script =
        std::string("dialog \"Edit ISBL/OSBL Setting\"\n") + (c.isbl ? kIsblChecked : kOsblChecked) + "key Enter\n";
    EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer); }), 1)
        << "\"" << c.setting << "\"";
    // OK with no click still rewrites the buffer to one letter: "Isbl" comes back as "I" and "X"
    // as "O".
    EXPECT_STREQ(buffer, c.isbl ? "I" : "O") << "\"" << c.setting << "\"";
  }
}

TEST(ReportGroupBatLocEdit, EachButtonClearsTheOtherAndOkStoresTheLetter) {
  TestInstallation inst;
  struct Case {
    const char* setting;
    std::string script;
    const char* stored;
  };
  // The third case goes to OSBL and back, and the fourth clicks a button already checked, which
  // must stay checked.
  const Case cases[] = {
      {"I", std::string("click 1186\n") + kOsblChecked + "click 1\n", "O"},
      {"O", std::string("click 1185\n") + kIsblChecked + "key Enter\n", "I"},
      {"I", std::string("click 1186\nclick 1185\n") + kIsblChecked + "click 1\n", "I"},
      {"O", std::string("click 1186\n") + kOsblChecked + "click 1\n", "O"},
  };
  for (const Case& c : cases) {
    // Two bytes are the setting; the third must stay as it was.
    char buffer[3] = {c.setting[0], '\0', 'Z'};
    EXPECT_EQ(RunScripted(c.script, [&] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer); }), 1) << c.script;
    EXPECT_STREQ(buffer, c.stored) << c.script;
    EXPECT_EQ(buffer[2], 'Z') << c.script;
  }
}

TEST(ReportGroupBatLocEdit, CancelLeavesTheBufferAsItWas) {
  TestInstallation inst;
  for (const char* script : {"click 1186\nclick 2\n", "click 1186\nkey Esc\n", "click 1185\nclose\n"}) {
    // OK would cut this text to a single letter, so finding all of "Xyz" shows that nothing was
    // stored.
    char buffer[] = "Xyz";
    EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer); }), 0) << script;
    EXPECT_STREQ(buffer, "Xyz") << script;
  }
}

TEST(ReportGroupBatLocEdit, ANullBufferGivesZeroWithoutADialog) {
  TestInstallation inst;
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_ReportGroupBatLocEdit(nullptr, nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  // The message is evaluated only when the check fails, so index 0 is never read from an empty
  // list.
  EXPECT_TRUE(s.events("window").empty()) << s.events("window")[0];
}

}  // namespace
}  // namespace tvx
