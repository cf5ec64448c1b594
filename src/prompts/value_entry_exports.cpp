// Short texts typed by the user: a value under the host's prompt, and the product CD's drive.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "platform/afx/write_failure_box.h"
#include "prompts/cd_drive.h"
#include "prompts/get_value.h"
#include "services/c_buffer.h"
#include "tvx/profile.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

constexpr const char* kDriveSection = "TARVEL Help";
constexpr const char* kDriveKey = "HelpDrive";
// The host's drive buffer holds at least this many bytes: a stored value of up to 254
// characters is handed back as it stands.
constexpr long long kDriveBufferSize = 255;

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_get_value(tvx_hwnd owner, int32_t limit, const char* caption, const char* prompt,
                                   char* value) {
  if (!value) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CGetValue dialog(CWnd::FromHandle(owner), limit, caption, prompt);
    const INT_PTR result = dialog.DoModal();
    // 0 is Cancel; -1 is a dialog that could not be made, which is no answer either.
    if (result == 0 || result == -1) return 0;
    // The buffer holds limit + 1 bytes; the entry takes no more than limit bytes anyway.
    buffers::copy_cut(dialog.EnteredText(), value, limit > 0 ? static_cast<long long>(limit) + 1 : 1);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_get_cd_drive(tvx_hwnd owner, char* drive, int32_t ask) {
  if (!drive) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    char stored[256] = {};
    profile::get_profile_string(kDriveSection, kDriveKey, "", stored, kDriveBufferSize);
    if (stored[0] && ask == 0) {
      buffers::copy_cut(stored, drive, kDriveBufferSize);
      return 1;
    }
    CCDDrive dialog(CWnd::FromHandle(owner), stored);
    const INT_PTR result = dialog.DoModal();
    // 0 is Cancel; -1 is a dialog that could not be made: nothing was asked, nothing is stored.
    if (result == 0 || result == -1) return 0;
    // A drive that cannot be remembered (a read-only profile) is said, and is a failure, as for a
    // dialog that fails: the host's buffer stays as it was.
    if (!profile::write_profile_string(kDriveSection, kDriveKey, dialog.DriveText().c_str())) {
      ShowLastWriteFailure(owner, profile::file_path());
      return 0;
    }
    buffers::copy_cut(dialog.DriveText(), drive, kDriveBufferSize);
    return 1;
  });
}

}  // extern "C"
