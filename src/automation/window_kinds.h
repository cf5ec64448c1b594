// Reading the message boxes a script answers: what they show, and their buttons by the names a
// script uses. The file and printer choosers are recognised by their own classes
// (platform/afx/file_dialog.h, platform/afx/print_dialog.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tvx {

struct MessageBoxDetails {
  std::string caption;
  std::string text;
  std::string icon;  // "none", "error", "question", "warning", "information"
  std::vector<std::string> buttons;  // "OK", "Cancel", "Yes", ... in the box's order
};

// What the message box shows, or nothing when the window is not a message box.
std::optional<MessageBoxDetails> ReadMessageBox(HWND window);

// "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No" for the button ids, "" for others.
const char* MessageBoxButtonName(int id);

}  // namespace tvx
