#include "platform/afx/printing_dialog.h"

#include <string>

#include "platform/afx/app.h"
#include "platform/user/presenter.h"

namespace tvx {
namespace {

DialogTemplate ProgressTemplate() {
  DialogTemplate t;
  t.caption = "Printing";
  t.cx = 180;
  t.cy = 52;
  // Shown once made, centred as the printer chooser is.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.items = {
      MakeControl(ControlKind::left_text, CPrintingDialog::kProgressLineId, "", 7, 9, 166, 10, SS_NOPREFIX),
      MakeControl(ControlKind::default_push_button, IDCANCEL, "Cancel", 65, 30, 50, 14, WS_TABSTOP),
  };
  return t;
}

}  // namespace

CPrintingDialog::~CPrintingDialog() {
  if (owner_disabled_ && ::tvx::IsWindow(owner_)) ::tvx::EnableWindow(owner_, TRUE);
  // The owner is active again before this window goes, so that activation does not wander.
  if (m_hWnd && ::tvx::IsWindow(owner_) && ::tvx::GetActiveWindow() == m_hWnd) ::tvx::SetActiveWindow(owner_);
  if (m_hWnd) DestroyWindow();
}

bool CPrintingDialog::Show(HWND owner) {
  owner_ = owner ? GetAncestorTop(owner) : nullptr;
  if (!CreateFromTemplate(ProgressTemplate(), owner_)) return false;
  if (owner_ && ::tvx::IsWindowEnabled(owner_)) {
    ::tvx::EnableWindow(owner_, FALSE);
    owner_disabled_ = true;
  }
  ShowWindow(SW_SHOW);
  ::tvx::SetActiveWindow(m_hWnd);
  return true;
}

BOOL CPrintingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetLine("Counting pages");
  return TRUE;
}

void CPrintingDialog::SetLine(const std::string& text) {
  if (m_hWnd) ::tvx::SetWindowText(::tvx::GetDlgItem(m_hWnd, kProgressLineId), text);
}

void CPrintingDialog::ShowCounting(UINT pages) { SetLine("Counting pages: " + std::to_string(pages)); }

void CPrintingDialog::ShowPrinting(UINT page, UINT pages) {
  SetLine("Printing page " + std::to_string(page) + " of " + std::to_string(pages));
}

bool CPrintingDialog::Cancelled() {
  if (!m_hWnd || !::tvx::IsWindow(m_hWnd)) return true;
  presenter().offer_input(m_hWnd);
  MSG msg;
  while (!cancelled_ && ::tvx::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_QUIT) {
      // The program is to end: the job stops, and the loop that waits for the quit gets it.
      ::tvx::PostQuitMessage(static_cast<int>(msg.wParam));
      cancelled_ = true;
      break;
    }
    // The keyboard interface of the dialogs the messages belong to (this one's Esc, Enter and Space).
    CWinApp* app = AfxGetApp();
    if (app ? app->PreTranslateMessage(&msg) : WalkPreTranslateTree(nullptr, &msg)) continue;
    ::tvx::TranslateMessage(&msg);
    ::tvx::DispatchMessage(&msg);
  }
  return cancelled_ || !m_hWnd || !::tvx::IsWindow(m_hWnd);
}

}  // namespace tvx
