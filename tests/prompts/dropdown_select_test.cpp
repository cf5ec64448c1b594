// The popup selection menu: the marked-up list as menu items and command numbers, and the text of
// the item a person chooses.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "platform/user/menu.h"
#include "prompts/failing_watcher.h"
#include "prompts/popmenu.h"
#include "prompts/scripted_call.h"
#include "tvx/host.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ScriptSession;
using testing::TestInstallation;

// One menu element as the built menu holds it: an item's text and number, a separator, or a
// submenu with its elements.
struct Element {
  // Item, Separator and Popup fill this struct by position, so moving or inserting a field changes
  // what their braces mean. For a submenu the text is its caption.
  std::string text;
  // Stays 0 for separators and submenus, which have no command number to compare.
  UINT id = 0;
  bool checked = false;
  bool greyed = false;
  bool separator = false;
  std::vector<Element> submenu = {};
  // Kept apart from the list of elements, so that a submenu with nothing in it still differs from
  // a plain item.
  bool popup = false;
};

Element Item(std::string text, UINT id, bool checked = false, bool greyed = false) {
  return Element{std::move(text), id, checked, greyed};
}
Element Separator() { return Element{"", 0, false, false, true}; }
Element Popup(std::string caption, std::vector<Element> items) {
  return Element{std::move(caption), 0, false, false, false, std::move(items), true};
}

// Reads a built menu back into Elements, calling itself for each submenu. Everything is looked up
// by position, since separators and submenus have no number to look them up by.
std::vector<Element> ElementsOf(HMENU menu) {
  std::vector<Element> out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    Element e;
    e.text = GetMenuString(menu, static_cast<UINT>(i), MF_BYPOSITION);
    e.separator = (state & MF_SEPARATOR) != 0;
    e.popup = (state & MF_POPUP) != 0;
    // The number is read only for real items; for the other kinds the field keeps its 0, which is
    // what Separator and Popup expect.
    if (e.popup) e.submenu = ElementsOf(GetSubMenu(menu, i));
    else if (!e.separator) e.id = GetMenuItemID(menu, i);
    e.checked = (state & MF_CHECKED) != 0;
    // Counts as greyed only when both flags are set: the item must look unavailable and be
    // unavailable.
    e.greyed = (state & MF_GRAYED) != 0 && (state & MF_DISABLED) != 0;
    out.push_back(std::move(e));
  }
  return out;
}

// Compares two levels element by element and then their submenus. The location grows on the way
// down, so a failure inside Y of the nested test is reported at nested[0] "X"[0] "Y".
void ExpectSame(const std::vector<Element>& actual, const std::vector<Element>& expected, const std::string& where) {
  // Must stop here on a difference, because the loop indexes both lists with one counter. It
  // leaves only this level; the caller goes on with its next element.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "] \"" + expected[i].text + "\"";
    EXPECT_EQ(actual[i].text, expected[i].text) << at;
    EXPECT_EQ(actual[i].id, expected[i].id) << at;
    EXPECT_EQ(actual[i].checked, expected[i].checked) << at;
    EXPECT_EQ(actual[i].greyed, expected[i].greyed) << at;
    EXPECT_EQ(actual[i].separator, expected[i].separator) << at;
    EXPECT_EQ(actual[i].popup, expected[i].popup) << at;
    ExpectSame(actual[i].submenu, expected[i].submenu, at);
  }
}

struct BuildCase {
  const char* name;
  const char* items;
  std::vector<Element> menu;
};

