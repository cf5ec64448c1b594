// Message maps through a dialog's user and owner: commands and notifications of controls, a
// private message, a derived class's table hiding its base's entry and falling back to the
// base's for the rest, commands that go on to the application, and help requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_harness.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"

namespace tvx::testing {
namespace {

// Drives dialogs built from one template and checks which handler the input reaches. Steps queued
// with then() before DoModal act on the open dialog in the order they were queued, and a step that
// presses Escape ends it. Handlers write to the dialog's log or answer through a return value or
// result pointer, and the assertions after DoModal read what they left. The last test uses a
// modeless dialog instead and pumps the messages itself.
constexpr int kTemplate = 9301;
constexpr int kButtonA = 201, kButtonB = 202, kRangeFirst = 203, kRangeLast = 204, kSpin = 301, kList = 302,
              kEdit = 303, kHelpButton = ID_HELP;
constexpr UINT kPing = WM_USER + 7;

DialogTemplate RoutingTemplate() {
  return SmallDialog("Routing", {
      MakeControl(ControlKind::push_button, kButtonA, "A", 10, 10, 30, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kButtonB, "B", 45, 10, 30, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kRangeFirst, "C", 80, 10, 30, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kRangeLast, "D", 115, 10, 30, 14, WS_TABSTOP),
      MakeControl(ControlKind::up_down, kSpin, "", 150, 10, 11, 24),
      MakeControl(ControlKind::list_box, kList, "", 10, 30, 80, 40, WS_TABSTOP | WS_BORDER | LBS_NOTIFY),
      MakeControl(ControlKind::edit, kEdit, "two words", 100, 40, 80, 12, WS_TABSTOP | WS_BORDER),
      MakeControl(ControlKind::push_button, kHelpButton, "Help", 10, 100, 50, 14, WS_TABSTOP),
  });
}

class BaseRouting : public CDialog {
 public:
  BaseRouting() : CDialog(kTemplate) {}
  std::vector<std::string> log;

  const MessageMap* GetMessageMap() const override {
    // The map is static, so it is built on the first call and shared by the instances of the
    // class. The base's map is fetched with a qualified call; an unqualified GetMessageMap() would
    // be virtual and come straight back into this function.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Command<&BaseRouting::OnA>(kButtonA),
        Command<&BaseRouting::OnB>(kButtonB),
        Message<&BaseRouting::OnPing>(kPing),
    });
    return &map;
  }

 private:
  void OnA() { log.push_back("base A"); }
  void OnB() { log.push_back("base B"); }
  LRESULT OnPing(WPARAM wp, LPARAM) {
    log.push_back("ping " + std::to_string(wp));
    // Doubling the argument makes the answer differ from both the input and zero: 21 sent must
    // come back as 42.
    return static_cast<LRESULT>(wp * 2);
  }
};

class DerivedRouting : public BaseRouting {
 public:
  const MessageMap* GetMessageMap() const override {
    // Both classes have an OnB and neither is virtual, so the tables settle which one runs: button
    // 202 is found here first. Button 201 and the ping have no entry here and are looked up in the
    // base's map.
    static const MessageMap map(BaseRouting::GetMessageMap(), {
        Command<&DerivedRouting::OnB>(kButtonB),
        CommandRange<&DerivedRouting::OnRange>(kRangeFirst, kRangeLast),
        Notify<&DerivedRouting::OnSpin>(kSpin, UDN_DELTAPOS),
        Command<&DerivedRouting::OnListDblClk>(kList, LBN_DBLCLK),
    });
    return &map;
  }

 private:
  void OnB() { log.push_back("derived B"); }
  void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  void OnSpin(NMHDR* header, LRESULT* result) {
    // An NMUPDOWN begins with its NMHDR, so the cast holds as long as this handler is mapped to
    // UDN_DELTAPOS and to no other code.
    auto* updown = reinterpret_cast<NMUPDOWN*>(header);
    log.push_back("spin " + std::to_string(updown->iDelta));
    *result = 1;  // refuses the move
  }
  void OnListDblClk() { log.push_back("list double click"); }
};

// An edit that hooks the double click, lets the control do its own part first and then tells
// its parent (as the library's message-list edit does).
class DblClkEdit : public CEdit {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CEdit::GetMessageMap(), {
        Message<&DblClkEdit::OnLButtonDblClk>(WM_LBUTTONDBLCLK),
    });
    return &map;
  }
  DWORD selection_seen = 0;
  int calls = 0;

 private:
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) {
    // Default() must come before the selection is read: it hands the message to the edit's own
    // procedure, which selects the word. Read earlier, the selection would not include that word.
    Default();
    ++calls;
    selection_seen = static_cast<DWORD>(SendMessage(EM_GETSEL));
    return 0;
  }
};

