// CDialog through its user: the modal result of Enter, Esc, the close box and the buttons; a
// missing template; OnInitDialog filling the controls; the owner disabled while the dialog runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_harness.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"

namespace tvx::testing {
namespace {

// A test of a dialog that opens queues the user's actions with then() before it calls DoModal,
// because DoModal returns only once the dialog has ended. The harness runs one queued action each
// time the program waits for input, so the actions execute inside DoModal. What happened is read
// afterwards from the return value, the dialog object's fields and the locals that the actions
// captured by reference. The modeless test at the end has no DoModal to wait in, so it pumps the
// messages itself.
constexpr int kTemplate = 9101;
constexpr int kEditId = 101;

// Each override records its name first and then hands on to the base class, which does the ending.
// Without the base call DoModal would not return.
class EndingDialog : public CDialog {
 public:
  EndingDialog() : CDialog(kTemplate) {}
  void OnOK() override {
    calls.push_back("OnOK");
    CDialog::OnOK();
  }
  void OnCancel() override {
    calls.push_back("OnCancel");
    CDialog::OnCancel();
  }
  std::vector<std::string> calls;
};

class DialogTest : public AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    // SmallDialog appends OK and Cancel after the extra controls, so the edit is the first tab
    // stop. The tests that type at once rely on it having the focus.
    register_template(kTemplate, SmallDialog("Ending", {MakeControl(ControlKind::edit, kEditId, "", 10, 10, 100, 14,
                                                                    WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL)}));
  }
};

TEST_F(DialogTest, TheUserEndsTheDialogWithTheCodeOfTheWayChosen) {
  struct Case {
    const char* name;
    std::function<void()> action;
    INT_PTR result;
    std::vector<std::string> calls;
  };
  // The close box row posts its message instead of sending it, so the action returns before the
  // dialog handles the close.
  const Case cases[] = {
      {"Enter presses the default button", [] { press(VK_RETURN); }, IDOK, {"OnOK"}},
      {"a click on OK", [] { click_item(IDOK); }, IDOK, {"OnOK"}},
      {"Esc is Cancel", [] { press(VK_ESCAPE); }, IDCANCEL, {"OnCancel"}},
      {"a click on Cancel", [] { click_item(IDCANCEL); }, IDCANCEL, {"OnCancel"}},
      {"the close box is Cancel",
       [] { PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, {"OnCancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row starts with an empty call log, so the comparison also catches a
    // handler that runs twice.
    EndingDialog dialog;
    then(c.action);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.calls, c.calls);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone after DoModal";
    // An action left in the queue would run in the next row's dialog and spoil its result.
    EXPECT_TRUE(all_actions_done());
  }
}

TEST_F(DialogTest, EscInAMultiLineEditCancelsUnlessCancelIsDisabled) {
  DialogTemplate t = SmallDialog("Remarks", {MakeControl(ControlKind::edit, kEditId, "", 10, 10, 150, 60,
                                                         WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN)});
  // The offset keeps this id apart from kTemplate, which SetUp has already registered for the same
  // test.
  register_template(kTemplate + 2, t);
  CDialog editor(kTemplate + 2);
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(editor.DoModal(), IDCANCEL) << "the edit wants Esc, the dialog still takes it";

  CDialog locked(kTemplate + 2);
  bool still_open = false;
  // Cancel is disabled first, then the focus is set to the edit, so that the Esc goes to the edit
  // while Cancel cannot be chosen.
  then([] {
    EnableWindow(item(IDCANCEL), FALSE);
    SetFocus(item(kEditId));
    press(VK_ESCAPE);
  });
  then([&] {
    // This check needs its own action, because the Esc pressed before is handled only after that
    // action returns. The flag starts as false, so the test also fails if this action never runs.
    still_open = IsWindowVisible(GetActiveWindow()) != FALSE;
    press(VK_TAB);  // to the OK button, the next tab stop that can take the focus
  });
  // With ES_WANTRETURN the edit would take Enter as a new line, so the focus must already be on
  // OK.
  then([] { press(VK_RETURN); });
  EXPECT_EQ(locked.DoModal(), IDOK);
  EXPECT_TRUE(still_open) << "a disabled Cancel keeps Esc in the edit";
}

TEST_F(DialogTest, DoModalGivesMinusOneWhenTheDialogCannotBeMade) {
  CDialog missing(424242);
  EXPECT_EQ(missing.DoModal(), -1);

  // Here the template is found but one control names an unknown window class, so the failure comes
  // while the dialog is being built, and no handle may remain.
  DialogTemplate broken = SmallDialog("Broken", {DialogItemTemplate{7, "NoSuchClass", "", 0, 0, 10, 10}});
  register_template(kTemplate + 1, broken);
  CDialog bad_class(kTemplate + 1);
  EXPECT_EQ(bad_class.DoModal(), -1);
  EXPECT_EQ(bad_class.m_hWnd, nullptr);
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  CDialog owner_dialog;
  DialogTemplate owner_template = SmallDialog("Owner");
  // The owner is modeless: creation returns at once and the window stays up while the second
  // dialog runs over it.
  ASSERT_TRUE(owner_dialog.CreateIndirect(owner_template));
  CWnd* owner = CWnd::FromHandle(owner_dialog.m_hWnd);

  // Both locals start with values that the checks below reject, so an action that never ran cannot
  // pass for a success.
  bool owner_enabled_during = true;
  HWND owner_seen = nullptr;
  then([&] {
    HWND running = GetActiveWindow();
    owner_seen = GetWindow(running, GW_OWNER);
    owner_enabled_during = IsWindowEnabled(owner_dialog.m_hWnd);
    press(VK_ESCAPE);
  });
  CDialog with_parent(kTemplate, owner);
  EXPECT_EQ(with_parent.m_nIDHelp, static_cast<UINT>(kTemplate)) << "the help id is the template id";
  EXPECT_EQ(with_parent.DoModal(), IDCANCEL);
  EXPECT_EQ(owner_seen, owner_dialog.m_hWnd);
  EXPECT_FALSE(owner_enabled_during);
  EXPECT_TRUE(IsWindowEnabled(owner_dialog.m_hWnd));
}

// A dialog that looks at its owner while it is made.
class OwnerWatchingDialog : public CDialog {
 public:
  explicit OwnerWatchingDialog(CWnd* owner) : CDialog(kTemplate, owner) {}
  BOOL OnInitDialog() override {
    // The global names are qualified because an unqualified call inside a member function finds a
    // class member of the same name first. The state is read before the base OnInitDialog runs, to
    // show that the owner was disabled by then.
    owner_enabled_in_init = ::tvx::IsWindowEnabled(::tvx::GetWindow(m_hWnd, GW_OWNER));
    return CDialog::OnInitDialog();
  }
  BOOL owner_enabled_in_init = TRUE;
};

TEST_F(DialogTest, DoModalDisablesTheOwnerBeforeOnInitDialog) {
  CDialog owner_dialog;
  DialogTemplate owner_template = SmallDialog("Owner");
  ASSERT_TRUE(owner_dialog.CreateIndirect(owner_template));
  OwnerWatchingDialog dialog(CWnd::FromHandle(owner_dialog.m_hWnd));
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.owner_enabled_in_init);
  EXPECT_TRUE(IsWindowEnabled(owner_dialog.m_hWnd));
  // A dialog that cannot be made leaves its owner enabled.
  CDialog missing(424242, CWnd::FromHandle(owner_dialog.m_hWnd));
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(IsWindowEnabled(owner_dialog.m_hWnd));
}

// OnInitDialog's data exchange fills the controls before the user sees them; OnOK reads them.
class NameDialog : public CDialog {
 public:
  NameDialog() : CDialog(kTemplate) {}
  // The same function serves both directions: it copies "start" into the edit when the dialog
  // opens and the edit's text into m_strName on OK.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kEditId, m_edit);
    DDX_Text(dx, kEditId, m_strName);
  }
  CEdit m_edit;
  CString m_strName = "start";
};

