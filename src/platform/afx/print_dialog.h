// CPrintDialog: the library's own printer chooser, a dialog of the dialog manager.
//
// The window: caption "Print", the destinations (kPrinterListId: the CUPS printers, then
// "Print to PDF file"), the PDF file's name (kPrintFileEditId, enabled for the PDF destination)
// and OK / Cancel. OK with the PDF destination needs a file name in a folder that exists (a
// relative name is taken in the working directory); the chooser then ends with IDOK and holds a
// printer device context for the destination, which GetPrinterDC hands to the caller.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/afx/chooser_steps.h"
#include "platform/afx/dc.h"
#include "platform/afx/dialog.h"
#include "platform/gdi/printing.h"

namespace tvx {

constexpr DWORD PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8,
                PD_COLLATE = 0x10, PD_PRINTTOFILE = 0x20, PD_PRINTSETUP = 0x40, PD_NOWARNING = 0x80,
                PD_RETURNDC = 0x100, PD_RETURNIC = 0x200, PD_RETURNDEFAULT = 0x400, PD_SHOWHELP = 0x800,
                PD_USEDEVMODECOPIES = 0x40000, PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
                PD_DISABLEPRINTTOFILE = 0x80000, PD_HIDEPRINTTOFILE = 0x100000, PD_NONETWORKBUTTON = 0x200000;

inline constexpr int kPrinterListId = 1139;
inline constexpr int kPrintFileEditId = 1152;

struct PRINTDLG {
  DWORD Flags = 0;
};

class CPrintDialog : public CDialog {
 public:
  explicit CPrintDialog(BOOL print_setup_only,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;

  INT_PTR DoModal() override;
  // After IDOK: the printer device context, which the caller deletes (a CDC that it is attached to
  // does). The first call hands it over; later calls give the same context without ownership.
  HDC GetPrinterDC();
  CString GetDeviceName() const { return chosen_.name; }
  // The PDF file of the "Print to PDF file" destination (empty for a printer).
  const std::string& pdf_path() const { return pdf_path_; }

  PRINTDLG m_pd;

  const MessageMap* GetMessageMap() const override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnDestinationChange();
  // The desktop's own print dialog in place of ours (print_dialog_desktop.cpp): IDOK or IDCANCEL,
  // or nullopt when the desktop offers none (or it went away) and ours is shown.
  std::optional<INT_PTR> ChooseOnDesktop();
  DialogTemplate BuildTemplate() const;
  const gdi::PrintDestination* Selected() const;

  std::vector<gdi::PrintDestination> destinations_;
  gdi::PrintDestination chosen_;
  std::string pdf_path_;
  std::unique_ptr<gdi::DeviceContext> dc_;
  HDC handed_ = nullptr;
};

// For scripts and traces: whether a window is the library's printer chooser, and the person's
// answers: "pdf:PATH" chooses "Print to PDF file" with that file, any other text the printer of
// that name; then OK. Empty steps when the window is no printer chooser or has no such printer.
bool IsPrintChooserWindow(HWND hwnd);
ChooserSteps AnswerPrintChooser(HWND chooser, std::string answer);
ChooserSteps CancelPrintChooser(HWND chooser);

}  // namespace tvx
