#include "frame/tracer_app.h"

#include <cstdlib>
#include <cstring>

#include "platform/user/message_box.h"
#include "resources/dialog_templates.h"
#include "tvx/help.h"
#include "tvx/settings.h"

namespace tvx {
namespace {

// Directories come without a trailing separator; an empty one leaves the page at the root.
std::string join(const char* dir, const char* file) { return std::string(dir) + "/" + file; }

}  // namespace

// The library's resources join the class library's registry when the library is loaded.
// A message box without a caption shows the application's name.
CTracerDLL::CTracerDLL() : CWinApp("tvx_dlgs.dll") {
  RegisterLibraryTemplates();
  SetMessageBoxDefaultCaption(m_pszAppName);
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
  DisplayHTMLHelp(HelpLocation(HelpFilePath(), data));
  if (HelpFilePath() != saved) SetHelpFilePath(saved);
}

std::string GeneralHelpPagePath() {
  char dir[260] = {};
  TvRegGetInstallDir("HelpDir", dir, sizeof dir);
  return join(dir, "Tarvel_CSH.htm");
}

std::string CostEstimatorHelpPagePath() {
  char dir[260] = {};
  TVXRegGetInstallDir("HelpDir", dir, sizeof dir);
  std::string page = join(dir, "Subsystems/DWKB/DWKB_CSH.htm");
  if (page.size() > kMaxHelpPath) page.resize(kMaxHelpPath);
  return page;
}

std::string HelpLocation(const std::string& page_path, DWORD_PTR context) {
  // The number is printed as a signed 32-bit value; the path is absolute ("/..."), so that
  // "file://" and the path make a file URL.
  return "file://" + page_path + "#" + std::to_string(static_cast<std::int32_t>(context));
}

// The one application object, made when the library is loaded.
static CTracerDLL theApp;

CTracerDLL& TracerApp() { return theApp; }

}  // namespace tvx
