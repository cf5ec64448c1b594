// Telling the windows a script answers apart: message boxes (with what they show), popup menus,
// the file chooser and the printer chooser.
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

// The choosers keep the control ids of the platform's common dialogs, so that a script answers
// them as a person would: the file chooser has its file name field (edt1) and OK and Cancel; the
// printer chooser has its destination combo box (cmb4, items named as the destinations), the file
// name field for a PDF file, and OK and Cancel.
inline constexpr int kChooserFileNameId = 0x480;     // edt1
inline constexpr int kChooserDestinationId = 0x473;  // cmb4

bool IsFileChooser(HWND window);
bool IsPrinterChooser(HWND window);

}  // namespace tvx
