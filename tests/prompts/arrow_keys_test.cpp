// The arrow keys on the built dialogs whose templates start without WS_GROUP and have it later:
// the groups run round the dialog as a ring, so the controls before the first WS_GROUP belong to
// the last group (here: the buttons and entries after the last label), and an arrow from that
// group's last control goes on to them. Each dialog is driven by the scripted user and left with
// Esc.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::TestInstallation;

struct Case {
  const char* name;
  std::function<int16_t()> call;
  const char* script;  // after the check of the dialog; Esc follows
};

TEST(ArrowKeys, ButtonsBeforeTheFirstGroupBelongToTheLastGroup) {
  static char value[256], drive[256], password[256], remarks[64], setting[4];
  const Case cases[] = {
      // 119: OK, Cancel, Help, then the message (WS_GROUP).
      {"confirm (119)", [] { return tvx_dlgs_confirm(nullptr, "Ask", "Go on?"); },
       "dialog #119\nexpect 1044 focused 1\n"
       "key Left\nexpect 1058 focused 1\nkey Left\nexpect 1040 focused 1\n"
       "key Right\nexpect 1058 focused 1\nkey Right\nexpect 1044 focused 1\n"},
      // 120: the entry, OK, Cancel, Help, then the prompt (WS_GROUP).
      {"value (120)", [] { return tvx_dlgs_get_value(nullptr, 10, "Value", "Enter:", value); },
       "dialog #120\nexpect 1059 focused 1\nkey Tab\nexpect 1044 focused 1\n"
       "key Left\nexpect 1059 focused 1\nkey Tab\nkey Right\nkey Right\nexpect 1040 focused 1\n"
       "key Right\nexpect 1060 focused 1\nkey Right\nexpect 1059 focused 1\n"},
      // 107: the entry, OK, Cancel, then the text (WS_GROUP) and the picture.
      {"CD drive (107)", [] { return tvx_dlgs_get_cd_drive(nullptr, drive, 1); },
       "dialog #107\nexpect 1009 focused 1\nkey Tab\nkey Right\nexpect 1045 focused 1\n"
       "key Right\nexpect 1045 focused 0\nexpect 1009 focused 0\nkey Right\nkey Right\nexpect 1009 focused 1\n"
       "key Tab\nkey Left\nexpect 1009 focused 1\n"},
      // 142: the entry, OK, Cancel, then the label (WS_GROUP).
      {"password (142)", [] { return tvx_dlgs_get_password(nullptr, password); },
       "dialog #142\nexpect 1107 focused 1\nkey Tab\nkey Right\nexpect 1045 focused 1\n"
       "key Right\nexpect 1107 focused 0\nkey Right\nexpect 1107 focused 1\n"},
      // 1300: three entries, OK, Cancel, Help, then three labels, each a group.
      {"password change (1300)", [] { return tvx_dlgs_change_password(nullptr, "old", password); },
       "dialog #1300\nexpect 1301 focused 1\nkey Tab\nkey Tab\nkey Tab\nexpect 1044 focused 1\n"
       "key Right\nkey Right\nexpect 1040 focused 1\nkey Right\nexpect 1040 focused 0\nexpect 1301 focused 0\n"
       "key Right\nexpect 1301 focused 1\nkey Tab\nkey Tab\nkey Tab\nkey Left\nexpect 1304 focused 1\n"},
      // 3001: OK, Cancel, Help, the remarks, then the hidden ruler (WS_GROUP): one group.
      {"remarks (3001)", [] { return tvx_dlgs_Remarks_Edit(nullptr, remarks, sizeof remarks); },
       "dialog #3001\nexpect 1 focused 1\nkey Left\nexpect 1165 focused 1\n"},
      // 3012: OK, Cancel, ISBL (WS_GROUP), OSBL (WS_GROUP), the group box.
      {"ISBL/OSBL (3012)", [] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, setting); },
       "dialog #3012\nexpect 1 focused 1\nkey Down\nexpect 2 focused 1\nkey Down\nexpect 1186 focused 1\n"
       "key Down\nexpect 1187 focused 1\nkey Down\nexpect 1 focused 1\nkey Up\nexpect 1187 focused 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestInstallation inst;
    std::memset(value, 0, sizeof value);
    std::memset(password, 0, sizeof password);
    std::strcpy(remarks, "note");
    std::strcpy(drive, "R:");
    std::strcpy(setting, "I");
    RunScripted(std::string(c.script) + "key Esc\n", c.call);
  }
}

}  // namespace
}  // namespace tvx
