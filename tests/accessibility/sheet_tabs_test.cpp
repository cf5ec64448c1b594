// A property sheet's tab strip as an assistive tool sees it: a page tab list whose tabs are named
// by their labels, the shown page's tab selected, and a tab chosen through the selection as a
// click on it chooses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/accessibility/accessible_operations.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/afx/property_sheet.h"
#include "platform/afx_harness.h"

namespace tvx::testing {
namespace {

using namespace accessibility;

DialogTemplate Page(const char* caption) {
  DialogTemplate t;
  t.caption = caption;
  t.cx = 160;
  t.cy = 60;
  t.style = WS_CHILD | WS_CAPTION | WS_SYSMENU;
  t.items = {MakeControl(ControlKind::edit, 101, "", 10, 10, 100, 12, WS_TABSTOP | WS_BORDER)};
  return t;
}

class SheetTabsTest : public AfxTest {};

NodeId tab_list(HWND sheet) {
  for (NodeId c : ChildrenOf(NodeId{sheet}))
    if (RoleOf(c) == Role::page_tab_list) return c;
  return NodeId{};
}

TEST_F(SheetTabsTest, TabsAreNamedSelectedAndChosenThroughTheSelection) {
  register_template(9601, Page("General"));
  register_template(9602, Page("&Costs"));
  CPropertyPage general(9601), costs(9602);
  CPropertySheet sheet("Options");
  sheet.AddPage(&general);
  sheet.AddPage(&costs);
  std::vector<std::pair<Role, std::string>> tabs;
  std::vector<int> selected_first, selected_then;
  bool clicked = false, costs_shown = false;
  then([&] {
    NodeId list = tab_list(GetActiveWindow());
    ASSERT_NE(list.hwnd, nullptr);
    for (NodeId t : ChildrenOf(list)) tabs.emplace_back(RoleOf(t), NameOf(t));
    selected_first = SelectedChildren(list);
    EXPECT_TRUE(StatesOf(ChildrenOf(list)[0]) & kSelected);
    clicked = SelectChild(list, 1);
  });
  then([&] {
    NodeId list = tab_list(GetActiveWindow());
    selected_then = SelectedChildren(list);
    costs_shown = costs.m_hWnd && IsWindowVisible(costs.m_hWnd);
    press(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  const std::vector<std::pair<Role, std::string>> expected = {{Role::page_tab, "General"}, {Role::page_tab, "Costs"}};
  EXPECT_EQ(tabs, expected);
  EXPECT_EQ(selected_first, std::vector<int>{0});
  EXPECT_TRUE(clicked);
  EXPECT_EQ(selected_then, std::vector<int>{1});
  EXPECT_TRUE(costs_shown);
}

}  // namespace
}  // namespace tvx::testing