TEST_F(DialogTest, OnInitDialogFillsTheControlsAndOnOkReadsThem) {
  NameDialog dialog;
  std::string shown;
  then([&] {
    // The text is read before anything is typed, so it shows what the data exchange put there.
    shown = GetWindowText(item(kEditId));
    EXPECT_EQ(dialog.m_edit.m_hWnd, item(kEditId)) << "DDX_Control binds the member to the control";
    EXPECT_EQ(GetFocus(), item(kEditId)) << "OnInitDialog's TRUE puts the focus on the first tab stop";
    type("ed");
  });
  // Enter waits for its own action so that the typed characters have reached the edit. The result
  // "ed", and not "started", shows that the initial text was selected.
  then([] { press(VK_RETURN); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "start");
  EXPECT_EQ(dialog.m_strName, "ed") << "typing replaced the selected text";
  EXPECT_EQ(dialog.m_edit.m_hWnd, nullptr) << "the bound control let go of its window when it ended";
}

TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere) {
  NameDialog dialog;
  // The edit holds "changed" when Esc arrives, but the member keeps "start" because Cancel does
  // not copy the controls back.
  then([] { type("changed"); });
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_strName, "start");
}

TEST_F(DialogTest, AModelessDialogStaysUntilDestroyedAndEndDialogOnlyHidesIt) {
  // The object is on the heap so that the test can end it early. The handle is kept separately to
  // ask about the window after the object is gone.
  auto dialog = std::make_unique<EndingDialog>();
  ASSERT_TRUE(dialog->Create(kTemplate));
  HWND hwnd = dialog->m_hWnd;
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), dialog.get()) << "the handle finds the permanent object";
  // A person presses Esc in it: the host's loop passes the message through the application's filter.
  SetFocus(GetDlgItem(hwnd, kEditId));
  input::press_key(VK_ESCAPE);
  MSG msg;
  // PeekMessage ends the loop when the queue is empty, where GetMessage would wait. A message that
  // PreTranslateMessage reports as handled must not be dispatched as well.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!app_.PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  EXPECT_EQ(dialog->calls, std::vector<std::string>{"OnCancel"});
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  dialog.reset();
  EXPECT_FALSE(IsWindow(hwnd)) << "the object's end destroys its window";
}

}  // namespace
}  // namespace tvx::testing
