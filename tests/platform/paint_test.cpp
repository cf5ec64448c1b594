// The painting pass and the painters: what each window draws, where, and in which colour, read
// from a fixed-metric context that records every call; and snapshots of a real dialog drawn with
// cairo into a PNG file.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/brush.h"
#include "platform/gdi/fixed_metric_dc.h"
#include "platform/gdi/font_metrics.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/theme.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/headless/snapshot_hook.h"
#include "platform/present/snapshot.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_window.h"
#include "platform/user/paint.h"
#include "support/scratch_dir.h"
#include "support/script_session.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;
using gdi::DrawCall;
using Kind = DrawCall::Kind;

// Every byte 8 pixels wide, every font 16 high: the window system measures the same numbers.
gdi::FixedMetrics screen_metrics() {
  return gdi::FixedMetrics{.char_width = 8, .height = 16, .ascent = 13, .page = {640, 480}, .dpi = 96,
                           .printer = false};
}

bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

class PaintTest : public ::testing::Test {
 protected:
  static constexpr const char* kOwnerClass = "TvxPaintTestOwner";

  void SetUp() override {
    gdi::set_font_metrics_source(std::make_shared<gdi::FixedFontMetrics>(screen_metrics()));
    set_presenter(std::make_unique<HeadlessPresenter>());
    RegisterClass(kOwnerClass, DefWindowProc);
    owner_ = CreateWindowEx(0, kOwnerClass, "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, 0);
    ASSERT_NE(owner_, nullptr);
    SetActiveWindow(owner_);
  }

  void TearDown() override {
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    PumpPendingMessages();
    SetCaretBlinkPhase(true);
    gdi::set_font_metrics_source(nullptr);
  }

  HWND make(const char* cls, const char* text, DWORD style, RECT r, int id = 100, HWND parent = nullptr) {
    return CreateWindowEx(0, cls, text, WS_CHILD | style, r.left, r.top, r.width(), r.height(),
                          parent ? parent : owner_, id);
  }

  // The owner's client area drawn; its origin is the device origin.
  std::unique_ptr<gdi::FixedMetricDC> paint(HWND top = nullptr) {
    auto dc = std::make_unique<gdi::FixedMetricDC>(screen_metrics());
    PaintWindowTree(top ? top : owner_, *dc);
    return dc;
  }

  static std::vector<DrawCall> calls(const gdi::FixedMetricDC& dc, Kind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : dc.calls())
      if (c.kind == kind && c.visible) out.push_back(c);
    return out;
  }

  static std::vector<DrawCall> texts(const gdi::FixedMetricDC& dc) { return calls(dc, Kind::Text); }

  static const DrawCall* text_call(const gdi::FixedMetricDC& dc, const std::string& text) {
    for (const DrawCall& c : dc.calls())
      if (c.kind == Kind::Text && c.visible && c.text == text) return &c;
    return nullptr;
  }

  static bool has_image(const gdi::FixedMetricDC& dc, const std::string& name, const RECT& within) {
    for (const DrawCall& c : calls(dc, Kind::Image))
      if (c.text == name && inside(c.rect, within)) return true;
    return false;
  }

  static POINT screen_center(HWND h) { return input::center_of(h); }

  HWND owner_ = nullptr;
};

// ---- Text where the rectangle says ----

TEST_F(PaintTest, EachControlDrawsItsTextWhereItsRectangleSays) {
  struct Case {
    const char* cls;
    DWORD style;
    const char* text;
    RECT rect;
    const char* drawn;  // the bytes drawn (ampersands resolved)
    POINT at;           // top-left of the text cell, in the owner's client area
  };
  const Case cases[] = {
      // Statics: left, right and centred in their width, at the top.
      {kStaticClass, SS_LEFT, "Left", {20, 20, 120, 36}, "Left", {20, 20}},
      {kStaticClass, SS_RIGHT, "Right", {20, 40, 120, 56}, "Right", {80, 40}},
      {kStaticClass, SS_CENTER, "Mid", {20, 60, 120, 76}, "Mid", {58, 60}},
      {kStaticClass, SS_LEFT, "&Name:", {20, 80, 120, 96}, "Name:", {20, 80}},
      {kStaticClass, SS_LEFT | SS_NOPREFIX, "A&B", {20, 100, 120, 116}, "A&B", {20, 100}},
      // A sunken static keeps its text off the border.
      {kStaticClass, SS_LEFT | SS_SUNKEN, "Deep", {20, 120, 120, 140}, "Deep", {23, 121}},
      // Push button: centred both ways inside its padding (rect 80 x 24, label 16 x 16).
      {kButtonClass, BS_PUSHBUTTON, "OK", {140, 20, 220, 44}, "OK", {172, 24}},
      {kButtonClass, BS_DEFPUSHBUTTON, "&Yes", {140, 50, 220, 74}, "Yes", {168, 54}},
      // Check box and radio button: after the 14-pixel indicator (2 in) and the 6-pixel gap.
      {kButtonClass, BS_AUTOCHECKBOX, "Check", {140, 80, 300, 96}, "Check", {162, 80}},
      {kButtonClass, BS_AUTORADIOBUTTON, " Choice", {140, 100, 300, 116}, " Choice", {162, 100}},
      // With BS_LEFTTEXT the label stands left of the indicator.
      {kButtonClass, BS_AUTOCHECKBOX | BS_LEFTTEXT, "Left", {140, 120, 300, 136}, "Left", {140, 120}},
      // Group box: the caption on the frame, 8 pixels in.
      {kButtonClass, BS_GROUPBOX, "Group", {320, 20, 500, 120}, "Group", {328, 20}},
      // Single-line edit: inside the border and the margin, in the middle of its height.
      {kEditClass, WS_BORDER | ES_AUTOHSCROLL, "abc", {320, 130, 500, 154}, "abc", {322, 134}},
      // Right-aligned edit: the row ends at the format rectangle's right edge.
      {kEditClass, WS_BORDER | ES_RIGHT, "xyz", {320, 160, 500, 184}, "xyz", {474, 164}},
  };
  for (const Case& c : cases) {
    HWND h = make(c.cls, c.text, WS_VISIBLE | c.style, c.rect);
    ASSERT_NE(h, nullptr) << c.text;
    auto dc = paint();
    const DrawCall* t = text_call(*dc, c.drawn);
    ASSERT_NE(t, nullptr) << c.text << " was not drawn";
    EXPECT_EQ(t->at, c.at) << c.text;
    EXPECT_TRUE(inside(t->rect, c.rect)) << c.text << " leaves its rectangle";
    DestroyWindow(h);
  }
}

