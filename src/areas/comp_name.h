// CCompName: an existing component's item description and user tag number. The item code and
// internal name are kept in hidden labels.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/static_ctrl.h"

namespace tvx {

class CCompName : public CDialog {
 public:
  enum { IDD = 148 };
  // Null texts are taken as empty ones.
  CCompName(CWnd* parent, const char* description, const char* code, const char* internalName,
            const char* userTag);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // After OK: the description without white space at its ends, and the user tag as typed.
  const CString& Description() const { return m_strDescription; }
  const CString& UserTag() const { return m_strUserTag; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();
  void OnOk();
  void OnCancelButton();
  LRESULT OnHelp(WPARAM wp, LPARAM lp);

  CEdit m_editUserTag;
  CEdit m_editDescription;
  CStatic m_labelInternalName;
  CStatic m_labelCode;
  CString m_strDescription;
  CString m_strUserTag;
  CString m_strCode;
  CString m_strInternalName;
};

}  // namespace tvx
