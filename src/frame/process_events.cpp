// The utility library's message dispatch (tvx/util.h), answered from the window system's queue:
// what the popup menu relies on to receive the command that the menu posted when it closed.
#include "platform/user/window_system.h"
#include "tvx/util.h"

extern "C" void process_events(void) { tvx::PumpPendingMessages(); }