TEST(Popmenu, TheMarkupBecomesItemsNumberedFrom100) {
  // Numbers go to items alone: in the first case the separator takes none, so Close is 102. An @
  // line is the last item of its submenu, and the parent then continues 1000 above its own count:
  // with two submenus a is 100, b 1100 and c 2100. In the case with two markups CHECK is applied
  // although it stands second, and the text is cut where it begins, which leaves [ENABLE:NO] in
  // place.
  const BuildCase cases[] = {
      {"check, separator, disabled", "Open\nSave[CHECK:YES]\n*\nClose[ENABLE:NO]",
       {Item("Open", 100), Item("Save", 101, true), Separator(), Item("Close", 102, false, true)}},
      {"the words of the markup", "A[CHECK:NO]\nB[ENABLE:YES]\nC[ENABLE:no]",
       {Item("A", 100), Item("B", 101), Item("C", 102, false, true)}},
      {"a submenu, and the parent going on 1000 higher", "#More\nA\n@B\nC",
       {Popup("More", {Item("A", 100), Item("B", 101)}), Item("C", 1100)}},
      {"an @ line at the top ends the menu", "A\n@B\nC\nD", {Item("A", 100), Item("B", 101)}},
      {"a submenu without its @ line takes the rest", "A\n#Sub\nB\nC", {Item("A", 100), Popup("Sub", {Item("B", 101), Item("C", 102)})}},
      {"markup in lower case is markup", "Save[check:yes]\nKeep[Enable:No]",
       {Item("Save", 100, true), Item("Keep", 101, false, true)}},
      {"markup at the first character is text", "[CHECK:YES]\n[ENABLE:NO]",
       {Item("[CHECK:YES]", 100), Item("[ENABLE:NO]", 101)}},
      {"the text keeps its case and what follows the first markup goes", "sAvE[Check:Yes] now",
       {Item("sAvE", 100, true)}},
      {"markup after the first one applied stays in the text", "Save[ENABLE:NO][CHECK:YES]",
       {Item("Save[ENABLE:NO]", 100, true)}},
      {"markup in *, # and @ lines stays", "*[CHECK:YES]\n#Sub[CHECK:YES]\n@In[ENABLE:NO]",
       {Separator(), Popup("Sub[CHECK:YES]", {Item("In[ENABLE:NO]", 100)})}},
      {"an empty line is an item", "A\n\nB", {Item("A", 100), Item("", 101), Item("B", 102)}},
      {"a final line feed makes no item", "A\nB\n", {Item("A", 100), Item("B", 101)}},
      {"a CR stays in its line", "A\r\nB", {Item("A\r", 100), Item("B", 101)}},
      {"no items", "", {}},
      {"two submenus", "#One\n@a\n#Two\n@b\nc",
       {Popup("One", {Item("a", 100)}), Popup("Two", {Item("b", 1100)}), Item("c", 2100)}},
  };
  for (const BuildCase& c : cases) {
    Popmenu popmenu(nullptr, 0, c.items, 0, 0);
    // The argument is the number of the first item. The test destroys the menu after the
    // comparison, and DestroyMenu takes the submenus with it.
    HMENU menu = popmenu.BuildMenu(100);
    ExpectSame(ElementsOf(menu), c.menu, c.name);
    DestroyMenu(menu);
  }
}

// Two levels down the numbering rule gives numbers twice: X's items after Y go on at 1100, and
// so does the top level after X. The later item takes the lowest number no item has.
TEST(Popmenu, NestedSubmenusNeverShareANumber) {
  Popmenu popmenu(nullptr, 0, "#X\n#Y\ny1\n@y2\nx1\n@x2\nT\nU", 0, 0);
  HMENU menu = popmenu.BuildMenu(100);
  // Y holds 100 and 101, and X goes on at 1100 and 1101. The top level would also go on at 1100,
  // which x1 has, so T takes 102, the lowest free number, and U takes 103.
  ExpectSame(ElementsOf(menu),
             {Popup("X", {Popup("Y", {Item("y1", 100), Item("y2", 101)}), Item("x1", 1100), Item("x2", 1101)}),
              Item("T", 102), Item("U", 103)},
             "nested");
  struct Lookup {
    int number;
    const char* text;
  };
  // The last two numbers belong to no item, and for them TextOf answers with an empty text.
  for (Lookup l : {Lookup{100, "y1"}, Lookup{1100, "x1"}, Lookup{1101, "x2"}, Lookup{102, "T"}, Lookup{103, "U"},
                   Lookup{104, ""}, Lookup{0, ""}})
    EXPECT_EQ(popmenu.TextOf(l.number), l.text) << l.number;
  DestroyMenu(menu);
}

