// The modeless error list: open beside the host while the host's own loop runs, driven by a
// scripted user through that loop, and closed later by the host.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "message_list_harness.h"
#include "messages/message_file.h"

namespace tvx::testing {
namespace {

class ErrorList : public ::testing::Test {
 protected:
  // The list opens before any script runs: the host asks for headless windows itself.
  void SetUp() override { ASSERT_EQ(tvx_host_set_presenter("headless"), 0); }
  void TearDown() override { tvx_dlgs_close_errors(0); }
  TestInstallation inst_;
  std::string file_ = inst_.dir().write("errors.txt", kMessageText);
};

TEST_F(ErrorList, LivesFromShowToCloseAndOnlyOneAtATime) {
  EXPECT_EQ(tvx_dlgs_close_errors(0), 0) << "none open";
  EXPECT_EQ(tvx_dlgs_errors_enable_edit(0, 1), 0) << "none open";
  HostWindow host;
  ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
  HWND list = ErrorListWindow();
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_TRUE(IsWindowEnabled(host.hwnd())) << "the host keeps working";
  EXPECT_EQ(GetWindowText(list), "Capital Cost Errors");
  EXPECT_EQ(SendMessage(list, WM_GETICON, ICON_BIG), 3014);

  // A second list while one is open: nothing changes.
  EXPECT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 0);
  EXPECT_EQ(ErrorListWindow(), list);

  // The Continue button stays hidden; enabling it is all the call does.
  HWND cont = GetDlgItem(list, 1002);
  EXPECT_FALSE(IsWindowVisible(cont));
  EXPECT_FALSE(IsWindowEnabled(cont));
  EXPECT_EQ(tvx_dlgs_errors_enable_edit(0, 1), 1);
  EXPECT_TRUE(IsWindowEnabled(cont));
  EXPECT_EQ(tvx_dlgs_errors_enable_edit(0, 0), 1);
  EXPECT_FALSE(IsWindowEnabled(cont));

  EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(tvx_dlgs_close_errors(0), 0);
  EXPECT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1) << "a new list after the close";
}

TEST_F(ErrorList, PrintAndCloseStandSideBySideInTheMiddle) {
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, file_.c_str()), 1);
  HWND list = ErrorListWindow();
  auto client_rect = [list](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(list, id), &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(list, &tl);
    ScreenToClient(list, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
  };
  RECT print = client_rect(1004), close = client_rect(1003), client{};
  GetClientRect(list, &client);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(list, 1004)));
  EXPECT_EQ(GetWindowText(GetDlgItem(list, 1003)), "Close");
  EXPECT_EQ(GetWindowText(GetDlgItem(list, 1004)), "Print");
  EXPECT_EQ(close.left - print.right, 16);
  EXPECT_EQ(print.top, close.top);
  EXPECT_EQ(print.right - print.left, close.right - close.left);
  EXPECT_EQ(print.right + 8, client.right / 2);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(list, 1109)));
  // The caret is at the start of the text.
  DWORD start = 1, end = 1;
  SendMessage(GetDlgItem(list, 1091), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
}

TEST_F(ErrorList, APersonUsesItWhileTheHostsLoopRuns) {
  HostWindow host;
  ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
  ScriptSession s(
      "dialog \"Capital Cost Errors\"\n"
      "dblclick 1091 line 3\n"
      "key Down\n"
      "key PageDown\n"
      "dblclick 1091 line 7\n"
      "dblclick 1091 line 9\n"
      "click 1003\n");
  EXPECT_GT(RunHostLoopWhileTheListShows(), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(host.components(), (std::vector<intptr_t>{42, 4464}));
  EXPECT_EQ(s.events("beep").size(), 1u);

  // Close only hid it: it is still the open list, and a new one is refused.
  HWND list = ErrorListWindow();
  ASSERT_TRUE(IsWindow(list));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 0);
  EXPECT_FALSE(IsWindowVisible(list)) << "a hidden list is never shown again";
  EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
}

TEST_F(ErrorList, EscAndTheCloseBoxHideItToo) {
  for (const char* answer : {"key Esc\n", "close\n"}) {
    ASSERT_EQ(tvx_dlgs_show_errors(nullptr, file_.c_str()), 1);
    ScriptSession s(std::string("dialog \"Capital Cost Errors\"\nclick 1091\n") + answer);
    RunHostLoopWhileTheListShows();
    EXPECT_EQ(s.end(), 0) << answer << ScriptSession::last_error();
    ASSERT_TRUE(IsWindow(ErrorListWindow())) << answer;
    EXPECT_FALSE(IsWindowVisible(ErrorListWindow())) << answer;
    EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  }
}

TEST_F(ErrorList, TheHostMayCloseTheListWhileItAsksForAComponent) {
  HostWindow host;
  int closed = -1;
  host.on_edit = [&] { closed = tvx_dlgs_close_errors(0); };
  ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
  HWND list = ErrorListWindow();
  ScriptSession s("dialog \"Capital Cost Errors\"\ndblclick 1091 line 2\n");
  RunHostLoopWhileTheListShows();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ErrorListWindow(), nullptr);
  EXPECT_FALSE(IsWindowVisible(list));
  // The list goes once its message is over, on the host's loop.
  tvx_msg msg{};
  for (int i = 0; i < 50 && IsWindow(list); ++i) {
    if (tvx_host_get_message(&msg, 0) > 0) tvx_host_dispatch_message(&msg);
    else usleep(2000);
  }
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(host.components(), (std::vector<intptr_t>{42}));
  EXPECT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
}

