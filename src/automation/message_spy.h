// Sends a message named in a script to a window and writes what came back into the trace, as a
// message spy shows it: the result, any text the message returned, and numbers it set.
#pragma once
#include <deque>
#include <string>

#include "automation/script_action.h"
#include "automation/trace_writer.h"

namespace tvx {

class MessageSpy {
 public:
  explicit MessageSpy(TraceWriter& trace) : trace_(trace) {}

  // Sends the action's message to the window and writes a "send" event. Returns an error
  // message, or an empty string.
  std::string send(const ScriptAction& action, HWND target);

 private:
  TraceWriter& trace_;
  // Strings passed to controls stay alive for the session: a list without strings of its own
  // keeps the pointer as the item's data.
  std::deque<std::string> kept_strings_;
};

}  // namespace tvx
