// Message boxes: a modal dialog of the dialog manager, laid out on the fly for its text, with an
// icon, a button set and a default button, answering with the id of the button chosen.
#pragma once
#include <string>
#include <vector>

#include "platform/user/window_system.h"

namespace tvx {

// Shows the box and returns IDOK, IDCANCEL, IDYES, ... (0 when the box cannot be made).
// owner: disabled while the box is up (nullptr: no owner, nothing is disabled, except that
// MB_TASKMODAL then disables every top-level window of the library). text: wrapped to the box's
// width; caption: nullptr gives the default caption. type: MB_OK ... MB_RETRYCANCEL,
// MB_ICON*, MB_DEFBUTTON1..4. The box sounds the beep of its icon when it appears. Esc answers
// Cancel when the box has a Cancel button and OK when it has only OK; otherwise Esc does nothing
// and the close box is disabled.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The caption of a box shown with a null caption ("Error" until the application names itself).
void SetMessageBoxDefaultCaption(std::string caption);
std::string MessageBoxDefaultCaption();

struct MessageBoxButton {
  int id = 0;
  std::string text;  // as shown, with its mnemonic ("&Yes")
};

// What a message box shows, for presenters and traces.
struct MessageBoxInfo {
  std::string text;
  std::string caption;
  UINT type = 0;
  std::string icon;  // "none", "error", "question", "warning", "information"
  std::vector<MessageBoxButton> buttons;  // in the box's order
  int default_id = 0;
};

// The box a window is, or nullptr when the window is not a message box that is up.
const MessageBoxInfo* GetMessageBoxInfo(HWND window);
// The name of the icon that an MB_ICON* style shows.
const char* MessageBoxIconName(UINT type);
// The system icon id that an MB_ICON* style shows (IDI_HAND, ...), 0 for none.
int MessageBoxIconId(UINT type);

// Ids of the box's own controls.
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxIconId = 20;

}  // namespace tvx
