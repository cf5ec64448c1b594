// CPropertyPage: one page of a property sheet, made from its template as a child of the sheet the
// first time it is shown. The sheet asks it before it is left (OnKillActive), tells it when it is
// shown (OnSetActive), and on OK or Apply asks every page made so far, in order, to apply
// (OnApply). SetModified(TRUE) enables the sheet's Apply button.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT template_id, UINT caption_id = 0);
  // A page may go before its sheet (pages are often members of a sheet class): it leaves the
  // sheet's list, so that the sheet never touches it again.
  ~CPropertyPage() override;

  // Shown: TRUE. From the second time on the controls are filled again (UpdateData(FALSE)).
  virtual BOOL OnSetActive();
  // About to be left (another page, OK, Apply): the controls are read and validated
  // (UpdateData(TRUE)); FALSE keeps the page.
  virtual BOOL OnKillActive();
  // OK or Apply: OnOK(), then TRUE. FALSE keeps the sheet open on this page.
  virtual BOOL OnApply();
  // Cancel: TRUE lets the sheet close.
  virtual BOOL OnQueryCancel();
  // The sheet closed with Cancel: OnCancel().
  virtual void OnReset();
  // The page's parts of OK and Cancel (nothing here; the sheet ends itself).
  void OnOK() override {}
  void OnCancel() override {}

  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return modified_; }
  CPropertySheet* GetSheet() const { return sheet_; }
  // The tab's label: the template's caption.
  CString GetCaption() const;
  UINT GetTemplateId() const { return m_nIDTemplate; }

 private:
  friend class CPropertySheet;
  CPropertySheet* sheet_ = nullptr;
  bool modified_ = false;
  bool first_set_active_ = true;
};

}  // namespace tvx
