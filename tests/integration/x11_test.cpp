// The dialogs on a real X server: each export runs on the test's thread with the X11 presenter
// while a person on a thread of its own finds the window and answers it with XTest keys and
// clicks, as someone at the screen would. The program starts its own Xvfb.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>

#include "integration/x11_fixture.h"
#include "integration/x_person.h"
#include "integration/xvfb_server.h"
#include "common/code_page.h"
#include "platform/gdi/theme.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/x11/x11_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/host_window.h"
#include "platform/user/menu.h"
#include "support/script_session.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::Screenshot;
using testing::TestInstallation;
using testing::XPerson;
using testing::XvfbServer;
using testing::XWindowId;
using namespace std::chrono_literals;

class X11Dialogs : public testing::X11DialogTest {};

using testing::centre;
using testing::dialog_of;
using testing::ModelPublisher;
using testing::ModelView;
using testing::rgb_of;
using testing::server;
using testing::settled_view;

TEST_F(X11Dialogs, ConfirmAnswersAsThePersonChose) {
  struct Case {
    const char* name;
    std::function<void(XPerson&, XWindowId, const ModelView&)> answer;
    int16_t result;
  };
  const Case cases[] = {
      {"Enter", [](XPerson& p, XWindowId, const ModelView&) { p.press(XK_Return); }, 1},
      {"Esc", [](XPerson& p, XWindowId, const ModelView&) { p.press(XK_Escape); }, 0},
      {"close box", [](XPerson& p, XWindowId w, const ModelView&) { p.close_box(w); }, 0},
      {"click OK",
       [](XPerson& p, XWindowId, const ModelView& v) {
         POINT c = centre(v.controls.at(1044));
         p.click(c.x, c.y);
       },
       1},
      {"click Cancel",
       [](XPerson& p, XWindowId, const ModelView& v) {
         POINT c = centre(v.controls.at(1045));
         p.click(c.x, c.y);
       },
       0},
      // Tab takes the focus to Cancel, and Enter presses the focused button.
      {"Tab Enter", [](XPerson& p, XWindowId, const ModelView&) { p.press(XK_Tab), p.press(XK_Return); }, 0},
  };
  for (const Case& c : cases) {
    ModelPublisher model({{1044, {}}, {1045, {}}});
    const std::string caption = std::string("Confirm by ") + c.name;
    int16_t got = answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, caption.c_str());
          ModelView v = settled_view(p, w);
          if (!w || !v.ready) return;
          c.answer(p, w, v);
        },
        [&] { return tvx_dlgs_confirm(nullptr, caption.c_str(), "Delete the unit?"); });
    EXPECT_EQ(got, c.result) << c.name;
  }
}

TEST_F(X11Dialogs, ValuePromptReturnsWhatWasTyped) {
  struct Case {
    int32_t limit;
    const char* keys;
    bool escape;  // ends with Esc instead of Enter
    int16_t result;
    const char* buffer;
  };
  const Case cases[] = {
      {20, "Pump 12", false, 1, "Pump 12"},
      {20, "abc\bD", false, 1, "abD"},
      {20, "", false, 1, ""},
      {3, "abcdef", false, 1, "abc"},  // the entry takes no more than the limit
      {20, "xyz", true, 0, "untouched"},
  };
  for (const Case& c : cases) {
    char value[64] = "untouched";
    int16_t got = answered(
        [&](XPerson& p) {
          if (!dialog_of(p, "Tag")) return;
          p.type(c.keys);
          p.press(c.escape ? XK_Escape : XK_Return);
        },
        [&] { return tvx_dlgs_get_value(nullptr, c.limit, "Tag", "Equipment tag:", value); });
    EXPECT_EQ(got, c.result) << c.keys;
    EXPECT_STREQ(value, c.buffer) << c.keys;
  }
}

