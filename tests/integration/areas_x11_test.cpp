// The selection list on a real X server: a person marks names with a click on the check box,
// with Space on the selected name and with a double click on a name's text, then confirms.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "integration/x11_fixture.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::dialog_of;
using testing::ModelPublisher;
using testing::ModelView;
using testing::settled_view;
using testing::XPerson;
using testing::XWindowId;
using namespace std::chrono_literals;

class X11AreaDialogs : public testing::X11DialogTest {};

// What the check list shows, published from the dialog's own loop: the items' rectangles from the
// list's top left corner (which hold wherever a window manager moves the dialog) and their marks.
struct CheckListView {
  std::vector<RECT> items;
  std::vector<int> checks;
  int selection = -1;
};

class CheckListPublisher {
 public:
  explicit CheckListPublisher(int list_id) {
    std::lock_guard<std::mutex> lock(mutex());
    id() = list_id;
    view() = {};
    timer_ = SetTimer(nullptr, 0, 20, &CheckListPublisher::publish);
  }
  ~CheckListPublisher() { KillTimer(nullptr, timer_); }
  CheckListPublisher(const CheckListPublisher&) = delete;
  CheckListPublisher& operator=(const CheckListPublisher&) = delete;

  // The view once the list has the items.
  static CheckListView wait_items(size_t count) {
    return wait_for([&](const CheckListView& v) { return v.items.size() >= count; });
  }
  // The view once the marks and the selection are as expected, as a person looks before the next
  // step; the last view seen when they do not come.
  static CheckListView wait_state(const std::vector<int>& checks, int selection) {
    return wait_for([&](const CheckListView& v) { return v.checks == checks && v.selection == selection; });
  }

 private:
  template <class Pred>
  static CheckListView wait_for(Pred ready) {
    CheckListView seen;
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      std::lock_guard<std::mutex> lock(mutex());
      seen = view();
      if (ready(seen)) break;
    }
    return seen;
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static CheckListView& view() {
    static CheckListView v;
    return v;
  }
  static int& id() {
    static int i = 0;
    return i;
  }
  static void publish(HWND, UINT, std::uintptr_t, DWORD) {
    HWND dialog = GetActiveWindow();
    HWND list = dialog ? GetDlgItem(dialog, id()) : nullptr;
    if (!list) return;
    RECT frame{};
    GetWindowRect(list, &frame);
    CheckListView v;
    const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      RECT r{};
      SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      POINT top_left{r.left, r.top}, bottom_right{r.right, r.bottom};
      ClientToScreen(list, &top_left);
      ClientToScreen(list, &bottom_right);
      v.items.push_back(RECT{top_left.x - frame.left, top_left.y - frame.top, bottom_right.x - frame.left,
                             bottom_right.y - frame.top});
      v.checks.push_back(static_cast<int>(SendMessage(list, LB_TVX_GETCHECK, static_cast<WPARAM>(i), 0)));
    }
    v.selection = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    std::lock_guard<std::mutex> lock(mutex());
    view() = v;
  }

  std::uintptr_t timer_ = 0;
};

std::vector<std::string> texts_of(const CStrList& list) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < list.GetLength(); ++i) out.emplace_back(list.GetTextAt(static_cast<int>(i), nullptr));
  return out;
}

TEST_F(X11AreaDialogs, TheCheckListTakesClicksOnItsBoxesSpaceAndDoubleClicks) {
  // Under a window manager the second click of a pair is not yet taken as a double click, and a
  // click soon after another elsewhere is at times lost: there the person waits longer than the
  // double-click time between clicks.
  const bool double_clicks = testing::window_manager().empty();
  auto pause = [&] {
    if (!double_clicks) std::this_thread::sleep_for(600ms);
  };
  CStrList items;
  for (const char* t : {"U-100", "U-200", "U-300", "U-400"}) items.AddItem(t, 0);
  items.AddItem("U-500", 1);
  CStrList selected;
  ModelPublisher model({{1190, {}}});
  CheckListPublisher marks(1190);
  const int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Merge Areas:Plant B(b.prj)");
        ModelView v = settled_view(p, w);
        const std::vector<RECT> item = CheckListPublisher::wait_items(5).items;
        if (!w || !v.ready || item.size() < 5) return;
        // On the screen: from the list's corner where the settled view has it.
        const RECT list = v.controls.at(1190);
        auto at = [&](int i, int dx) { return POINT{list.left + item[i].left + dx, list.top + (item[i].top + item[i].bottom) / 2}; };
        auto box = [&](int i) { return at(i, 6); };
        auto text = [&](int i) { return at(i, 50); };
        // After each step the person looks for the mark before going on.
        auto expect_view = [&](std::vector<int> checks, int selection, const char* step) {
          const CheckListView seen = CheckListPublisher::wait_state(checks, selection);
          EXPECT_EQ(seen.checks, checks) << step;
          EXPECT_EQ(seen.selection, selection) << step;
          pause();
        };
        p.click(box(0).x, box(0).y);
        expect_view({1, 0, 0, 0, 1}, 0, "a click on U-100's box");
        p.click(text(1).x, text(1).y);
        expect_view({1, 0, 0, 0, 1}, 1, "a click on U-200's text");
        p.press(XK_space);
        expect_view({1, 1, 0, 0, 1}, 1, "Space on U-200");
        if (double_clicks) {
          p.click(text(2).x, text(2).y);
          p.click(text(2).x, text(2).y);
          expect_view({1, 1, 1, 0, 1}, 2, "a double click on U-300's text");
        }
        p.click(box(4).x, box(4).y);
        expect_view({1, 1, double_clicks ? 1 : 0, 0, 0}, 4, "a click on U-500's box");
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_show_list_merge(nullptr, CtvString("Plant B"), CtvString("b.prj"), &items, &selected, 37); });
  EXPECT_EQ(got, 1);
  std::vector<std::string> expected = {"U-100", "U-200"};
  if (double_clicks) expected.push_back("U-300");
  EXPECT_EQ(texts_of(selected), expected);
}

TEST_F(X11AreaDialogs, TooManyMarksAreToldAndCancelLeavesTheList) {
  CStrList items;
  for (int i = 1; i <= 11; ++i) items.AddItem(("CS" + std::to_string(i)).c_str(), 0);
  CStrList selected;
  selected.AddItem("untouched", 0);
  // The buttons of whichever window is active: the dialog's OK and Cancel, the box's OK.
  ModelPublisher model({{IDOK, {}}, {IDCANCEL, {}}});
  auto click = [](XPerson& p, const ModelView& v, int id) {
    const POINT c = testing::centre(v.controls.at(id));
    p.click(c.x, c.y);
  };
  const int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "DeSelect Steel Material Specification");
        if (!w) return;
        click(p, settled_view(p, w), IDOK);  // all eleven start marked: one too many
        XWindowId box = dialog_of(p, "Selection Error");
        if (!box) return;
        click(p, settled_view(p, box), IDOK);
        EXPECT_TRUE(p.wait_gone(box));
        click(p, settled_view(p, w), IDCANCEL);
      },
      [&] { return tvx_dlgs_show_list_merge(nullptr, CtvString(), CtvString(), &items, &selected, 36); });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(texts_of(selected), std::vector<std::string>{"untouched"});
}

}  // namespace
}  // namespace tvx
