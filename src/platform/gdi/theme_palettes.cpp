// The three schemes' colours, and the accent a desktop may choose in place of a scheme's own.
#include <algorithm>
#include <cmath>

#include "platform/gdi/theme.h"

namespace tvx::gdi::theme {
namespace {

// Designated initialisers have to keep Palette's order of declaration, and a field left out would
// silently become 0, which is black. A new Palette field therefore needs a value in all three
// tables.
constexpr Palette kLight{
    .window = RGB(0xF6, 0xF5, 0xF4),
    .view = RGB(0xFF, 0xFF, 0xFF),
    .view_disabled = RGB(0xFA, 0xFA, 0xF9),
    .header = RGB(0xEB, 0xEA, 0xE9),
    .button = RGB(0xFF, 0xFF, 0xFF),
    .button_pressed = RGB(0xDE, 0xDD, 0xDA),
    .button_disabled = RGB(0xFA, 0xFA, 0xF9),
    .border = RGB(0xC0, 0xBF, 0xBC),
    .border_strong = RGB(0x9A, 0x99, 0x96),
    .border_disabled = RGB(0xDE, 0xDD, 0xDA),
    .separator = RGB(0xDE, 0xDD, 0xDA),
    .text = RGB(0x24, 0x1F, 0x31),
    .text_disabled = RGB(0x9A, 0x99, 0x96),
    .text_secondary = RGB(0x5E, 0x5C, 0x64),
    // White on this blue reads at 4.8:1; the lighter blue it replaced gave 3.8:1.
    .accent = RGB(0x1C, 0x71, 0xD8),
    .accent_pressed = RGB(0x1A, 0x5F, 0xB4),
    .accent_border = RGB(0x1A, 0x5F, 0xB4),
    .accent_disabled = RGB(0xA9, 0xC9, 0xF1),
    .on_accent = RGB(0xFF, 0xFF, 0xFF),
    .focus_ring = RGB(0x35, 0x84, 0xE4),
    .selection = RGB(0x1C, 0x71, 0xD8),
    .selection_text = RGB(0xFF, 0xFF, 0xFF),
    .selection_inactive = RGB(0xDE, 0xDD, 0xDA),
    .selection_inactive_text = RGB(0x24, 0x1F, 0x31),
    .scroll_track = RGB(0xF0, 0xEF, 0xEE),
    .scroll_thumb = RGB(0xB8, 0xB7, 0xB4),
};

// The accent and its pressed shade equal the light scheme's; the accent's border and the focus
// ring are lighter than the accent, so that they show on dark surfaces.
constexpr Palette kDark{
    .window = RGB(0x24, 0x24, 0x24),
    .view = RGB(0x1E, 0x1E, 0x1E),
    .view_disabled = RGB(0x2A, 0x2A, 0x2A),
    .header = RGB(0x30, 0x30, 0x30),
    .button = RGB(0x3A, 0x3A, 0x3A),
    .button_pressed = RGB(0x50, 0x50, 0x50),
    .button_disabled = RGB(0x2E, 0x2E, 0x2E),
    .border = RGB(0x5E, 0x5E, 0x5E),
    .border_strong = RGB(0x9A, 0x99, 0x96),
    .border_disabled = RGB(0x3A, 0x3A, 0x3A),
    .separator = RGB(0x3A, 0x3A, 0x3A),
    .text = RGB(0xFF, 0xFF, 0xFF),
    .text_disabled = RGB(0x80, 0x80, 0x80),
    .text_secondary = RGB(0xC0, 0xBF, 0xBC),
    .accent = RGB(0x1C, 0x71, 0xD8),
    .accent_pressed = RGB(0x1A, 0x5F, 0xB4),
    .accent_border = RGB(0x62, 0xA0, 0xEA),
    .accent_disabled = RGB(0x2A, 0x45, 0x66),
    .on_accent = RGB(0xFF, 0xFF, 0xFF),
    .focus_ring = RGB(0x78, 0xAE, 0xED),
    .selection = RGB(0x1C, 0x71, 0xD8),
    .selection_text = RGB(0xFF, 0xFF, 0xFF),
    .selection_inactive = RGB(0x45, 0x45, 0x45),
    .selection_inactive_text = RGB(0xFF, 0xFF, 0xFF),
    .scroll_track = RGB(0x2A, 0x2A, 0x2A),
    .scroll_thumb = RGB(0x6A, 0x6A, 0x6A),
};

// Black on white with black lines: every edge and every text at the strongest contrast.
constexpr Palette kHighContrast{
    .window = RGB(0xFF, 0xFF, 0xFF),
    .view = RGB(0xFF, 0xFF, 0xFF),
    .view_disabled = RGB(0xF0, 0xF0, 0xF0),
    .header = RGB(0xFF, 0xFF, 0xFF),
    .button = RGB(0xFF, 0xFF, 0xFF),
    .button_pressed = RGB(0xC8, 0xC8, 0xC8),
    .button_disabled = RGB(0xF0, 0xF0, 0xF0),
    .border = RGB(0x00, 0x00, 0x00),
    .border_strong = RGB(0x00, 0x00, 0x00),
    .border_disabled = RGB(0x76, 0x76, 0x76),
    .separator = RGB(0x00, 0x00, 0x00),
    .text = RGB(0x00, 0x00, 0x00),
    .text_disabled = RGB(0x59, 0x59, 0x59),
    .text_secondary = RGB(0x00, 0x00, 0x00),
    .accent = RGB(0x00, 0x3A, 0x8C),
    .accent_pressed = RGB(0x00, 0x26, 0x5C),
    .accent_border = RGB(0x00, 0x00, 0x00),
    .accent_disabled = RGB(0x76, 0x76, 0x76),
    .on_accent = RGB(0xFF, 0xFF, 0xFF),
    .focus_ring = RGB(0x00, 0x00, 0x00),
    .selection = RGB(0x00, 0x3A, 0x8C),
    .selection_text = RGB(0xFF, 0xFF, 0xFF),
    .selection_inactive = RGB(0x59, 0x59, 0x59),
    .selection_inactive_text = RGB(0xFF, 0xFF, 0xFF),
    .scroll_track = RGB(0xFF, 0xFF, 0xFF),
    .scroll_thumb = RGB(0x59, 0x59, 0x59),
};

// Scheme and palette are kept as one value and replaced together, so scheme() and colors()
// describe the same choice.
struct Current {
  Scheme scheme = Scheme::light;
  Palette palette = kLight;
};

// Built on first use, so colors() also works when called while other static objects are still
// being initialised.
Current& current() {
  static Current c;
  return c;
}

int red(COLORREF c) { return c & 0xFF; }
int green(COLORREF c) { return (c >> 8) & 0xFF; }
int blue(COLORREF c) { return (c >> 16) & 0xFF; }

// Part of the way from one colour to another (0: from, 1: to).
COLORREF mix(COLORREF from, COLORREF to, double part) {
  // With part between 0 and 1 the result lies between a and b and fits a byte; outside that range
  // the cast could wrap. From 28 towards 0 by 0.1 gives 25.2, rounded to 25.
  auto channel = [&](int a, int b) { return static_cast<BYTE>(std::lround(a + (b - a) * part)); };
  return RGB(channel(red(from), red(to)), channel(green(from), green(to)), channel(blue(from), blue(to)));
}

// Undoes the sRGB curve for each channel, then weighs them by how bright the eye finds them. The
// weights add up to 1, so black gives 0 and white 1.
double relative_luminance(COLORREF c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    // Middle grey is far darker than half in linear light: 0x80 gives about 0.22.
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red(c)) + 0.7152 * linear(green(c)) + 0.0722 * linear(blue(c));
}

constexpr double kReadable = 4.5;  // the guidelines' AA level for text
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0x00, 0x00, 0x00);

