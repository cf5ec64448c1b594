/*
 * Gives a page its default answers to the sheet: leaving reads the controls, applying runs OnOK,
 * and showing refills them. Page and sheet point at each other, so whichever is destroyed first
 * unlinks itself from the other.
 */
#include "platform/afx/property_page.h"

#include <vector>

#include "platform/afx/dialog_templates.h"
#include "platform/afx/property_sheet.h"

namespace tvx {

CPropertyPage::CPropertyPage(UINT template_id, UINT) : CDialog(template_id, nullptr) {}

BOOL CPropertyPage::OnSetActive() {
  // CPropertySheet::CreatePage sets this flag again for each new window.
  if (first_set_active_) {
    first_set_active_ = false;
    return TRUE;
  }
  UpdateData(FALSE);
  return TRUE;
}

CPropertyPage::~CPropertyPage() {
  if (sheet_) std::erase(sheet_->pages_, this);
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL changed) {
  modified_ = changed != FALSE;
  if (sheet_) sheet_->PageModifiedChanged();
}

CString CPropertyPage::GetCaption() const {
  const DialogTemplate* t = FindDialogTemplate(static_cast<int>(m_nIDTemplate));
  return t ? t->caption : CString();
}

}  // namespace tvx
