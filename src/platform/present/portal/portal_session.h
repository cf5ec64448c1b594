// The desktop portals, for the presenters that have a desktop: the module that speaks to them is
// loaded the first time something is asked, and only when a session bus exists, so that a dialog
// that asks nothing of the desktop loads nothing for it.
#pragma once
#include <poll.h>

#include <vector>

#include "platform/present/portal/portal_module.h"

namespace tvx::portal {

// The session with the portals; nullptr without a session bus, module or connection (decided
// once per process). TVX_PORTALS=0 keeps the module out.
Session* SessionIfAny();

// The presenter's poll: the bus's descriptor is added (when the module is loaded) and the timeout
// shortened when the bus has work due; after the poll, what is ready is served.
void PreparePoll(std::vector<pollfd>& fds, int* timeout_ms);
void DispatchPoll(const std::vector<pollfd>& fds);

}  // namespace tvx::portal
