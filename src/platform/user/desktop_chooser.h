// The desktop's own file chooser and print dialog, as the window system asks its presenter for
// them: what the dialog asks, and what the person answered. Where the desktop offers none, the
// library's own is shown.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace tvx {

struct DesktopFileRequest {
  bool save = false;
  HWND owner = nullptr;      // the window the chooser is modal to
  std::string title;         // "Open", "Save As" or the caller's
  std::string accept_label;  // "_Open", "_Save"
  // The types offered: a name and its patterns ("Report Files (*.ics)", {"*.ics"}).
  std::vector<std::pair<std::string, std::vector<std::string>>> filters;
  int current_filter = -1;   // index into filters, -1 for none
  std::string folder;        // the folder to open in (absolute), empty for the desktop's choice
  std::string name;          // the name proposed (a save), empty for none
};

struct DesktopFileAnswer {
  enum class Outcome {
    chosen,     // path holds the chosen file
    cancelled,  // the person cancelled (Esc, the close box, Cancel)
    refused,    // the answer cannot be used (not a local file); message says why
    failed,     // the desktop's chooser went away; message says why
  };
  Outcome outcome = Outcome::cancelled;
  std::string path;
  std::string message;
};

// The desktop's print dialog's answer: the paper and orientation the document is laid out on. The
// copies and page ranges the person chose stay with the desktop, which applies them as it prints.
struct DesktopPrintSetup {
  enum class Outcome { chosen, cancelled, failed };
  Outcome outcome = Outcome::cancelled;
  std::string paper_name;
  double width_mm = 0, height_mm = 0;  // as the page stands: landscape is wider than high
  std::uint32_t token = 0;             // names the choice when the document is handed over
  std::string message;                 // failed: why
};

struct DesktopPrintDone {
  bool printed = false;
  std::string message;  // not printed: why
};

}  // namespace tvx
