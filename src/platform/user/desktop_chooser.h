// The desktop's own file chooser, as the window system asks its presenter for it: what the dialog
// asks, and what the person answered. Where the desktop offers none, the library's own is shown.
#pragma once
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

}  // namespace tvx
