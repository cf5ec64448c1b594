// CPrintDialog through the desktop's own print dialog (the print portal), where the presenter
// offers one: the person chooses printer, paper, orientation, copies and pages there; the
// document is laid out on the paper chosen, rendered to PDF as for any printer, and handed to the
// desktop, which prints it with the copies and pages chosen.
#include <optional>
#include <string>

#include "common/diagnostics.h"
#include "platform/afx/desktop_wait.h"
#include "platform/afx/print_dialog.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/message_box.h"
#include "platform/user/presenter.h"

namespace tvx {
namespace {

constexpr const char* kCaption = "Print";

// The destination the desktop's choice stands for: the finished document goes to the desktop.
gdi::PrintDestination DesktopDestination(const DesktopPrintSetup& setup, HWND owner) {
  gdi::PrintDestination d;
  d.name = "desktop";
  d.description = "The desktop's printer";
  if (setup.width_mm > 0 && setup.height_mm > 0)
    d.paper = gdi::PaperSize{setup.paper_name.empty() ? "desktop" : setup.paper_name, setup.width_mm, setup.height_mm};
  const std::uint32_t token = setup.token;
  d.deliver = [owner, token](const std::string& pdf, const std::string& title) {
    std::optional<DesktopPrintDone> done;
    bool answered = false;
    if (!presenter().start_desktop_print(owner, title, pdf, token, [&](DesktopPrintDone d) {
          done = std::move(d);
          answered = true;
        }))
      done = DesktopPrintDone{.message = "the desktop's print service cannot be reached"};
    else if (!RunQueueUntil(answered))
      done = DesktopPrintDone{.message = "the desktop's print service did not answer"};
    if (!done->printed)
      ::tvx::MessageBox(owner, ("The document could not be printed: " + done->message + ".").c_str(), kCaption,
                        MB_ICONWARNING | MB_OK);
    return done->printed;
  };
  return d;
}

}  // namespace

std::optional<INT_PTR> CPrintDialog::ChooseOnDesktop() {
  const HWND owner = GetSafeOwner(m_pParentWnd);
  std::optional<DesktopPrintSetup> setup;
  bool answered = false;
  {
    // The owner stays disabled while the desktop's dialog is up, as under a chooser of ours.
    ModalOwnerScope owner_scope(owner);
    if (!presenter().start_desktop_print_setup(owner, kCaption, [&](DesktopPrintSetup s) {
          setup = std::move(s);
          answered = true;
        }))
      return std::nullopt;
    if (!RunQueueUntil(answered)) return IDCANCEL;
  }
  switch (setup->outcome) {
    case DesktopPrintSetup::Outcome::cancelled: return IDCANCEL;
    case DesktopPrintSetup::Outcome::failed:
      diagnostics::report_once("print portal", setup->message + "; the library's own printer chooser is shown");
      return std::nullopt;
    case DesktopPrintSetup::Outcome::chosen: break;
  }
  chosen_ = DesktopDestination(*setup, owner);
  if (m_pd.Flags & PD_RETURNDC) dc_ = gdi::PrintJob(chosen_).take_dc();
  return IDOK;
}

}  // namespace tvx
