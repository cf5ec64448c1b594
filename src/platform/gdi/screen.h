// The screen's resolution: 96 dots per inch times a scale factor for HiDPI displays. Point
// sizes of dialog fonts become pixel heights at this resolution.
#pragma once
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace tvx::gdi {

void set_screen_scale(double scale);  // 1.0 = 96 dpi; values outside 0.5..8 are refused
// The scale in force: set_screen_scale's, else TVX_SCALE or the setting [display] scale, else 1.
double screen_scale();
// Whether the user asked for a scale (TVX_SCALE or [display] scale); a presenter then leaves the
// display's own resolution aside.
bool screen_scale_configured();
int screen_dpi();

// MulDiv as Windows rounds it: a * b / c rounded half away from zero; c == 0 answers -1.
int mul_div(int a, int b, int c);

// The logical font a dialog template's (face, point size) asks for on the screen.
LogFont log_font_for_points(std::string_view face, int points, int dpi = screen_dpi());

}  // namespace tvx::gdi
