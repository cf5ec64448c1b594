#include "projects/eval_process_min.h"

#include "platform/afx/data_exchange.h"

namespace tvx {

CEvalProcessMin::CEvalProcessMin(CWnd* parent, const char* itemName, const char* reportName,
                                 const EvalScopeRecord* scope)
    : CEvalProcess(IDD, parent, itemName, reportName, scope) {
  m_nCapital = 1;
}

// Only the report name and its extension label: the template has no scope check boxes.
void CEvalProcessMin::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1073, m_reportEdit);
  DDX_Control(dx, 1086, m_extension);
}

}  // namespace tvx
