// CCmdTarget: the base of every class that answers messages through a message map (windows and
// the application object).
#pragma once
#include "platform/afx/afx_types.h"
#include "platform/afx/message_map.h"

namespace tvx {

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Runs the map's handler of a command (a WM_COMMAND with this id and notification code);
  // FALSE when the map has none.
  virtual BOOL OnCmdMsg(UINT id, UINT code);

  // This class's message map (an empty one here).
  virtual const MessageMap* GetMessageMap() const;

 protected:
  // Runs the map's handler for the message and stores its answer; false when there is none.
  bool CallMessageMap(UINT message, UINT id, UINT code, WPARAM wp, LPARAM lp, LRESULT* result);
};

}  // namespace tvx
