// The application object, the module-state guard, temporary window objects and the export guard.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "afx_harness.h"
#include "platform/afx/dialog.h"
#include "platform/afx/exception.h"
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"

namespace tvx::testing {
namespace {

// These tests drive the class library through state that outlives a single call: the current
// module state, its application object and the map of temporary window objects. The fixture's app_
// is the application they start from, and plain_window supplies windows that no library object
// owns. Where a dialog or message box blocks, the steps given to then() are set up before the
// blocking call and act while it is up.
class AppTest : public AfxTest {
 protected:
  static HWND plain_window(const char* caption) {
    // The static makes registration happen on the first call only. The "|| true" keeps the flag
    // true whatever RegisterClass returns.
    static const bool registered = RegisterClass("AfxTestPlain", DefWindowProc) || true;
    (void)registered;
    return CreateWindowEx(0, "AfxTestPlain", caption, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, 0);
  }
};

TEST_F(AppTest, TheApplicationObjectBelongsToTheLibrarysModuleState) {
  EXPECT_EQ(AfxGetApp(), &app_);
  EXPECT_STREQ(AfxGetAppName(), "Afx Test App");
  EXPECT_EQ(AfxGetStaticModuleState()->m_pCurrentWinApp, &app_);
  {
    RecordingApp second;
    // Its help-file path is a heap string that it frees (the leak checker watches this).
    second.m_pszHelpFilePath = strdup("/help/Tarvel_CSH.htm");
    EXPECT_EQ(AfxGetApp(), &second) << "the last one made is the module's";
  }
  // The module does not fall back to the earlier application, although app_ still exists.
  EXPECT_EQ(AfxGetApp(), nullptr) << "its end leaves the module without one";
}

TEST_F(AppTest, TheModuleStateGuardRestoresThePreviousStateOnEveryWayOut) {
  AFX_MODULE_STATE other{"other", nullptr};
  AFX_MODULE_STATE* library = AfxGetModuleState();
  {
    AFX_MAINTAIN_STATE2 guard(&other);
    EXPECT_EQ(AfxGetModuleState(), &other);
    EXPECT_EQ(AfxGetApp(), nullptr) << "the other module has no application";
    {
      // The guards nest: the inner one puts back "other" when its scope ends, and the outer one
      // then puts back the library's state.
      AFX_MAINTAIN_STATE2 inner(AfxGetStaticModuleState());
      EXPECT_EQ(AfxGetApp(), &app_);
    }
    EXPECT_EQ(AfxGetModuleState(), &other);
  }
  EXPECT_EQ(AfxGetModuleState(), library);
  // Unwinding destroys the guard before the handler runs, so the state is already restored when it
  // is checked after the try block.
  try {
    AFX_MAINTAIN_STATE2 guard(&other);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetModuleState(), library);
}

TEST_F(AppTest, TemporaryWindowObjectsLiveUntilTheIdleWorkReleasesThem) {
  // The map is shared, so it is emptied first and the counts below cover only this test's windows.
  CWnd::DeleteTempMap();
  HWND a = plain_window("a");
  HWND b = plain_window("b");
  CWnd* wa = CWnd::FromHandle(a);
  ASSERT_NE(wa, nullptr);
  EXPECT_EQ(wa->m_hWnd, a);
  EXPECT_EQ(CWnd::FromHandle(a), wa) << "the same object until released";
  EXPECT_EQ(CWnd::FromHandlePermanent(a), nullptr);
  EXPECT_EQ(wa->GetWindowText(), "a");
  // This adds the second temporary object. Asking for window a again and asking for null add none,
  // so the count is 2.
  CWnd::FromHandle(b);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 2u);

  EXPECT_TRUE(app_.OnIdle(0)) << "count 0 asks for more idle calls";
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 2u);
  EXPECT_FALSE(app_.OnIdle(1)) << "count 1 releases and has nothing more to do";
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 0u);
  EXPECT_TRUE(IsWindow(a)) << "releasing an object leaves its window alone";

  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(SmallDialog("Permanent")));
  EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 0u) << "a window with its own object needs no temporary one";
}

