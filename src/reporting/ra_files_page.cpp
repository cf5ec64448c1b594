#include "reporting/ra_files_page.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_io.h"
#include "frame/context_help.h"
#include "platform/afx/cstring_util.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/write_failure_box.h"
#include "platform/user/message_box.h"
#include "services/datafile_write_session.h"
#include "services/installed_files.h"
#include "reporting/text_case.h"
#include "tvx/util.h"

namespace tvx {
namespace {

constexpr DWORD_PTR kHelpContext = 17;
// Shared by the open and the save choosers; the overwrite prompt has an effect only when saving.
constexpr DWORD kChooserFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr const char kReportFilter[] = "Reporting Assistant Report Files (*.ics)|*.ics|";
constexpr const char kTemplateFilter[] = "Reporting Assistant Template Files (*.tra)|*.tra|";

// A directory counts as existing too, and a path that cannot be examined counts as missing.
bool file_exists(const CString& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The part of a path after its folder.
std::string_view file_name_of(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  // The result is a view into path, so it must not outlive the caller's string.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Why a blank file of the templates folder cannot be copied ("" when it can): name is the file's
// name, found its path there (empty when it was not found).
std::string UnusableBlankFile(std::string_view name, const std::string& found) {
  if (found.empty()) {
    const auto dir = install::directory("TemplatesDir");
    if (!dir) return Format("The installation names no templates folder (TemplatesDir), so the blank file \"%.*s\" "
                            "cannot be found.",
                            static_cast<int>(name.size()), name.data());
    return Format("The blank file \"%.*s\" is not in the templates folder %s.", static_cast<int>(name.size()),
                  name.data(), dir->c_str());
  }
  const int fd = files::open_regular_for_reading(found);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  const int error = errno;
  const std::string why = error == EISDIR ? std::string("it is a folder")
                          : error == EINVAL ? std::string("it is not a regular file")
                                            : std::string(std::strerror(error));
  return Format("The blank file \"%s\" cannot be read: %s.", found.c_str(), why.c_str());
}

// Item 0 of a list, or "" when the list is empty or null.
CString first_item(tvx_list2_handle list) {
  const char* text = list2_length(list) > 0 ? list2_get_item(list, 0, nullptr) : nullptr;
  return text ? text : "";
}

}  // namespace

// Refuses the report file names that entry definitions use as sources. Only the name after the
// folder counts, in either case: "/data/Equip.ICS" is refused and "/data/equip2.ics" is accepted.
// The message is shown here, so callers just stop on FALSE.
BOOL CheckReportName(HWND owner, const CString& path) {
  const std::string_view name = file_name_of(path);
  for (std::string_view reserved : {"equip.ics", "projsum.ics", "cashflow.ics", "execsum.ics"}) {
    if (!EqualsIgnoringCase(name, reserved)) continue;
    MessageBox(owner,
               "The name of report file cannot be \"equip.ics\", \"projsum.ics\", \"cashflow.ics\" and "
               "\"execsum.ics\".",
               "Error", MB_ICONERROR | MB_OK);
    return FALSE;
  }
  return TRUE;
}

// Gives the path of the .ict file that belongs to a report, in the same folder and under the same
// name.
CString ReportCompanionPath(const CString& report_path) {
  const std::size_t name_at = report_path.size() - file_name_of(report_path).size();
  const std::size_t dot = report_path.find_last_of('.');
  // A dot in a folder name or at the start of the file name begins no extension: "/a.b/May" gives
  // "/a.b/May.ict", and "/a/.ics" gives "/a/.ics.ict".
  if (dot == std::string::npos || dot < name_at || dot == name_at) return report_path + ".ict";
  const std::string_view extension = std::string_view(report_path).substr(dot);
  if (EqualsIgnoringCase(extension, ".ics")) {
    CString companion = report_path;
    // Only the last letter changes, in its own case, so "MAY.ICS" pairs with "MAY.ICT" and
    // "May.ics" with "May.ict".
    companion.back() = companion.back() == 'S' ? 'T' : 't';
    return companion;
  }
  // Any other extension is replaced: "May.txt" gives "May.ict".
  return report_path.substr(0, dot) + ".ict";
}

CRAFilesPage::CRAFilesPage() : CPropertyPage(IDD) {}

void CRAFilesPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, 1062, m_reportPath);
  DDX_Control(dx, 1002, m_newReport);
  DDX_Control(dx, 1008, m_browseReport);
  DDX_Control(dx, 1119, m_templatePath);
}

BOOL CRAFilesPage::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the controls used below.
  CPropertyPage::OnInitDialog();
  // Paths change only through the buttons, so that the boxes and the lists stay in step.
  m_reportPath.SetReadOnly(TRUE);
  m_templatePath.SetReadOnly(TRUE);
  // The blank files of the installation's templates directory, however a copy from Windows
  // spells them; none without the directory (New then copies nothing, as when a copy fails).
  m_strEmptyReport = install::find_installed_file("TemplatesDir", "Empty.ics").value_or("");
  m_strEmptyCompanion = install::find_installed_file("TemplatesDir", "RepAsst.ict").value_or("");
  // A template path is shown only beside a report path.
  if (m_pReportFileList && m_pReportTemplateList) {
    const CString report = first_item(m_pReportFileList);
    if (!report.empty()) {
      m_reportPath.SetWindowText(report);
      m_templatePath.SetWindowText(first_item(m_pReportTemplateList));
    }
  }
  // FALSE tells the dialog manager not to set the default focus.
  return FALSE;
}