TEST_F(X11Dialogs, ASecondClickSoonAndNearMakesADoubleClick) {
  // Under openbox a press sent by XTest at once after typing is often held in the manager's own
  // click-to-focus grab and not replayed to the window, whatever the pause: the pair then never
  // arrives whole, so the test cannot produce one reliably there.
  if (!testing::window_manager().empty()) GTEST_SKIP() << "XTest double clicks are unreliable under a window manager";
  // A double click in the entry selects the word under it, which the typing then replaces.
  // (Which presses are soon enough is the detector's rule, tested without a server.)
  struct Case {
    const char* name;
    int second_dx;  // where the second click lands, from the first
    bool double_click;
  };
  const Case cases[] = {
      {"at the same place", 0, true},
      {"within the rectangle", 2, true},
      {"too far", 8, false},
  };
  for (const Case& c : cases) {
    ModelPublisher model({{1059, {}}});
    char value[64] = "";
    int16_t got = answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, "Words");
          ModelView v = settled_view(p, w);
          if (!w || !v.ready) return;
          p.type("alpha beta");
          const RECT edit = v.controls.at(1059);
          const int x = edit.left + 10, y = (edit.top + edit.bottom) / 2;
          p.click(x, y);
          p.click(x + c.second_dx, y);
          p.type("Z");
          p.press(XK_Return);
        },
        [&] { return tvx_dlgs_get_value(nullptr, 40, "Words", "Two words:", value); });
    EXPECT_EQ(got, 1) << c.name;
    if (c.double_click) {
      EXPECT_STREQ(value, "Z beta") << c.name;
    } else {
      // Single clicks only place the caret in the first word: the letter goes in there.
      EXPECT_EQ(std::strlen(value), 11u) << c.name << ": " << value;
      EXPECT_NE(std::strstr(value, " beta"), nullptr) << c.name << ": " << value;
    }
  }
}

TEST_F(X11Dialogs, TypedCharactersArriveInTheCodePage) {
  struct Case {
    chars::CodePage page;
    unsigned long keysym;
    const char* buffer;
  };
  const Case cases[] = {
      {chars::CodePage::Utf8, XK_eacute, "\xC3\xA9"},
      {chars::CodePage::Windows1252, XK_eacute, "\xE9"},
      {chars::CodePage::Utf8, XK_EuroSign, "\xE2\x82\xAC"},
      {chars::CodePage::Windows1252, XK_EuroSign, "\x80"},
  };
  const chars::CodePage before = chars::code_page();
  for (const Case& c : cases) {
    chars::set_code_page(c.page);
    char value[16] = "";
    int16_t got = answered(
        [&](XPerson& p) {
          if (!dialog_of(p, "Accent")) return;
          p.press_unmapped(c.keysym);
          p.press(XK_Return);
        },
        [&] { return tvx_dlgs_get_value(nullptr, 10, "Accent", "Name:", value); });
    EXPECT_EQ(got, 1);
    EXPECT_STREQ(value, c.buffer) << std::hex << c.keysym;
  }
  chars::set_code_page(before);
}

TEST_F(X11Dialogs, TheDialogIsAFixedSizeModalDialogTransientForItsOwner) {
  XPerson host(server().display());
  ASSERT_TRUE(host.connected());
  const XWindowId main_window = host.create_window(100, 100, 600, 400);
  HWND owner = tvx_host_wrap_x11_window(main_window);
  ASSERT_NE(owner, nullptr);
  int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Owned");
        if (!w) return;
        EXPECT_EQ(p.window_property(w, "WM_TRANSIENT_FOR"), main_window);
        EXPECT_EQ(p.atom_names(w, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
        EXPECT_EQ(p.atom_names(w, "_NET_WM_STATE"), std::vector<std::string>{"_NET_WM_STATE_MODAL"});
        EXPECT_EQ(p.atom_names(w, "WM_PROTOCOLS"), (std::vector<std::string>{"WM_DELETE_WINDOW", "_NET_WM_PING"}));
        char host[256] = "";
        gethostname(host, sizeof host - 1);
        EXPECT_EQ(p.text_property(w, "WM_CLIENT_MACHINE"), host);
        EXPECT_EQ(p.text_property(w, "WM_NAME"), "Owned");
        const testing::Geometry g = p.geometry(w);
        const XPerson::SizeLimits limits = p.size_limits(w);
        EXPECT_EQ(limits.min_width, g.width);
        EXPECT_EQ(limits.max_width, g.width);
        EXPECT_EQ(limits.min_height, g.height);
        EXPECT_EQ(limits.max_height, g.height);
        p.press(XK_Escape);
      },
      [&] { return tvx_dlgs_confirm(owner, "Owned", "Close the project?"); });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(tvx_host_destroy_window(owner), 1);
  host.destroy_window(main_window);
}

