// Help that cannot be shown is told to the person: a message box over the window that asked,
// once per dialog, so that pressing F1 again in the same dialog does not ask them again.
#pragma once

namespace tvx {

enum class HelpFailure {
  not_installed,   // the settings name no help folder, so there is no page to show
  viewer_failed,   // the help viewer could not be started, or ended at once with a failure
};

// Tells the person why help cannot be shown, over the active window (none: an ownerless box,
// told each time). A window already told hears nothing more.
void TellHelpCannotBeShown(HelpFailure why);

}  // namespace tvx
