// The help button of a WS_EX_CONTEXTHELP dialog on a desktop whose window manager offers one
// (_NET_WM_CONTEXT_HELP among its _NET_SUPPORTED hints): the dialog asks for it, and the button
// puts the dialog in help mode, where the next click asks for help on the control clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "integration/x11_fixture.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_painter.h"
#include "platform/user/window_system.h"

// Last: Xlib's macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::server;
using testing::XPerson;
using testing::XWindowId;

struct HelpLog {
  std::vector<int> asked;  // control ids WM_HELP named
};

INT_PTR HelpProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(hwnd, DWL_USER, lp);
    return TRUE;
  }
  auto* log = reinterpret_cast<HelpLog*>(GetWindowLongPtr(hwnd, DWL_USER));
  if (msg == WM_HELP && log) {
    log->asked.push_back(reinterpret_cast<const HELPINFO*>(lp)->iCtrlId);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) return EndDialog(hwnd, 0), TRUE;
  return FALSE;
}

DialogTemplate help_template(DWORD ex_style) {
  DialogTemplate t;
  t.caption = ex_style ? "With help" : "Without help";
  t.x = 20, t.y = 20, t.cx = 180, t.cy = 80;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.ex_style = ex_style;
  DialogItemTemplate edit;
  edit.class_name = kEditClass;
  edit.id = 301;
  edit.style = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  edit.x = 10, edit.y = 10, edit.cx = 120, edit.cy = 14;
  t.items.push_back(edit);
  return t;
}

class X11ContextHelp : public testing::X11DialogTest {
 protected:
  // A stand-in for a window manager's announcement on a bare server: the check window and the
  // hints it supports.
  void announce_context_help(XPerson& p) {
    Display* d = p.display();
    ::Window root = DefaultRootWindow(d);
    check_ = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check_), 1);
    ::Atom supported[] = {XInternAtom(d, "_NET_WM_CONTEXT_HELP", False), XInternAtom(d, "_NET_WM_PING", False)};
    XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    XSync(d, False);
  }
  void withdraw(XPerson& p) {
    Display* d = p.display();
    ::Window root = DefaultRootWindow(d);
    XDeleteProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False));
    XDestroyWindow(d, check_);
    XSync(d, False);
  }
  // The window manager's help button pressed: the message it sends to the client.
  static void press_help_button(XPerson& p, XWindowId w) {
    Display* d = p.display();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "_NET_WM_CONTEXT_HELP", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
  }
  ::Window check_ = 0;
};

TEST_F(X11ContextHelp, TheWindowManagersHelpButtonAsksForHelpOnTheControlClickedNext) {
  if (!testing::window_manager().empty()) GTEST_SKIP() << "the announcement would replace the window manager's own";
  XPerson host(server().display());
  ASSERT_TRUE(host.connected());
  announce_context_help(host);
  HelpLog log;
  testing::ModelPublisher model({{301, {}}});
  INT_PTR got = answered(
      [&](XPerson& p) {
        XWindowId w = testing::dialog_of(p, "With help");
        testing::ModelView v = testing::settled_view(p, w);
        if (!w || !v.ready) return;
        const std::vector<std::string> protocols = p.atom_names(w, "WM_PROTOCOLS");
        EXPECT_NE(std::find(protocols.begin(), protocols.end(), "_NET_WM_CONTEXT_HELP"), protocols.end());
        press_help_button(p, w);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        POINT c = testing::centre(v.controls.at(301));
        p.click(c.x, c.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        p.press(XK_Escape);
      },
      [&] { return DialogBoxIndirectParam(help_template(WS_EX_CONTEXTHELP), nullptr, HelpProc, reinterpret_cast<LPARAM>(&log)); });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(log.asked, std::vector<int>{301});

  // A dialog without the help style does not ask for the button.
  HelpLog none;
  answered(
      [&](XPerson& p) {
        XWindowId w = testing::dialog_of(p, "Without help");
        if (!w) return;
        const std::vector<std::string> protocols = p.atom_names(w, "WM_PROTOCOLS");
        EXPECT_EQ(std::find(protocols.begin(), protocols.end(), "_NET_WM_CONTEXT_HELP"), protocols.end());
        p.press(XK_Escape);
      },
      [&] { return DialogBoxIndirectParam(help_template(0), nullptr, HelpProc, reinterpret_cast<LPARAM>(&none)); });
  withdraw(host);
}

// Where no window manager offers a help button (openbox offers none, a bare server has no
// manager), the dialog still wears the manager's frame (its X window is the client area) and
// shows a "?" of its own in the client area: a click on it, or Shift+F1, enters help mode.
TEST_F(X11ContextHelp, WithoutTheManagersButtonTheDialogShowsAHelpButtonInItsClientArea) {
  HelpLog log;
  testing::ModelPublisher model({{301, {}}, {kHelpModeButtonId, {}}});
  INT_PTR got = answered(
      [&](XPerson& p) {
        XWindowId w = testing::dialog_of(p, "With help");
        testing::ModelView v = testing::settled_view(p, w);
        if (!w || !v.ready) return;
        // The X window is the client area, as for every other dialog.
        const testing::Geometry g = p.geometry(w);
        EXPECT_EQ(g.width, v.client_size.cx);
        EXPECT_EQ(g.height, v.client_size.cy);
        const std::vector<std::string> protocols = p.atom_names(w, "WM_PROTOCOLS");
        EXPECT_EQ(std::find(protocols.begin(), protocols.end(), "_NET_WM_CONTEXT_HELP"), protocols.end());
        // The "?" lies in the client area's top right corner.
        const RECT help = v.controls.at(kHelpModeButtonId);
        ASSERT_GT(help.width(), 0);
        EXPECT_GT(help.left, v.client_origin.x + v.client_size.cx / 2);
        EXPECT_LE(help.right, v.client_origin.x + v.client_size.cx);
        const POINT h = testing::centre(help), c = testing::centre(v.controls.at(301));
        // The mouse's way: the "?", then the control.
        p.click(h.x, h.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        p.click(c.x, c.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The keyboard's: Shift+F1, then the control again, quickly enough for a double click.
        p.press(XK_F1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        p.click(c.x, c.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        p.press(XK_Escape);
      },
      [&] { return DialogBoxIndirectParam(help_template(WS_EX_CONTEXTHELP), nullptr, HelpProc, reinterpret_cast<LPARAM>(&log)); });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(log.asked, (std::vector<int>{301, 301}));
}

}  // namespace
}  // namespace tvx