TEST_F(X11Dialogs, TheDialogAnswersPingsAndTellsWhenThePersonLastUsedIt) {
  int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Alive");
        if (!w) return;
        EXPECT_TRUE(p.ping(w)) << "no answer to _NET_WM_PING";
        p.press(XK_Tab);
        for (int i = 0; i < 100 && p.cardinal_property(w, "_NET_WM_USER_TIME") <= 0; ++i)
          std::this_thread::sleep_for(10ms);
        EXPECT_GT(p.cardinal_property(w, "_NET_WM_USER_TIME"), 0) << "a key press sets the user time";
        p.press(XK_Escape);
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Alive", "Still answering?"); });
  EXPECT_EQ(got, 0);
}

TEST_F(X11Dialogs, TheFocusedControlIsKeptWhileAnotherProgramHasTheKeyboard) {
  // Tab puts the focus on Cancel; another program takes the keyboard, then the dialog gets it
  // back: Enter presses Cancel, where the focus was, not the default button.
  int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Away");
        if (!w) return;
        p.press(XK_Tab);
        const XWindowId other = p.create_window(0, 0, 200, 100);
        p.focus(other);
        // The other program's keys: were they the dialog's, the focus would go round to OK.
        p.press(XK_Tab), p.press(XK_Tab);
        p.focus(w);
        p.press(XK_Return);
        p.destroy_window(other);
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Away", "Back again?"); });
  EXPECT_EQ(got, 0);
}

TEST_F(X11Dialogs, TheScreenShowsTheButtonsWhereTheTemplatePutsThem) {
  // Template 119's buttons, in dialog units.
  ModelPublisher model({{1044, {18, 50, 57, 62}}, {1045, {73, 50, 112, 62}}, {1040, {128, 50, 167, 62}}});
  int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Layout");
        ModelView v = settled_view(p, w);
        if (!w || !v.ready) return;
        const Screenshot shot = p.drawn_screenshot(w);
        ASSERT_GT(shot.colours(), 2) << "the window is blank";
        // The X window is the client area, where the window system thinks it is.
        const testing::Geometry g = p.geometry(w);
        EXPECT_EQ(g.x, v.client_origin.x);
        EXPECT_EQ(g.y, v.client_origin.y);
        EXPECT_EQ(g.width, v.client_size.cx);
        EXPECT_EQ(g.height, v.client_size.cy);
        const std::uint32_t background = rgb_of(gdi::theme::colors().window);
        for (const auto& [id, r] : v.controls) {
          EXPECT_EQ(r, v.template_rects.at(id)) << "button " << id;
          const RECT in{r.left - g.x, r.top - g.y, r.right - g.x, r.bottom - g.y};
          const int mid_y = (in.top + in.bottom) / 2, probe_x = in.left + 8;
          ASSERT_TRUE(shot.inside(in.left - 4, mid_y) && shot.inside(in.right + 3, mid_y)) << id;
          EXPECT_EQ(shot.at(in.left - 4, mid_y), background) << "left of button " << id;
          EXPECT_EQ(shot.at(in.right + 3, mid_y), background) << "right of button " << id;
          EXPECT_NE(shot.at(probe_x, mid_y), background) << "inside button " << id;
          // The face's edges, found on the screen, are the rectangle's (within a pixel of
          // antialiasing).
          int left = in.left - 4, right = in.right + 3, top = in.top - 4, bottom = in.bottom + 3;
          while (left < probe_x && shot.at(left, mid_y) == background) ++left;
          while (right > probe_x && shot.at(right, mid_y) == background) --right;
          while (top < mid_y && shot.at(probe_x, top) == background) ++top;
          while (bottom > mid_y && shot.at(probe_x, bottom) == background) --bottom;
          EXPECT_NEAR(left, in.left, 1) << id;
          EXPECT_NEAR(right + 1, in.right, 1) << id;
          EXPECT_NEAR(top, in.top, 1) << id;
          EXPECT_NEAR(bottom + 1, in.bottom, 1) << id;
        }
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Layout", "Where are the buttons?"); });
  EXPECT_EQ(got, 1);
}