// The host closes the list from its handler and opens a new one, whose double click (here at
// once, as from a loop of the host's own) the host answers by closing that one too. The first
// list, still inside its double click, must outlive the second close.
TEST_F(ErrorList, ListsClosedInsideEachOthersMessagesGoWhenTheirMessagesAreOver) {
  HostWindow host;
  int edits = 0;
  host.on_edit = [&] {
    ++edits;
    EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
    if (edits == 1) {
      ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
      SendMessage(GetDlgItem(ErrorListWindow(), 1091), WM_LBUTTONDBLCLK, 0, 0);
    }
  };
  ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
  HWND first = ErrorListWindow();
  ScriptSession s(
"dialog \"Capital Cost Errors\"\ndblclick 1091 line 2\n");
  RunHostLoopWhileTheListShows();
  tvx_msg msg{};
  for (int i = 0; i < 100 && IsWindow(first); ++i) {
    if (tvx_host_get_message(&msg, 0) > 0) tvx_host_dispatch_message(&msg);
    else usleep(2000);
  }
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(edits, 2);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(ErrorListWindow(), nullptr);
}

TEST_F(ErrorList, AListWhoseWindowWentIsStillClosedByTheHost) {
  HostWindow host;
  ASSERT_EQ(tvx_dlgs_show_errors(host.hwnd(), file_.c_str()), 1);
  DestroyWindow(ErrorListWindow());
  EXPECT_EQ(tvx_dlgs_errors_enable_edit(0, 1), 1);
  EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
}

TEST_F(ErrorList, AParentThatIsNoWindowHearsNothing) {
  tvx_hwnd stale = tvx_host_create_window("Gone", nullptr, nullptr);
  ASSERT_EQ(tvx_host_destroy_window(stale), 1);
  char host_memory[32] = "host data, not a window";
  for (tvx_hwnd parent : {stale, reinterpret_cast<tvx_hwnd>(host_memory), reinterpret_cast<tvx_hwnd>(0xDEADBEE0)}) {
    ASSERT_EQ(tvx_dlgs_show_errors(parent, file_.c_str()), 1);
    ScriptSession s("dialog \"Capital Cost Errors\"\ndblclick 1091 line 3\nclick 1003\n");
    RunHostLoopWhileTheListShows();
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  }
  EXPECT_STREQ(host_memory, "host data, not a window");
}

// What the list shows for message files in every state.
TEST_F(ErrorList, AFileThatCannotBeShownGivesALineInstead) {
  const std::string dir = inst_.dir().path();
  const std::string missing = dir + "/missing.txt";
  const std::string empty = inst_.dir().write("empty.txt", "");
  struct Case {
    std::string path;
    std::string shown;
  };
  const Case cases[] = {
      {missing, "The message file " + missing + " does not exist."},
      {empty, "The message file " + empty + " is empty."},
      {dir, "The message file " + dir + " is a folder."},
      {"/dev/null", "The message file /dev/null is not a regular file."},
      {"", "No message file was given."},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(tvx_dlgs_show_errors(nullptr, c.path.c_str()), 1) << c.path;
    EXPECT_EQ(GetWindowText(GetDlgItem(ErrorListWindow(), 1091)), c.shown);
    EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  }
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, nullptr), 1);
  EXPECT_EQ(GetWindowText(GetDlgItem(ErrorListWindow(), 1091)), "No message file was given.");
  // The list stays usable: a double click on the line beeps, Close hides it.
  ScriptSession s("dialog \"Capital Cost Errors\"\ndblclick 1091 line 0\nclick 1003\n");
  RunHostLoopWhileTheListShows();
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(s.events("beep").size(), 1u);
}

TEST_F(ErrorList, AnUnreadableFileSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string locked = inst_.dir().write("locked.txt", "secret");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, locked.c_str()), 1);
  EXPECT_EQ(GetWindowText(GetDlgItem(ErrorListWindow(), 1091)),
            "The message file " + locked + " cannot be read (Permission denied).");
}

TEST_F(ErrorList, EveryByteOfTheFileIsShown) {
  // Line ends stay as they are; a zero byte is shown as the replacement character instead of ending
  // the text; bytes that are not UTF-8 stay in the text.
  const std::string bytes = std::string("one\r\ntwo\nthree\rfour\r\n") + '\0' + "after\xFF\xC3(\r\n";
  const std::string path = inst_.dir().write("bytes.txt", bytes);
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, path.c_str()), 1);
  EXPECT_EQ(GetWindowText(GetDlgItem(ErrorListWindow(), 1091)),
            "one\r\ntwo\nthree\rfour\r\n\xEF\xBF\xBD" "after\xFF\xC3(\r\n");
}

// The limit holds for what is shown: zero bytes, each shown as a three-byte character in UTF-8, can
// make the text of a file below the limit too large, which is told as soon as the bytes read show
// it (a file with a hole reads as zeros, so no gigabyte is written).
TEST_F(ErrorList, ZeroBytesCountAsWhatTheyAreShownAs) {
  const auto zeros = [&](const char* name, std::uint64_t size) {
    const std::string path = inst_.dir().write(name, "");
    EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
  };
  struct Case {
    std::string path;
    std::string shown;
  };
  const std::string billion = zeros("billion.txt", 1000000000), over = zeros("over.txt", MessageFile::kMaxBytes + 1),
                    few = inst_.dir().write("few.txt", std::string("a\0\0b", 4));
  const Case cases[] = {
      {billion, "The message file " + billion + " is too large to show (1000000000 bytes)."},
      {over, "The message file " + over + " is too large to show (" + std::to_string(MessageFile::kMaxBytes + 1) +
                 " bytes)."},
      {few, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_EQ(tvx_dlgs_show_errors(nullptr, c.path.c_str()), 1);
    EXPECT_EQ(GetWindowText(GetDlgItem(ErrorListWindow(), 1091)), c.shown);
    EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  }
}

}  // namespace
}  // namespace tvx::testing
