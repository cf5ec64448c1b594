#include "product/help_about_more_dlg.h"

#include <cstring>

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "product/cost_basis_file.h"
#include "services/installed_files.h"

namespace tvx {
namespace {

constexpr int kCostBasis = 1181;
constexpr int kDataList = 1064;

// Where "Tarvel.ver" is: in the installation's source directory, however a copy from Windows
// spells it. None when the directory setting is missing.
std::optional<std::string> cost_basis_file() { return install::find_installed_file("SourceDir", "Tarvel.ver"); }

}  // namespace

CHelpAboutMoreDlg::CHelpAboutMoreDlg(CWnd* parent) : CDialog(IDD, parent) {
  LOGFONT lf;
  lf.lfHeight = -12;
  std::strncpy(lf.lfFaceName, "Courier New", sizeof lf.lfFaceName - 1);
  m_listFont.CreateFontIndirect(&lf);
}

void CHelpAboutMoreDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kCostBasis, m_strCostBasis);
  DDX_Text(dx, kDataList, m_strDataList);
}

// Not centred: the dialog stands where its template puts it over the owner.
BOOL CHelpAboutMoreDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(kDataList, WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.GetSafeHandle()), TRUE);
  // A missing file leaves both texts empty, without a message.
  CostBasisTexts texts;
  if (std::optional<std::string> file = cost_basis_file()) ReadCostBasisFile(*file, texts);
  m_strCostBasis = texts.cost_basis;
  m_strDataList = texts.data_list;
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CHelpAboutMoreDlg::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(0); }

const MessageMap* CHelpAboutMoreDlg::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Message<&CHelpAboutMoreDlg::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
