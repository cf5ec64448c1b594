// Message boxes answered through the keyboard and the mouse: button sets, default buttons, what
// Esc and the close box answer, icons and beeps, owned and ownerless boxes, text wrapping.
#include <string>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/theme.h"
#include "platform/user/font_metrics.h"
#include "platform/user/host_window.h"
#include "platform/user/message_box.h"
#include "platform/user/message_box_layout.h"
#include "support/counting_metrics.h"

namespace tvx {
namespace {

using testing::DialogLog;
using testing::MakeTestTemplate;
using testing::TestDialogProc;
using K = ControlKind;

class MessageBoxTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    host_ = CreateHostWindow(nullptr, nullptr, "Host", RECT{0, 0, 800, 600});
    ASSERT_NE(host_, nullptr);
  }
  // The message box that is up: the active window when it is one.
  static const MessageBoxInfo* box() { return GetMessageBoxInfo(GetActiveWindow()); }
  static std::vector<int> ids(const MessageBoxInfo& b) {
    std::vector<int> v;
    for (const MessageBoxButton& button : b.buttons) v.push_back(button.id);
    return v;
  }
  HWND host_ = nullptr;
};

TEST_F(MessageBoxTest, EachStyleHasItsButtonsDefaultIconAndEscAnswer) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<int> buttons;
    int default_id;
    int esc;  // what Esc answers; 0: Esc does nothing and the close box is disabled
    const char* icon;
    int icon_id;
  };
  const Case cases[] = {
      {"OK", MB_OK, {IDOK}, IDOK, IDOK, "none", 0},
      {"OK Cancel, question", MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDOK, IDCANCEL, "question", IDI_QUESTION},
      {"Yes No, warning, second default", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0, "warning",
       IDI_EXCLAMATION},
      {"Yes No Cancel, error, third default", MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL},
       IDCANCEL, IDCANCEL, "error", IDI_HAND},
      {"Retry Cancel, information", MB_RETRYCANCEL | MB_ICONINFORMATION, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL,
       "information", IDI_ASTERISK},
      {"Abort Retry Ignore", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, 0, "none", 0},
      {"a default beyond the buttons", MB_OKCANCEL | MB_DEFBUTTON4, {IDOK, IDCANCEL}, IDOK, IDCANCEL, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presenter_->beeps.clear();
    MessageBoxInfo seen;
    int focus = 0;
    bool close_box_enabled = false;
    std::string icon_text;
    bool still_up_after_esc = false;
    step([&] {
      ASSERT_NE(box(), nullptr);
      seen = *box();
      focus = focused_id();
      close_box_enabled = IsDialogCloseBoxEnabled(GetActiveWindow());
      HWND icon = GetDlgItem(GetActiveWindow(), kMessageBoxIconId);
      icon_text = icon ? GetWindowText(icon) : "";
      key(VK_ESCAPE);
    });
    if (!c.esc) {
      // Esc and the close box did nothing: the box waits still, and Enter takes the default.
      step([&] { close_box(GetActiveWindow()); });
      step([&] {
        still_up_after_esc = box() != nullptr;
        key(VK_RETURN);
      });
    }
    int answer = MessageBox(host_, "Proceed?", "Question", c.type);
    EXPECT_EQ(answer, c.esc ? c.esc : c.default_id);
    EXPECT_EQ(ids(seen), c.buttons);
    EXPECT_EQ(seen.default_id, c.default_id);
    EXPECT_EQ(focus, c.default_id);  // the default button has the focus
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(icon_text, c.icon_id ? "#" + std::to_string(c.icon_id) : "");
    EXPECT_EQ(seen.text, "Proceed?");
    EXPECT_EQ(seen.caption, "Question");
    EXPECT_EQ(close_box_enabled, c.esc != 0);
    if (!c.esc) EXPECT_TRUE(still_up_after_esc);
    EXPECT_EQ(presenter_->beeps, std::vector<UINT>{c.type & MB_ICONMASK});  // the beep of its icon
    EXPECT_EQ(GetMessageBoxInfo(GetActiveWindow()), nullptr);
  }
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswersWithItsId) {
  step([] {
    const MessageBoxInfo* b = box();
    ASSERT_NE(b, nullptr);
    click(GetDlgItem(GetActiveWindow(), IDNO));
  });
  EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Editor", MB_YESNOCANCEL), IDNO);
}

