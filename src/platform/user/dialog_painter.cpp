/*
 * Paints a dialog's client background and the frame of a top-level window, and tells which part of
 * that frame lies at a point. Painting and hit testing both take the button rectangles from
 * caption_buttons and the frame's thickness from NonClientInsets, so a change to the layout
 * belongs there, or clicks stop matching the picture. Style, size and text are read afresh from
 * the window's record at each call; only the caption font is kept.
 */
#include "platform/user/dialog_painter.h"

#include <algorithm>

#include "platform/gdi/font.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/theme.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

// The round close and help buttons and the gap beside each, at 96 dpi (they grow with the scale).
constexpr int kCaptionButton = 18;
constexpr int kCaptionButtonGap = 4;

const gdi::Font& caption_font() {
  // Made at the first call and kept for the process, so the pointer given to select_font stays
  // valid after PaintTopLevelFrame returns.
  static const gdi::Font font([] {
    gdi::LogFont f = gdi::log_font_for_points("MS Sans Serif", 8);
    f.weight = gdi::FW_BOLD;
    return f;
  }());
  return font;
}

// The caption's buttons from the right: the close box, then the help button (when the window has
// them; an empty rectangle otherwise).
struct CaptionButtons {
  RECT close{}, help{};
};
CaptionButtons caption_buttons(const WindowRecord& w) {
  CaptionButtons b;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a window
  // with a plain border has no caption. Without WS_SYSMENU there is no help button either.
  if ((w.style & WS_CAPTION) != WS_CAPTION || !(w.style & WS_SYSMENU)) return b;
  const RECT in = NonClientInsets(w.style, w.ex_style);
  const int border = in.left, size = theme::scaled(kCaptionButton), gap = theme::scaled(kCaptionButtonGap);
  // Centres the button between the border and the bar's bottom: border 3, in.top 29 and size 18
  // give 3 + 8 / 2 = 7, with 4 pixels free above and below.
  const int top = border + (in.top - border - size) / 2;
  const int right = w.rect.width() - border - gap;
  b.close = RECT{right - size, top, right, top + size};
  // In a window 300 wide with border 3, gap 4 and size 18, the close box spans 275 to 293 and the
  // help button 253 to 271.
  if (w.ex_style & WS_EX_CONTEXTHELP) b.help = RECT{b.close.left - gap - size, top, b.close.left - gap, top + size};
  return b;
}

// A round caption button with its glyph.
void caption_button(gdi::DeviceContext& dc, const RECT& r, theme::Glyph glyph, bool enabled) {
  const int pad = theme::scaled(3);
  dc.ellipse(r, gdi::Paint{.fill = theme::colors().button_pressed});
  theme::draw_glyph(dc, glyph, {r.left + pad, r.top + pad, r.right - pad, r.bottom - pad},
                    enabled ? theme::colors().text : theme::colors().text_disabled);
}

}  // namespace

void PaintDialogBackground(HWND hwnd, gdi::DeviceContext& dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  dc.fill_rect(client, theme::colors().window);
}

COLORREF TopLevelBackground(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (w && (w->class_name == kMenuClass || w->class_name == kComboLBoxClass)) return theme::colors().view;
  return theme::colors().window;
}

void PaintTopLevelFrame(HWND hwnd, gdi::DeviceContext& dc) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  const RECT whole{0, 0, w->rect.width(), w->rect.height()};
  const RECT in = NonClientInsets(w->style, w->ex_style);
  const COLORREF background = TopLevelBackground(hwnd);
  const bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
  const int border = in.left;
  // Without border and caption the fill is plain, as the branch below would draw an outline the
  // window does not have.
  if (border == 0 && !captioned) {
    dc.fill_rect(whole, background);
    return;
  }
  // A one-pixel border keeps square corners; only a thicker one is rounded.
  const int radius = captioned ? theme::kWindowRadius : (border > 1 ? theme::kFrameRadius : 0);
  if (!captioned) {
    dc.round_rect(whole, radius, gdi::Paint{.fill = background, .stroke = theme::colors().border});
    return;
  }
  // The window's background with the caption bar over its top, one outline around both.
  dc.round_rect(whole, radius, gdi::Paint{.fill = background});
  // The bar is drawn one radius too tall so that its lower round corners fall below in.top, where
  // the next fill covers them. With in.top 29 and radius 8 it reaches down to 37, and rows 29 to
  // 36 become background again.
  dc.round_rect({whole.left, whole.top, whole.right, in.top + radius}, radius, gdi::Paint{.fill = theme::colors().header});
  dc.fill_rect({whole.left, in.top, whole.right, in.top + radius}, background);
  dc.fill_rect({whole.left + 1, in.top - 1, whole.right - 1, in.top}, theme::colors().border);
  // The outline comes last because the fills above reach the window's edges and would paint over
  // it.
  dc.round_rect(whole, radius, gdi::Paint{.stroke = theme::colors().border});

  // Buttons from the right: the close box, then the help button.
  const int bar_top = border;
  const CaptionButtons buttons = caption_buttons(*w);
  int buttons_width = 0;
  if (!buttons.close.empty()) {
    // Only a dialog can have its close box greyed; the state is not asked of other windows.
    bool enabled = !IsDialogWindow(hwnd) || IsDialogCloseBoxEnabled(hwnd);
    caption_button(dc, buttons.close, theme::Glyph::cross, enabled);
    buttons_width = whole.right - border - buttons.close.left;
  }
  if (!buttons.help.empty()) {
    caption_button(dc, buttons.help, theme::Glyph::question, true);
    // Replaces the close box's width rather than adding to it, as the distance is measured from
    // the inner edge of the border: 22 for the close box alone, 44 with help in the example of
    // caption_buttons.
    buttons_width = whole.right - border - buttons.help.left;
  }
  // The title in the middle, kept clear of the buttons on both sides.
  dc.select_font(&caption_font());
  dc.set_bk_mode(gdi::TRANSPARENT);
  dc.set_text_color(theme::colors().text);
  // The same margin on both sides keeps the title centred in the window: 3 + 4 + 44 = 51 ends it
  // at 249, 4 pixels before the help button at 253.
  const int side = border + theme::scaled(kCaptionButtonGap) + buttons_width;
  RECT title{whole.left + side, bar_top, whole.right - side, in.top - 1};
  dc.draw_text(w->text, &title, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_CENTER | gdi::DT_NOPREFIX |
                                    gdi::DT_END_ELLIPSIS);
}

FramePart TopLevelFramePartAt(HWND hwnd, POINT at) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || (w->style & WS_CAPTION) != WS_CAPTION) return FramePart::none;
  const CaptionButtons b = caption_buttons(*w);
  // The buttons lie inside the bar, so they are tested before it. The close box is reported
  // whether or not it is enabled.
  if (b.close.contains(at)) return FramePart::close_box;
  if (b.help.contains(at)) return FramePart::help_button;
  const RECT in = NonClientInsets(w->style, w->ex_style);
  // in.left serves as the top edge too, since in.top counts the caption's height along with the
  // border.
  const RECT bar{in.left, in.left, w->rect.width() - in.right, in.top};
  return bar.contains(at) ? FramePart::caption : FramePart::none;
}

}  // namespace tvx