// A parent that colours its controls as a dialog does on the platform: a text colour and a brush
// for each kind of question, and a record of who asked.
struct ColourQuestion {
  UINT msg = 0;
  HWND control = nullptr;
  bool with_context = false;
  friend bool operator==(const ColourQuestion&, const ColourQuestion&) = default;
};
std::vector<ColourQuestion>& colour_questions() {
  static std::vector<ColourQuestion> q;
  return q;
}
constexpr COLORREF kStaticInk = RGB(200, 0, 0), kEditInk = RGB(0, 0, 200);
constexpr COLORREF kStaticPaper = RGB(255, 255, 200), kEditPaper = RGB(200, 255, 200);

LRESULT ColouringOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  static HBRUSH static_brush = CreateSolidBrush(kStaticPaper), edit_brush = CreateSolidBrush(kEditPaper);
  if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) {
    auto* dc = reinterpret_cast<gdi::DeviceContext*>(wp);
    colour_questions().push_back({msg, reinterpret_cast<HWND>(lp), dc != nullptr});
    if (dc) dc->set_text_color(msg == WM_CTLCOLORSTATIC ? kStaticInk : kEditInk);
    return reinterpret_cast<LRESULT>(msg == WM_CTLCOLORSTATIC ? static_brush : edit_brush);
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(PaintTest, StaticsAndEditsPaintInTheColoursTheirParentChooses) {
  RegisterClass("TvxColouringOwner", ColouringOwnerProc);
  HWND parent = CreateWindowEx(0, "TvxColouringOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, owner_, 1);
  ASSERT_NE(parent, nullptr);
  struct Case {
    const char* name;
    const char* cls;
    DWORD style;
    UINT asked;
    COLORREF ink;    // the text's colour
    COLORREF paper;  // the background filled first
  };
  const Case cases[] = {
      {"a label", kStaticClass, SS_LEFT, WM_CTLCOLORSTATIC, kStaticInk, kStaticPaper},
      {"an edit", kEditClass, WS_BORDER | ES_AUTOHSCROLL, WM_CTLCOLOREDIT, kEditInk, kEditPaper},
      {"a read-only edit", kEditClass, WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, WM_CTLCOLORSTATIC, kStaticInk,
       kStaticPaper},
      {"a disabled edit: greyed on the parent's paper", kEditClass, WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED,
       WM_CTLCOLORSTATIC, theme::colors().text_disabled, kStaticPaper},
      {"a disabled label: greyed", kStaticClass, SS_LEFT | WS_DISABLED, WM_CTLCOLORSTATIC, theme::colors().text_disabled,
       kStaticPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = make(c.cls, "Ink", WS_VISIBLE | c.style, RECT{20, 20, 200, 44}, 100, parent);
    ASSERT_NE(h, nullptr);
    colour_questions().clear();
    auto dc = paint();
    EXPECT_EQ(colour_questions(), (std::vector<ColourQuestion>{{c.asked, h, true}}));
    const DrawCall* t = text_call(*dc, "Ink");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, c.ink);
    bool filled = false;
    for (const DrawCall& r : calls(*dc, Kind::Rect))
      if (r.color == c.paper && inside(t->rect, r.rect)) filled = true;
    EXPECT_TRUE(filled);
    DestroyWindow(h);
  }
}

TEST_F(PaintTest, AParentThatAnswersNoBrushLeavesTheControlsOwnLook) {
  HWND h = make(kStaticClass, "Plain", WS_VISIBLE | SS_LEFT, RECT{20, 20, 200, 44});
  auto dc = paint();
  const DrawCall* t = text_call(*dc, "Plain");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, theme::colors().text);
  for (const DrawCall& r : calls(*dc, Kind::Rect)) EXPECT_FALSE(inside(r.rect, RECT{20, 20, 200, 44}) && r.color != theme::colors().window);
  DestroyWindow(h);
}

TEST_F(PaintTest, ListItemsStartAtTheTopIndexOneItemHeightApart) {
  // A bordered list: the client area is one pixel in; items are 16 high, the text 3 pixels in.
  HWND list = make(kListBoxClass, "", WS_VISIBLE | WS_BORDER | LBS_USETABSTOPS, {40, 40, 240, 106});
  for (const char* s : {"zero", "one", "two", "three", "four", "five"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  struct Case {
    int top;
    std::vector<gdi::TextOut> expected;  // the four rows that fit
  };
  const Case cases[] = {
      {0, {{{44, 41}, "zero"}, {{44, 57}, "one"}, {{44, 73}, "two"}, {{44, 89}, "three"}}},
      {2, {{{44, 41}, "two"}, {{44, 57}, "three"}, {{44, 73}, "four"}, {{44, 89}, "five"}}},
  };
  for (const Case& c : cases) {
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(c.top));
    auto dc = paint();
    EXPECT_EQ(dc->visible_text(), c.expected) << "top " << c.top;
  }
}

TEST_F(PaintTest, ListTextExpandsTabsAtTheListsStops) {
  HWND list = make(kListBoxClass, "", WS_VISIBLE | LBS_USETABSTOPS, {40, 40, 340, 120});
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ab\tcd"));
  struct Case {
    std::vector<int> stops;  // dialog units
    int cell_width;          // pixels from the text's start to the end of "cd"
  };
  // Dialog base units of the fixed font: 8 x 16, so 4 dialog units are 8 pixels.
  const Case cases[] = {
      {{40}, 80 + 16},      // one value: every 40 units (80 pixels)
      {{12, 60}, 24 + 16},  // several: the first stop after "ab" (16 pixels) is 12 units
  };
  for (const Case& c : cases) {
    SendMessage(list, LB_SETTABSTOPS, c.stops.size(), reinterpret_cast<LPARAM>(c.stops.data()));
    auto dc = paint();
    const DrawCall* t = text_call(*dc, "ab\tcd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rect.width(), c.cell_width);
  }
}

TEST_F(PaintTest, ACheckListDrawsEachItemsCheckBoxBeforeItsText) {
  HWND list = make(kListBoxClass, "", WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {40, 40, 240, 120});
  SendMessage(list, LB_TVX_SETCHECKSTYLE, BS_AUTOCHECKBOX);
  for (const char* s : {"Area 100", "Area 200"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(list, LB_TVX_SETCHECK, 1, 1);
  auto dc = paint();
  const DrawCall* first = text_call(*dc, "Area 100");
  const DrawCall* second = text_call(*dc, "Area 200");
  ASSERT_TRUE(first && second);
  // The text starts after the check column (13 + 4) and its padding.
  EXPECT_EQ(first->at.x, 40 + 17 + 3);
  // Only the marked item's box holds a check mark, beside its own row.
  std::vector<DrawCall> marks;
  for (const DrawCall& c : calls(*dc, Kind::Image))
    if (c.text == "check") marks.push_back(c);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_LT(marks[0].rect.right, second->at.x);
  EXPECT_GE(marks[0].rect.top, second->rect.top);
  EXPECT_LE(marks[0].rect.bottom, second->rect.bottom);
}

TEST_F(PaintTest, AClosedDropDownListShowsTheSelectionAndItsArrow) {
  HWND combo = make(kComboBoxClass, "", WS_VISIBLE | CBS_DROPDOWNLIST, {40, 40, 240, 200});
  for (const char* s : {"Metric", "Imperial"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(combo, CB_SETCURSEL, 1);
  RECT field{};
  GetWindowRect(combo, &field);
  POINT origin{0, 0};
  ClientToScreen(owner_, &origin);
  field = {field.left - origin.x, field.top - origin.y, field.right - origin.x, field.bottom - origin.y};
  auto dc = paint();
  const DrawCall* t = text_call(*dc, "Imperial");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(inside(t->rect, field));
  EXPECT_EQ(text_call(*dc, "Metric"), nullptr) << "the closed list shows only the selection";
  EXPECT_TRUE(has_image(*dc, "chevron-down", {field.right - 16, field.top, field.right, field.bottom}));
}

// ---- Edits: rows, scrolling, selection, caret, passwords ----

TEST_F(PaintTest, AMultiLineEditWithoutHorizontalScrollWrapsLongLinesIntoRows) {
  // Format width 100 - 2 (border) - 8 (margins) = 90 pixels: eleven characters a row.
  HWND edit = make(kEditClass, "", WS_VISIBLE | WS_BORDER | ES_MULTILINE, {40, 40, 140, 140});
  SetWindowText(edit, "aaaa bbbb cccc dddd\r\nee");
  auto dc = paint();
  const std::vector<gdi::TextOut> expected = {
      {{45, 41}, "aaaa bbbb "}, {{45, 57}, "cccc dddd"}, {{45, 73}, "ee"}};
  EXPECT_EQ(dc->visible_text(), expected);
}

TEST_F(PaintTest, ASingleLineEditScrollsSoThatTheCaretStaysVisible) {
  HWND edit = make(kEditClass, "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, {40, 40, 140, 64});
  SetFocus(edit);
  input::click(screen_center(edit));
  PumpPendingMessages();
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz")) input::type_character(static_cast<unsigned char>(c));
  PumpPendingMessages();
  auto dc = paint();
  const DrawCall* t = text_call(*dc, "abcdefghijklmnopqrstuvwxyz");
  ASSERT_NE(t, nullptr);
  EXPECT_LT(t->at.x, 40) << "the start of the text is scrolled out on the left";
  EXPECT_LE(t->rect.right, 140 - 1) << "the end of the text shows";
  // The caret stands right after the last character.
  bool caret = false;
  for (const DrawCall& c : calls(*dc, Kind::Rect))
    caret |= c.rect.width() == 1 && c.color == theme::colors().text && c.rect.left == t->rect.right;
  EXPECT_TRUE(caret);
}

TEST_F(PaintTest, TheCaretShowsInAFocusedEditWithoutASelectionInTheVisiblePhase) {
  HWND edit = make(kEditClass, "hello", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, {40, 40, 240, 64});
  HWND other = make(kButtonClass, "Other", WS_VISIBLE | BS_PUSHBUTTON, {40, 80, 140, 104}, 101);
  struct Case {
    const char* what;
    bool focused;
    bool select_all;
    bool phase;
    bool caret;
    bool band;  // the selection's band in the accent
  };
  const Case cases[] = {
      {"focused", true, false, true, true, false},
      {"not focused", false, false, true, false, false},
      {"hidden phase of the blink", true, false, false, false, false},
      {"selection", true, true, true, false, true},
      {"selection without the focus is hidden", false, true, true, false, false},
  };
  // Within the edit's client area: the caret (one pixel wide) and the band (wider than a pixel).
  const RECT area{41, 41, 239, 63};
  for (const Case& c : cases) {
    SetFocus(c.focused ? edit : other);
    SendMessage(edit, EM_SETSEL, c.select_all ? 0 : 5, c.select_all ? -1 : 5);
    SetCaretBlinkPhase(c.phase);
    auto dc = paint();
    bool caret = false, band = false;
    for (const DrawCall& r : calls(*dc, Kind::Rect)) {
      if (!inside(r.rect, area)) continue;
      caret |= r.rect.width() == 1 && r.color == theme::colors().text;
      band |= r.rect.width() > 1 && r.color == theme::colors().selection;
    }
    EXPECT_EQ(caret, c.caret) << c.what;
    EXPECT_EQ(band, c.band) << c.what;
    // The selected part is drawn again in the selection's text colour.
    const DrawCall* t = text_call(*dc, "hello");
    ASSERT_NE(t, nullptr) << c.what;
  }
}

TEST_F(PaintTest, APasswordEditNeverDrawsItsClearText) {
  HWND edit = make(kEditClass, "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, {40, 40, 240, 64});
  SetFocus(edit);
  for (char c : std::string("secret")) input::type_character(static_cast<unsigned char>(c));
  PumpPendingMessages();
  const RECT area{40, 40, 240, 64};
  for (bool select_all : {false, true}) {
    SendMessage(edit, EM_SETSEL, 0, select_all ? -1 : 0);
    auto dc = paint();
    for (const DrawCall& c : dc->calls())
      EXPECT_FALSE(c.kind == Kind::Text && inside(c.rect, area)) << "text drawn: " << c.text;
    // One dot per character the size of a lower-case letter (0.42 of the 16-pixel cell of the
    // recorder's fixed metrics), left to right, 10 pixels apart: the mask character is only 8
    // wide, so each dot gets its own width and a gap.
    std::vector<int> centres;
    for (const DrawCall& c : calls(*dc, Kind::Ellipse))
      if (inside(c.rect, area)) {
        centres.push_back((c.rect.left + c.rect.right) / 2);
        EXPECT_EQ(c.rect.width(), 7);
        EXPECT_EQ(c.rect.height(), 7);
      }
    std::sort(centres.begin(), centres.end());
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    EXPECT_EQ(centres, (std::vector<int>{47, 57, 67, 77, 87, 97})) << (select_all ? "selected" : "plain");
  }
}

// ---- States: hidden, disabled ----

TEST_F(PaintTest, AHiddenControlDrawsNothing) {
  struct Case {
    const char* cls;
    DWORD style;
  };
  const Case cases[] = {
      {kStaticClass, SS_LEFT | SS_SUNKEN},
      {kButtonClass, BS_DEFPUSHBUTTON},
      {kButtonClass, BS_AUTOCHECKBOX},
      {kEditClass, WS_BORDER | WS_VSCROLL | ES_MULTILINE},
      {kListBoxClass, WS_BORDER | WS_VSCROLL},
      {kComboBoxClass, CBS_DROPDOWNLIST},
  };
  const RECT r{60, 60, 260, 160};
  for (const Case& c : cases) {
    HWND h = make(c.cls, "Hidden", c.style, r);  // no WS_VISIBLE
    ASSERT_NE(h, nullptr) << c.cls;
    SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Hidden"));
    auto dc = paint();
    for (const DrawCall& call : dc->calls())
      EXPECT_FALSE(call.visible && !call.rect.empty() && inside(call.rect, r))
          << c.cls << " drew a call of kind " << static_cast<int>(call.kind);
    DestroyWindow(h);
  }
  // The controls of a hidden child window are not drawn either, however visible they are.
  HWND panel = make(kStaticClass, "", SS_LEFT, r);
  make(kButtonClass, "Inside", WS_VISIBLE | BS_PUSHBUTTON, {10, 10, 90, 34}, 101, panel);
  auto dc = paint();
  EXPECT_EQ(text_call(*dc, "Inside"), nullptr);
}

TEST_F(PaintTest, ADisabledButtonDrawsItsLabelInTheDisabledColour) {
  struct Case {
    DWORD kind;
    COLORREF enabled_color;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, theme::colors().text},
      {BS_DEFPUSHBUTTON, theme::colors().on_accent},
      {BS_AUTOCHECKBOX, theme::colors().text},
      {BS_AUTORADIOBUTTON, theme::colors().text},
      {BS_GROUPBOX, theme::colors().text},
  };
  for (const Case& c : cases) {
    HWND b = make(kButtonClass, "Label", WS_VISIBLE | c.kind, {40, 40, 240, 100});
    for (bool enabled : {true, false}) {
      EnableWindow(b, enabled);
      auto dc = paint();
      const DrawCall* t = text_call(*dc, "Label");
      ASSERT_NE(t, nullptr) << c.kind;
      EXPECT_EQ(t->color, enabled ? c.enabled_color : theme::colors().text_disabled) << "kind " << c.kind << " enabled "
                                                                          << enabled;
    }
    DestroyWindow(b);
  }
}

TEST_F(PaintTest, CheckStatesShowTheirMarks) {
  struct Case {
    DWORD kind;
    WPARAM check;
    const char* mark;  // the glyph inside the indicator, "" for none
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, BST_UNCHECKED, ""},
      {BS_AUTOCHECKBOX, BST_CHECKED, "check"},
      {BS_AUTO3STATE, BST_INDETERMINATE, "dash"},
  };
  for (const Case& c : cases) {
    HWND b = make(kButtonClass, "Box", WS_VISIBLE | c.kind, {40, 40, 240, 56});
    SendMessage(b, BM_SETCHECK, c.check);
    auto dc = paint();
    std::vector<DrawCall> images = calls(*dc, Kind::Image);
    if (*c.mark == 0) {
      EXPECT_TRUE(images.empty()) << c.check;
    } else {
      ASSERT_EQ(images.size(), 1u) << c.check;
      EXPECT_EQ(images[0].text, c.mark);
      EXPECT_TRUE(inside(images[0].rect, {40, 40, 60, 56})) << "the mark lies in the indicator";
    }
    DestroyWindow(b);
  }
}

// ---- Scroll bars ----

TEST_F(PaintTest, TheScrollThumbShowsWhichPartOfTheRangeIsInView) {
  // A bar of 16 x 216: arrows of 16 at each end leave a track of 184; the thumb is a pill 4 in.
  const RECT bar{0, 0, 16, 216};
  struct Case {
    int pos, page, range;
    RECT thumb;
  };
  const Case cases[] = {
      {0, 10, 40, {4, 16, 12, 62}},     // the first quarter
      {30, 10, 40, {4, 154, 12, 200}},  // the last quarter, down to the arrow
      {15, 10, 40, {4, 85, 12, 131}},   // half way
      {0, 1, 1000, {4, 16, 12, 28}},    // never shorter than the minimum
      {0, 10, 10, {}},                  // nothing to scroll: no thumb
  };
  for (const Case& c : cases) {
    theme::ScrollBarLook look{.vertical = true, .pos = c.pos, .page = c.page, .range = c.range};
    EXPECT_EQ(theme::scroll_thumb_rect(bar, look), c.thumb) << c.pos << " " << c.page << " " << c.range;
  }
}

TEST_F(PaintTest, AListShowsItsScrollBarOnlyWhileThereIsSomethingToScroll) {
  HWND list = make(kListBoxClass, "", WS_VISIBLE | WS_VSCROLL, {40, 40, 240, 104});  // four rows
  const RECT bar{224, 40, 240, 104};
  auto arrows = [&](const gdi::FixedMetricDC& dc) { return has_image(dc, "chevron-down", bar); };
  for (int i = 0; i < 3; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
  EXPECT_FALSE(arrows(*paint()));
  for (int i = 0; i < 5; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
  EXPECT_TRUE(arrows(*paint()));
}

// ---- Menus ----

TEST_F(PaintTest, AMenuDrawsItsItemsMarksAndHighlight) {
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 200, "Inner");
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING | MF_CHECKED, 100, "Save");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 101, "Close");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(sub), "More");
  MenuGeometry geometry(*FindMenu(menu));
  SIZE size = MenuWindowSize(geometry, RECT{0, 0, 1280, 1024});
  HWND w = MenuWindow::Create(menu, {300, 200, 300 + size.cx, 200 + size.cy}, geometry);
  ASSERT_NE(w, nullptr);
  MenuWindow::of(w)->set_highlighted(w, 3);
  std::vector<RECT> rects;
  for (size_t i = 0; i < geometry.count(); ++i) rects.push_back(MenuWindow::of(w)->item_rect(i));
  auto dc = paint(w);

  struct Row {
    const char* text;
    size_t index;
    COLORREF color;
  };
  const Row rows[] = {{"Save", 0, theme::colors().text}, {"Close", 2, theme::colors().text_disabled}, {"More", 3, theme::colors().selection_text}};
  for (const Row& r : rows) {
    const DrawCall* t = text_call(*dc, r.text);
    ASSERT_NE(t, nullptr) << r.text;
    EXPECT_EQ(t->at.x, rects[r.index].left + MenuCheckColumn()) << r.text;
    EXPECT_TRUE(inside(t->rect, rects[r.index])) << r.text;
    EXPECT_EQ(t->color, r.color) << r.text;
  }
  EXPECT_TRUE(has_image(*dc, "check", rects[0]));
  EXPECT_TRUE(has_image(*dc, "chevron-right", rects[3]));
  EXPECT_FALSE(has_image(*dc, "check", rects[2]));
  bool highlight = false;
  for (const DrawCall& c : calls(*dc, Kind::RoundRect))
    highlight |= c.color == theme::colors().selection && inside(c.rect, rects[3]);
  EXPECT_TRUE(highlight);
  DestroyWindow(w);
  DestroyMenu(menu);
}

// ---- The painting pass ----

// A window class that paints itself through BeginPaint, to check what the pass hands it.
struct SelfPaintLog {
  bool began = false;
  RECT rc_paint{};
};
SelfPaintLog& self_paint_log() {
  static SelfPaintLog log;
  return log;
}

LRESULT self_painting_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wp, lp);
  PAINTSTRUCT ps;
  gdi::HDC dc = BeginPaint(hwnd, &ps);
  self_paint_log().began = dc != nullptr;
  self_paint_log().rc_paint = ps.rcPaint;
  if (dc) dc->text_out(0, 0, "self");
  EndPaint(hwnd, &ps);
  return 0;
}

TEST_F(PaintTest, AWindowThatPaintsItselfDrawsInItsOwnClientCoordinates) {
  RegisterClass("TvxSelfPainting", self_painting_proc);
  HWND h = make("TvxSelfPainting", "", WS_VISIBLE | WS_BORDER, {50, 60, 150, 100});
  self_paint_log() = {};
  auto dc = paint();
  EXPECT_TRUE(self_paint_log().began);
  EXPECT_EQ(self_paint_log().rc_paint, (RECT{0, 0, 98, 38}));
  const DrawCall* t = text_call(*dc, "self");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->at, (POINT{51, 61})) << "the origin is the client area's corner, inside the border";

  // Outside a painting pass there is nothing to draw on.
  self_paint_log() = {};
  SendMessage(h, WM_PAINT, 0, 0);
  EXPECT_FALSE(self_paint_log().began);
}

INT_PTR painting_dialog_proc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_PAINT) return FALSE;
  PAINTSTRUCT ps;
  if (gdi::HDC dc = BeginPaint(hwnd, &ps)) dc->text_out(4, 4, "drawn by the dialog");
  EndPaint(hwnd, &ps);
  return TRUE;
}

