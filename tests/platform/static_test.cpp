// The static control: what it shows, its images and mnemonic, and that it stays out of the way.
#include <gtest/gtest.h>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/static_control.h"
#include "platform/text_controls_harness.h"

namespace tvx {
namespace {

using testing::Notification;

// Creates static controls under the harness's owner window and checks them through window messages
// and through the StaticControl object kept with the window. Tables of cases drive the checks of
// style, text and image: each row makes a control, checks it and destroys it before the next. The
// tests of mouse behaviour send input to the control's centre, pump the queue, and then compare
// the focus or the notifications the owner recorded.
class StaticControlTest : public testing::TextControlsHarness {
 protected:
  // A null window is reported here but still returned, because a gtest ASSERT cannot leave a
  // function that returns a value. The rectangle is 200 by 20, and make() adds WS_CHILD and
  // WS_VISIBLE to the style.
  HWND label(const char* text, DWORD style, int id = 200) {
    HWND h = make(kStaticClass, text, style, RECT{10, 10, 210, 30}, id);
    EXPECT_NE(h, nullptr);
    return h;
  }
  static StaticControl* control(HWND h) { return GetWindowExtra<StaticControl>(h); }
};

TEST_F(StaticControlTest, TextKinds) {
  struct Case {
    const char* name;
    DWORD style;
    bool text;
    DWORD alignment;
    bool wrap;
  };
  // SS_LEFTNOWORDWRAP and SS_SIMPLE both report left alignment; only the missing wrap sets them
  // apart from SS_LEFT. The kinds without text report left and unwrapped too.
  const Case cases[] = {
      {"SS_LEFT", SS_LEFT, true, SS_LEFT, true},
      {"SS_CENTER", SS_CENTER, true, SS_CENTER, true},
      {"SS_RIGHT", SS_RIGHT, true, SS_RIGHT, true},
      {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP, true, SS_LEFT, false},
      {"SS_SIMPLE", SS_SIMPLE, true, SS_LEFT, false},
      {"SS_ICON", SS_ICON, false, SS_LEFT, false},
      {"SS_ETCHEDHORZ", SS_ETCHEDHORZ, false, SS_LEFT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = label("Text", c.style);
    EXPECT_EQ(control(h)->shows_text(), c.text);
    EXPECT_EQ(control(h)->alignment(), c.alignment);
    EXPECT_EQ(control(h)->word_wrap(), c.wrap);
    DestroyWindow(h);
  }
  HWND sunken = label("List of Data", SS_LEFT | SS_SUNKEN);
  EXPECT_TRUE(control(sunken)->sunken());
}

TEST_F(StaticControlTest, SunkenStaticsWearTheStaticEdge) {
  struct Case {
    DWORD style;
    bool edge;
  };
  const Case cases[] = {{SS_SUNKEN, true}, {SS_LEFT | SS_SUNKEN, true}, {SS_LEFT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND h = make(kStaticClass, "Text", c.style, RECT{10, 10, 110, 40});
    // make() passes no extended style, so a static edge found here was added while the window was
    // created.
    auto ex = static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE));
    EXPECT_EQ((ex & WS_EX_STATICEDGE) != 0, c.edge);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.width(), c.edge ? 98 : 100);  // the edge is a pixel on each side
    DestroyWindow(h);
  }
}

TEST_F(StaticControlTest, PrefixesAndMnemonics) {
  struct Case {
    const char* text;
    DWORD style;
    const char* shown;
    int underline;
    const char* key;
  };
  // The underline is an index into the shown text, after the ampersands are gone: "Old &password"
  // gives 4, the place of the "p". With several prefixes the first one wins and the others are
  // just removed. The accented case checks that the key is the whole two-byte character, not its
  // first byte.
  const Case cases[] = {
      {"&Name:", SS_LEFT, "Name:", 0, "N"},
      {"Old &password", SS_LEFT, "Old password", 4, "P"},
      {"Report File && Associated Template File", SS_LEFT, "Report File & Associated Template File", -1, ""},
      {"&Name:", SS_LEFT | SS_NOPREFIX, "&Name:", -1, ""},
      {"&\xC3\xA9t\xC3\xA9", SS_LEFT, "\xC3\xA9t\xC3\xA9", 0, "\xC3\xA9"},
      {"a&b&c", SS_LEFT, "abc", 1, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND h = label(c.text, c.style);
    MnemonicText m = control(h)->shown_text();
    EXPECT_EQ(m.display, c.shown);
    EXPECT_EQ(m.underline, c.underline);
    EXPECT_EQ(control(h)->mnemonic(), c.key);
    DestroyWindow(h);
  }
  HWND h = label("&Name:", SS_LEFT);
  EXPECT_TRUE(MnemonicMatches(control(h)->shown_text(), 'n'));
  EXPECT_TRUE(MnemonicMatches(control(h)->shown_text(), 'N'));
  EXPECT_FALSE(MnemonicMatches(control(h)->shown_text(), 'a'));
  // The mnemonic follows the current window text, so a new text replaces the old key.
  SetWindowText(h, "&Value");
  EXPECT_EQ(control(h)->mnemonic(), "V");
}

TEST_F(StaticControlTest, ImagesComeFromTheTextOrAHandle) {
  struct Case {
    DWORD style;
    const char* text;
    StaticControl::ImageResource expect;
  };
  // Only a "#" followed by nothing but digits is a number. "#12x" fails that and is kept whole as
  // a name, "#" included.
  const Case cases[] = {
      {SS_ICON, "#130", {130, ""}},
      {SS_ICON, "IMC_TVX", {0, "IMC_TVX"}},
      {SS_BITMAP, "#3011", {3011, ""}},
      {SS_BITMAP, "#12x", {0, "#12x"}},
      {SS_LEFT, "#130", {0, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND h = label(c.text, c.style);
    EXPECT_EQ(control(h)->image_resource(), c.expect);
    DestroyWindow(h);
  }

  HWND icon = label("#130", SS_ICON);
  SetWindowText(icon, "#3014");
  EXPECT_EQ(control(icon)->image_resource().id, 3014);
  EXPECT_EQ(SendMessage(icon, STM_SETICON, 0x51), 0);
  // Setting an icon returns the handle it replaces: first 0, then 0x51.
  EXPECT_EQ(SendMessage(icon, STM_SETICON, 0x52), 0x51);
  EXPECT_EQ(SendMessage(icon, STM_GETICON), 0x52);
  EXPECT_EQ(SendMessage(icon, STM_GETIMAGE, IMAGE_ICON), 0x52);
  // A bitmap is no image for an icon static.
  EXPECT_EQ(SendMessage(icon, STM_SETIMAGE, IMAGE_BITMAP, 0x77), 0);
  EXPECT_EQ(SendMessage(icon, STM_GETIMAGE, IMAGE_BITMAP), 0);
  // The refused bitmap has not displaced the icon set before it.
  EXPECT_EQ(control(icon)->image_handle(), 0x52);

  HWND bitmap = label("#3011", SS_BITMAP);
  EXPECT_EQ(SendMessage(bitmap, STM_SETIMAGE, IMAGE_BITMAP, 0x90), 0);
  EXPECT_EQ(SendMessage(bitmap, STM_GETIMAGE, IMAGE_BITMAP), 0x90);
}

TEST_F(StaticControlTest, StaysOutOfTheFocusAndTheKeyboard) {
  HWND h = label("&Name:", SS_LEFT);
  EXPECT_EQ(SendMessage(h, WM_GETDLGCODE), DLGC_STATIC);
  // Read before the click, so the later comparison holds whichever window has the focus at the
  // start.
  HWND before = GetFocus();
  input::click(input::center_of(h));
  PumpPendingMessages();
  EXPECT_EQ(GetFocus(), before);
  EXPECT_TRUE(take_notifications().empty());
}

TEST_F(StaticControlTest, NotifyStyleReportsClicks) {
  HWND h = label("Click me", SS_LEFT | SS_NOTIFY, 201);
  input::double_click(input::center_of(h));
  PumpPendingMessages();
  // The second press arrives as STN_DBLCLK alone, not as another STN_CLICKED before it.
  const std::vector<Notification> expect = {{201, STN_CLICKED}, {201, STN_DBLCLK}};
  EXPECT_EQ(take_notifications(), expect);
}

TEST_F(StaticControlTest, HiddenStaticIsNotHit) {
  // Created directly because make() would add WS_VISIBLE.
  HWND h = CreateWindowEx(0, kStaticClass, "12345678901234567890", WS_CHILD | SS_LEFT, 10, 10, 200, 20, owner_, 202);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(IsWindowVisible(h));
  // The hit test passes through the hidden child to the owner behind it.
  EXPECT_EQ(WindowFromPoint(input::center_of(h)), owner_);
  ShowWindow(h, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(input::center_of(h)), h);
}

}  // namespace
}  // namespace tvx
