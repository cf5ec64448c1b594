// CEvalProcessMin: the evaluation options on template 161, with the choice of one item or all
// and the report name only (no scope check boxes); CEvalProcess's handlers and message map.
#pragma once
#include "projects/eval_process.h"

namespace tvx {

class CEvalProcessMin : public CEvalProcess {
 public:
  enum { IDD = 161 };
  CEvalProcessMin(CWnd* parent, const char* itemName, const char* reportName, const EvalScopeRecord* scope);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

}  // namespace tvx