TEST_F(PaintTest, ADialogThatPaintsItselfGetsItsBackgroundFirstAndItsControlsAfter) {
  DialogTemplate t;
  t.cx = 100, t.cy = 50;
  t.style = WS_POPUP | WS_VISIBLE;
  t.items = {MakeControl(ControlKind::push_button, 1, "Button", 10, 10, 40, 14)};
  HWND d = CreateDialogIndirectParam(t, owner_, painting_dialog_proc, 0);
  ASSERT_NE(d, nullptr);
  auto dc = paint(d);
  const std::vector<DrawCall>& all = dc->calls();
  auto index_of = [&](const std::function<bool(const DrawCall&)>& pred) {
    auto it = std::find_if(all.begin(), all.end(), pred);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  };
  int background = index_of([](const DrawCall& c) { return c.kind == Kind::Rect && c.color == theme::colors().window; });
  int own = index_of([](const DrawCall& c) { return c.kind == Kind::Text && c.text == "drawn by the dialog"; });
  int control = index_of([](const DrawCall& c) { return c.kind == Kind::Text && c.text == "Button"; });
  ASSERT_GE(background, 0);
  EXPECT_LT(background, own);
  EXPECT_LT(own, control);
}

// A dialog procedure answers the colour questions itself, as its return value.
INT_PTR colouring_dialog_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
  static HBRUSH brush = CreateSolidBrush(kEditPaper);
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return FALSE;
  reinterpret_cast<gdi::DeviceContext*>(wp)->set_text_color(kEditInk);
  return reinterpret_cast<INT_PTR>(brush);
}

