// The project and file dialogs on a real X server, answered with XTest keys and clicks by a
// person on a thread of its own: the keyboard paths of the new-file dialogs, the property list
// and the report options, and the file chooser's folders, type-ahead and keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "integration/x11_fixture.h"
#include "projects/project_installation.h"
#include "support/scratch_dir.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::centre;
using testing::dialog_of;
using testing::ModelPublisher;
using testing::ModelView;
using testing::ProjectInstallation;
using testing::ScratchDir;
using testing::settled_view;
using testing::XPerson;
using testing::XWindowId;
using namespace std::chrono_literals;

class X11Projects : public testing::X11DialogTest {};

TEST_F(X11Projects, ANewMapIsNamedFromTheKeyboardAndRecorded) {
  ProjectInstallation inst;
  char name[9] = "";
  const int16_t got = answered(
      [&](XPerson& p) {
        if (!dialog_of(p, "Select a Map File")) return;
        p.type("map1");  // in use: refused
        p.press(XK_Return);
        XWindowId box = dialog_of(p, "Incorrect File Name");
        if (!box) return;
        p.press(XK_Return);
        EXPECT_TRUE(p.wait_gone(box));
        p.press(XK_BackSpace);
        p.type("3");
        p.press(XK_Tab, true);  // back round to the description, the last field
        p.type("Second train");
        p.press(XK_Tab);     // round to the name field again, where Enter is OK
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_saveas_descr(nullptr, "MAP1\nMAP2\n", name, "", 1); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(name, "map3");
  EXPECT_EQ(inst.read("refs/map", "MAP.OBI"), "# tvx catalogue 1\n[Map Files]\nmap3 = Second train\n");
}

TEST_F(X11Projects, TheDuplicateDialogTakesNameAndDescriptionOverTab) {
  ProjectInstallation inst;
  char name[101] = "", description[201] = "";
  const int16_t got = answered(
      [&](XPerson& p) {
        if (!dialog_of(p, "Select the Design Criteria")) return;
        p.type("north site");
        p.press(XK_Tab);
        p.type("Copy");
        p.press(XK_Return);
        p.type("for the north");
        p.press(XK_Tab);  // OK, the default button
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_DevOptions_Duplicate(nullptr, "DES1", name, description, "", 5); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(name, "north_site");
  EXPECT_STREQ(description, "Copy\r\nfor the north");
}

TEST_F(X11Projects, APropertyIsChosenWithTheKeysOrADoubleClick) {
  ProjectInstallation inst;
  const ProjectPropertyItem items[] = {{7, "map1"}, {1, "pilot"}, {0, "plain"}, {3, "std1"}};
  EXPECT_EQ(answered(
                [&](XPerson& p) {
                  if (!dialog_of(p, "Edit Project: Pilot")) return;
                  // The list has the focus: the first row, then the second; Enter is Edit.
                  p.press(XK_Down);
                  p.press(XK_Down);
                  p.press(XK_Return);
                },
                [&] { return tvx_dlgs_edit_project(nullptr, "Pilot", items, 4, 0); }),
            1);
  ModelPublisher model({{1051, {}}});
  EXPECT_EQ(answered(
                [&](XPerson& p) {
                  XWindowId w = dialog_of(p, "Edit Project: Pilot");
                  ModelView v = settled_view(p, w);
                  if (!w || !v.ready) return;
                  // A double click on the first row.
                  const RECT list = v.controls.at(1051);
                  p.click(list.left + 30, list.top + 8);
                  p.click(list.left + 30, list.top + 8);
                },
                [&] { return tvx_dlgs_edit_project(nullptr, "Pilot", items, 4, 0); }),
            7);
}

TEST_F(X11Projects, TheEvaluationsReportNameIsTypedAndAllItemsChosen) {
  ProjectInstallation inst;
  char item[16] = "P-101", report[16] = "";
  EvalScopeRecord scope{};
  ModelPublisher model({{1072, {}}, {1073, {}}});
  const int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Evaluate Project:");
        ModelView v = settled_view(p, w);
        if (!w || !v.ready) return;
        // A person's pause after each click: under a window manager the focus moves a moment later.
        p.focus(w);
        std::this_thread::sleep_for(100ms);
        POINT all = centre(v.controls.at(1072));
        p.click(all.x, all.y);
        std::this_thread::sleep_for(100ms);
        POINT field = centre(v.controls.at(1073));
        p.click(field.x, field.y);
        std::this_thread::sleep_for(100ms);
        p.type("my run");
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_eval_process(nullptr, item, report, &scope); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(item, "");
  EXPECT_STREQ(report, "MY_RUN");
  EXPECT_EQ(scope.capitalCosts, 1);
}

TEST_F(X11Projects, TheChooserIsWalkedWithTheKeyboard) {
  ScratchDir dir;
  dir.write("top.tra", "t");
  std::filesystem::create_directory(dir.file("reports"));
  std::filesystem::create_directory(dir.file("archive"));
  dir.write("reports/summary.tra", "s");
  dir.write("reports/cash.tra", "c");
  const std::filesystem::path before = std::filesystem::current_path();
  char path[260] = "untouched";
  const std::string start = dir.file("none.tra");
  const int16_t got = answered(
      [&](XPerson& p) {
        if (!dialog_of(p, "Open")) return;
        p.press(XK_Tab, true);  // from the name field to the files ...
        p.press(XK_Tab, true);  // ... and the folders
        p.type("r");            // type-ahead: "reports"
        p.press(XK_Return);     // opens it
        p.press(XK_BackSpace);  // and up again, "reports" still selected
        p.press(XK_Return);
        p.press(XK_Tab);  // the files of "reports"
        p.type("s");      // "summary.tra", into the name field
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_filedlg(nullptr, 1, "tra", start.c_str(), path); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(path, dir.file("reports/summary.tra").c_str());
  EXPECT_EQ(std::filesystem::current_path(), before) << "the process's directory stays";
}

TEST_F(X11Projects, EscLeavesTheChooserAndThePathAlone) {
  char path[260] = "untouched";
  const int16_t got = answered(
      [&](XPerson& p) {
        if (!dialog_of(p, "Save As")) return;
        p.type("new");
        p.press(XK_Escape);
      },
      [&] { return tvx_dlgs_filedlg(nullptr, 0, nullptr, nullptr, path); });
  EXPECT_EQ(got, 0);
  EXPECT_STREQ(path, "untouched");
}

}  // namespace
}  // namespace tvx
