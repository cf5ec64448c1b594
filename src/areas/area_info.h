// Careainfo: a unit area's name, its type from the host's list and its dimensions with a unit
// label, for a new area (no name passed in) or an existing one.
#pragma once
#include "platform/afx/combo_box_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/static_ctrl.h"

namespace tvx {

class Careainfo : public CDialog {
 public:
  enum { IDD = 137 };
  // typeList: the area types, separated by line feeds. A null text is taken as an empty one.
  Careainfo(CWnd* parent, const char* name, const char* typeList, const char* type, const char* width,
            const char* length, const char* height, const char* units, int nameEditable);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // What the dialog holds: the values passed in until OK read them from the controls.
  const CString& Name() const { return m_strName; }
  const CString& Type() const { return m_strType; }
  const CString& Length() const { return m_strLength; }
  const CString& Width() const { return m_strWidth; }
  const CString& Height() const { return m_strHeight; }

  // Whether an area of this type has no height: GRADE, PAD, FLOOR and MODULE, in any case.
  static bool IsTypeWithoutHeight(const CString& type);

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();
  void OnOk();
  void OnCancelButton();
  void OnTypeChanged();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);
  // Shows a warning owned by the dialog; the dialog stays open.
  void Warn(const char* text, const char* caption);

  CEdit m_editName;
  CStatic m_labelHeightUnits;
  CEdit m_editHeight;
  CComboBox m_comboType;
  CStatic m_labelLengthUnits;
  CStatic m_labelWidthUnits;
  CEdit m_editWidth;
  CEdit m_editLength;
  CString m_strName;
  CString m_strTypeList;
  CString m_strType;
  CString m_strLength;
  CString m_strWidth;
  CString m_strHeight;
  CString m_strUnits;
  CString m_strSavedHeight;
  int m_bNewArea = 0;
  int m_bNameEditable = 0;
};

}  // namespace tvx
