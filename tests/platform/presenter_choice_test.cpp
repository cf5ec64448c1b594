// Which presenter the environment and the owner's kind ask for.
#include "platform/user/presenter_choice.h"

#include <gtest/gtest.h>

namespace tvx {
namespace {

struct Case {
  const char* forced;
  OwnerKind owner;
  const char* wayland_display;
  const char* display;
  PresenterKind kind;
  bool by_desktop;
};

TEST(PresenterChoice, ForcedThenOwnerThenDesktop) {
  const Case cases[] = {
      // TVX_PRESENTER decides first, whatever the owner and the desktop.
      {"headless", OwnerKind::wayland, "wayland-0", ":0", PresenterKind::headless, false},
      {"x11", OwnerKind::wayland, "wayland-0", nullptr, PresenterKind::x11, false},
      {"wayland", OwnerKind::x11, nullptr, ":0", PresenterKind::wayland, false},
      // "auto" follows the owner.
      {"auto", OwnerKind::x11, "wayland-0", ":0", PresenterKind::x11, false},
      {"", OwnerKind::wayland, nullptr, ":0", PresenterKind::wayland, false},
      // No owner: the Wayland compositor before the X display, else nowhere (headless answering
      // is only ever asked for).
      {"", OwnerKind::none, "wayland-0", ":0", PresenterKind::wayland, true},
      {"auto", OwnerKind::none, "", ":0", PresenterKind::x11, true},
      {"", OwnerKind::none, nullptr, nullptr, PresenterKind::none, true},
  };
  for (const Case& c : cases) {
    const PresenterChoice got = ChoosePresenter(c.forced, c.owner, c.wayland_display, c.display);
    EXPECT_EQ(got.kind, c.kind) << "TVX_PRESENTER=" << c.forced;
    EXPECT_EQ(got.by_desktop, c.by_desktop) << "TVX_PRESENTER=" << c.forced;
    EXPECT_TRUE(got.unknown.empty());
  }
}

TEST(PresenterChoice, AnUnknownNameIsReportedAndTheRestDecides) {
  const PresenterChoice got = ChoosePresenter("mir", OwnerKind::none, "wayland-1", nullptr);
  EXPECT_EQ(got.unknown, "mir");
  EXPECT_EQ(got.kind, PresenterKind::wayland);
}

}  // namespace
}  // namespace tvx
