// CTracerDLL: the library's one application object. It holds the help-file path and turns every
// help request of the library into a location on the suite's help pages.
#pragma once
#include <string>

#include "platform/afx/app.h"

namespace tvx {

class CTracerDLL : public CWinApp {
 public:
  CTracerDLL();

  BOOL InitInstance() override;
  int ExitInstance() override;
  // Opens the help location for context data; the command is not looked at. Context 65 is on the
  // cost-estimator help page; the help-file path is the same afterwards as before.
  void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;

  // The current help-file path ("" when none is set).
  std::string HelpFilePath() const;
  // Replaces the help-file path with a fresh heap copy of path, freeing the old one.
  void SetHelpFilePath(const std::string& path);

  const MessageMap* GetMessageMap() const override;
};

// The library's application object (also AfxGetApp()).
CTracerDLL& TracerApp();

// The help-file path that InitTracerDLL sets: the "HelpDir" directory, "/", "Tarvel_CSH.htm"
// (the page as the directory spells it, ignoring case); "" when the directory is not set.
std::string GeneralHelpPagePath();
// The cost-estimator help page: the "HelpDir" directory, "/", "Subsystems/DWKB/DWKB_CSH.htm", in
// full however long; "" when the directory is not set.
std::string CostEstimatorHelpPagePath();
// The location handed to the help display for a page and a context number: a file URL with the
// path percent-encoded, "#" and the number; "" for no page.
std::string HelpLocation(const std::string& page_path, DWORD_PTR context);

}  // namespace tvx
