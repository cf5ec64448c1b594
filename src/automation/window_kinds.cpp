/*
 * Turns the platform's own record of a message box into a plain description, naming its buttons by
 * id; a window without such a record gives nothing.
 */
#include "automation/window_kinds.h"

#include "platform/user/message_box.h"

namespace tvx {

const char* MessageBoxButtonName(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "";
  }
}

std::optional<MessageBoxDetails> ReadMessageBox(HWND window) {
  const MessageBoxInfo* info = GetMessageBoxInfo(window);
  if (!info) return std::nullopt;
  MessageBoxDetails d{info->caption, info->text, info->icon, {}};
  // Buttons by the names a script answers with, not their captions with mnemonics.
  for (const MessageBoxButton& b : info->buttons) {
    // The name is never null: an id outside the seven known ones gives "", and the button's own
    // text is used instead.
    const char* name = MessageBoxButtonName(b.id);
    d.buttons.push_back(*name ? name : b.text);
  }
  return d;
}

}  // namespace tvx
