// What the choice and entry exports share: the guard against class-library exceptions, a dialog
// that cannot be made, and where the dialogs stand on the desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/afx/dialog_templates.h"
#include "platform/user/window_system.h"
#include "prompts/scripted_call.h"
#include "prompts/failing_watcher.h"
#include "resources/dialog_templates.h"
#include "tvx/profile.h"

namespace tvx {
namespace {

using testing::ScriptSession;
using testing::TestInstallation;

struct Export {
  const char* name;
  int template_id;
  bool centred;  // on the desktop when it opens
  std::function<int16_t()> call;
};

// Buffers the calls write into; a test checks they were left alone.
char g_setting[4];
char g_value[21];
char g_drive[255];

void reset_buffers() {
  std::strcpy(g_setting, "Xy");
  std::strcpy(g_value, "keep");
  std::strcpy(g_drive, "keep");
}

std::vector<Export> exports() {
  return {
      {"tvx_dlgs_choose_from_three", 153, true, [] { return tvx_dlgs_choose_from_three(nullptr, "C", "a", "b", "c", 1); }},
      {"tvx_dlgs_choose_one", 132, true, [] { return tvx_dlgs_choose_one(nullptr, "C", "a", "b", 1); }},
      {"tvx_dlgs_develop_new_exist", 159, true, [] { return tvx_dlgs_develop_new_exist(nullptr, "C"); }},
      {"tvx_dlgs_develop_std_basis", 157, false, [] { return tvx_dlgs_develop_std_basis(); }},
      {"tvx_dlgs_ReportGroupBatLocEdit", 3012, false, [] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, g_setting); }},
      {"tvx_dlgs_mapbox", 111, false, [] { return tvx_dlgs_mapbox(nullptr); }},
      {"tvx_dlgs_get_value", 120, true, [] { return tvx_dlgs_get_value(nullptr, 20, "C", "P", g_value); }},
      {"tvx_dlgs_get_cd_drive", 107, true, [] { return tvx_dlgs_get_cd_drive(nullptr, g_drive, 1); }},
  };
}

void expect_buffers_untouched(const char* name) {
  EXPECT_STREQ(g_setting, "Xy") << name;
  EXPECT_STREQ(g_value, "keep") << name;
  EXPECT_STREQ(g_drive, "keep") << name;
}

TEST(ChoiceAndEntryFrame, AClassLibraryExceptionWhileTheDialogIsUpGivesZero) {
  TestInstallation inst;
  ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", "R:"));
  for (const Export& e : exports()) {
    reset_buffers();
    EXPECT_EQ(testing::RunWithFailingWatcher("key Enter\n", e.call), 0) << e.name;
    expect_buffers_untouched(e.name);
  }
  EXPECT_EQ(profile::find("TARVEL Help", "HelpDrive").value_or(""), "R:");
}

// Takes a template away from the resources for the guard's life.
class MissingTemplate {
 public:
  explicit MissingTemplate(int id) : id_(id) { UnregisterDialogTemplate(id); }
  ~MissingTemplate() { RegisterDialogTemplate(id_, *FindLibraryTemplate(id_)); }
  MissingTemplate(const MissingTemplate&) = delete;
  MissingTemplate& operator=(const MissingTemplate&) = delete;

 private:
  int id_;
};

TEST(ChoiceAndEntryFrame, ADialogThatCannotBeMadeIsNoAnswer) {
  TestInstallation inst;
  ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", "R:"));
  for (const Export& e : exports()) {
    ASSERT_NE(FindLibraryTemplate(e.template_id), nullptr) << e.name;
    reset_buffers();
    int16_t r = 0;
    ScriptSession s("");
    {
      MissingTemplate gone(e.template_id);
      r = e.call();
    }
    EXPECT_EQ(s.end(), 0) << e.name << ScriptSession::last_error();
    // The box of commands hands back the failure itself; the others answer as cancelled (the
    // value and drive entries included: nothing was typed, nothing is stored).
    EXPECT_EQ(r, std::string_view(e.name) == "tvx_dlgs_mapbox" ? -1 : 0) << e.name;
    expect_buffers_untouched(e.name);
    EXPECT_TRUE(s.events("profile_write").empty()) << e.name;
  }
}

// Where the dialog stood when it first waited for the user, and where the desktop's centre puts it.
struct Placement {
  RECT window{};
  RECT desktop{};
  bool seen = false;
};

TEST(ChoiceAndEntryFrame, TheDialogsWithCentringStandInTheMiddleOfTheDesktop) {
  TestInstallation inst;
  for (const Export& e : exports()) {
    reset_buffers();
    Placement p;
    tvx_auto_set_trace_callback(
        [](const char* line, size_t length, void* self) {
          auto* placed = static_cast<Placement*>(self);
          if (placed->seen || std::string_view(line, length).find("\"event\":\"ask\"") == std::string_view::npos)
            return;
          placed->seen = GetWindowRect(GetActiveWindow(), &placed->window) &&
                         GetWindowRect(GetDesktopWindow(), &placed->desktop);
        },
        &p);
    const char script[] = "key Esc\n";
    tvx_auto_begin(script, sizeof script - 1);
    e.call();
    tvx_auto_set_trace_callback(nullptr, nullptr);
    EXPECT_EQ(tvx_auto_end(), 0) << e.name;
    ASSERT_TRUE(p.seen) << e.name;
    const LONG x = (p.desktop.right - p.desktop.left - (p.window.right - p.window.left)) / 2;
    const LONG y = (p.desktop.bottom - p.desktop.top - (p.window.bottom - p.window.top)) / 2;
    const bool at_centre = p.window.left == x && p.window.top == y;
    EXPECT_EQ(at_centre, e.centred) << e.name << " at " << p.window.left << "," << p.window.top;
  }
}

}  // namespace
}  // namespace tvx
