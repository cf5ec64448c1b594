// Where dialogs open on a real server: beside the host's own X window where the server has it
// (a window manager's frame moves it from where the host asked), and within the monitor of the
// owner when the server has several (RandR monitors).
#include <gtest/gtest.h>

#include <optional>

#include "integration/x11_fixture.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/host_window.h"
#include "platform/user/window_system.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace tvx {
namespace {

using testing::server;
using testing::XPerson;
using testing::XWindowId;

class X11Placement : public testing::X11DialogTest {
 protected:
  x11::X11Presenter& x11() { return static_cast<x11::X11Presenter&>(presenter()); }

  // Makes the dialog over the owner (shown, not run) and answers where the library asked the
  // server to put its client area (the window's position hint), in root coordinates.
  std::optional<POINT> requested_client_origin(const DialogTemplate& t, HWND owner, XPerson& p) {
    HWND d = CreateDialogIndirectParam(t, owner, nullptr, 0);
    if (!d) return std::nullopt;
    XSync(x11().connection().display(), False);
    XWindowId w = x11().x_window_of(d);
    XSizeHints hints{};
    long supplied = 0;
    std::optional<POINT> at;
    if (w && XGetWMNormalHints(p.display(), w, &hints, &supplied) && (hints.flags & PPosition))
      at = POINT{hints.x, hints.y};
    DestroyWindow(d);
    return at;
  }

  static DialogTemplate at_corner(int x, int y) {
    DialogTemplate t;
    t.caption = "Placed";
    t.x = x, t.y = y, t.cx = 160, t.cy = 80;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    return t;
  }
};

TEST_F(X11Placement, ADialogOpensAtItsOwnersClientAreaWhereTheServerHasIt) {
  XPerson host(server().display());
  ASSERT_TRUE(host.connected());
  const XWindowId main_window = host.create_window(300, 200, 500, 400);
  const testing::Geometry real = host.geometry(main_window);
  HWND owner = WrapForeignWindow(main_window);
  ASSERT_NE(owner, nullptr);
  // The template's corner 0,0 is the owner's client origin: the dialog's window starts there.
  const DialogTemplate t = at_corner(0, 0);
  const RECT insets = NonClientInsets(t.style, WS_EX_DLGMODALFRAME);
  std::optional<POINT> at = requested_client_origin(t, owner, host);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->x, real.x + insets.left) << "the owner is at " << real.x << "," << real.y;
  EXPECT_EQ(at->y, real.y + insets.top);
  DestroyWindow(owner);
  host.destroy_window(main_window);
}

TEST_F(X11Placement, ADialogStaysOnTheMonitorOfItsOwner) {
  XPerson host(server().display());
  ASSERT_TRUE(host.connected());
  Display* d = host.display();
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor) ||
      major * 100 + minor < 105)
    GTEST_SKIP() << "the server has no RandR monitors";
  // Two monitors side by side on the 1280x1024 screen.
  ::Window root = DefaultRootWindow(d);
  auto add = [&](const char* name, int x, int width) {
    XRRMonitorInfo m{};
    m.name = XInternAtom(d, name, False);
    m.x = x, m.y = 0, m.width = width, m.height = 1024;
    m.mwidth = width / 4, m.mheight = 256;
    m.noutput = 0;
    XRRSetMonitor(d, root, &m);
    return m.name;
  };
  const ::Atom left = add("TVX-LEFT", 0, 640), right = add("TVX-RIGHT", 640, 640);
  XSync(d, False);
  // The owner near the left monitor's right edge; the dialog's corner 200 units to the right of
  // its client origin would cross onto the right monitor.
  const XWindowId main_window = host.create_window(360, 300, 260, 200);
  const testing::Geometry real = host.geometry(main_window);
  HWND owner = WrapForeignWindow(main_window);
  const DialogTemplate t = at_corner(200, 10);
  std::optional<POINT> at = requested_client_origin(t, owner, host);
  XRRDeleteMonitor(d, root, left);
  XRRDeleteMonitor(d, root, right);
  XSync(d, False);
  ASSERT_TRUE(at);
  if (real.x + real.width <= 640) {
    const RECT insets = NonClientInsets(t.style, WS_EX_DLGMODALFRAME);
    RECT window{};
    // The dialog's width in pixels, from a copy on the headless desk of the same font.
    HWND probe = CreateDialogIndirectParam(at_corner(0, 0), nullptr, nullptr, 0);
    GetWindowRect(probe, &window);
    DestroyWindow(probe);
    EXPECT_EQ(at->x - insets.left + window.width(), 640) << "pulled back against the left monitor's edge";
    EXPECT_GT(at->y, real.y) << "and still beside the owner";
  } else {
    ADD_FAILURE() << "the window manager put the owner at " << real.x << " across the monitors";
  }
  DestroyWindow(owner);
  host.destroy_window(main_window);
}

}  // namespace
}  // namespace tvx
