// Printing the error list to a PDF file as a person would: a file that exists is replaced only
// when the person says so, any name the folder takes is written, and a file that cannot be
// written is said (message box and trace record).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "message_list_harness.h"
#include "prompts/scripted_call.h"

namespace tvx::testing {
namespace {

class PrintToPdfFile : public ::testing::Test {
 protected:
  void TearDown() override { tvx_dlgs_close_errors(0); }

  // Shows the list, presses Print, answers the chooser with the PDF's path, then the steps given,
  // and closes the list. The script's error, or "".
  std::string print(const std::string& pdf, const std::string& then) {
    const std::string file = inst_.dir().write("errors.txt", "Message 1\r\nMessage 2\r\n");
    session_.reset();  // one session at a time: the trace goes to the one in force
    session_ = std::make_unique<ScriptSession>("dialog \"Capital Cost Errors\"\nclick 1004\nprint \"pdf:" + pdf + "\"\n" +
                                               then + "dialog \"Capital Cost Errors\"\nclick 1003\n");
    EXPECT_EQ(tvx_dlgs_show_errors(nullptr, file.c_str()), 1);
    RunHostLoopWhileTheListShows();
    const int code = session_->end();
    tvx_dlgs_close_errors(0);
    return code == 0 ? "" : ScriptSession::last_error();
  }

  bool is_pdf(const std::string& path) { return ScratchDir::read(path).rfind("%PDF", 0) == 0; }

  TestInstallation inst_;
  std::unique_ptr<ScriptSession> session_;
};

TEST_F(PrintToPdfFile, AFileThatExistsIsReplacedOnlyWhenThePersonSaysYes) {
  const std::string pdf = inst_.dir().write("errors.pdf", "old");
  EXPECT_EQ(print(pdf, "msgbox No\nprint cancel\n"), "");
  EXPECT_EQ(ScratchDir::read(pdf), "old");
  const std::string box = FindEvent(*session_, "msgbox", "already exists");
  EXPECT_NE(box.find("errors.pdf already exists.\\nDo you want to replace it?"), std::string::npos) << box;
  EXPECT_NE(box.find("\"caption\":\"Confirm Save As\""), std::string::npos) << box;
  EXPECT_TRUE(session_->events("print").empty());

  EXPECT_EQ(print(pdf, "msgbox Yes\n"), "");
  EXPECT_TRUE(is_pdf(pdf));
  EXPECT_EQ(session_->events("print").size(), 1u);
}

TEST_F(PrintToPdfFile, ANewFileIsWrittenWithoutAQuestion) {
  const std::string pdf = inst_.dir().file("new.pdf");
  EXPECT_EQ(print(pdf, ""), "");
  EXPECT_TRUE(is_pdf(pdf));
  EXPECT_TRUE(session_->events("msgbox").empty());
}

// The temporary file's name never makes a name the folder takes unwritable.
TEST_F(PrintToPdfFile, TheLongestNameAFolderTakesIsWritten) {
  for (const std::size_t length : {237u, 255u}) {
    const std::string pdf = inst_.dir().file(std::string(length - 4, 'e') + ".pdf");
    EXPECT_EQ(print(pdf, ""), "") << length;
    EXPECT_TRUE(is_pdf(pdf)) << length;
    EXPECT_NE(FindEvent(*session_, "file_write", "\"written\":true"), "") << length;
  }
}

// A folder that takes no file (as even root meets one: /proc) is said, with the file's name, and
// the trace records the failed write and the failed document.
TEST_F(PrintToPdfFile, AFolderThatCannotBeWrittenIsSaid) {
  const std::string pdf = "/proc/tvx-print-test.pdf";
  EXPECT_EQ(print(pdf, "msgbox OK\n"), "");
  const std::string box = FindEvent(*session_, "msgbox", "could not be written");
  EXPECT_NE(box.find(pdf), std::string::npos) << box;
  EXPECT_NE(box.find("\"caption\":\"Error\""), std::string::npos) << box;
  EXPECT_NE(FindEvent(*session_, "file_write", "\"written\":false"), "");
  EXPECT_NE(FindEvent(*session_, "print", "\"completed\":false"), "");
}

}  // namespace
}  // namespace tvx::testing
