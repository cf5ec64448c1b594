/*
 * Shows a warning box for a help failure, at most once for a given window. The handles already
 * told are kept in one set for the life of the process, and the message text is built only when a
 * box will appear.
 */
#include "frame/help_unavailable.h"

#include <set>
#include <string>

#include "platform/user/message_box.h"
#include "platform/user/window_system.h"
#include "tvx/help.h"

namespace tvx {
namespace {

// The windows told already. Handles are never used again, so a window gone is only pruned.
std::set<HWND>& windows_told() {
  static std::set<HWND> told;
  return told;
}

std::string text_of(HelpFailure why) {
  if (why == HelpFailure::not_installed)
    return "Help is not installed: the installation's settings name no help folder (HelpDir in [install]).";
  return "Help cannot be shown: the help viewer \"" + help::viewer_program() +
         "\" could not be started or could not show the page.\n"
         "Set TVX_HELP_VIEWER or [help] viewer to a program that opens web pages.";
}

}  // namespace

void TellHelpCannotBeShown(HelpFailure why) {
  HWND asking = GetActiveWindow();
  if (asking) {
    auto& told = windows_told();
    std::erase_if(told, [](HWND w) { return !IsWindow(w); });
    // insert both tests and records: a handle already in the set makes second false and ends the
    // call.
    if (!told.insert(asking).second) return;
  }
  MessageBox(asking, text_of(why).c_str(), "Help", MB_OK | MB_ICONWARNING);
}

}  // namespace tvx
