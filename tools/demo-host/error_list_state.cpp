/*
 * Tracks the error list from the calls' answers alone and words an explanation where a call did
 * not do what it asked for.
 */
#include "error_list_state.h"

namespace demo {

std::vector<std::string> ErrorListState::after(Modeless kind, std::optional<std::int64_t> result) {
  // An empty result compares unequal to 1, so it counts as a refusal.
  const bool answered_one = result == 1;
  switch (kind) {
    case Modeless::none: return {};
    case Modeless::opens:
      if (answered_one) {
        open_ = true;
        return {};
      }
      if (open_)
        return {"an error list is already open: the library shows one at a time and answers 0 "
                "(tvx_dlgs_close_errors closes it)"};
      return {"no error list could be made (the library's line on stderr says why)"};
    case Modeless::closes:
      open_ = false;  // 1 closed it; 0 says none was open
      if (answered_one) return {};
      return {"no error list was open"};
  }
  return {};
}

}  // namespace demo