TEST_F(PaintTest, ADialogProcedureColoursItsLabelsAndTheEditOfItsComboBox) {
  DialogTemplate t;
  t.cx = 200, t.cy = 80;
  t.style = WS_POPUP | WS_VISIBLE;
  t.items = {MakeControl(ControlKind::left_text, 1, "Label", 10, 10, 60, 10),
             MakeControl(ControlKind::combo_box, 2, "", 10, 30, 80, 60, CBS_DROPDOWN | CBS_AUTOHSCROLL)};
  HWND d = CreateDialogIndirectParam(t, owner_, colouring_dialog_proc, 0);
  ASSERT_NE(d, nullptr);
  SetWindowText(GetDlgItem(d, 2), "Typed");
  auto dc = paint(d);
  for (const char* text : {"Label", "Typed"}) {
    SCOPED_TRACE(text);
    const DrawCall* c = text_call(*dc, text);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->color, kEditInk);
  }
}

TEST_F(PaintTest, TheWholeWindowHasItsCaptionTitleAndButtons) {
  struct Case {
    DWORD style;
    DWORD ex_style;
    bool close_box, help_button;
  };
  const Case cases[] = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, true, false},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_CONTEXTHELP, true, true},
      {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, false, false},
  };
  for (const Case& c : cases) {
    DialogTemplate t;
    t.caption = "Title";
    t.cx = 100, t.cy = 40;
    t.style = c.style | WS_VISIBLE;
    t.ex_style = c.ex_style;
    HWND d = CreateDialogIndirectParam(t, nullptr, painting_dialog_proc, 0);
    ASSERT_NE(d, nullptr);
    RECT wr{};
    GetWindowRect(d, &wr);
    const RECT in = NonClientInsets(static_cast<DWORD>(GetWindowLongPtr(d, GWL_STYLE)),
                                    static_cast<DWORD>(GetWindowLongPtr(d, GWL_EXSTYLE)));
    const RECT caption{0, 0, wr.width(), in.top};
    gdi::FixedMetricDC dc(screen_metrics());
    PaintWholeWindow(d, dc);
    const DrawCall* title = text_call(dc, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(inside(title->rect, caption));
    EXPECT_EQ(title->at.x, (wr.width() - 40) / 2) << "the title stands in the middle";
    EXPECT_EQ(has_image(dc, "cross", caption), c.close_box);
    EXPECT_EQ(has_image(dc, "question", caption), c.help_button);
    // The client area is drawn below the caption: the dialog's own text at its client origin.
    const DrawCall* own = text_call(dc, "drawn by the dialog");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->at, (POINT{in.left + 4, in.top + 4}));
    DestroyWindow(d);
  }
}