TEST_F(AppTest, TheMessageFilterTakesOnlyMessagesOfTheLibrarysOwnWindows) {
  HWND foreign = plain_window("host");
  // The messages are built by hand and given straight to the filter, so the result depends on its
  // decision alone and not on the message loop.
  MSG to_foreign{foreign, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_FALSE(app_.PreTranslateMessage(&to_foreign));
  MSG thread_message{nullptr, WM_USER, 0, 0};
  EXPECT_FALSE(app_.PreTranslateMessage(&thread_message));

  CDialog modeless;
  DialogTemplate t = SmallDialog("Modeless", {MakeControl(ControlKind::edit, 101, "", 10, 10, 80, 12,
                                                          WS_TABSTOP | WS_BORDER)});
  ASSERT_TRUE(modeless.CreateIndirect(t));
  HWND edit = GetDlgItem(modeless.m_hWnd, 101);
  // Tab moves on from the control that has the focus, so the edit needs it before the message is
  // filtered.
  SetFocus(edit);
  MSG tab{edit, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(app_.PreTranslateMessage(&tab)) << "the modeless dialog's keyboard handling took it";
  EXPECT_EQ(GetFocus(), GetDlgItem(modeless.m_hWnd, IDOK)) << "Tab moved the focus to the next tab stop";
}

// An exception that records its deletion.
class WatchedException : public CException {
 public:
  // The flag belongs to the test and must outlive the exception, whose destructor writes to it.
  explicit WatchedException(bool* deleted) : deleted_(deleted) {}
  ~WatchedException() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST_F(AppTest, TheExportGuardTurnsEveryExceptionIntoTheGuardValue) {
  bool deleted = false;
  struct Case {
    const char* name;
    std::function<short()> body;
    short result;
  };
  // The first row shows that a result of 5 comes back unchanged; the others throw and must give
  // -1. Class-library exceptions are thrown as pointers, so whoever catches one must also delete
  // it, which the flag reveals.
  const Case cases[] = {
      {"a normal result passes", [] { return short{5}; }, 5},
      {"a class-library exception", [&]() -> short { throw new WatchedException(&deleted); }, -1},
      {"an invalid argument", []() -> short { AfxThrowInvalidArgException(); }, -1},
      {"std::bad_alloc", []() -> short { throw std::bad_alloc(); }, -1},
      {"a std::exception", []() -> short { throw std::runtime_error("x"); }, -1},
      {"anything else", []() -> short { throw 7; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuardedExport(short{-1}, c.body), c.result);
  }
  EXPECT_TRUE(deleted) << "the caught exception was deleted";
  EXPECT_TRUE(GuardedCall([] {}));
  EXPECT_FALSE(GuardedCall([] { AfxThrowUserException(); }));
}

TEST_F(AppTest, AnExceptionFromAHandlerEndsTheDialogOnItsWayToTheGuard) {
  class Throwing : public CDialog {
   public:
    explicit Throwing(CWnd* parent) : CDialog(9401, parent) {}
    // The throw leaves from inside the modal loop, so DoModal has to end the dialog and enable the
    // owner again without returning normally.
    void OnOK() override { AfxThrowResourceException(); }
  };
  register_template(9401, SmallDialog("Throwing"));
  HWND owner = plain_window("owner");
  bool owner_disabled_while_up = false;
  then([&] {
    owner_disabled_while_up = !IsWindowEnabled(owner);
    press(VK_RETURN);
  });
  // The guard value 0 differs from IDOK and IDCANCEL, so a result of 0 cannot come from an
  // ordinary close. The dialog object is built inside the guarded body, so unwinding destroys it
  // before the guard returns.
  const short result = GuardedExport(short{0}, [&] {
    Throwing dialog(CWnd::FromHandle(owner));
    return static_cast<short>(dialog.DoModal());
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(owner_disabled_while_up);
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
  for (HWND h : GetTopLevelWindows()) EXPECT_NE(GetWindowText(h), "Throwing") << "no dialog is left behind";
}

TEST_F(AppTest, MessageBoxesWithoutACaptionShowTheApplicationsName) {
  std::string caption;
  then([&] {
    // With no box up, "none" is recorded and the comparison below fails, instead of a null pointer
    // being read.
    caption = message_box() ? message_box()->caption : "none";
    answer_message_box(IDOK);
  });
  EXPECT_EQ(AfxMessageBox("text"), IDOK);
  EXPECT_EQ(caption, "Afx Test App");
}

}  // namespace
}  // namespace tvx::testing
