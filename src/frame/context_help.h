// The two ways a dialog asks for help: its Help button opens the contents, and its help request
// (WM_COMMANDHELP, sent to the active window on F1) opens the dialog's context.
#pragma once
#include "platform/afx/afx_types.h"

namespace tvx {

// Help button "contents": passes the dialog's current caption to tvx_dlgs_help_context_app.
void OpenHelpContents(HWND dialog);
// A help request for a context: the application object's WinHelp with the context command.
// Answers TRUE (handled) in every case, with or without an application object.
LRESULT AnswerHelpRequest(DWORD_PTR context);
// A help request for a context on the cost-estimator help page: the page becomes the help-file
// path for the request (when it differs) and the old path is back afterwards.
LRESULT AnswerHelpRequestOnCostEstimatorPage(DWORD_PTR context);

}  // namespace tvx
