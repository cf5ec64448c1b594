// The password change, answered as a person would: the old password must match exactly and the
// new one be typed twice alike; refusals say why and keep the dialog open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prompts/password_buffer.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

using Buffer = testing::PasswordBuffer;
using testing::kUntouched;

// Drives the password change dialog and checks its result, the host's buffer, the refusal boxes
// and the trace. The entries helper writes the typing steps: 1301 takes the old password, 1303 the
// new one and 1304 its confirmation. An empty argument adds no step, so that field keeps what it
// holds, which the retries after a mismatch rely on. Tests then append the key or click that ends
// the attempt and, where a refusal is expected, the "msgbox OK" that dismisses its box.
std::string entries(const char* old_pw, const char* new_pw, const char* confirm) {
  std::string s;
  if (*old_pw) s += std::string("type 1301 \"") + old_pw + "\"\n";
  if (*new_pw) s += std::string("type 1303 \"") + new_pw + "\"\n";
  if (*confirm) s += std::string("type 1304 \"") + confirm + "\"\n";
  return s;
}

TEST(ChangePassword, CompletedChangesAndCancels) {
  TestInstallation inst;
  struct Case {
    const char* name;
    const char* current;
    std::string script;
    int16_t result;
    const char* password;
  };
  // A null current password and an empty one both accept an empty old entry. An accepted empty new
  // password gives "", which differs from the marker left by a cancelled change.
  const Case cases[] = {
      {"a change", "secret", entries("secret", "n3w", "n3w") + "key Enter\n", 1, "n3w"},
      {"OK clicked", "secret", entries("secret", "n3w", "n3w") + "click 1044\n", 1, "n3w"},
      {"new and confirmation empty", "secret", entries("secret", "", "") + "key Enter\n", 1, ""},
      {"the new one equal to the old", "secret", entries("secret", "secret", "secret") + "key Enter\n", 1, "secret"},
      {"no current password", nullptr, entries("", "first", "first") + "key Enter\n", 1, "first"},
      {"an empty current password", "", entries("", "first", "first") + "key Enter\n", 1, "first"},
      {"Esc", "secret", entries("secret", "n3w", "n3w") + "key Esc\n", 0, kUntouched},
      {"Cancel", "secret", entries("secret", "n3w", "n3w") + "click 1045\n", 0, kUntouched},
      {"the close box", "secret", entries("secret", "n3w", "n3w") + "close\n", 0, kUntouched},
  };
  for (const Case& c : cases) {
    // A new buffer for each case brings the marker back, so no case can pass on text written by
    // the one before.
    Buffer buffer;
    EXPECT_EQ(RunScripted(c.script, [&] { return tvx_dlgs_change_password(nullptr, c.current, buffer.bytes); }),
              c.result)
        << c.name;
    EXPECT_EQ(buffer.text(), c.password) << c.name;
  }
}