// WM_COMMAND carries 16 bits of the number: the 66th submenu of a level would reach 66100.
TEST(Popmenu, NumbersStayWithin16BitsAndApart) {
  std::string items;
  // Each submenu holds one item and moves the top level on by 1000: I0 has 100, I1 has 1100, and
  // I65 would have 65100. From I66 on the rule would pass 65535, so these items need free numbers
  // from below.
  for (int k = 0; k < 70; ++k) items += "#S" + std::to_string(k) + "\n@I" + std::to_string(k) + "\n";
  Popmenu popmenu(nullptr, 0, items.c_str(), 0, 0);
  HMENU menu = popmenu.BuildMenu(100);
  std::set<UINT> seen;
  ASSERT_EQ(GetMenuItemCount(menu), 70);
  for (int k = 0; k < 70; ++k) {
    const UINT id = GetMenuItemID(GetSubMenu(menu, k), 0);
    EXPECT_LE(id, 0xFFFFu) << k;
    // The insertion reports false when the number is already in the set, which would make two
    // choices look the same.
    EXPECT_TRUE(seen.insert(id).second) << k << " has the number of an earlier item: " << id;
    // The way back from number to text must also hold for the items that were given a number
    // outside the rule.
    EXPECT_EQ(popmenu.TextOf(static_cast<int>(id)), "I" + std::to_string(k));
  }
  DestroyMenu(menu);
}

// Every "#" line opens a level: thirty thousand of them must not exhaust the stack. The menu
// keeps the levels the window system can hold.
TEST(Popmenu, AVeryDeepNestingIsBuiltWithoutRecursion) {
  std::string items;
  for (int k = 0; k < 30000; ++k) items += "#L\n";
  // The only real item. The lines before it open levels and use up no numbers, so it gets 100.
  items += "deep";
  Popmenu popmenu(nullptr, 0, items.c_str(), 0, 0);
  HMENU menu = popmenu.BuildMenu(100);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuString(menu, 0, MF_BYPOSITION), "L");
  int depth = 0;
  // Follows the first element of each level down until a level is missing or empty.
  for (HMENU m = menu; m && GetMenuItemCount(m) > 0; m = GetSubMenu(m, 0)) ++depth;
  // Asks only for some nesting, because the number of levels kept depends on the window system.
  EXPECT_GT(depth, 1);
  // Asks TextOf and not the menu, since the item's own level may lie deeper than the menu reaches.
  EXPECT_EQ(popmenu.TextOf(100), "deep");
  DestroyMenu(menu);
}

// ---- Through the export, with the scripted user ----

constexpr char kSample[] = "Open\nSave[CHECK:YES]\n*\nClose[ENABLE:NO]\n#More\nA\n@B\nC\n\nEnd";

struct Choice {
  int16_t result;
  std::string text;
};

// Runs one scripted selection and returns the result with the chosen text. The buffer is read as a
// C string and starts without a zero byte, so this helper suits only calls that write it; tests
// that expect an untouched buffer bring their own.
Choice choose(std::string_view script, const char* items = kSample, tvx_hwnd owner = nullptr) {
  // An item's text is never longer than the whole list, so the list's length plus the terminator
  // is enough; eight bytes are spare. A null list counts as empty.
  std::vector<char> chosen(std::strlen(items ? items : "") + 1 + 8, '?');
  ScriptSession s(script);
  const int16_t r = tvx_dlgs_dropdown_select(owner, 0, items, chosen.data(), 300, 200);
  EXPECT_EQ(s.end(), 0) << script << "\n" << ScriptSession::last_error();
  return {r, chosen.data()};
}

TEST(DropdownSelect, TheChosenItemsTextComesBack) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
    const char* text;
  };
  // A slash leads from a submenu to its item. In kSample the line @B closes More, so C, the empty
  // item and End stand at the top level again.
  const Case cases[] = {
      {"menu \"Save\"\n", 1, "Save"},
      {"menu \"Open\"\n", 1, "Open"},
      {"menu \"More/A\"\n", 1, "A"},
      {"menu \"More/B\"\n", 1, "B"},
      {"menu \"C\"\n", 1, "C"},
      {"menu \"End\"\n", 1, "End"},
      {"menu \"\"\n", 0, ""},  // the empty item: chosen, and like a dismissal
      {"menu dismiss\n", 0, ""},
      {"key Esc\n", 0, ""},
  };
  for (const Case& c : cases) {
    const Choice got = choose(c.script);
    EXPECT_EQ(got.result, c.result) << c.script;
    EXPECT_EQ(got.text, c.text) << c.script;
  }
}

