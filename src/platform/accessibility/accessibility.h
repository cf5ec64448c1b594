// The library on the accessibility bus: started by the presenter when the first window is shown
// and a bus is announced, off otherwise (nothing is loaded, the window system is not watched).
#pragma once
#include <poll.h>

#include <functional>
#include <vector>

#include "platform/types.h"

namespace tvx::accessibility {

// Decides once whether assistive tools listen: never with NO_AT_BRIDGE=1; with
// AT_SPI_BUS_ADDRESS set; else when bus_on_display() says the display announces a bus (the
// AT_SPI_BUS property of its root window); else when tool_on_session_bus() says the session bus
// knows of an assistive tool that is on. When one does, the bridge module is loaded, the window
// system watched and true returned; later calls return the first answer.
bool StartIfWanted(const std::function<bool()>& bus_on_display,
                   const std::function<bool()>& tool_on_session_bus = {});
bool Running();

// The presenter's poll: what changed is reported, the bus's descriptors added (a no-op when not
// running). After the poll, DispatchPoll serves the bus and answers whether it had anything (the
// queue may then hold a click an assistive tool asked for).
void PreparePoll(std::vector<pollfd>& fds, int* timeout_ms);
bool DispatchPoll(const std::vector<pollfd>& fds);

// A modal loop starts or ends on a window (the presenter is told, and tells this).
void NoteModal(HWND hwnd, bool modal);

}  // namespace tvx::accessibility
