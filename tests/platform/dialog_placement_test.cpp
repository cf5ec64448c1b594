// Where dialogs open: relative to the owner's client area (a wrapped host window where the
// presenter sees it), moved into the work area of the owner's monitor, DS_CENTER centred there.
#include <optional>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/dialog_placement.h"
#include "platform/user/host_window.h"

namespace tvx {
namespace {

TEST(DialogPlacement, TheMonitorIsTheOneOverlappedMostElseTheNearest) {
  const std::vector<RECT> monitors{{0, 0, 1000, 800}, {1000, 0, 2000, 800}};
  struct Case {
    RECT reference;
    RECT monitor;
  } cases[] = {
      {{100, 100, 300, 300}, monitors[0]},
      {{900, 100, 1300, 300}, monitors[1]},   // more of it on the right
      {{2500, 100, 2600, 200}, monitors[1]},  // off every screen, nearest the right
      {{-500, 900, -400, 950}, monitors[0]},
      {{1500, 400, 1500, 400}, monitors[1]},  // a point
  };
  for (const Case& c : cases) {
    std::optional<RECT> got = WorkAreaFor(c.reference, monitors);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.monitor) << c.reference.left << "," << c.reference.top;
  }
  EXPECT_FALSE(WorkAreaFor({0, 0, 10, 10}, {}));
}

TEST(DialogPlacement, AWindowMovesIntoTheWorkAreaKeepingItsSize) {
  const RECT area{1000, 30, 2000, 800};
  struct Case {
    RECT window;
    RECT placed;
  } cases[] = {
      {{1100, 100, 1300, 200}, {1100, 100, 1300, 200}},     // inside: stays
      {{1900, 750, 2100, 850}, {1800, 700, 2000, 800}},     // over the right and the bottom
      {{900, 0, 1000, 100}, {1000, 30, 1100, 130}},         // over the left and under the panel
      {{1500, 100, 2700, 1000}, {1000, 30, 2200, 930}},     // larger than the area: its corner in it
  };
  for (const Case& c : cases) EXPECT_EQ(KeepInside(c.window, area), c.placed);
  EXPECT_EQ(CentreIn({0, 0, 200, 100}, area), (RECT{1400, 365, 1600, 465}));
}

// A headless presenter with two monitors (the second with a panel at its top) that knows where
// one host X window is.
class TwoMonitorPresenter : public testing::RecordingPresenter {
 public:
  std::optional<RECT> foreign_window_rect(HWND hwnd) const override {
    return ForeignWindowId(hwnd) == kForeign ? std::optional<RECT>(foreign) : std::nullopt;
  }
  static constexpr unsigned long kForeign = 0x5a0001;
  RECT foreign{1400, 300, 1800, 600};
};

class DialogPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<TwoMonitorPresenter>();
    presenter_ = p.get();
    presenter_->set_desktop({0, 0, 2560, 1024});
    presenter_->set_monitors({kLeft, kRight});
    set_presenter(std::move(p));
  }
  void TearDown() override {
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    PumpPendingMessages();
    set_presenter(std::make_unique<HeadlessPresenter>());
  }

  // The dialog's window rectangle and client origin, made from the template over the owner.
  struct Placed {
    RECT window;
    POINT client;
    POINT template_corner;  // the template's x, y in pixels
  };
  static Placed open(const DialogTemplate& t, HWND owner) {
    HWND d = CreateDialogIndirectParam(t, owner, nullptr, 0);
    EXPECT_NE(d, nullptr);
    Placed p{};
    GetWindowRect(d, &p.window);
    ClientToScreen(d, &p.client);
    RECT corner{t.x, t.y, t.x, t.y};
    MapDialogRect(d, &corner);
    p.template_corner = POINT{corner.left, corner.top};
    DestroyWindow(d);
    return p;
  }
  static DialogTemplate at(int x, int y, DWORD style = 0) {
    DialogTemplate t = testing::MakeTestTemplate({}, style);
    t.x = x, t.y = y;
    return t;
  }
  static constexpr RECT kLeft{0, 0, 1280, 1024};
  static constexpr RECT kRight{1280, 40, 2560, 1024};
  TwoMonitorPresenter* presenter_ = nullptr;
};

TEST_F(DialogPlacementTest, TheTemplateCornerIsRelativeToTheOwnersClientArea) {
  HWND owner = CreateHostWindow(nullptr, nullptr, "Owner", RECT{1500, 200, 2100, 700});
  POINT owner_client{0, 0};
  ClientToScreen(owner, &owner_client);
  Placed p = open(at(10, 10), owner);
  EXPECT_EQ(p.window.left, owner_client.x + p.template_corner.x);
  EXPECT_EQ(p.window.top, owner_client.y + p.template_corner.y);
  EXPECT_GT(p.client.y, p.window.top) << "the corner is the window's, above its caption";
}

TEST_F(DialogPlacementTest, AWrappedHostWindowIsWhereThePresenterSeesIt) {
  HWND owner = WrapForeignWindow(TwoMonitorPresenter::kForeign);
  Placed p = open(at(10, 10), owner);
  EXPECT_EQ(p.window.left, presenter_->foreign.left + p.template_corner.x);
  EXPECT_EQ(p.window.top, presenter_->foreign.top + p.template_corner.y);
  // A wrapped window the presenter cannot find places the dialog as if it had no owner.
  HWND lost = WrapForeignWindow(0x777);
  Placed q = open(at(10, 10), lost);
  EXPECT_EQ((POINT{q.window.left, q.window.top}), q.template_corner);
}

TEST_F(DialogPlacementTest, ADialogStaysOnItsOwnersMonitorInsideTheWorkArea) {
  // The owner at the right monitor's right edge: the dialog would cross the screen's edge.
  HWND owner = CreateHostWindow(nullptr, nullptr, "Owner", RECT{2300, 700, 2560, 1000});
  Placed p = open(at(100, 100), owner);
  EXPECT_EQ(p.window.right, kRight.right);
  EXPECT_EQ(p.window.bottom, kRight.bottom);
  // Over the seam, mostly on the left: pulled back onto the left monitor, not onto the right.
  HWND seam = CreateHostWindow(nullptr, nullptr, "Seam", RECT{700, 0, 1300, 400});
  Placed q = open(at(200, 0), seam);
  EXPECT_EQ(q.window.right, kLeft.right);
  // On the right monitor at the top: below its panel.
  HWND high = CreateHostWindow(nullptr, nullptr, "High", RECT{1400, 0, 1800, 300});
  // DS_ABSALIGN: the screen's 0,0, still brought onto the owner's monitor.
  Placed r = open(at(0, 0, DS_ABSALIGN), high);
  EXPECT_EQ((POINT{r.window.left, r.window.top}), (POINT{kRight.left, kRight.top}));
  Placed s = open(at(5, -20), high);
  EXPECT_EQ(s.window.top, kRight.top);
}

TEST_F(DialogPlacementTest, DsCenterCentresOnTheOwnersMonitor) {
  HWND owner = CreateHostWindow(nullptr, nullptr, "Owner", RECT{1500, 200, 2100, 700});
  Placed p = open(at(0, 0, DS_CENTER), owner);
  EXPECT_NEAR((p.window.left + p.window.right) / 2, (kRight.left + kRight.right) / 2, 1);
  EXPECT_NEAR((p.window.top + p.window.bottom) / 2, (kRight.top + kRight.bottom) / 2, 1);
  Placed alone = open(at(0, 0, DS_CENTER), nullptr);
  EXPECT_NEAR((alone.window.left + alone.window.right) / 2, kLeft.right / 2, 1);
}

}  // namespace
}  // namespace tvx
