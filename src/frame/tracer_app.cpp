#include "frame/tracer_app.h"

#include <cstdlib>
#include <cstring>

#include "automation/recording_hooks.h"
#include "frame/help_unavailable.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/message_box.h"
#include "resources/dialog_templates.h"
#include "resources/images.h"
#include "tvx/help.h"
#include "services/installed_files.h"

namespace tvx {
namespace {

// A page in the help directory, found as an installation copied from Windows may spell it; a
// page not found keeps the name the library gives it. Without the directory there is no page.
std::string help_page(std::string_view page) {
  const auto dir = install::directory("HelpDir");
  if (!dir) return {};
  return install::find_file(*dir, page).value_or((*dir == "/" ? *dir : *dir + "/") + std::string(page));
}

// A path as the path of a file URL: bytes other than unreserved characters and "/" are
// percent-encoded, so that "#", "?", "%" and blanks in a directory stay part of the path.
std::string url_path(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// The library's resources join the class library's registry when the library is loaded.
// A message box without a caption shows the application's name. A headless presenter, when one
// is made, records for the trace.
CTracerDLL::CTracerDLL() : CWinApp("tvx_dlgs.dll") {
  RegisterLibraryTemplates();
  RegisterLibraryPictures();
  SetMessageBoxDefaultCaption(m_pszAppName);
  HeadlessPresenter::set_made_hook(InstallRecordingHooks);
}

BOOL CTracerDLL::InitInstance() { return TRUE; }

int CTracerDLL::ExitInstance() { return CWinApp::ExitInstance(); }

const MessageMap* CTracerDLL::GetMessageMap() const {
  static const MessageMap map(CWinApp::GetMessageMap(), {});
  return &map;
}

std::string CTracerDLL::HelpFilePath() const { return m_pszHelpFilePath ? m_pszHelpFilePath : ""; }

void CTracerDLL::SetHelpFilePath(const std::string& path) {
  char* copy = static_cast<char*>(std::malloc(path.size() + 1));
  if (!copy) return;
  std::memcpy(copy, path.c_str(), path.size() + 1);
  std::free(m_pszHelpFilePath);
  m_pszHelpFilePath = copy;
}

void CTracerDLL::WinHelp(DWORD_PTR data, UINT) {
  const std::string saved = HelpFilePath();
  if (data == 65) {
    std::string page = CostEstimatorHelpPagePath();
    if (page != HelpFilePath()) SetHelpFilePath(page);
  }
  // No help page (the help directory is not set) opens nothing; either failure is told.
  const std::string location = HelpLocation(HelpFilePath(), data);
  if (HelpFilePath() != saved) SetHelpFilePath(saved);
  if (location.empty()) TellHelpCannotBeShown(HelpFailure::not_installed);
  else if (!DisplayHTMLHelp(location)) TellHelpCannotBeShown(HelpFailure::viewer_failed);
}

std::string GeneralHelpPagePath() { return help_page("Tarvel_CSH.htm"); }

std::string CostEstimatorHelpPagePath() { return help_page("Subsystems/DWKB/DWKB_CSH.htm"); }

std::string HelpLocation(const std::string& page_path, DWORD_PTR context) {
  if (page_path.empty()) return {};
  // The number is printed as a signed 32-bit value after the path, which is absolute ("/...").
  return "file://" + std::string(page_path.front() == '/' ? "" : "/") + url_path(page_path) + "#" +
         std::to_string(static_cast<std::int32_t>(context));
}

// The one application object, made when the library is loaded.
static CTracerDLL theApp;

CTracerDLL& TracerApp() { return theApp; }

}  // namespace tvx