TEST(DropdownSelect, ShowsChecksSeparatorsAndGreyedItems) {
  TestInstallation inst;
  ScriptSession s("menu \"Open\"\n");
  char chosen[64] = {};
  EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, "Open\nSave[CHECK:YES]\n*\nClose[ENABLE:NO]", chosen, 10, 20), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(chosen, "Open");
  // #32768 is the window class of popup menus in the Windows API.
  const std::string window = FindEvent(s, "window", "\"class\":\"#32768\"");
  // Compared as one string from the opening to the closing bracket, so an additional element,
  // another order of the fields or a highlighted item fails too.
  EXPECT_NE(window.find("\"menu\":["
                        "{\"text\":\"Open\",\"separator\":false,\"popup\":false,\"checked\":false,\"greyed\":false,"
                        "\"highlighted\":false},"
                        "{\"text\":\"Save\",\"separator\":false,\"popup\":false,\"checked\":true,\"greyed\":false,"
                        "\"highlighted\":false},"
                        "{\"text\":\"\",\"separator\":true,\"popup\":false,\"checked\":false,\"greyed\":false,"
                        "\"highlighted\":false},"
                        "{\"text\":\"Close\",\"separator\":false,\"popup\":false,\"checked\":false,\"greyed\":true,"
                        "\"highlighted\":false}]"),
            std::string::npos)
      << window;
}

TEST(DropdownSelect, AGreyedItemCannotBeChosen) {
  TestInstallation inst;
  std::vector<char> chosen(64, '?');
  ScriptSession s("menu \"Close\"\n");
  EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, kSample, chosen.data(), 0, 0), 0);
  // The script itself fails, since its step could not be carried out, and the error names the
  // item. The export answers as for a dismissal: 0 and an empty text.
  EXPECT_EQ(s.end(), 1);
  EXPECT_NE(ScriptSession::last_error().find("Close"), std::string::npos) << ScriptSession::last_error();
  EXPECT_STREQ(chosen.data(), "");
}

TEST(DropdownSelect, ItemsOfNestedSubmenusAreToldApart) {
  TestInstallation inst;
  const char items[] = "#X\n#Y\ny1\n@y2\nx1\n@x2\nT";
  // By the numbering rule alone T and x1 would both be 1100, and choosing one could bring back the
  // text of the other.
  for (auto [path, text] : {std::pair{"T", "T"}, std::pair{"X/x1", "x1"}, std::pair{"X/Y/y1", "y1"}}) {
    const Choice got = choose(std::string("menu \"") + path + "\"\n", items);
    EXPECT_EQ(got.result, 1) << path;
    EXPECT_EQ(got.text, text) << path;
  }
}

TEST(DropdownSelect, TheHostWindowGetsNoCommand) {
  TestInstallation inst;
  tvx_hwnd host = tvx_host_create_window("Host", nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  std::vector<char> chosen(64, '?');
  ScriptSession s("menu \"More/B\"\n");
  EXPECT_EQ(tvx_dlgs_dropdown_select(host, 7, kSample, chosen.data(), 300, 200), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(chosen.data(), "B");
  // The choice is reported through the result and the buffer alone; the owner window must not
  // receive it as a command as well.
  EXPECT_EQ(FindEvent(s, "host_message", "WM_COMMAND"), "");
  tvx_host_destroy_window(host);
}

TEST(DropdownSelect, NoItemsOrNoBufferChooseNothing) {
  TestInstallation inst;
  {
    char chosen[8] = "junk";
    ScriptSession s("menu dismiss\n");
    EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, nullptr, chosen, 0, 0), 0);
    // The session's result is not checked, so the test leaves open whether a null list brings up a
    // menu to dismiss. What counts is the result 0 and the emptied buffer.
    s.end();
    EXPECT_STREQ(chosen, "");
  }
  {
    ScriptSession s("");
    // Without a buffer there is nowhere to put the text, so the call returns before any window
    // opens.
    EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, kSample, nullptr, 0, 0), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_TRUE(s.events("window").empty());
  }
}