// ---- Snapshots ----

struct Pixel {
  int r, g, b;
};

Pixel pixel_at(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  auto argb = *reinterpret_cast<const std::uint32_t*>(row + 4 * x);
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

bool near(Pixel p, COLORREF c) {
  auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
  return close(p.r, static_cast<int>(c & 0xFF)) && close(p.g, static_cast<int>((c >> 8) & 0xFF)) &&
         close(p.b, static_cast<int>((c >> 16) & 0xFF));
}

TEST(Snapshot, AConfirmDialogBecomesAPngWithItsButtonWhereTheTemplatePutsIt) {
  testing::TestInstallation installation;
  testing::ScratchDir dir;
  const std::string png = dir.file("confirm.png");
  // What the dialog looked like when the snapshot was taken: its rectangle, and where the
  // template's OK button (18, 50, 39 x 12 dialog units) lies in its client area.
  RECT window{}, client_in_window{}, ok{};
  SnapshotHook previous = SetSnapshotHook([&](HWND top, const std::string& path) {
    GetWindowRect(top, &window);
    if (WindowRecord* w = FindWindowRecord(top)) client_in_window = ClientAreaInWindow(*w);
    ok = RECT{18, 50, 18 + 39, 50 + 12};
    MapDialogRect(top, &ok);
    return WriteSnapshotPng(top, path);
  });
  {
    testing::ScriptSession s("snapshot \"" + png + "\"\nclose\n");
    EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete the component?"), 0);
    EXPECT_EQ(s.end(), 0) << testing::ScriptSession::last_error();
  }
  SetSnapshotHook(previous);

  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << "no PNG at " << png;
  cairo_surface_flush(image);
  EXPECT_EQ(cairo_image_surface_get_width(image), window.width());
  EXPECT_EQ(cairo_image_surface_get_height(image), window.height());
  // The OK button, the default one, is filled with the accent where the template puts it (a few
  // pixels in from its left edge, clear of its label and corners); just outside it, the dialog.
  const int left = client_in_window.left + ok.left, mid = client_in_window.top + (ok.top + ok.bottom) / 2;
  EXPECT_TRUE(near(pixel_at(image, left + 4, mid), theme::colors().accent));
  EXPECT_TRUE(near(pixel_at(image, left - 3, mid), theme::colors().window));
  // The caption bar is the header colour, the client area the window colour.
  EXPECT_TRUE(near(pixel_at(image, window.width() / 4, client_in_window.top / 2), theme::colors().header));
  EXPECT_TRUE(near(pixel_at(image, client_in_window.left + 2, client_in_window.bottom - 2), theme::colors().window));
  cairo_surface_destroy(image);
}

TEST(Snapshot, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  gdi::set_font_metrics_source(std::make_shared<gdi::FixedFontMetrics>(screen_metrics()));
  set_presenter(std::make_unique<HeadlessPresenter>());
  testing::ScratchDir dir;
  HWND w = CreateWindowEx(0, kStaticClass, "x", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 50, 20, nullptr, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(WriteSnapshotPng(w, dir.file("missing/dir/x.png")), "cannot write " + dir.file("missing/dir/x.png"));
  EXPECT_EQ(WriteSnapshotPng(w, ""), "no file named");
  EXPECT_EQ(WriteSnapshotPng(w, dir.file("ok.png")), "");
  EXPECT_TRUE(std::filesystem::exists(dir.file("ok.png")));
  DestroyWindow(w);
  gdi::set_font_metrics_source(nullptr);
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// A focused check box or radio button shows the platform's dotted focus rectangle around its
// label; without the focus (or disabled) it shows none.
TEST_F(PaintTest, AFocusedCheckBoxOrRadioButtonHasADottedRectangleAroundItsLabel) {
  for (DWORD kind : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)}) {
    HWND b = make(kButtonClass, "Spares", WS_VISIBLE | WS_TABSTOP | kind, {20, 20, 220, 44});
    auto dots_around_label = [&](const gdi::FixedMetricDC& dc) {
      const DrawCall* t = text_call(dc, "Spares");
      if (!t) return -1;
      int dots = 0;
      for (const DrawCall& c : calls(dc, Kind::Rect))
        if (c.color == theme::colors().text && c.rect.width() == 1 && c.rect.height() == 1 && c.rect.left >= t->rect.left - 3 &&
            c.rect.right <= t->rect.right + 3 && c.rect.top >= t->rect.top - 2 && c.rect.bottom <= t->rect.bottom + 2)
          ++dots;
      return dots;
    };
    EXPECT_EQ(dots_around_label(*paint()), 0) << "no focus";
    SetFocus(b);
    PumpPendingMessages();
    // The label of six 8-pixel cells and its margins: a dot every other pixel along four sides.
    EXPECT_GT(dots_around_label(*paint()), 2 * 48 / 2) << kind;
    EnableWindow(b, FALSE);
    EXPECT_EQ(dots_around_label(*paint()), 0) << "disabled";
    DestroyWindow(b);
  }
}

// At a screen scale of 2 the marks beside the text are (at least) twice as large: the combo box's arrow,
// a scroll bar's arrows and the caption's close and help buttons.
TEST_F(PaintTest, GlyphsGrowWithTheScreensScale) {
  struct Case {
    const char* what;
    std::function<HWND()> make_window;
    const char* glyph;
  };
  const Case cases[] = {
      {"combo box", [&] { return make(kComboBoxClass, "", WS_VISIBLE | CBS_DROPDOWNLIST, {20, 20, 220, 200}); },
       "chevron-down"},
      {"scroll bar",
       [&] {
         HWND list = make(kListBoxClass, "", WS_VISIBLE | WS_BORDER | WS_VSCROLL, {20, 20, 220, 120});
         for (int i = 0; i < 30; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
         return list;
       },
       "chevron-up"},
      {"caption",
       [&] {
         return CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP, kDialogClass, "Scaled",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0);
       },
       "question"},
  };
  for (const Case& c : cases) {
    int width[2] = {};
    for (int k = 0; k < 2; ++k) {
      gdi::set_screen_scale(k + 1.0);
      HWND w = c.make_window();
      PumpPendingMessages();
      HWND top = GetAncestorTop(w) == owner_ ? nullptr : w;
      auto dc = std::make_unique<gdi::FixedMetricDC>(screen_metrics());
      if (top) PaintWholeWindow(top, *dc);
      else PaintWindowTree(owner_, *dc);
      for (const DrawCall& d : calls(*dc, Kind::Image))
        if (d.text == c.glyph) width[k] = std::max<int>(width[k], d.rect.width());
      DestroyWindow(w);
    }
    gdi::set_screen_scale(1.0);
    EXPECT_GT(width[0], 0) << c.what;
    // The recorder's text keeps its size: a glyph bounded by the text's height grows by less.
    EXPECT_GE(width[1], 2 * width[0] - 2) << c.what << ": " << width[0] << " at 1, " << width[1] << " at 2";
  }
}

}  // namespace
}  // namespace tvx
