// The controls and the dialog manager on the program's own X server, bare and under a window
// manager: a person's keys follow the groups round the dialog as a ring, and an upper-case entry
// shows a stored text in capitals.
#include <gtest/gtest.h>

#include <cstring>
#include <chrono>
#include <string>
#include <thread>

#include "integration/x11_fixture.h"
#include "tvx/profile.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::dialog_of;
using testing::XPerson;
using testing::XWindowId;

// The ISBL/OSBL dialog: OK and Cancel come before the first WS_GROUP, so they belong to the last
// group (OSBL, the group box): Down from OK goes to Cancel, Down from Cancel on to OSBL, which the
// arrow checks. Enter then presses the focused Cancel, or the default OK. (One dialog per test:
// the caption is the dialog's own, and the person finds the window by it.)
class X11Controls : public testing::X11DialogTest {
 protected:
  static int16_t isbl_osbl_after_downs(int downs, char* setting) {
    testing::ModelPublisher model({});
    return answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, "Edit ISBL/OSBL Setting");
          // The keys go in once the dialog is up and active in the window system.
          if (!w || !testing::ModelPublisher::wait().ready) return;
          for (int i = 0; i < downs; ++i) p.press(XK_Down);
          p.press(XK_Return);
          EXPECT_TRUE(p.wait_gone(w));
        },
        [&] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, setting); });
  }
};

TEST_F(X11Controls, DownTwiceFromOkGoesRoundToOsbl) {
  char setting[4] = "I";
  EXPECT_EQ(isbl_osbl_after_downs(2, setting), 1);
  EXPECT_STREQ(setting, "O");
}

TEST_F(X11Controls, DownOnceFromOkIsCancel) {
  char setting[4] = "I";
  EXPECT_EQ(isbl_osbl_after_downs(1, setting), 0) << "Enter on the focused Cancel cancels";
  EXPECT_STREQ(setting, "I");
}

// The drive entry is an upper-case edit: the stored lower-case drive shows and comes back in
// capitals, as the data exchange puts it there.
TEST_F(X11Controls, TheUpperCaseEntryTurnsTheStoredDriveToCapitals) {
  ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", "r:"));
  char drive[256] = {};
  testing::ModelPublisher model({});
  const int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "TARVEL CD-ROM PATH");
        if (!w || !testing::ModelPublisher::wait().ready) return;
        p.press(XK_Return);
        EXPECT_TRUE(p.wait_gone(w));
      },
      [&] { return tvx_dlgs_get_cd_drive(nullptr, drive, 1); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(drive, "R:");
}

}  // namespace
}  // namespace tvx
