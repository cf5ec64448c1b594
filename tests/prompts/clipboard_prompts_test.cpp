// The prompts' entries with the desktop's clipboard, as a scripted user copies and pastes: another
// program's text (the script's clipboard action) goes in with Ctrl+V, what is copied shows in the
// trace, and a password entry copies nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ScriptSession;
using testing::TestInstallation;

TEST(ClipboardInPrompts, PasteAndCopyInTheValueEntry) {
  TestInstallation inst;
  char value[32] = "";
  ScriptSession s(
      "clipboard \"12.5\\nsecond line\"\n"
      "dialog \"Enter Rate\"\n"
      "key Ctrl+V\n"
      "expect 1059 text \"12.5\"\n"
      "key Shift+Home\n"
      "key Ctrl+X\n"
      "expect 1059 text \"\"\n"
      "key Ctrl+Z\n"
      "expect 1059 text \"12.5\"\n"
      "key Enter\n");
  const int16_t r = tvx_dlgs_get_value(nullptr, 20, "Enter Rate", "Rate:", value);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(r, 1);
  EXPECT_STREQ(value, "12.5");
  EXPECT_NE(FindEvent(s, "clipboard", R"("op":"put")"), "");
  EXPECT_NE(FindEvent(s, "clipboard", R"("op":"paste","selection":"clipboard","has_text":true,"length":16)"), "");
  EXPECT_NE(FindEvent(s, "clipboard", R"("op":"copy","selection":"clipboard","has_text":true,"length":4,"text":"12.5")"), "");
}

TEST(ClipboardInPrompts, APasswordEntryCopiesNothing) {
  TestInstallation inst;
  char password[256] = "";
  ScriptSession s(
      "dialog \"Enter Password\"\n"
      "type 1107 \"secret\"\n"
      "key Shift+Home\n"
      "key Ctrl+C\n"
      "key Ctrl+X\n"
      "send 1107 WM_COPY 0 0\n"
      "key Enter\n");
  const int16_t r = tvx_dlgs_get_password(nullptr, password);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(r, 1);
  EXPECT_STREQ(password, "secret");
  EXPECT_EQ(FindEvent(s, "clipboard", R"("op":"copy")"), "");
}

}  // namespace
}  // namespace tvx
