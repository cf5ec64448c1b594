// CDropComp: a new component of a given type: its item description, user tag number and the unit
// area it is placed in, chosen from the project's areas.
#pragma once
#include "platform/afx/combo_box_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "tvx/lists.h"

namespace tvx {

class CDropComp : public CDialog {
 public:
  enum { IDD = 154 };
  // Null texts are taken as empty ones; areas is copied (null: no areas). Item values of the
  // areas are not used.
  CDropComp(CWnd* parent, const char* componentType, const char* description, const char* userTag,
            const CStrList* areas, const char* areaName);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // After OK: the description without white space at its ends, the user tag as typed and the
  // area chosen (empty when none is).
  const CString& Description() const { return m_strDescription; }
  const CString& UserTag() const { return m_strUserTag; }
  const CString& AreaName() const { return m_strAreaName; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CEdit m_editUserTag;
  CEdit m_editDescription;
  CEdit m_editComponentType;
  CComboBox m_comboAreas;
  CString m_strDescription;
  CString m_strUserTag;
  CString m_strComponentType;
  CString m_strAreaName;
  CStrList m_listAreas;
};

}  // namespace tvx
