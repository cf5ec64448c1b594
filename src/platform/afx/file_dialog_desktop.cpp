// CFileDialog through the desktop's own chooser (the file chooser portal), where the presenter
// offers one: the person gets the chooser they know, and the answer passes the same rules as one
// given in ours (the default extension, the caller's buffer, the flags' questions).
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/afx/desktop_wait.h"
#include "platform/afx/file_dialog.h"
#include "common/diagnostics.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/message_box.h"
#include "platform/user/presenter.h"

namespace tvx {

DesktopFileRequest CFileDialog::DesktopRequest() const {
  DesktopFileRequest r{.save = !open_,
                       .owner = GetSafeOwner(m_pParentWnd),
                       .title = !m_ofn.lpstrTitle.empty() ? m_ofn.lpstrTitle : open_ ? "Open" : "Save As",
                       .accept_label = open_ ? "_Open" : "_Save",
                       .folder = folder_,
                       .name = open_ ? std::string() : initial_name_};
  if (has_filter_) {
    for (const FileFilter& f : filters_) r.filters.emplace_back(f.description, f.patterns);
    r.current_filter = static_cast<int>(std::clamp<DWORD>(m_ofn.nFilterIndex, 1, static_cast<DWORD>(filters_.size()))) - 1;
  }
  return r;
}

std::optional<DesktopFileAnswer> CFileDialog::WaitForDesktopAnswer(const DesktopFileRequest& request) {
  std::optional<DesktopFileAnswer> answer;
  bool answered = false;
  if (!presenter().start_desktop_file_chooser(request, [&](DesktopFileAnswer a) {
        answer = std::move(a);
        answered = true;
      }))
    return std::nullopt;
  if (!RunQueueUntil(answered)) return DesktopFileAnswer{.outcome = DesktopFileAnswer::Outcome::cancelled};
  return answer;
}

std::optional<INT_PTR> CFileDialog::ChooseOnDesktop() {
  const DesktopFileRequest request = DesktopRequest();
  // The owner stays disabled while the desktop's chooser is up, as under a chooser of ours.
  ModalOwnerScope owner_scope(request.owner);
  const std::string caption = request.title;
  for (;;) {
    const std::optional<DesktopFileAnswer> answer = WaitForDesktopAnswer(request);
    if (!answer) return std::nullopt;
    using Outcome = DesktopFileAnswer::Outcome;
    switch (answer->outcome) {
      case Outcome::cancelled: return IDCANCEL;
      case Outcome::failed:
        diagnostics::report_once("file chooser portal", answer->message + "; the library's own file chooser is shown");
        return std::nullopt;
      case Outcome::refused:
        ::tvx::MessageBox(request.owner, answer->message.c_str(), caption.c_str(), MB_ICONWARNING | MB_OK);
        continue;
      case Outcome::chosen: break;
    }
    const std::string path = WithDefaultExtension(answer->path);
    if (m_ofn.nMaxFile && path.size() >= m_ofn.nMaxFile) {
      TellPathTooLong(path, request.owner, caption);
      continue;
    }
    // The desktop's chooser asked before replacing the file it named; a name this dialog changed
    // (an extension added) is asked about here.
    if (!Accepts(path, request.owner, caption, /*replace_asked=*/path == answer->path)) continue;
    path_ = path;
    return IDOK;
  }
}

}  // namespace tvx