TEST(ChangePassword, TheOldPasswordIsComparedWithItsCase) {
  TestInstallation inst;
  Buffer buffer;
  // "SECRET" differs from the current password only in case. After the refusal all three entries
  // must be empty, and Esc then ends the still open dialog, giving 0.
  ScriptSession s("dialog \"Change Password\"\nexpect 1301 focused 1\n" + entries("SECRET", "n3w", "n3w") +
                  "click 1044\n"
                  "msgbox OK\n"
                  "expect 1301 text \"\"\nexpect 1303 text \"\"\nexpect 1304 text \"\"\n"
                  "key Esc\n");
  EXPECT_EQ(tvx_dlgs_change_password(nullptr, "secret", buffer.bytes), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(buffer.text(), kUntouched);
  // Caption and icon are looked up in this one event, so they must belong to the same box as the
  // message.
  const std::string box = FindEvent(s, "msgbox", "Old Password is incorrect");
  EXPECT_NE(box.find("\"caption\":\"Invalid Password\""), std::string::npos) << box;
  EXPECT_NE(box.find("\"icon\":\"error\""), std::string::npos) << box;
  EXPECT_NE(FindEvent(s, "beep", "\"type\":-1"), "");
}

TEST(ChangePassword, AMismatchedConfirmationEmptiesOnlyTheNewEntries) {
  TestInstallation inst;
  Buffer buffer;
  // "alpah" has the length and letters of "alpha" in another order, so only a comparison by
  // position refuses it. The old password survives the refusal, so the second round types just the
  // two new entries.
  ScriptSession s(entries("secret", "alpha", "alpah") +
                  "key Enter\n"
                  "msgbox OK\n"
                  "dialog \"Change Password\"\n"
                  "expect 1301 text \"secret\"\nexpect 1303 text \"\"\nexpect 1304 text \"\"\n" +
                  entries("", "alpha", "alpha") + "click 1044\n");
  EXPECT_EQ(tvx_dlgs_change_password(nullptr, "secret", buffer.bytes), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(buffer.text(), "alpha");
  const std::string box = FindEvent(s, "msgbox", "\"text\":\"Confirm password is different form the new password\"");
  EXPECT_NE(box.find("\"caption\":\"Invalid Password\""), std::string::npos) << box;
  EXPECT_NE(box.find("\"icon\":\"error\""), std::string::npos) << box;
  EXPECT_NE(FindEvent(s, "beep", "\"type\":-1"), "");
}

TEST(ChangePassword, RefusalsCanBeRetriedAnyNumberOfTimes) {
  TestInstallation inst;
  Buffer buffer;
  std::string script;
  // The wrong passwords differ by case, by a trailing space and by a missing last letter, which
  // would expose a comparison that folds case, trims or matches a prefix. Every round types all
  // three fields again because a wrong old password empties them.
  for (const char* wrong : {"Secret", "secret ", "secre"}) script += entries(wrong, "x", "x") + "click 1044\nmsgbox OK\n";
  script += entries("secret", "x", "x") + "click 1044\n";
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_change_password(nullptr, "secret", buffer.bytes); }), 1);
  EXPECT_EQ(buffer.text(), "x");
}

TEST(ChangePassword, NoPasswordReachesTheTraceInTheClear) {
  TestInstallation inst;
  Buffer buffer;
  // The first attempt fails on purpose, so the trace also covers a refusal. WM_GETTEXT then asks
  // the entry for its content, another way the password could reach the trace.
  ScriptSession s(entries("oldsecret", "newsecret", "newsecrex") + "key Enter\nmsgbox OK\n" +
                  entries("", "newsecret", "newsecret") + "send 1303 WM_GETTEXT 64\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_change_password(nullptr, "oldsecret", buffer.bytes), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(buffer.text(), "newsecret");
  for (const std::string& line : s.trace()) {
    EXPECT_EQ(line.find("oldsecret"), std::string::npos) << line;
    // "newsecre" is the common start of "newsecret" and the mistyped "newsecrex", so one search
    // covers both.
    EXPECT_EQ(line.find("newsecre"), std::string::npos) << line;
  }
}

TEST(ChangePassword, TheNewPasswordIsBoundedToTheHostsBuffer) {
  TestInstallation inst;
  char buffer[TVX_PASSWORD_SIZE + 16];
  // No zero byte is left in the buffer, so a terminator found later was written by the export, and
  // the last 16 bytes reveal any write past the size.
  std::memset(buffer, 'Z', sizeof buffer);
  const std::string long_pw(400, 'q');
  // Both new entries get the same 400 letters, so they still match after being cut.
  const std::string script = entries("secret", long_pw.c_str(), long_pw.c_str()) + "key Enter\n";
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_change_password(nullptr, "secret", buffer); }), 1);
  // A text of TVX_PASSWORD_SIZE - 1 letters puts the terminator in the last byte the host offers.
  EXPECT_EQ(std::string(buffer), std::string(TVX_PASSWORD_SIZE - 1, 'q'));
  EXPECT_EQ(std::string(buffer + TVX_PASSWORD_SIZE, 16), std::string(16, 'Z'));
}

TEST(ChangePassword, HelpOpensTheContentsAndLeavesTheDialogOpen) {
  TestInstallation inst;
  Buffer buffer;
  // The second step expects the dialog to be there again after Help, and Cancel then closes it.
  ScriptSession s("click 1040\ndialog \"Change Password\"\nclick 1045\n");
  EXPECT_EQ(tvx_dlgs_change_password(nullptr, "secret", buffer.bytes), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto help = s.events("help");
  // This has to stop the test on failure, because help[0] is read next.
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("file://" + inst.help_dir() + "/Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
}

TEST(ChangePassword, ANullBufferShowsNothing) {
  TestInstallation inst;
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_change_password(nullptr, "secret", nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

}  // namespace
}  // namespace tvx
