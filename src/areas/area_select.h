// CAreaSelect: a check list of names from which the user marks those wanted, within the largest
// number the mode allows: areas of another project to merge, or steel material, hot insulation
// and cold insulation specifications to select or drop.
#pragma once
#include "platform/afx/check_list_box_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/static_ctrl.h"
#include "tvx/lists.h"

namespace tvx {

class CAreaSelect : public CDialog {
 public:
  enum { IDD = 3013 };
  // The mode codes the host passes.
  enum Mode {
    kSelectSteelSpec = 27,
    kSelectHotInsulation = 32,
    kSelectColdInsulation = 33,
    kDropHotInsulation = 34,
    kDropColdInsulation = 35,
    kDropSteelSpec = 36,
    kMergeAreas = 37,
  };
  // caption1 and caption2 name the other project in the merge mode; items is copied (null: an
  // empty list). An item whose value is 1 starts marked; in the drop modes every item does.
  CAreaSelect(CWnd* parent, CtvString caption1, CtvString caption2, const CStrList* items, int mode);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The texts of the items marked when OK passed the limit, each with value 0; empty otherwise.
  CStrList& Selected() { return m_listSelected; }

  // The most marked items OK lets through in a mode; a mode the host does not have sets no limit.
  static int MaxSelectionsOf(int mode);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  virtual void OnItemDblClk();
  virtual void OnCheckChange();

 private:
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CCheckListBox m_checkList;
  CStatic m_prompt;
  CStrList m_listSelected;
  CStrList m_listItems;
  CString m_strMergeCaption;
  int m_nMode = 0;
  int m_nItems = 0;
  int m_nMaxSelections = 0;
};

}  // namespace tvx