TEST_F(X11Dialogs, ALostConnectionClosesTheDialogAndTheProgramGoesOn) {
  // The server hangs up on the library (a server that ends, a client killed from outside): the
  // dialog ends as one that could not be created (not as a Cancel or a No), no other dialog can
  // be made on the lost connection, and the process is not taken down with it.
  int16_t got = answered(
      [&](XPerson& p) {
        if (dialog_of(p, "Hang up")) p.hang_up_on_this_process();
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Hang up", "Still there?"); });
  EXPECT_EQ(got, -1);
  EXPECT_EQ(tvx_host_can_show(), 0);
  EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?"), -1);
  // A new presenter on a new connection shows the next dialog.
  set_presenter(MakeX11Presenter());
  got = answered(
      [&](XPerson& p) {
        if (dialog_of(p, "Again")) p.press(XK_Return);
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Again", "Still there?"); });
  EXPECT_EQ(got, 1);
}

TEST_F(X11Dialogs, APopupMenuTakesItsItemAndClosesOnAClickOutside) {
  struct Case {
    const char* name;
    std::function<void(XPerson&, const ModelView&)> answer;
    UINT result;
  };
  const Case cases[] = {
      {"click on Beta",
       [](XPerson& p, const ModelView& v) {
         POINT c = centre(v.menu_items.at(1));
         p.click(c.x, c.y);
       },
       102},
      {"click outside", [](XPerson& p, const ModelView&) { p.click(5, 1000); }, 0},
      {"Down Down Enter", [](XPerson& p, const ModelView&) { p.press(XK_Down), p.press(XK_Down), p.press(XK_Return); },
       102},
      {"Esc", [](XPerson& p, const ModelView&) { p.press(XK_Escape); }, 0},
  };
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  HWND host = CreateHostWindow(nullptr, nullptr, "Host", desktop);
  ASSERT_NE(host, nullptr);
  for (const Case& c : cases) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 101, "Alpha");
    AppendMenu(menu, MF_STRING, 102, "Beta");
    AppendMenu(menu, MF_STRING, 103, "Gamma");
    ModelPublisher model({});
    const UINT got = static_cast<UINT>(answered(
        [&](XPerson& p) {
          XWindowId w = p.wait_for_popup();
          EXPECT_NE(w, 0u) << "no menu came up";
          ModelView v = ModelPublisher::wait();
          if (!w || !v.ready) return;
          EXPECT_EQ(p.atom_names(w, "_NET_WM_WINDOW_TYPE"),
                    std::vector<std::string>{"_NET_WM_WINDOW_TYPE_POPUP_MENU"});
          c.answer(p, v);
          EXPECT_TRUE(p.wait_gone(w)) << c.name;
        },
        [&] { return TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTBUTTON, 300, 300, 0, host, nullptr); }));
    EXPECT_EQ(got, c.result) << c.name;
    DestroyMenu(menu);
  }
  DestroyWindow(host);
}

}  // namespace
}  // namespace tvx
