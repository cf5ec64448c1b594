// Carets, clicks and selections in edits on whole characters (grapheme clusters), in text that
// mixes directions; measured with the real fonts, which shape and order it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/font_metrics.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/edit_layout.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"
#include "platform/text_controls_harness.h"

namespace tvx {
namespace {

constexpr int kId = 100;

class EditClustersTest : public testing::TextControlsHarness {
 protected:
  void SetUp() override {
    TextControlsHarness::SetUp();
    gdi::set_font_metrics_source(nullptr);  // the real fonts
  }
  HWND edit(const char* text, DWORD style = ES_AUTOHSCROLL) {
    HWND h = make(kEditClass, text, style, RECT{10, 10, 400, 40}, kId);
    EXPECT_NE(h, nullptr);
    SetFocus(h);
    PumpPendingMessages();
    return h;
  }
  static std::pair<DWORD, DWORD> selection(HWND h) {
    DWORD s = 0, e = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  static EditLayout layout() { return EditLayout(nullptr, 0, ""); }
};

// "ab " then Hebrew "אבג" (bytes 3..9) then " cd": the Hebrew run stands reversed in its place.
const std::string kMixed = "ab \xD7\x90\xD7\x91\xD7\x92 cd";

TEST_F(EditClustersTest, CaretsInAMixedRowStandAtTheEdgeTheirCharacterIsReadFrom) {
  const EditLayout lay = layout();
  const std::vector<gdi::ShapedCluster> c = TextClusters(nullptr, kMixed);
  ASSERT_EQ(c.size(), 9u);
  const int hebrew_left = c[5].left, hebrew_right = c[3].right;  // ג leftmost, א rightmost
  EXPECT_LT(hebrew_left, hebrew_right);
  EXPECT_EQ(lay.x_of(kMixed, 0), 0);
  EXPECT_EQ(lay.x_of(kMixed, 3), hebrew_right);   // before א: its right edge
  EXPECT_EQ(lay.x_of(kMixed, 5), c[4].right);     // before ב
  EXPECT_EQ(lay.x_of(kMixed, 9), c[6].left);      // before the blank after the run
  EXPECT_EQ(lay.x_of(kMixed, kMixed.size()), lay.width(kMixed));
  EXPECT_EQ(lay.width(kMixed), TextWidth(nullptr, kMixed));

  // A click on the right half of א (read from the right) puts the caret before it, on its left
  // half after it.
  EXPECT_EQ(lay.offset_at(kMixed, hebrew_right - 1), 3u);
  EXPECT_EQ(lay.offset_at(kMixed, c[3].left + 1), 5u);
  EXPECT_EQ(lay.offset_at(kMixed, hebrew_left + 1), 9u);  // left half of ג, read last
  EXPECT_EQ(lay.offset_at(kMixed, -5), 0u);
  EXPECT_EQ(lay.offset_at(kMixed, 10000), kMixed.size());
}

TEST_F(EditClustersTest, ASelectionAcrossADirectionChangeLightsEveryCharacterItHolds) {
  const EditLayout lay = layout();
  const std::vector<gdi::ShapedCluster> c = TextClusters(nullptr, kMixed);
  // "b א": b and the blank on the left, א at the far right of the Hebrew run.
  const auto spans = lay.spans(kMixed, 1, 5);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0], std::make_pair(c[1].left, c[2].right));
  EXPECT_EQ(spans[1], std::make_pair(c[3].left, c[3].right));
  // The whole Hebrew run is one span.
  const auto run = lay.spans(kMixed, 3, 9);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0], std::make_pair(c[5].left, c[3].right));
}

TEST_F(EditClustersTest, ArrowsBackspaceAndDeleteStepOverWholeCharacters) {
  // "e" with a combining acute, a letter with two Hebrew points, an emoji with a skin tone.
  const std::string text = "e\xCC\x81" "\xD7\xA9\xD6\xB8\xD7\x81" "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "x";
  HWND h = edit(text.c_str());
  SendMessage(h, EM_SETSEL, 0, 0);
  std::vector<DWORD> stops;
  for (int i = 0; i < 4; ++i) {
    key(VK_RIGHT);
    stops.push_back(selection(h).first);
  }
  EXPECT_EQ(stops, (std::vector<DWORD>{3, 9, 17, 18}));
  key(VK_LEFT);
  key(VK_LEFT, true);
  EXPECT_EQ(selection(h), std::make_pair(DWORD{9}, DWORD{17}));
  // A position inside a character snaps to its start.
  SendMessage(h, EM_SETSEL, 5, 5);
  EXPECT_EQ(selection(h), std::make_pair(DWORD{3}, DWORD{3}));
  // Backspace and Delete take whole characters.
  SendMessage(h, EM_SETSEL, 9, 9);
  type("\b");
  EXPECT_EQ(GetWindowText(h), "e\xCC\x81" "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "x");
  key(VK_DELETE);
  EXPECT_EQ(GetWindowText(h), "e\xCC\x81" "x");
  DestroyWindow(h);
}

TEST_F(EditClustersTest, TheLimitNeverCutsACharacterInTwo) {
  HWND h = edit("ab");
  SendMessage(h, EM_LIMITTEXT, 4);
  SendMessage(h, EM_SETSEL, 2, 2);
  // A pasted "e" + combining acute + "x" (4 bytes) does not fit in the 2 bytes left: only whole
  // characters go in, so the "e" stays out rather than losing its mark.
  const std::string pasted = "e\xCC\x81x";
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  EXPECT_EQ(GetWindowText(h), "ab");
  SendMessage(h, EM_LIMITTEXT, 5);
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  EXPECT_EQ(GetWindowText(h), "abe\xCC\x81");
  DestroyWindow(h);
}

TEST_F(EditClustersTest, AClickInRightToLeftTextPutsTheCaretWhereItWasClicked) {
  const std::string hebrew = "\xD7\x90\xD7\x91\xD7\x92";  // אבג
  HWND h = edit(hebrew.c_str());
  const std::vector<gdi::ShapedCluster> c = TextClusters(nullptr, hebrew);
  ASSERT_EQ(c.size(), 3u);
  const EditControl* e = GetWindowExtra<EditControl>(h);
  const RECT fr = e->format_rect();
  // The caret at the start of a right-to-left line stands at its right end.
  SendMessage(h, EM_SETSEL, 0, 0);
  POINT at{};
  ASSERT_TRUE(e->caret_position(&at));
  EXPECT_EQ(at.x, fr.left + c[0].right);
  // Clicking on the left half of the leftmost letter (ג, read last) puts the caret at the end.
  click_at(h, POINT{fr.left + c[2].left + 1, fr.top + 4});
  EXPECT_EQ(selection(h), std::make_pair(DWORD{6}, DWORD{6}));
  click_at(h, POINT{fr.left + c[1].right - 1, fr.top + 4});  // right half of ב
  EXPECT_EQ(selection(h), std::make_pair(DWORD{2}, DWORD{2}));
  DestroyWindow(h);
}

}  // namespace
}  // namespace tvx
