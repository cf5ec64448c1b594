// Property sheets through their user: pages made when first shown, tabs, Ctrl+Tab, Apply and OK
// asking the pages made so far in order, the modified mark and Apply, refusals, Cancel and help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_harness.h"
#include "platform/afx/property_sheet.h"

namespace tvx::testing {
namespace {

// Opens a sheet of three pages that write the calls they get into one shared log, so the tests can
// check the order of calls across pages. Steps queued with then() act on the open sheet, and
// take_log() cuts the log into the part a step caused. Moving to another page runs leave, then
// make if the page has no window yet, then show; Apply and OK run leave on the shown page and then
// apply on the pages already made. A separate test covers pages destroyed before their sheet.
constexpr int kFirst = 9501, kSecond = 9502, kThird = 9503;
constexpr int kPageEdit = 101, kModifyButton = 102;

// The caption ends up as the tab's label. The control ids are the same on each page, so a lookup
// must start from the page's own window, not from the sheet.
DialogTemplate PageTemplate(const char* caption) {
  DialogTemplate t;
  t.caption = caption;
  t.cx = 200;
  t.cy = 90;
  t.style = WS_CHILD | WS_CAPTION | WS_SYSMENU;
  t.items = {
      MakeControl(ControlKind::edit, kPageEdit, "", 10, 10, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
      MakeControl(ControlKind::push_button, kModifyButton, "Modify", 10, 30, 50, 14, WS_TABSTOP),
  };
  return t;
}

class LoggingPage : public CPropertyPage {
 public:
  LoggingPage(UINT id, std::string name, std::vector<std::string>& log)
      : CPropertyPage(id), name_(std::move(name)), log_(log) {}
  BOOL OnInitDialog() override {
    log_.push_back("make " + name_);
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    log_.push_back("show " + name_);
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    // The call is logged before the decision, so a refused attempt shows up too. For "bad" the &&
    // stops before the base class is asked.
    log_.push_back("leave " + name_);
    // A page whose text is "bad" cannot be left.
    return GetDlgItem(kPageEdit)->GetWindowText() != "bad" && CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    log_.push_back("apply " + name_);
    return apply_answer;
  }
  void OnReset() override { log_.push_back("reset " + name_); }
  const MessageMap* GetMessageMap() const override {
    // One map serves all three pages: it names a member function, and the page that gets the
    // message supplies the object.
    static const MessageMap map(CPropertyPage::GetMessageMap(), {Command<&LoggingPage::OnModify>(kModifyButton)});
    return &map;
  }
  BOOL apply_answer = TRUE;

 private:
  void OnModify() { SetModified(TRUE); }
  std::string name_;
  std::vector<std::string>& log_;
};

class SheetTest : public AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    register_template(kFirst, PageTemplate("First"));
    register_template(kSecond, PageTemplate("Second"));
    register_template(kThird, PageTemplate("Third"));
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
  }
  static HWND sheet_window() { return GetActiveWindow(); }
  static void click_tab(const char* label) { EXPECT_TRUE(ClickPropertySheetTab(sheet_window(), label)) << label; }
  static bool apply_enabled() { return IsWindowEnabled(GetDlgItem(sheet_window(), ID_APPLY_NOW)) != FALSE; }
  // Swapping with an empty vector returns the entries and clears the log in one go; the pages'
  // references stay valid because the log object itself is not replaced.
  std::vector<std::string> take_log() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  // Declaration order matters: the log comes first because the pages hold references to it, and
  // the sheet last so that it is destroyed while its pages still exist.
  std::vector<std::string> log;
  LoggingPage first{kFirst, "First", log};
  LoggingPage second{kSecond, "Second", log};
  LoggingPage third{kThird, "Third", log};
  CPropertySheet sheet{"Options"};
};

TEST_F(SheetTest, PagesAreMadeWhenFirstShownAndTheTabsCarryTheirCaptions) {
  std::vector<std::string> labels;
  // Starts at the value the test does not want, so a step that never ran shows up as a failure.
  bool second_made_at_start = true;
  int focus_id = 0;
  then([&] {
    labels = PropertySheetTabLabels(sheet_window());
    EXPECT_EQ(GetWindowText(sheet_window()), "Options");
    second_made_at_start = second.m_hWnd != nullptr;
    focus_id = GetDlgCtrlID(GetFocus());
    EXPECT_EQ(take_log(), (std::vector<std::string>{"make First", "show First"}));
    click_tab("Second");
  });
  then([&] {
    EXPECT_EQ(take_log(), (std::vector<std::string>{"leave First", "make Second", "show Second"}));
    EXPECT_EQ(sheet.GetActivePage(), &second);
    EXPECT_TRUE(IsWindowVisible(second.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(first.m_hWnd));
    EXPECT_EQ(GetParent(second.m_hWnd), sheet_window()) << "a page is a child of the sheet";
    click_tab("First");
  });
  then([&] {
    EXPECT_EQ(take_log(), (std::vector<std::string>{"leave Second", "show First"})) << "made once";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(labels, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_FALSE(second_made_at_start);
  EXPECT_EQ(focus_id, kPageEdit) << "the sheet opens with the focus in its page";
  // Escape logs no leave: cancelling resets the pages without asking the shown one whether it may
  // be left.
  EXPECT_EQ(take_log(), (std::vector<std::string>{"reset First", "reset Second"})) << "only pages that were made";
  EXPECT_EQ(third.m_hWnd, nullptr);
}

TEST_F(SheetTest, ApplyAsksThePagesMadeInOrderAndFollowsTheModifiedMark) {
  bool apply_at_start = true, apply_after_modify = false, apply_after_apply = true;
  // Visiting Third and returning makes First and Third but not Second, which is why Second is
  // missing from the apply entries below.
  then([] { click_tab("Third"); });
  then([] { click_tab("First"); });
  then([&] {
    take_log();
    apply_at_start = apply_enabled();
    click(GetDlgItem(first.m_hWnd, kModifyButton));
  });
  then([&] {
    apply_after_modify = apply_enabled();
    click_item(ID_APPLY_NOW);
  });
  then([&] {
    apply_after_apply = apply_enabled();
    EXPECT_EQ(take_log(), (std::vector<std::string>{"leave First", "apply First", "apply Third"}));
    EXPECT_TRUE(IsWindowVisible(sheet_window())) << "Apply leaves the sheet open";
    press(VK_RETURN);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(apply_at_start);
  EXPECT_TRUE(apply_after_modify);
  EXPECT_FALSE(apply_after_apply);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"leave First", "apply First", "apply Third"})) << "OK applies again";
}

TEST_F(SheetTest, APageThatRefusesToApplyKeepsTheSheetOpenOnIt) {
  third.apply_answer = FALSE;
  then([] { click_tab("Third"); });
  then([] { click_tab("First"); });
  then([&] {
    take_log();
    press(VK_RETURN);
  });
  then([&] {
    // First is applied before Third refuses. The sheet then turns to Third without asking First a
    // second time whether it may be left.
    EXPECT_EQ(take_log(), (std::vector<std::string>{"leave First", "apply First", "apply Third", "show Third"}));
    EXPECT_EQ(sheet.GetActivePage(), &third);
    press(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(SheetTest, CtrlTabMovesBetweenPagesAndAPageMayRefuseToBeLeft) {
  std::vector<CPropertyPage*> seen;
  then([] { press_with_ctrl(VK_TAB); });
  then([&] {
    seen.push_back(sheet.GetActivePage());
    // The second argument reverses the direction: from Second it leads to First, and from First it
    // wraps round to Third.
    press_with_ctrl(VK_TAB, true);
  });
  then([&] {
    seen.push_back(sheet.GetActivePage());
    press_with_ctrl(VK_TAB, true);
  });
  then([&] {
    seen.push_back(sheet.GetActivePage());
    SetWindowText(GetDlgItem(third.m_hWnd, kPageEdit), "bad");
    click_tab("Second");
  });
  then([&] {
    seen.push_back(sheet.GetActivePage());
    EXPECT_EQ(SendMessage(sheet.GetTabControl(), 0x130B /* TCM_GETCURSEL */, 0, 0), 2) << "the tab stays too";
    press_with_ctrl(VK_TAB);
  });
  then([&] {
    seen.push_back(sheet.GetActivePage());
    SetWindowText(GetDlgItem(third.m_hWnd, kPageEdit), "");
    press(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(seen, (std::vector<CPropertyPage*>{&second, &first, &third, &third, &third}));
}

TEST_F(SheetTest, HelpGoesToThePageShown) {
  then([] { click_tab("Second"); });
  then([] { press(VK_F1); });
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // The context comes from the shown page's template number, 9502, not from the first page's.
  const std::vector<RecordingApp::Help> expected = {{HID_BASE_RESOURCE + kSecond, HELP_CONTEXT}};
  EXPECT_EQ(app_.help, expected);
}

TEST_F(SheetTest, ASheetWhosePageHasNoTemplateCannotOpen) {
  // No template is registered under 4242, so the page cannot be made and DoModal returns -1, the
  // same answer a sheet without pages gives.
  CPropertyPage orphan(4242);
  CPropertySheet broken("Broken");
  broken.AddPage(&orphan);
  EXPECT_EQ(broken.DoModal(), -1);
  CPropertySheet empty("Empty");
  EXPECT_EQ(empty.DoModal(), -1);
}

}  // namespace
}  // namespace tvx::testing

namespace tvx {
namespace {

// Pages that are members of a sheet class go before the sheet's own destructor runs.
TEST(PropertySheetLifetime, PagesDestroyedBeforeTheSheetAreForgotten) {
  auto sheet = std::make_unique<CPropertySheet>("Sheet");
  {
    // No window is made here, so these numbers need no template. At the closing brace second is
    // destroyed before first, and each must drop out of the sheet's list.
    CPropertyPage first(9001), second(9002);
    sheet->AddPage(&first);
    sheet->AddPage(&second);
    EXPECT_EQ(sheet->GetPageCount(), 2);
  }
  EXPECT_EQ(sheet->GetPageCount(), 0);
  sheet.reset();  // must not touch the pages (ASan would report it)
}

}  // namespace
}  // namespace tvx
