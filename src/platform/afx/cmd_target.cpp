/*
 * Looks a message up in the map that the virtual GetMessageMap returns and runs the handler it
 * finds; a command takes the same path as a WM_COMMAND.
 */
#include "platform/afx/cmd_target.h"

namespace tvx {

const MessageMap* CCmdTarget::GetMessageMap() const {
  static const MessageMap map(nullptr, {});
  return &map;
}

bool CCmdTarget::CallMessageMap(UINT message, UINT id, UINT code, WPARAM wp, LPARAM lp, LRESULT* result) {
  const MessageMapEntry* entry = GetMessageMap()->find(message, id, code);
  if (!entry) return false;
  LRESULT r = entry->handler(*this, id, wp, lp);
  // OnCmdMsg passes null here and drops the handler's answer.
  if (result) *result = r;
  return true;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
  return CallMessageMap(WM_COMMAND, id, code, 0, 0, nullptr) ? TRUE : FALSE;
}

}  // namespace tvx
