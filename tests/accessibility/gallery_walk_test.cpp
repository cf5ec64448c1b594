// Every dialog of the gallery as a screen reader finds it, at each moment the dialog waits for the
// person: every control that takes the focus has a role and a name, and every answer a person
// can give (a button, a check, a choice of an entry, a menu's item, a tab) an assistive tool can
// give too, by an action or by selection.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "platform/accessibility/accessible_operations.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/user/window_system.h"
#include "support/script_session.h"

namespace tvx {
namespace {

using namespace accessibility;

std::string describe(NodeId node) {
  return "a " + std::to_string(static_cast<int>(RoleOf(node))) + " \"" + NameOf(node) + "\" (" +
         GetClassName(node.hwnd) + " " + std::to_string(GetDlgCtrlID(node.hwnd)) + ", item " +
         std::to_string(node.item) + ")";
}

// What a screen reader would miss in the tree under node.
void walk(NodeId node, const std::string& where, std::set<std::string>& faults, int* answers) {
  const std::uint32_t states = StatesOf(node);
  const Role role = RoleOf(node);
  const bool usable = (states & kShowing) && (states & kEnabled);
  if (usable && node.is_window() && (states & kFocusable)) {
    if (role == Role::panel || role == Role::frame) faults.insert(where + ": no role for " + describe(node));
    if (NameOf(node).empty()) faults.insert(where + ": no name for " + describe(node));
  }
  if (usable) {
    bool answer = false, answerable = false;
    switch (role) {
      case Role::push_button: case Role::check_box: case Role::radio_button: case Role::menu_item:
      case Role::page_tab: case Role::combo_box:
        answer = true;
        answerable = !ActionsOf(node).empty();
        break;
      case Role::list_item:
        // An entry is chosen by its list's selection; a check entry is toggled as well.
        answer = true;
        answerable = (InterfacesOf(*ParentOf(node)) & kSelection) && (!IsCheckEntry(node) || !ActionsOf(node).empty());
        break;
      case Role::text: case Role::password_text:
        answer = (states & kEditable) != 0;
        answerable = (InterfacesOf(node) & kEditableText) != 0;
        break;
      default: break;
    }
    if (answer) ++*answers;
    if (answer && !answerable) faults.insert(where + ": no way to answer " + describe(node));
  }
  for (int i = 0, n = ChildCount(node); i < n; ++i)
    if (std::optional<NodeId> child = ChildAt(node, i)) walk(*child, where, faults, answers);
}

TEST(GalleryWalk, EveryControlHasARoleANameAndEveryAnswerAWay) {
  testing::TestInstallation installation;
  std::set<std::string> faults;
  int windows = 0, answers = 0;
  struct Walk {
    std::string where;
    std::set<std::string>* faults;
    int* windows;
    int* answers;
  };
  for (const gallery::GalleryEntry& entry : gallery::GalleryEntries()) {
    Walk w{std::string(entry.id) + "-" + std::string(entry.name), &faults, &windows, &answers};
    // Each time the dialog waits for the next answer, the tree is as the person sees the window.
    tvx_auto_set_trace_callback(
        [](const char* line, size_t length, void* self) {
          auto* w = static_cast<Walk*>(self);
          std::string_view l(line, length);
          if (l.find("\"event\":\"ask\"") == std::string_view::npos && l.find("\"event\":\"msgbox\"") == std::string_view::npos)
            return;
          for (NodeId top : TopLevelNodes()) {
            ++*w->windows;
            const bool captioned = (GetWindowLongPtr(top.hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
            if (captioned && NameOf(top).empty()) w->faults->insert(w->where + ": a window with no name");
            walk(top, w->where, *w->faults, w->answers);
          }
        },
        &w);
    const std::string script = std::string(entry.before) + std::string(entry.after);
    ASSERT_EQ(tvx_auto_begin(script.data(), script.size()), 0) << w.where;
    entry.show();
    EXPECT_EQ(tvx_auto_end(), 0) << w.where << ": " << testing::ScriptSession::last_error();
    tvx_auto_set_trace_callback(nullptr, nullptr);
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
  // The walk saw the gallery's windows and their answers (not an empty tree).
  EXPECT_GE(windows, static_cast<int>(gallery::GalleryEntries().size()));
  EXPECT_GT(answers, 200);
}

}  // namespace
}  // namespace tvx
