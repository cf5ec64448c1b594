// The layout of a message box: its text wrapped to a width, then a dialog template with the icon,
// the text and the row of buttons placed around it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/dialog_template.h"
#include "platform/user/font_metrics.h"
#include "platform/user/message_box.h"

namespace tvx {

// The lines the text shows in the font within max_width pixels: line ends (LF, CR LF) are kept,
// long lines break between words, and a word longer than the width breaks between characters
// (never inside a UTF-8 sequence).
// widest, when given, receives the width of the widest line.
std::vector<std::string> WrapText(HFONT font, std::string_view text, int max_width, int* widest = nullptr);

// The message box's font.
HFONT MessageBoxFont();

// The template of a box for what it shows, within a desktop of this size.
DialogTemplate MakeMessageBoxTemplate(const MessageBoxInfo& box, const RECT& desktop);

}  // namespace tvx