// An empty path passes without a message.
bool CRAFilesPage::ChosenFileExists(const CString& path) {
  if (path.empty() || file_exists(path)) return true;
  MessageBox(Format("File \"%s\" does not exist.", path.c_str()).c_str(), "Error", MB_ICONERROR | MB_OK);
  return false;
}

// Both old items go before the new pair is put in at position 0, so neither list keeps half of an
// earlier pair. A caller that changes one path passes the other box's present text, which carries
// that half over.
void CRAFilesPage::TakePair(const CString& report, const CString& report_template) {
  list2_delete_item_location(m_pReportFileList, 0);
  list2_delete_item_location(m_pReportTemplateList, 0);
  m_reportPath.SetWindowText(report);
  m_templatePath.SetWindowText(report_template);
  list2_add_slot_value(m_pReportFileList, m_pReportTemplateList, report.c_str(), report_template.c_str(), 0);
  SetModified(TRUE);
}

void CRAFilesPage::OnBrowseReport() {
  CFileDialog chooser(TRUE, "*.ics", nullptr, kChooserFlags, kReportFilter, nullptr);
  if (chooser.DoModal() != IDOK) return;
  const CString path = chooser.GetPathName();
  if (!ChosenFileExists(path)) return;
  // Both checks come before TakePair, so a refused file leaves the boxes and the lists as they
  // were.
  if (!CheckReportName(m_hWnd, path)) return;
  TakePair(path, m_templatePath.GetWindowText());
}

void CRAFilesPage::OnNewReport() {
  CFileDialog chooser(FALSE, "*.ics", nullptr, kChooserFlags, kReportFilter, nullptr);
  if (chooser.DoModal() != IDOK) return;
  const CString path = chooser.GetPathName();
  if (!CheckReportName(m_hWnd, path)) return;
  const CString companion = ReportCompanionPath(path);
  // Without both blank files, or with a folder in the companion's place, no report is made and
  // the old path stays: the person is told why.
  std::string problem = UnusableBlankFile("Empty.ics", m_strEmptyReport);
  if (problem.empty()) problem = UnusableBlankFile("RepAsst.ict", m_strEmptyCompanion);
  struct stat st;
  if (problem.empty() && ::stat(companion.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    problem = Format("\"%s\" is a folder, so the new report's companion cannot be made there.", companion.c_str());
  // Each copy replaces its file in one step. A companion that cannot be copied is removed, so
  // that the blank report never stands beside the old report's companion.
  if (problem.empty() && !dir_copy_file(m_strEmptyReport.c_str(), path.c_str()))
    problem = Format("File \"%s\" could not be written.", path.c_str());
  std::string outcome = "No new report was made.";
  if (problem.empty() && !dir_copy_file(m_strEmptyCompanion.c_str(), companion.c_str())) {
    ::unlink(companion.c_str());
    problem = Format("File \"%s\" could not be written.", companion.c_str());
    outcome = Format("The blank report \"%s\" stands without its companion and is not taken.", path.c_str());
  }
  if (!problem.empty()) {
    MessageBox((problem + "\n" + outcome).c_str(), "Error", MB_ICONERROR | MB_OK);
    return;
  }
  TakePair(path, m_templatePath.GetWindowText());
}

void CRAFilesPage::OnBrowseTemplate() {
  CFileDialog chooser(TRUE, "*.tra", nullptr, kChooserFlags, kTemplateFilter, nullptr);
  if (chooser.DoModal() != IDOK) return;
  const CString path = chooser.GetPathName();
  if (!ChosenFileExists(path)) return;
  // The reserved names concern reports only, so a template is checked just for existence.
  TakePair(m_reportPath.GetWindowText(), path);
}

BOOL CRAFilesPage::OnApply() {
  if (!CheckReportName(m_hWnd, m_reportPath.GetWindowText())) return FALSE;
  datafile::write_session data_file(m_strDataFile);
  data_file.store_lists(kReportAssistantSection, m_pReportFileList, m_pReportTemplateList);
  // A data file that cannot be written is said, and the sheet stays open (on OK too), so that
  // nothing the person chose is lost without a word.
  if (!data_file.close() && !m_strDataFile.empty() && ShowLastWriteFailure(m_hWnd, m_strDataFile)) return FALSE;
  return CPropertyPage::OnApply();
}

LRESULT CRAFilesPage::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

// Built at the first call and then shared by all pages of this class; it takes the base class's
// map along for messages not listed here.
const MessageMap* CRAFilesPage::GetMessageMap() const {
  static const MessageMap map(CPropertyPage::GetMessageMap(), {
      Command<&CRAFilesPage::OnBrowseReport>(1008),
      Command<&CRAFilesPage::OnNewReport>(1002),
      Command<&CRAFilesPage::OnBrowseTemplate>(1011),
      Message<&CRAFilesPage::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
