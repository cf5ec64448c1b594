// Waiting for the desktop's own dialogs (its file chooser, its print dialog): the library's queue
// runs meanwhile, as in a modal loop of ours (timers, other windows, the accessibility bus).
#pragma once

namespace tvx {

// Runs the queue until answered is true. False when no answer can come any more (the display is
// gone, or the application is quitting: WM_QUIT is posted again for the loop that waits for it).
bool RunQueueUntil(const bool& answered);

}  // namespace tvx
