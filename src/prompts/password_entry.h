// What the two password dialogs share: the bound of an entry and the reading of an entry's text
// into a SecureString without a copy left behind.
#pragma once
#include "platform/afx/edit_ctrl.h"
#include "prompts/secure_string.h"
#include "tvxdlg32.h"

namespace tvx {

// A password entry takes at most this many bytes (EM_LIMITTEXT), so that a password and its
// terminator always fit the host's buffer of TVX_PASSWORD_SIZE bytes.
constexpr int kPasswordMaxChars = TVX_PASSWORD_SIZE - 1;

// The entry's text, read with WM_GETTEXT straight into the secure string.
void ReadPassword(const CEdit& entry, SecureString& password);

}  // namespace tvx
