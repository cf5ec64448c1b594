// The library serves the thread of its first call: a call from any other thread fails with the
// export's guard value and says so on the standard error, instead of making a second presenter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "tvxdlg32.h"

namespace {

TEST(UiThread, CallsFromAnotherThreadFailWithTheGuardValue) {
  ProcessDllIdle();  // this thread makes the first call: it is the UI thread
  struct Answers {
    int confirm = 99, yes_or_no = 99, remarks = 99, value = 99, dropdown = 99, version = 99, name = 99, filter = 99;
  } a;
  char remarks[16] = "kept";
  char value[32] = "7";
  char chosen[32] = "kept";
  char record[sizeof(VersionInfoRecord)];
  std::memset(record, 'R', sizeof record);
  char name[64] = "kept";
  tvx_msg msg{};
  ::testing::internal::CaptureStderr();
  std::thread other([&] {
    a.confirm = tvx_dlgs_confirm(nullptr, "Delete", "Delete it?");
    a.yes_or_no = tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?");
    a.remarks = tvx_dlgs_Remarks_Edit(nullptr, remarks, sizeof remarks);
    a.value = tvx_dlgs_get_value(nullptr, 10, "Value", "Enter a value", value);
    a.dropdown = tvx_dlgs_dropdown_select(nullptr, 0, "one\ntwo", chosen, 0, 0);
    a.version = tvx_dlgs_GetVersionInfo(record);
    a.name = tvx_dlgs_GetVisibleProgramName(name);
    a.filter = FilterDllMsg(&msg);
    ProcessDllIdle();
    InitTracerDLL(0);
  });
  other.join();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(a.confirm, -1);
  EXPECT_EQ(a.yes_or_no, -1);
  EXPECT_EQ(a.remarks, 0);
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(a.dropdown, 0);
  EXPECT_EQ(a.version, 0);
  EXPECT_EQ(a.name, 0);
  EXPECT_EQ(a.filter, 0);
  // Nothing was touched.
  EXPECT_STREQ(remarks, "kept");
  EXPECT_STREQ(value, "7");
  EXPECT_STREQ(chosen, "kept");
  EXPECT_STREQ(name, "kept");
  EXPECT_EQ(record[0], 'R');
  // One line, naming the first call that was refused.
  EXPECT_NE(err.find("libtvxdlg32: tvx_dlgs_confirm was called from a thread other than"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The UI thread is served as before.
  char again[sizeof(VersionInfoRecord)];
  std::memset(again, 'R', sizeof again);
  tvx_dlgs_GetVersionInfo(again);
  EXPECT_NE(again[0], 'R');
}

}  // namespace
