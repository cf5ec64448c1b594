// CPrintingDialog: the window a print job shows while it runs, where the printer chooser stood
// (centred over the same owner): one line that says how far the job has come ("Counting pages:
// 120", then "Printing page 3 of 10") and Cancel. Cancel, Esc and the close box ask the job to
// stop; the job asks between its pages (Cancelled), which is also when the person's input is
// taken and the window redrawn. Modeless over its owner, which it disables while it is up (as a
// modal dialog would) and enables and activates again when it goes.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class CPrintingDialog : public CDialog {
 public:
  static constexpr int kProgressLineId = 1000;

  CPrintingDialog() = default;
  ~CPrintingDialog() override;

  // Makes and shows the window over the owner's top-level window; false when it cannot be made
  // (the job then runs without it, and without a way to stop it).
  bool Show(HWND owner);
  void ShowCounting(UINT pages);
  void ShowPrinting(UINT page, UINT pages);
  // Takes what the person did meanwhile; true once they asked the job to stop (or the window
  // went away, or the program is asked to quit).
  bool Cancelled();
  // Whether the job was stopped by the person or the window's going, without taking more input.
  bool StopAsked() const { return cancelled_ || !m_hWnd || !::tvx::IsWindow(m_hWnd); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}  // Enter presses the default button, which is Cancel
  void OnCancel() override { cancelled_ = true; }

 private:
  void SetLine(const std::string& text);

  HWND owner_ = nullptr;
  bool owner_disabled_ = false;  // by this window, to be enabled again
  bool cancelled_ = false;
};

}  // namespace tvx
