// The one message that tells the person of a file that could not be written.
#pragma once
#include <string>

#include "common/file_io.h"
#include "platform/types.h"

namespace tvx {

// Shows "File "NAME" could not be written." with the reason, caption "Error", error icon and an
// OK button, owned by the window given (none: the desktop's).
void ShowWriteFailure(HWND owner, const files::write_result& failure);

// As above, for the latest write of this thread when it was a failed write of the path; false
// (nothing shown) otherwise. For writers reached through a C function that answers yes or no.
bool ShowLastWriteFailure(HWND owner, const std::string& path);

}  // namespace tvx
