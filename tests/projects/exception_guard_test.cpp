// A class-library exception while one of the project and file dialogs waits gives the export's
// guard value 0, and no output is written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "project_installation.h"
#include "prompts/failing_watcher.h"

namespace tvx {
namespace {

using testing::ProjectInstallation;
using testing::RunWithFailingWatcher;

TEST(ProjectExportsGuard, AnExceptionWhileTheDialogWaitsGivesZeroAndWritesNothing) {
  ProjectInstallation inst;
  // One set of buffers serves all the calls, and the lambdas below hold it by reference. The sizes
  // must therefore suit the largest use, such as the 260-byte path of the file chooser.
  char buffer[260];
  char second[201];
  EvalScopeRecord scope{};
  const ProjectPropertyItem items[] = {{3, "std1"}};
  const ImportItem imports[] = {{"A", "a"}};
  struct Case {
    const char* name;
    std::function<int16_t()> call;
  };
  const Case cases[] = {
      {"tvx_dlgs_filedlg", [&] { return tvx_dlgs_filedlg(nullptr, 1, "tra", "x", buffer); }},
      {"tvx_dlgs_saveas_descr", [&] { return tvx_dlgs_saveas_descr(nullptr, "", buffer, "", 1); }},
      {"tvx_dlgs_DevOptions_Duplicate",
       [&] { return tvx_dlgs_DevOptions_Duplicate(nullptr, "", buffer, second, "", 5); }},
      {"tvx_dlgs_edit_project", [&] { return tvx_dlgs_edit_project(nullptr, "P", items, 1, 0); }},
      {"tvx_dlgs_edit_imports", [&] { return tvx_dlgs_edit_imports(nullptr, "P", imports, 1, buffer); }},
      {"tvx_dlgs_eval_process", [&] { return tvx_dlgs_eval_process(nullptr, second, buffer, &scope); }},
      {"tvx_dlgs_item_report", [&] { return tvx_dlgs_item_report(nullptr, second, buffer); }},
  };
  for (const Case& c : cases) {
    // Both buffers are filled anew before each call, so a write by one export cannot be blamed on
    // the next. For the evaluation and report dialogs the second buffer is also the name they are
    // given, so it has to be a valid string.
    std::strcpy(buffer, "keep");
    std::strcpy(second, "item");
    // The exception must end inside the export and come back as 0; it may not pass through to the
    // caller.
    EXPECT_EQ(RunWithFailingWatcher("key Enter\n", c.call), 0) << c.name;
    EXPECT_STREQ(buffer, "keep") << c.name;
    EXPECT_STREQ(second, "item") << c.name;
  }
  // Outputs outside the two buffers are checked as well: the scope record keeps its zero and the
  // save dialog has recorded no catalogue entry.
  EXPECT_EQ(scope.capitalCosts, 0);
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI"));
}

}  // namespace
}  // namespace tvx
