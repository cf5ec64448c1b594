// The flat look every window is drawn in: plain surfaces, soft one-pixel borders, rounded corners
// and one accent for the default button, the focus and the selection, in a light, a dark and a
// high-contrast scheme. Colours, measures and
// the shapes that several painters share, drawn through any device context in logical pixels.
#pragma once
#include <optional>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace tvx::gdi::theme {

// The colours of one scheme. Every painter reads them through colors(), so a change of scheme
// (the desktop's dark or high-contrast choice) is one repaint away.
struct Palette {
  // Surfaces.
  COLORREF window;            // dialog background
  COLORREF view;              // edits, lists, menus
  COLORREF view_disabled;
  COLORREF header;            // the caption bar
  COLORREF button;
  COLORREF button_pressed;
  COLORREF button_disabled;
  // Lines.
  COLORREF border;
  COLORREF border_strong;     // check box and radio outlines
  COLORREF border_disabled;
  COLORREF separator;
  // Text.
  COLORREF text;
  COLORREF text_disabled;
  COLORREF text_secondary;    // a tab that is not the current one
  // The accent: the default button, the focus and the selection.
  COLORREF accent;
  COLORREF accent_pressed;
  COLORREF accent_border;
  COLORREF accent_disabled;
  COLORREF on_accent;         // text and marks on the accent
  COLORREF focus_ring;
  // Selection in a list or an edit that has the focus, and in one that has not.
  COLORREF selection;
  COLORREF selection_text;
  COLORREF selection_inactive;
  COLORREF selection_inactive_text;
  // Scroll bars.
  COLORREF scroll_track;
  COLORREF scroll_thumb;
};

enum class Scheme { light, dark, high_contrast };

// The palette windows are drawn in now (light until told otherwise).
const Palette& colors();
Scheme scheme();
// Switches every later paint to a scheme; accent, when given, replaces the scheme's own accent
// (made darker or lighter where text on it would not be readable).
void set_scheme(Scheme scheme, std::optional<COLORREF> accent = std::nullopt);
// A scheme's palette with its own accent, for tests and the gallery.
Palette palette_of(Scheme scheme, std::optional<COLORREF> accent = std::nullopt);
std::string_view scheme_name(Scheme scheme);  // "light", "dark", "high-contrast"

// The contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21).
double contrast_ratio(COLORREF a, COLORREF b);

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
