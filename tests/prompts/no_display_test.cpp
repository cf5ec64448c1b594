// A display that cannot be reached: every dialog is one that cannot be created (its export's
// guard value, the host's buffers untouched), not an answer, and the standard error says so once,
// naming the display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "areas/str_lists.h"
#include "common/diagnostics.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/presenter.h"
#include "support/script_session.h"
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
  // A display number no server listens on (the socket directory has no such entry); no display
  // at all, when headless answering was not asked for, is the same.
  const Case cases[] = {{"DISPLAY names no server", ":987", false},
                        {"x11 forced without DISPLAY", nullptr, true},
                        {"no DISPLAY and no script", nullptr, false}};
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

// Every export that shows a dialog answers as its declaration says for one that cannot be
// created, never as a confirmed dialog, and leaves what the host passed in as it was.
TEST(NoDisplay, NoExportAnswersAsConfirmedAndNoBufferChanges) {
  testing::TestInstallation inst;
  inst.dir().write("costcoa.dat", "COA  100 PUMPS\n");
  const std::string messages = inst.dir().write("m.txt", "*Component Ref #: 3\r\n");
  const std::string data_file = inst.dir().file("project.dat");

  char name[26] = "N", type[26] = "UNIT", length[128] = "1", width[128] = "2", height[128] = "3";
  char description[26] = "D", tag[13] = "T", area[8] = "U", setting[2] = "I", value[16] = "7";
  char drive[255] = "E:", password[TVX_PASSWORD_SIZE] = "pw", new_password[TVX_PASSWORD_SIZE] = "pw2";
  char remarks[16] = "kept", chosen[32] = "chosen", path[260] = "/kept", saved_name[9] = "KEPT";
  char dup_name[101] = "dup", dup_description[201] = "about", imported[16] = "imp";
  char item[16] = "ITEM", report[16] = "REP";
  EvalScopeRecord scope{5, 6, 7, 8, 9};
  CStrList areas = testing::MakeTextList({"U"});
  CStrList items = testing::MakeTextList({"A"}, 1), selected = testing::MakeTextList({"before"});
  ProjectPropertyItem properties[] = {{1, "plant.map"}};
  ImportItem imports[] = {{"imp", "an import"}};
  tvx_list2_handle report_files = list2_create(), report_templates = list2_create();
  list2_append_to_end(report_files, "old.ics", 0);
  list2_append_to_end(report_templates, "old.tra", 0);

  struct Case {
    const char* name;
    std::function<int()> call;
    int answer;  // what the declaration promises for a dialog that cannot be created
  };
  const Case cases[] = {
      {"confirm", [] { return tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"); }, -1},
      {"yes_or_no", [] { return tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?"); }, -1},
      {"choose_one", [] { return tvx_dlgs_choose_one(nullptr, "C", "a", "b", 1); }, 0},
      {"choose_from_three", [] { return tvx_dlgs_choose_from_three(nullptr, "C", "a", "b", "c", 2); }, 0},
      {"develop_new_exist", [] { return tvx_dlgs_develop_new_exist(nullptr, "C"); }, 0},
      {"develop_std_basis", [] { return tvx_dlgs_develop_std_basis(); }, 0},
      {"ReportGroupBatLocEdit", [&] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, setting); }, 0},
      {"mapbox", [] { return tvx_dlgs_mapbox(nullptr); }, -1},
      {"get_value", [&] { return tvx_dlgs_get_value(nullptr, 10, "Value", "Enter a value", value); }, 0},
      {"get_cd_drive", [&] { return tvx_dlgs_get_cd_drive(nullptr, drive, 1); }, 0},
      {"get_password", [&] { return tvx_dlgs_get_password(nullptr, password); }, 0},
      {"change_password", [&] { return tvx_dlgs_change_password(nullptr, "pw", new_password); }, 0},
      {"Remarks_Edit", [&] { return tvx_dlgs_Remarks_Edit(nullptr, remarks, sizeof remarks); }, 0},
      {"dropdown_select", [&] { return tvx_dlgs_dropdown_select(nullptr, 0, "One\nTwo", chosen, 10, 10); }, 0},
      {"show_errors", [&] { return tvx_dlgs_show_errors(nullptr, messages.c_str()); }, 0},
      {"show_scan_errors", [&] { return tvx_dlgs_show_scan_errors(nullptr, messages.c_str(), 0); }, 0},
      {"show_scale_errors", [&] { return tvx_dlgs_show_scale_errors(nullptr, messages.c_str()); }, 0},
      {"filedlg", [&] { return tvx_dlgs_filedlg(nullptr, 1, "map", "plant.map", path); }, 0},
      {"saveas_descr", [&] { return tvx_dlgs_saveas_descr(nullptr, "A\nB", saved_name, "", 1); }, 0},
      {"DevOptions_Duplicate",
       [&] { return tvx_dlgs_DevOptions_Duplicate(nullptr, "A", dup_name, dup_description, "", 1); }, 0},
      {"edit_project", [&] { return tvx_dlgs_edit_project(nullptr, "P", properties, 1, 0); }, 0},
      {"edit_imports", [&] { return tvx_dlgs_edit_imports(nullptr, "P", imports, 1, imported); }, 0},
      {"eval_process", [&] { return tvx_dlgs_eval_process(nullptr, item, report, &scope); }, 0},
      {"item_report", [&] { return tvx_dlgs_item_report(nullptr, item, report); }, 0},
      {"area_info", [&] { return tvx_dlgs_area_info(nullptr, name, "UNIT", type, length, width, height, "m", 1); }, 0},
      {"areaname", [&] { return tvx_dlgs_areaname(nullptr, name); }, 0},
      {"show_list_merge",
       [&] { return tvx_dlgs_show_list_merge(nullptr, CtvString("P"), CtvString("S"), &items, &selected, 37); }, 0},
      {"comp_name", [&] { return tvx_dlgs_comp_name(nullptr, description, "100", "PUMP", tag); }, 0},
      {"drop_comp", [&] { return tvx_dlgs_drop_comp(nullptr, "P", description, tag, &areas, area); }, 0},
      // Its cancel (-1): 0 would be the code of a category chosen.
      {"select_coa", [] { return tvx_dlgs_select_coa(nullptr, "Pump"); }, -1},
      {"edit_repasst",
       [&] { return tvx_dlgs_edit_repasst(nullptr, report_files, report_templates, nullptr, data_file.c_str()); }, 0},
      {"costbasis", [] { return tvx_dlgs_costbasis(nullptr); }, 0},
  };
  diagnostics::reset();  // said once per process: this test hears it afresh
  ::testing::internal::CaptureStderr();
  {
    UnreachableDisplay env(nullptr, false);
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.answer) << c.name;
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "libtvxdlg32: cannot open a display (DISPLAY is not set); dialogs cannot be shown\n");

  EXPECT_STREQ(name, "N");
  EXPECT_STREQ(type, "UNIT");
  EXPECT_STREQ(length, "1");
  EXPECT_STREQ(width, "2");
  EXPECT_STREQ(height, "3");
  EXPECT_STREQ(description, "D");
  EXPECT_STREQ(tag, "T");
  EXPECT_STREQ(area, "U");
  EXPECT_STREQ(setting, "I");
  EXPECT_STREQ(value, "7");
  EXPECT_STREQ(drive, "E:");
  EXPECT_STREQ(password, "pw");
  EXPECT_STREQ(new_password, "pw2");
  EXPECT_STREQ(remarks, "kept");
  EXPECT_STREQ(chosen, "chosen");
  EXPECT_STREQ(path, "/kept");
  EXPECT_STREQ(saved_name, "KEPT");
  EXPECT_STREQ(dup_name, "dup");
  EXPECT_STREQ(dup_description, "about");
  EXPECT_STREQ(imported, "imp");
  EXPECT_STREQ(item, "ITEM");
  EXPECT_STREQ(report, "REP");
  EXPECT_EQ(scope.capitalCosts + scope.operatingCosts + scope.investmentAnalysis, 7 + 8 + 9);
  EXPECT_EQ(testing::TextsOf(selected), std::vector<std::string>{"before"});
  EXPECT_STREQ(list2_get_item(report_files, 0, nullptr), "old.ics");
  EXPECT_STREQ(list2_get_item(report_templates, 0, nullptr), "old.tra");
  EXPECT_FALSE(std::filesystem::exists(data_file));
  EXPECT_FALSE(std::filesystem::exists(inst.dir().file("profile.ini")));
  list2_delete(report_files);
  list2_delete(report_templates);
}

}  // namespace
}  // namespace tvx
