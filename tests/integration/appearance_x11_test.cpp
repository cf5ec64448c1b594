// A dark desktop on the program's own X server: a settings daemon names a dark theme, and the
// dialog is drawn dark; when the daemon changes its theme, the open dialog is drawn again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "integration/x11_fixture.h"
#include "platform/gdi/theme.h"
#include "platform/present/x11/x11_settings.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::rgb_of;

// The settings property (least significant byte first) holding one string setting.
std::string xsettings_with(const std::string& name, const std::string& value) {
  std::string data;
  auto card = [&](std::uint32_t v, int bytes) {
    // Writes the lowest byte first whatever the host's byte order: card(13, 2) appends 0D 00.
    for (int i = 0; i < bytes; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto padded = [&](const std::string& s) {
    data += s;
    // Fills up to a multiple of four: 13 characters get 3 zero bytes. The outer % 4 keeps a length
    // such as 12 from getting 4.
    data.append((4 - s.size() % 4) % 4, '\0');
  };
  card(0, 1), card(0, 3), card(7, 4), card(2, 4);  // byte order, serial, two settings
  // An integer setting comes first, so a reader must step over it to reach the string. Its name is
  // cut to the 13 characters "Net/DndDragTh", which also needs padding; then come a serial of 0
  // and the value 8.
  card(0, 1), card(0, 1), card(13, 2), padded("Net/DndDragThreshold"s.substr(0, 13)), card(0, 4), card(8, 4);
  // Type 1 is a string. The lengths written are those before padding, so a reader has to round
  // them up itself to find the next field.
  card(1, 1), card(0, 1), card(static_cast<std::uint32_t>(name.size()), 2), padded(name), card(0, 4);
  card(static_cast<std::uint32_t>(value.size()), 4), padded(value);
  return data;
}

// A settings daemon of the test's own: owns the screen's settings selection, keeps the property.
class SettingsDaemon {
 public:
  SettingsDaemon(const std::string& display, const std::string& theme) : d_(XOpenDisplay(display.c_str())) {
    if (!d_) return;
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    property_ = XInternAtom(d_, "_XSETTINGS_SETTINGS", False);
    // The property is filled before the selection is claimed, so a client that finds the owner
    // also finds a theme.
    set_theme(theme);
    // The selection's name ends in the screen number, _XSETTINGS_S0 for screen 0.
    XSetSelectionOwner(d_, XInternAtom(d_, ("_XSETTINGS_S" + std::to_string(DefaultScreen(d_))).c_str(), False),
                       window_, CurrentTime);
    // Waits until the server has handled the requests, so a presenter started after the
    // constructor sees the daemon.
    XSync(d_, False);
  }
  ~SettingsDaemon() {
    // Closing the connection also destroys the window and gives up the selection.
    if (d_) XCloseDisplay(d_);
  }
  void set_theme(const std::string& theme) {
    const std::string data = xsettings_with("Net/ThemeName", theme);
    // Replacing the property makes the server notify clients that watch this window for property
    // changes. Format 8 means that the length is in bytes.
    XChangeProperty(d_, window_, property_, property_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XSync(d_, False);
  }
  bool running() const { return d_ != nullptr; }

 private:
  // Null when the display could not be opened. Check running() before set_theme(), which uses the
  // connection unconditionally.
  Display* d_;
  Window window_ = 0;
  Atom property_ = 0;
};

// The share of the screenshot's pixels in the colour.
double share_of(const testing::Screenshot& s, std::uint32_t rgb) {
  // Without pixels the division below would be 0 / 0.
  if (s.pixels.empty()) return 0;
  std::size_t n = 0;
  for (std::uint32_t px : s.pixels) n += (px & 0xFFFFFF) == rgb;
  return static_cast<double>(n) / s.pixels.size();
}

class X11Appearance : public testing::X11DialogTest {};

TEST_F(X11Appearance, ADarkThemeDrawsTheDialogDarkAndAChangedThemeRedrawsIt) {
  SettingsDaemon daemon(testing::server().display(), "Adwaita-dark");
  ASSERT_TRUE(daemon.running());
  set_presenter(MakeX11Presenter());  // the desktop is asked when the presenter starts
  const std::uint32_t dark = rgb_of(gdi::theme::palette_of(gdi::theme::Scheme::dark).window);
  const std::uint32_t light = rgb_of(gdi::theme::palette_of(gdi::theme::Scheme::light).window);
  bool was_dark = false, became_light = false;
  const int answer = answered(
      [&](testing::XPerson& p) {
        const testing::XWindowId w = testing::dialog_of(p, "Delete");
        if (!w) return;
        was_dark = share_of(p.drawn_screenshot(w), dark) > 0.4;
        daemon.set_theme("Adwaita");
        // The redraw comes some time after the property change, so the person looks up to 200
        // times, 20 ms apart, which allows at least 4 seconds.
        for (int i = 0; i < 200 && !became_light; ++i, std::this_thread::sleep_for(20ms))
          became_light = share_of(p.screenshot(w), light) > 0.4;
        p.press(XK_Escape);
      },
      [] { return tvx_dlgs_confirm(nullptr, "Delete", "Delete the unit P-101?"); });
  EXPECT_TRUE(was_dark) << "the dialog was not drawn in the dark scheme";
  EXPECT_TRUE(became_light) << "the dialog was not drawn again when the theme changed";
  EXPECT_EQ(answer, 0);
}

TEST(XSettings, TheThemeNameIsFoundAndMalformedDataIsNoAnswer) {
  const std::string good = xsettings_with("Net/ThemeName", "HighContrast");
  const auto* bytes = reinterpret_cast<const unsigned char*>(good.data());
  EXPECT_EQ(x11::FindXSettingsString(bytes, good.size(), "Net/ThemeName"), "HighContrast");
  EXPECT_EQ(x11::FindXSettingsString(bytes, good.size(), "Net/IconThemeName"), std::nullopt);
  // The theme is the last setting and its 12-character value needs no padding, so even the longest
  // cut loses a letter of it. A shortened name must not be returned.
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_EQ(x11::FindXSettingsString(bytes, cut, "Net/ThemeName"), std::nullopt) << "cut at " << cut;
}

TEST(XSettings, AThemeNameSaysDarkOrHighContrast) {
  struct Case {
    const char* theme;
    std::optional<bool> dark, high;
  } cases[] = {
      {"Adwaita", false, false},       {"Adwaita-dark", true, false},  {"Breeze-Dark", true, false},
      {"HighContrast", false, true},   {"HighContrastInverse", true, true}, {"", std::nullopt, std::nullopt},
  };
  // An empty name leaves both answers unset, which differs from false: nothing is known about the
  // desktop. "HighContrastInverse" sets both.
  for (const Case& c : cases) {
    const DesktopAppearance a = x11::AppearanceFromThemeName(c.theme);
    EXPECT_EQ(a.prefer_dark, c.dark) << c.theme;
    EXPECT_EQ(a.high_contrast, c.high) << c.theme;
  }
}

}  // namespace
}  // namespace tvx