// The desktop's accent in place of the scheme's: text goes on it in white or black, whichever
// reads better, and the accent is darkened (or lightened) in small steps until that text reads.
void apply_accent(Palette& p, COLORREF accent) {
  // A tie goes to white. For the blue 0x35, 0x84, 0xE4 white reaches about 3.8 and black about
  // 5.6, so its text is black.
  const bool white_text = contrast_ratio(kWhite, accent) >= contrast_ratio(kBlack, accent);
  const COLORREF on = white_text ? kWhite : kBlack;
  for (int step = 0; step < 20 && contrast_ratio(on, accent) < kReadable; ++step)
    accent = mix(accent, white_text ? kBlack : kWhite, 0.1);
  // The selection follows the accent, text colour included; the inactive selection keeps the
  // scheme's colours.
  p.accent = p.selection = accent;
  p.on_accent = p.selection_text = on;
  // Pressed moves away from the text colour, towards black under white text, so the text on it
  // does not lose contrast.
  p.accent_pressed = mix(accent, white_text ? kBlack : kWhite, 0.15);
  // A black border is left alone, which keeps the high-contrast scheme's lines black; the focus
  // ring below follows the same rule. The test looks at the colour, not at the scheme.
  if (p.accent_border != kBlack) p.accent_border = mix(accent, white_text ? kBlack : kWhite, 0.3);
  // Fades 60 percent of the way into the scheme's own window colour, so it turns pale in the light
  // scheme and dim in the dark one.
  p.accent_disabled = mix(accent, p.window, 0.6);
  if (p.focus_ring != kBlack) p.focus_ring = accent;
}

}  // namespace

double contrast_ratio(COLORREF a, COLORREF b) {
  double la = relative_luminance(a), lb = relative_luminance(b);
  // Puts the lighter colour on top, so the order of the arguments does not matter and the ratio is
  // at least 1. White against black is 1.05 / 0.05 = 21.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

Palette palette_of(Scheme scheme, std::optional<COLORREF> accent) {
  // Works on a copy of the constant table, so an accent from an earlier call leaves no trace in
  // the next palette.
  Palette p = scheme == Scheme::dark ? kDark : scheme == Scheme::high_contrast ? kHighContrast : kLight;
  if (accent) apply_accent(p, *accent);
  return p;
}

// The reference is to the one shared palette: after set_scheme it shows the new colours, so copy a
// colour that has to outlast a switch.
const Palette& colors() { return current().palette; }
Scheme scheme() { return current().scheme; }

// Only replaces the stored values and repaints nothing; the caller has to have the windows
// redrawn. Without an accent the scheme's own comes back.
void set_scheme(Scheme scheme, std::optional<COLORREF> accent) {
  current() = Current{scheme, palette_of(scheme, accent)};
}

std::string_view scheme_name(Scheme scheme) {
  switch (scheme) {
    case Scheme::dark: return "dark";
    case Scheme::high_contrast: return "high-contrast";
    case Scheme::light: break;
  }
  return "light";
}

}  // namespace tvx::gdi::theme
