// The host's copy of a message (tvx_msg) and the window system's own (MSG). The host's copy has no
// room for the character a key types, which TranslateMessage needs, so the last message handed
// to the host is remembered whole and its character restored when the host hands it back (to
// tvx_host_dispatch_message or FilterDllMsg).
#pragma once
#include "platform/user/window_system.h"
#include "tvxdlg32.h"

namespace tvx {

// The host's copy of a message fetched for it; remembered as the last one handed out.
tvx_msg HandToHost(const MSG& msg);
// The message the host hands back, with its typed character when it is the last one handed out.
MSG TakeFromHost(const tvx_msg& msg);

}  // namespace tvx