TEST(DropdownSelect, AClassLibraryExceptionGivesZero) {
  TestInstallation inst;
  char chosen[64] = "keep";
  EXPECT_EQ(testing::RunWithFailingWatcher("menu \"Open\"\n",
                                           [&] { return tvx_dlgs_dropdown_select(nullptr, 0, kSample, chosen, 0, 0); }),
            0);
  // Unlike a dismissal, which empties the buffer, an exception leaves it as it was.
  EXPECT_STREQ(chosen, "keep");
}

}  // namespace
// A list of thousands of items: the menu scrolls, and the item the script names (out of view at
// first) is the one that comes back; the trace lists every item.
TEST(DropdownSelect, TheNamedItemOfALongListComesBack) {
  TestInstallation inst;
  for (int n : {2000, 4000, 6000, 10000}) {
    SCOPED_TRACE(n);
    std::string items;
    for (int i = 0; i < n; ++i) items += "i" + std::to_string(i) + "\n";
    items.pop_back();
    // The last item and one from the middle both lie outside the first screenful, so the menu has
    // to scroll to reach either.
    for (int wanted : {n - 1, n / 2}) {
      const std::string name = "i" + std::to_string(wanted);
      const Choice got = choose("menu \"" + name + "\"\n", items.c_str());
      EXPECT_EQ(got.result, 1) << name;
      EXPECT_EQ(got.text, name);
    }
  }
}

// Command numbers run from 100 to 65535: a menu of more items than that cannot name every choice,
// so it is not shown (no window, result 0, the buffer untouched, one line on the standard error) rather
// than hand back another item's text as a success. The largest menu that fits works to its last item.
TEST(DropdownSelect, AMenuOfMoreItemsThanNumbersIsNotShown) {
  TestInstallation inst;
  std::vector<std::string> lines;
  // Collects the diagnostic lines in the local vector; the earlier sink is kept so that it can be
  // put back.
  diagnostics::Sink previous = diagnostics::set_sink([&](std::string_view line) { lines.emplace_back(line); });
  // The numbers 100 to 65535 make 65436 choices, so 65437 is the smallest list that is refused.
  for (int n : {100000, 65437}) {
    SCOPED_TRACE(n);
    lines.clear();
    std::string items;
    for (int i = 0; i < n; ++i) items += "Item " + std::to_string(i) + "\n";
    std::vector<char> chosen(items.size() + 1, '?');
    // In the larger list this item would need number 70100. Cut to 16 bits that is 4564, the
    // number of Item 4464, whose text would then come back as a success.
    ScriptSession s("menu \"Item 70000\"\n");
    EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, items.c_str(), chosen.data(), 0, 0), 0);
    EXPECT_EQ(s.end(), 1);  // the script's menu never came
    // The whole buffer is checked, not just its start, because even a lone terminator would count
    // as a write.
    EXPECT_TRUE(std::all_of(chosen.begin(), chosen.end(), [](char c) { return c == '?'; })) << "the buffer was written";
    EXPECT_TRUE(s.events("window").empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "libtvxdlg32: tvx_dlgs_dropdown_select: the menu has " + std::to_string(n) +
                            " items, more than the 65436 a choice can tell apart; it is not shown");
  }
  // Put back before later tests run, since the lambda refers to this test's own vector.
  diagnostics::set_sink(std::move(previous));
  std::string items;
  // The largest list that is shown: its last item, Item 65435, gets 100 + 65435 = 65535, the
  // highest number there is.
  for (int i = 0; i < 65436; ++i) items += "Item " + std::to_string(i) + "\n";
  for (const char* name : {"Item 65435"}) {
    const Choice got = choose(std::string("menu \"") + name + "\"\n", items.c_str());
    EXPECT_EQ(got.result, 1) << name;
    EXPECT_EQ(got.text, name);
  }
}

}  // namespace tvx
