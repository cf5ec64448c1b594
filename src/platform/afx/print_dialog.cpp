/*
 * Runs the printer chooser and turns its answer into a destination, a PDF path and, under
 * PD_RETURNDC, a device context. DoModal clears the earlier result and tries ChooseOnDesktop;
 * without an answer from there it lists the destinations and runs the template dialog, whose
 * handlers work on that list. Row i of the list box stands for destinations_[i], so the rows must
 * keep the order of the vector. The free functions at the end answer an open chooser from outside,
 * by returning input steps for its controls.
 */
#include "platform/afx/print_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/afx/list_box_ctrl.h"
#include "platform/afx/replace_prompt.h"
#include "platform/afx/typed_text.h"
#include "platform/user/input.h"

namespace tvx {
namespace {

constexpr std::string_view kPdfPrefix = "pdf:";

// Null for a window whose object is of another class, which is how the functions below tell a
// chooser from other windows.
CPrintDialog* chooser_of(HWND hwnd) { return dynamic_cast<CPrintDialog*>(CWnd::FromHandlePermanent(hwnd)); }

void click_list_item(HWND list, int index) {
  RECT r{};
  // The row is measured when the click is made, not when the steps are built; a row that is gone
  // by then gives LB_ERR and no click.
  if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR) return;
  POINT p{r.left + 4, r.top + r.height() / 2};
  ClientToScreen(list, &p);
  input::click(p);
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL print_setup_only, DWORD flags, CWnd* parent) : CDialog(0, parent) {
  // A setup-only chooser is not given PD_RETURNDC, so its OK makes no device context unless the
  // caller's own flags ask for one.
  m_pd.Flags = flags | (print_setup_only ? PD_PRINTSETUP : PD_RETURNDC);
}

CPrintDialog::~CPrintDialog() = default;

DialogTemplate CPrintDialog::BuildTemplate() const {
  DialogTemplate t;
  t.caption = (m_pd.Flags & PD_PRINTSETUP) ? "Print Setup" : "Print";
  t.cx = 240;
  t.cy = 150;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.items = {
      MakeControl(ControlKind::left_text, -1, "&Printer:", 7, 7, 100, 10),
      MakeControl(ControlKind::list_box, kPrinterListId, "", 7, 18, 226, 80,
                  WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY),
      MakeControl(ControlKind::left_text, -1, "PDF &file:", 7, 106, 40, 10),
      MakeControl(ControlKind::edit, kPrintFileEditId, "", 50, 104, 183, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
      MakeControl(ControlKind::default_push_button, IDOK, "OK", 122, 129, 50, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, IDCANCEL, "Cancel", 183, 129, 50, 14, WS_TABSTOP),
  };
  return t;
}

INT_PTR CPrintDialog::DoModal() {
  // The object can be run again, and a cancelled run must not show the result of the one before. A
  // context still in dc_ is freed here, while one already handed out belongs to the caller and is
  // only forgotten.
  dc_.reset();
  handed_ = nullptr;
  pdf_path_.clear();
  chosen_ = gdi::PrintDestination{};
  if (std::optional<INT_PTR> chosen = ChooseOnDesktop()) return *chosen;
  destinations_ = gdi::list_print_destinations();
  InitModalIndirect(BuildTemplate());
  return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CListBox list(::tvx::GetDlgItem(m_hWnd, kPrinterListId));
  int first = 0;
  for (std::size_t i = 0; i < destinations_.size(); ++i) {
    list.AddString(destinations_[i].name);
    if (destinations_[i].is_default) first = static_cast<int>(i);
  }
  list.SetCurSel(first);
  // Sets the file edit to suit the initial row, without relying on SetCurSel to send a
  // notification.
  OnDestinationChange();
  GotoDlgCtrl(GetDlgItem(kPrinterListId));
  // FALSE keeps the focus set just above; TRUE would let the dialog manager choose the control.
  return FALSE;
}

const gdi::PrintDestination* CPrintDialog::Selected() const {
  const LRESULT index = SendDlgItemMessage(kPrinterListId, LB_GETCURSEL);
  // No selection gives LB_ERR, which is negative. The pointer returned points into destinations_
  // and holds only until that list is filled again.
  if (index < 0 || static_cast<std::size_t>(index) >= destinations_.size()) return nullptr;
  return &destinations_[static_cast<std::size_t>(index)];
}

void CPrintDialog::OnDestinationChange() {
  const gdi::PrintDestination* d = Selected();
  ::tvx::EnableWindow(::tvx::GetDlgItem(m_hWnd, kPrintFileEditId), d && d->is_pdf_file ? TRUE : FALSE);
}

void CPrintDialog::OnOK() {
  const gdi::PrintDestination* d = Selected();
  if (!d) {
    MessageBeep(MB_SIMPLE_BEEP);
    return;
  }
  std::string file;
  if (d->is_pdf_file) {
    GetDlgItemText(kPrintFileEditId, file);
    Trim(file);
    std::error_code ec;
    // The text is made absolute and its dot parts folded, so with the working directory /home/x
    // the name out/../a.pdf becomes /home/x/a.pdf and the folder checked is /home/x.
    const std::filesystem::path full = std::filesystem::absolute(file, ec).lexically_normal();
    if (file.empty() || ec || !std::filesystem::is_directory(full.parent_path(), ec) ||
        std::filesystem::is_directory(full, ec)) {
      MessageBox(file.empty() ? "Enter the name of the PDF file to print to."
                              : Format("%s\nThe folder of this file does not exist.", file.c_str()).c_str(),
                 GetWindowText().c_str(), MB_ICONWARNING | MB_OK);
      GotoDlgCtrl(GetDlgItem(kPrintFileEditId));
      return;
    }
    file = full.string();
    // Replacing a file asks first, as saving over one does.
    if (std::filesystem::exists(std::filesystem::symlink_status(full, ec)) &&
        !ConfirmReplace(m_hWnd, full.filename().string())) {
      GotoDlgCtrl(GetDlgItem(kPrintFileEditId));
      return;
    }
  }
  // The result is stored only after every check has passed, so an OK that is refused leaves the
  // members as DoModal cleared them.
  chosen_ = *d;
  pdf_path_ = file;
  if (m_pd.Flags & PD_RETURNDC) {
    gdi::PrintJob job(chosen_, pdf_path_);
    dc_ = job.take_dc();
  }
  EndDialog(IDOK);
}

HDC CPrintDialog::GetPrinterDC() {
  // A context nobody asks for stays in dc_ and is freed with the dialog; once released here, that
  // no longer happens. Without a context the result is null.
  if (dc_) handed_ = dc_.release();
  return handed_;
}

const MessageMap* CPrintDialog::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CPrintDialog::OnDestinationChange>(kPrinterListId, LBN_SELCHANGE),
  });
  return &map;
}

