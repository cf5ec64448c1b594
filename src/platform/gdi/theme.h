// The flat look every window is drawn in: light surfaces, soft one-pixel borders, rounded corners
// and one blue accent for the default button, the focus and the selection. Colours, measures and
// the shapes that several painters share, drawn through any device context in logical pixels.
#pragma once
#include <string_view>

#include "platform/gdi/device_context.h"

namespace tvx::gdi::theme {

// Surfaces.
inline constexpr COLORREF kWindow = RGB(0xF6, 0xF5, 0xF4);       // dialog background
inline constexpr COLORREF kView = RGB(0xFF, 0xFF, 0xFF);         // edits, lists, menus
inline constexpr COLORREF kViewDisabled = RGB(0xFA, 0xFA, 0xF9);
inline constexpr COLORREF kHeader = RGB(0xEB, 0xEA, 0xE9);       // the caption bar
inline constexpr COLORREF kButton = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kButtonPressed = RGB(0xDE, 0xDD, 0xDA);
inline constexpr COLORREF kButtonDisabled = RGB(0xFA, 0xFA, 0xF9);
// Lines.
inline constexpr COLORREF kBorder = RGB(0xC0, 0xBF, 0xBC);
inline constexpr COLORREF kBorderStrong = RGB(0x9A, 0x99, 0x96);  // check box and radio outlines
inline constexpr COLORREF kBorderDisabled = RGB(0xDE, 0xDD, 0xDA);
inline constexpr COLORREF kSeparator = RGB(0xDE, 0xDD, 0xDA);
// Text.
inline constexpr COLORREF kText = RGB(0x24, 0x1F, 0x31);
inline constexpr COLORREF kTextDisabled = RGB(0x9A, 0x99, 0x96);
// The accent.
inline constexpr COLORREF kAccent = RGB(0x35, 0x84, 0xE4);
inline constexpr COLORREF kAccentPressed = RGB(0x1C, 0x71, 0xD8);
inline constexpr COLORREF kAccentBorder = RGB(0x1A, 0x5F, 0xB4);
inline constexpr COLORREF kAccentDisabled = RGB(0xA9, 0xC9, 0xF1);
inline constexpr COLORREF kOnAccent = RGB(0xFF, 0xFF, 0xFF);  // text and marks on the accent
inline constexpr COLORREF kFocusRing = RGB(0x35, 0x84, 0xE4);
// Selection in a list or an edit that has the focus, and in one that has not.
inline constexpr COLORREF kSelection = kAccent;
inline constexpr COLORREF kSelectionText = kOnAccent;
inline constexpr COLORREF kSelectionInactive = RGB(0xDE, 0xDD, 0xDA);
inline constexpr COLORREF kSelectionInactiveText = kText;
// Scroll bars.
inline constexpr COLORREF kScrollTrack = RGB(0xF0, 0xEF, 0xEE);
inline constexpr COLORREF kScrollThumb = RGB(0xB8, 0xB7, 0xB4);

// Measures, in logical pixels at 96 dpi; scaled() gives them at the screen's scale (HiDPI), for
// the parts that stand beside text (which grows with the scale).
int scaled(int pixels);
inline constexpr int kButtonRadius = 5;
inline constexpr int kFieldRadius = 4;    // edits, lists, combo boxes: a one-pixel border allows no more
inline constexpr int kFrameRadius = 5;    // group boxes
inline constexpr int kWindowRadius = 7;   // top-level windows in snapshots
inline constexpr int kIndicatorSize = 14;  // check boxes and radio buttons
inline constexpr int kIndicatorGap = 6;   // between an indicator and its label
inline constexpr int kMinThumb = 12;      // shortest scroll bar thumb

// Small marks drawn in a colour into a rectangle: scaled to it, centred, antialiased.
enum class Glyph { check, dash, chevron_up, chevron_down, chevron_left, chevron_right, cross, question };
// The name a recording context shows for the glyph ("check", "chevron-down", ...).
std::string_view glyph_name(Glyph glyph);
void draw_glyph(DeviceContext& dc, Glyph glyph, const RECT& rect, COLORREF color);

// A ring around a focused element, drawn just inside the rectangle.
void draw_focus_ring(DeviceContext& dc, const RECT& rect, int radius);
// The platform's focus rectangle: a dotted line (every other pixel, at the screen's scale) just
// inside the rectangle, around the label of a focused check box or radio button.
void draw_focus_rect(DeviceContext& dc, const RECT& rect);

struct ButtonLook {
  bool enabled = true;
  bool pressed = false;
  bool focused = false;
  bool is_default = false;  // the suggested action: filled with the accent
};
void draw_button_face(DeviceContext& dc, const RECT& rect, const ButtonLook& look);
COLORREF button_text_color(const ButtonLook& look);

// The square of a check box and the circle of a radio button. check: 0 clear, 1 checked,
// 2 indeterminate.
struct IndicatorLook {
  int check = 0;
  bool enabled = true;
  bool pressed = false;
  bool focused = false;
};
void draw_check_box(DeviceContext& dc, const RECT& box, const IndicatorLook& look);
void draw_radio_button(DeviceContext& dc, const RECT& circle, const IndicatorLook& look);
// The indicator's square, vertically centred at the left of a rectangle.
RECT indicator_rect(const RECT& area, bool at_right = false);

// The background and border of a text field (edit, list, the closed combo box).
struct FieldLook {
  bool enabled = true;
  bool focused = false;
  bool read_only = false;
};
COLORREF field_background(const FieldLook& look);
void draw_field_border(DeviceContext& dc, const RECT& rect, const FieldLook& look);

// A scroll bar: arrows at both ends and a thumb that shows which part of the range is in view.
// pos: the first unit shown, page: units shown at once, range: units in all.
struct ScrollBarLook {
  bool vertical = true;
  bool enabled = true;
  bool shown = true;  // false: the bar's room shows the field's background (a list with nothing to scroll)
  int pos = 0;
  int page = 1;
  int range = 1;
};
void draw_scroll_bar(DeviceContext& dc, const RECT& rect, const ScrollBarLook& look);
// Where the thumb lies inside the bar (empty when the bar has no room or nothing to scroll).
RECT scroll_thumb_rect(const RECT& bar, const ScrollBarLook& look);

// A small flat button holding a glyph (up-down arrows, the combo box's arrow).
void draw_arrow_button(DeviceContext& dc, const RECT& rect, Glyph glyph, bool pressed, bool enabled);

}  // namespace tvx::gdi::theme