TEST_F(MessageBoxTest, AnOwnedBoxDisablesItsOwnerAnOwnerlessOneDisablesNothing) {
  struct Case {
    const char* name;
    bool owned;
    UINT type;
    bool host_enabled_inside;
  };
  const Case cases[] = {
      {"owned", true, MB_YESNO, false},
      {"ownerless", false, MB_YESNO, true},
      {"ownerless, task modal", false, MB_YESNO | MB_TASKMODAL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BOOL inside = !c.host_enabled_inside;
    HWND box_owner = reinterpret_cast<HWND>(1);
    step([&] {
      inside = IsWindowEnabled(host_);
      box_owner = GetWindow(GetActiveWindow(), GW_OWNER);
      key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(c.owned ? host_ : nullptr, "Go on?", "Tool", c.type), IDYES);
    EXPECT_EQ(inside != FALSE, c.host_enabled_inside);
    EXPECT_EQ(box_owner, c.owned ? host_ : nullptr);
    EXPECT_TRUE(IsWindowEnabled(host_));
  }
}

TEST_F(MessageBoxTest, ANullCaptionShowsTheDefaultCaption) {
  struct Case {
    const char* set;
    const char* shown;
  };
  // The library's application object sets its name when it is loaded; restore it afterwards.
  const std::string before = MessageBoxDefaultCaption();
  const Case cases[] = {{"Error", "Error"}, {"tvx_dlgs.dll", "tvx_dlgs.dll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.set) SetMessageBoxDefaultCaption(c.set);
    std::string caption;
    step([&] {
      caption = GetWindowText(GetActiveWindow());
      key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(nullptr, "Cannot open the specified Template File", nullptr, MB_OK), IDOK);
    EXPECT_EQ(caption, c.shown);
  }
  SetMessageBoxDefaultCaption(before);
}

TEST_F(MessageBoxTest, TheFocusGoesBackToTheDialogsControlWhenTheBoxCloses) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 601, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::push_button, 602, "Check", 10, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
  });
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  // As a dialog that finds an input error: focus the edit, then tell the user.
  log.on_command = [](HWND d, int id) {
    if (id != 602) return;
    SetFocus(GetDlgItem(d, 601));
    MessageBox(d, "You must specify a name.", "Unit Area Information", MB_ICONWARNING);
  };
  BOOL dialog_enabled_under_box = TRUE;
  int focus_after = 0;
  step([&] { click(GetDlgItem(log.hwnd, 602)); });
  step([&] {
    dialog_enabled_under_box = IsWindowEnabled(log.hwnd);
    key(VK_RETURN);
  });
  step([&] {
    focus_after = focused_id();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(DialogBoxIndirectParam(t, host_, TestDialogProc, reinterpret_cast<LPARAM>(&log)), 0);
  EXPECT_FALSE(dialog_enabled_under_box);
  EXPECT_EQ(focus_after, 601);
}

TEST_F(MessageBoxTest, TheBoxIsSizedToItsWrappedText) {
  std::string long_text;
  for (int i = 0; i < 150; ++i) long_text += "word ";
  struct Case {
    const char* name;
    std::string text;
    size_t min_lines;
  };
  const Case cases[] = {{"one line", "Short.", 1}, {"three given lines", "one\r\ntwo\nthree", 3}, {"wrapped", long_text, 2}};
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  int previous_height = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT text_rect{}, box_rect{};
    step([&] {
      GetWindowRect(GetDlgItem(GetActiveWindow(), kMessageBoxTextId), &text_rect);
      GetWindowRect(GetActiveWindow(), &box_rect);
      key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(nullptr, c.text.c_str(), "Layout", MB_OK), IDOK);
    size_t lines = WrapText(MessageBoxFont(), c.text, text_rect.width()).size();
    EXPECT_GE(lines, c.min_lines);
    EXPECT_GE(text_rect.height(), static_cast<LONG>(lines) * MetricsOf(MessageBoxFont()).height);
    EXPECT_LE(box_rect.width(), desktop.width());
    EXPECT_GT(box_rect.height(), previous_height);  // more lines, a taller box
    previous_height = box_rect.height();
    // The box is centred on the desktop.
    EXPECT_NEAR(box_rect.left + box_rect.width() / 2, desktop.width() / 2, 1);
  }
}

TEST(MessageBoxWrap, LinesBreakBetweenWordsAndLongWordsBetweenCharacters) {
  HFONT f = MessageBoxFont();
  struct Case {
    const char* name;
    std::string text;
    std::string width_of;  // the wrapping width is this text's width
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits", "alpha beta", "alpha beta", {"alpha beta"}},
      {"breaks between words", "alpha beta gamma", "alpha beta", {"alpha beta", "gamma"}},
      {"keeps line ends", "one\r\ntwo\n\nthree", "three", {"one", "two", "", "three"}},
      {"breaks a long word", "aaaaaaaaaa", "aaaaa", {"aaaaa", "aaaaa"}},
      {"never inside a character", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9",
       {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
      {"empty", "", "a", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapText(f, c.text, TextWidth(f, c.width_of)), c.lines);
  }
}

// A long word costs measures in proportion to its length: each character is measured once,
// not the rest of the word again at every place it could break.
TEST(MessageBoxWrap, MeasuresEachCharacterOnce) {
  testing::CountingMetricsScope metrics;
  HFONT f = MessageBoxFont();
  struct Case {
    const char* name;
    std::string text;
  };
  std::string words;
  while (words.size() < 20000) words += "word ";
  const Case cases[] = {{"one long word", std::string(20000, 'x')},
                        {"long UTF-8 word", [] { std::string s; while (s.size() < 20000) s += "\xc3\xa9"; return s; }()},
                        {"many words", words}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    metrics->reset();
    std::vector<std::string> lines = WrapText(f, c.text, 120);
    EXPECT_GT(lines.size(), 10u);
    EXPECT_LE(metrics->bytes(), c.text.size());
    std::string joined;
    for (const std::string& l : lines) joined += l;
    EXPECT_LE(joined.size(), c.text.size());
  }
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// A box with a short text and a long caption is wide enough for the caption in the title font of
// a window manager (bold, 10 points where the message has 8) and the close box beside it, at any
// scale.
TEST_F(MessageBoxTest, ABoxIsWideEnoughForItsCaption) {
  const std::string caption = "Capital cost estimate of the whole plant: project settings";
  for (double scale : {1.0, 2.0}) {
    gdi::set_screen_scale(scale);
    RECT window{};
    step([&] {
      GetWindowRect(GetActiveWindow(), &window);
      key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(host_, "Saved.", caption.c_str(), MB_OK), IDOK);
    const int needed = TextWidth(FontFor("MS Sans Serif", 10, true), caption) + gdi::theme::scaled(2 * (18 + 4) + 4);
    EXPECT_GT(needed, TextWidth(MessageBoxFont(), caption) * 5 / 4) << "the title font is larger";
    EXPECT_GE(window.width(), needed) << "at scale " << scale;
  }
  gdi::set_screen_scale(1.0);
}

}  // namespace
}  // namespace tvx