bool IsPrintChooserWindow(HWND hwnd) { return chooser_of(hwnd) != nullptr; }

ChooserSteps AnswerPrintChooser(HWND chooser, std::string answer) {
  if (!IsPrintChooserWindow(chooser)) return {};
  HWND list = GetDlgItem(chooser, kPrinterListId);
  // Only a prefix at the very start counts: pdf:/tmp/a.pdf selects the PDF row and leaves
  // /tmp/a.pdf as the path to type.
  const bool pdf = answer.rfind(kPdfPrefix, 0) == 0;
  const std::string wanted = pdf ? std::string(gdi::kPrintToPdfFile) : answer;
  const LRESULT index = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
  if (index == LB_ERR) return {};
  ChooserSteps steps{[list, index] { click_list_item(list, static_cast<int>(index)); }};
  // The click on the PDF row must come first, since the selection change is what enables the file
  // edit.
  if (pdf) {
    const std::string path = answer.substr(kPdfPrefix.size());
    steps.push_back([chooser] {
      if (HWND edit = GetDlgItem(chooser, kPrintFileEditId)) input::click(input::center_of(edit));
    });
    steps.push_back([path] {
      input::press_key(VK_HOME);
      input::press_key(VK_END, 0, true);
      TypeText(path);
    });
  }
  // The button is looked up when the step runs, because the chooser may have closed since the
  // steps were built.
  steps.push_back([chooser] {
    if (HWND ok = GetDlgItem(chooser, IDOK)) input::click(input::center_of(ok));
  });
  return steps;
}

ChooserSteps CancelPrintChooser(HWND chooser) {
  if (!IsPrintChooserWindow(chooser)) return {};
  return {[chooser] {
    if (HWND cancel = GetDlgItem(chooser, IDCANCEL)) input::click(input::center_of(cancel));
  }};
}

}  // namespace tvx
