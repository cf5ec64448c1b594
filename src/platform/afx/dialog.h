// CDialog: a dialog made from a template of the library's resources (found by id) or from a
// template made in code, run modally (DoModal) or modeless (Create).
//
// The dialog's window is subclassed by the object when the dialog manager sends WM_INITDIALOG:
// from then on its messages go through the object's message map, then to the dialog manager's
// default processing. The map of this class binds IDOK to OnOK, IDCANCEL to OnCancel (Enter, Esc
// and the close box arrive as those commands) and WM_COMMANDHELP to OnCommandHelp; a derived map
// that binds the same ids comes first. Commands that no map binds go on to the application
// object's map (ID_HELP, for instance).
#pragma once
#include <optional>

#include "platform/afx/data_exchange.h"
#include "platform/afx/wnd.h"
#include "platform/user/dialog_template.h"

namespace tvx {

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog modally and returns the code EndDialog was given; -1 when the template is
  // missing or the dialog cannot be created. The owner is the parent's top-level window, else the
  // application's main window, else the active window; it is disabled while the dialog runs.
  virtual INT_PTR DoModal();
  // Makes the dialog modeless (the template's visibility decides whether it shows). FALSE when the
  // template is missing or the dialog cannot be created.
  virtual BOOL Create(UINT template_id, CWnd* parent = nullptr);
  BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* parent = nullptr);
  // A template made in code for the next DoModal.
  void InitModalIndirect(const DialogTemplate& tmpl);
  // Ends the dialog with a code: a modal dialog's loop ends, a modeless dialog is hidden.
  void EndDialog(int result);

  // WM_INITDIALOG: fills the controls (UpdateData(FALSE)) and returns TRUE, so that the dialog
  // manager gives the focus to the first tab stop. A failed fill ends the dialog with -1.
  virtual BOOL OnInitDialog();
  // Reads and validates the controls (UpdateData(TRUE)); ends the dialog with IDOK when that passes.
  virtual void OnOK();
  virtual void OnCancel();  // ends with IDCANCEL

  // Focus and default button.
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(RECT* rect) const;
  BOOL IsDialogMessage(MSG* msg);

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT id, UINT code) override;
  const MessageMap* GetMessageMap() const override;

  UINT m_nIDHelp = 0;  // the help id: the template id

 protected:
  // WM_COMMANDHELP when no derived class answers it: the help context HID_BASE_RESOURCE plus the
  // help id (or the message's lParam when it names one) to the application's WinHelp.
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);
  // The dialog procedure of every CDialog: attaches the object on WM_INITDIALOG.
  static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
  // The template that DoModal and Create use: the code-made one, else the resources' one.
  const DialogTemplate* FindTemplate() const;
  // Creates the dialog window (modeless) from a template, attached to this object.
  HWND CreateFromTemplate(const DialogTemplate& tmpl, HWND owner);
  // Runs the modal loop over this object's window, with the application's message filter and
  // WM_KICKIDLE as the idle work; destroys the window at the end.
  INT_PTR RunModal();

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  std::optional<DialogTemplate> indirect_;
};

}  // namespace tvx
