#include "platform/afx/write_failure_box.h"

#include "platform/user/message_box.h"

namespace tvx {

void ShowWriteFailure(HWND owner, const files::write_result& failure) {
  MessageBox(owner, files::failure_message(failure).c_str(), "Error", MB_ICONERROR | MB_OK);
}

bool ShowLastWriteFailure(HWND owner, const std::string& path) {
  // Copied: the box's own drawing may write files (a snapshot) and so change the latest result.
  const files::write_result failure = files::last_write_result();
  if (failure.written || failure.path != path) return false;
  ShowWriteFailure(owner, failure);
  return true;
}

}  // namespace tvx
