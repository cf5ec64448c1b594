// The password prompt, answered as a person would: the password comes back only on OK, bounded
// to the host's buffer, and never shows in the trace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prompts/failing_watcher.h"
#include "prompts/password_buffer.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::RunWithFailingWatcher;
using testing::ScriptSession;
using testing::TestInstallation;

using Buffer = testing::PasswordBuffer;
using testing::kUntouched;

// Runs the password prompt from scripts and checks its result, the host's buffer and what the
// trace reveals. Each PasswordBuffer starts with a marker text, so an accepted empty password can
// be told from a cancelled prompt. RunScripted serves where the result and buffer are enough, and
// a ScriptSession is opened directly where the trace or events are read afterwards. The last test
// makes both password exports fail inside the dialog.
TEST(GetPassword, EachWayOfAnsweringGivesItsResult) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
    const char* password;
  };
  // The doubled backslashes send the escapes to the script as text, and the script turns them into
  // the two bytes of one character. Two Tabs lead from the entry past OK to Cancel.
  const Case cases[] = {
      {"dialog \"Enter Password\"\ntype 1107 \"Open Sesame\"\nkey Enter\n", 1, "Open Sesame"},
      {"type 1107 \"s3cr\\xC3\\xA9t\"\nclick 1044\n", 1, "s3cr\xC3\xA9t"},
      {"key Enter\n", 1, ""},
      {"type 1107 \"abc\"\nkey Backspace\nkey Enter\n", 1, "ab"},
      {"type 1107 \"abc\"\nkey Esc\n", 0, kUntouched},
      {"type 1107 \"abc\"\nclose\n", 0, kUntouched},
      {"type 1107 \"abc\"\nclick 1045\n", 0, kUntouched},
      // Enter on the focused Cancel button presses Cancel.
      {"type 1107 \"abc\"\nkey Tab\nkey Tab\nkey Enter\n", 0, kUntouched},
  };
  for (const Case& c : cases) {
    Buffer buffer;
    EXPECT_EQ(RunScripted(c.script, [&] { return tvx_dlgs_get_password(nullptr, buffer.bytes); }), c.result)
        << c.script;
    EXPECT_EQ(buffer.text(), c.password) << c.script;
  }
}

TEST(GetPassword, StartsInTheMaskedEntry) {
  TestInstallation inst;
  Buffer buffer;
  // The focus is checked before anything is typed. The script reads back the real text "pw"
  // although the entry is masked.
  EXPECT_EQ(RunScripted("dialog #142\nexpect 1107 focused 1\ntype 1107 \"pw\"\nexpect 1107 text \"pw\"\nkey Enter\n",
                        [&] { return tvx_dlgs_get_password(nullptr, buffer.bytes); }),
            1);
  EXPECT_EQ(buffer.text(), "pw");
}

TEST(GetPassword, NeverReachesTheTraceInTheClear) {
  TestInstallation inst;
  Buffer buffer;
  ScriptSession s(
      "type 1107 \"hunter2\"\n"
      "send 1107 WM_GETTEXT 64\n"
      "key Enter\n");
  EXPECT_EQ(tvx_dlgs_get_password(nullptr, buffer.bytes), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(buffer.text(), "hunter2");
  // Without this an empty trace would pass the loop below without checking a line.
  ASSERT_FALSE(s.trace().empty());
  for (const std::string& line : s.trace()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
  const std::string sent = testing::FindEvent(s, "send", "WM_GETTEXT");
  // The reply to WM_GETTEXT is recorded as seven asterisks, one for each letter of "hunter2".
  EXPECT_NE(sent.find("\"text\":\"*******\""), std::string::npos) << sent;
}

TEST(GetPassword, TheEntryTakes255BytesAndTheCopyNeverPassesTheBuffer) {
  TestInstallation inst;
  Buffer buffer;
  // Overwriting the marker as well leaves no zero byte, so the end of the text must come from the
  // export.
  std::memset(buffer.bytes, 'Z', sizeof buffer.bytes);
  const std::string script = "type 1107 \"" + std::string(300, 'p') + "\"\nkey Enter\n";
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_get_password(nullptr, buffer.bytes); }), 1);
  EXPECT_EQ(std::string(buffer.bytes), std::string(TVX_PASSWORD_SIZE - 1, 'p'));
  // The bytes after TVX_PASSWORD_SIZE must still be Z, which shows that the copy stopped at the
  // host's size.
  EXPECT_EQ(std::string(buffer.bytes + TVX_PASSWORD_SIZE, sizeof buffer.bytes - TVX_PASSWORD_SIZE),
            std::string(sizeof buffer.bytes - TVX_PASSWORD_SIZE, 'Z'));
}

TEST(GetPassword, ANullBufferShowsNothing) {
  TestInstallation inst;
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_get_password(nullptr, nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

TEST(PasswordExports, AClassLibraryExceptionGivesZeroAndLeavesTheBuffer) {
  TestInstallation inst;
  Buffer buffer;
  EXPECT_EQ(RunWithFailingWatcher("type 1107 \"abc\"\nkey Enter\n",
                                  [&] { return tvx_dlgs_get_password(nullptr, buffer.bytes); }),
            0);
  EXPECT_EQ(buffer.text(), kUntouched);
  // The old password is right and both new entries are empty, which would normally be accepted and
  // store "". The marker therefore shows that the failure came before any write. Reusing the
  // buffer relies on the check above.
  EXPECT_EQ(RunWithFailingWatcher("type 1301 \"pw\"\nkey Enter\n",
                                  [&] { return tvx_dlgs_change_password(nullptr, "pw", buffer.bytes); }),
            0);
  EXPECT_EQ(buffer.text(), kUntouched);
}

}  // namespace
}  // namespace tvx