class MessageMapTest : public AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    register_template(kTemplate, RoutingTemplate());
  }
};

TEST_F(MessageMapTest, ControlsReachTheirEntriesNearestTableFirst) {
  DerivedRouting dialog;
  LRESULT ping_answer = 0;
  LRESULT spin_position = 0;
  then([] { click_item(kButtonA); });
  then([] { click_item(kButtonB); });
  then([] { click_item(kRangeLast); });
  then([] {
    SendMessage(item(kSpin), UDM_SETRANGE32, 0, 10);
    // Position 5 is in the middle of 0 to 10, so a step up is possible, and the unchanged 5
    // checked later can be put down to the handler's refusal.
    SendMessage(item(kSpin), UDM_SETPOS32, 0, 5);
    RECT r;
    GetWindowRect(item(kSpin), &r);
    input::click(POINT{r.left + r.width() / 2, r.top + 2});  // the upper arrow
  });
  then([&] {
    spin_position = SendMessage(item(kSpin), UDM_GETPOS32, 0, 0);
    SendMessage(item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    RECT r;
    SendMessage(item(kList), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 5, r.top + r.height() / 2};
    // LB_GETITEMRECT answers in client coordinates, while the simulated mouse takes screen
    // coordinates.
    ClientToScreen(item(kList), &p);
    input::double_click(p);
  });
  then([&] {
    // SendMessage returns after the handler has run, so the answer is in hand before Escape closes
    // the dialog.
    ping_answer = SendMessage(GetActiveWindow(), kPing, 21, 0);
    press(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::vector<std::string> expected = {
      "base A", "derived B", "range 204", "spin 1", "list double click", "ping 21",
  };
  EXPECT_EQ(dialog.log, expected);
  EXPECT_EQ(ping_answer, 42) << "a message handler's answer is the message's answer";
  EXPECT_EQ(spin_position, 5) << "the notification's nonzero answer reached the control";
}

TEST_F(MessageMapTest, AButtonWithACommandIdGoesOnToTheApplicationAndHelpFollows) {
  // ID_HELP is not in the dialog's map: the application's OnHelp asks the active window for help,
  // which the dialog answers with its help context.
  BaseRouting dialog;
  then([] { click_item(kHelpButton); });
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::vector<RecordingApp::Help> expected = {{HID_BASE_RESOURCE + kTemplate, HELP_CONTEXT}};
  EXPECT_EQ(app_.help, expected);
}

TEST_F(MessageMapTest, HelpRequestsOfTheUserEndInTheApplicationsWinHelp) {
  struct Case {
    const char* name;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"F1", [] { press(VK_F1); }},
      {"the window's help command", [] { CWnd::FromHandle(GetActiveWindow())->OnHelp(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The application object serves both cases, so the first case's request would otherwise be
    // counted again in the second.
    app_.help.clear();
    BaseRouting dialog;
    then(c.action);
    then([] { press(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<RecordingApp::Help> expected = {{HID_BASE_RESOURCE + kTemplate, HELP_CONTEXT}};
    EXPECT_EQ(app_.help, expected);
  }
}

TEST_F(MessageMapTest, ASubclassedControlSeesItsMessagesBeforeTheControl) {
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(RoutingTemplate()));
  DblClkEdit edit;
  ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &dialog));
  EXPECT_EQ(CWnd::FromHandle(edit.m_hWnd), &edit);
  RECT r;
  GetWindowRect(edit.m_hWnd, &r);
  // Three pixels in from the left lands on the first word of "two words", so the expected
  // selection runs from 0 to 3, with the start in the low word and the end in the high word.
  input::double_click(POINT{r.left + 3, r.top + r.height() / 2});
  PumpPendingMessages();
  EXPECT_EQ(edit.calls, 1);
  EXPECT_EQ(edit.selection_seen, MAKELONG(0, 3)) << "the control selected the word before the handler went on";
  // Messages the map does not name go to the control's own procedure.
  edit.SetWindowText("new text");
  EXPECT_EQ(GetWindowText(edit.m_hWnd), "new text");
  // The handle is taken from the return value, because the object gives up the window here while
  // the window itself lives on in the dialog.
  HWND hwnd = edit.UnsubclassWindow();
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  input::double_click(POINT{r.left + 3, r.top + r.height() / 2});
  PumpPendingMessages();
  EXPECT_EQ(edit.calls, 1) << "an unsubclassed window no longer reaches the object";
}

}  // namespace
}  // namespace tvx::testing
