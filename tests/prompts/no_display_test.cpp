// A display that cannot be reached: every dialog is one that cannot be created (its export's
// guard value, the host's buffers untouched), not an answer, and the standard error says so once,
// naming the display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/presenter.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

// The environment of a host whose display is gone, for the test's length.
class UnreachableDisplay {
 public:
  explicit UnreachableDisplay(const char* display, bool force_x11) {
    keep("DISPLAY", &display_);
    keep("TVX_PRESENTER", &presenter_);
    if (display) setenv("DISPLAY", display, 1);
    else unsetenv("DISPLAY");
    if (force_x11) setenv("TVX_PRESENTER", "x11", 1);
    else unsetenv("TVX_PRESENTER");
    set_presenter(nullptr);  // chosen again from the environment at the next window
  }
  ~UnreachableDisplay() {
    restore("DISPLAY", display_);
    restore("TVX_PRESENTER", presenter_);
    set_presenter(std::make_unique<HeadlessPresenter>());
  }

 private:
  static void keep(const char* name, std::unique_ptr<std::string>* slot) {
    if (const char* v = getenv(name)) *slot = std::make_unique<std::string>(v);
  }
  static void restore(const char* name, const std::unique_ptr<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  std::unique_ptr<std::string> display_, presenter_;
};

TEST(NoDisplay, EveryDialogFailsAsOneThatCannotBeCreated) {
  struct Case {
    const char* name;
    const char* display;
    bool force_x11;
  };
  // A display number no server listens on (the socket directory has no such entry).
  const Case cases[] = {{"DISPLAY names no server", ":987", false}, {"x11 forced without DISPLAY", nullptr, true}};
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnreachableDisplay env(c.display, c.force_x11);
    EXPECT_EQ(tvx_host_can_show(), 0);
    EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"), -1);
    EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?"), -1);
    EXPECT_EQ(tvx_dlgs_mapbox(nullptr), -1);
    char remarks[16] = "kept";
    EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, remarks, sizeof remarks), 0);
    EXPECT_STREQ(remarks, "kept");
    char value[16] = "7";
    EXPECT_EQ(tvx_dlgs_get_value(nullptr, 10, "Value", "Enter a value", value), 0);
    EXPECT_STREQ(value, "7");
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Once per process, naming the display asked for.
  EXPECT_NE(err.find("libtvxdlg32: cannot open display ':987'; dialogs cannot be shown\n"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Headless again: dialogs are made as before.
  EXPECT_EQ(tvx_host_can_show(), 1);
}

}  // namespace
}  // namespace tvx
