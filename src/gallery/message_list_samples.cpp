/*
 * Runs three message lists on a scratch file of sample messages. The scan and scale lists need one
 * call each; the error list leaves its window open on return, so ShowErrorListSample plays the
 * host and fetches, filters and dispatches messages until the window is gone.
 */
#include "gallery/message_list_samples.h"

#include <string>

#include "common/scratch_folder.h"
#include "messages/cap_errors.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvx::gallery {
namespace {

constexpr const char* kMessages =
    "Component Item Description: Centrifugal pump, API 610\r\n"
    "User Tag Number: P-101 A/B\r\n"
    "*Component Ref #: 17\r\n"
    "   Design flow rate is missing; the rated flow of the driver was used.\r\n"
    "   Driver power is below the shaft power at the rated point.\r\n"
    "\r\n"
    "Component Item Description: Shell and tube exchanger, TEMA AES\r\n"
    "Component Tag: E-204\r\n"
    "*Component Ref #: 42\r\n"
    "   Heat transfer area exceeds the largest shell: two shells in series are costed.\r\n"
    "\r\n"
    "Component Item Description: Vertical pressure vessel\r\n"
    "User Tag Number: V-310\r\n"
    "*Component Ref #: 58\r\n"
    "   Design temperature is outside the range of the material: SA-516-70 assumed.\r\n";

// The sample file in a folder of its own, removed with the object.
class SampleMessageFile {
 public:
  SampleMessageFile() : path_(folder_.write("messages.txt", kMessages)) {}
  const char* path() const { return path_.c_str(); }

 private:
  // Comes before path_ because path_ is initialised from folder_.write.
  files::ScratchFolder folder_{"tvx-gallery"};
  std::string path_;
};

bool ErrorListShows() { return g_pCapErrors && g_pCapErrors->m_hWnd && IsWindowVisible(g_pCapErrors->m_hWnd); }

}  // namespace

void ShowErrorListSample() {
  SampleMessageFile file;
  if (tvx_dlgs_show_errors(nullptr, file.path()) == 1) {
    // The host's loop, as long as the list shows.
    tvx_msg msg{};
    // Visibility is tested first, so no message is asked for once the list has closed.
    while (ErrorListShows() && tvx_host_get_message(&msg, 1) > 0) {
      // A message the filter has handled must not be dispatched as well, or it would act twice.
      if (!FilterDllMsg(&msg)) tvx_host_dispatch_message(&msg);
      ProcessDllIdle();
    }
  }
  // Runs while the file still exists, whichever way the loop ended.
  tvx_dlgs_close_errors(0);
}

void ShowScanMessagesSample() {
  SampleMessageFile file;
  tvx_dlgs_show_scan_errors(nullptr, file.path(), 0);
}

void ShowScaleErrorsSample() {
  SampleMessageFile file;
  tvx_dlgs_show_scale_errors(nullptr, file.path());
}

}  // namespace tvx::gallery
