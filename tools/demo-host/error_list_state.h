// Whether the library's modeless error list is open, as the demo's calls tell it: opened by a
// show_errors that answered 1, open (visible or hidden) until a close_errors that answered 1.
// The library shows one list at a time, so a show_errors while one is open answers 0; the demo
// says why rather than leave a bare "result 0".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sample_calls.h"

namespace demo {

class ErrorListState {
 public:
  bool open() const { return open_; }
  // Takes in what a call of this kind answered: lines explaining the answer (none when it is
  // what the call asked for).
  std::vector<std::string> after(Modeless kind, std::optional<std::int64_t> result);

 private:
  bool open_ = false;
};

}  // namespace demo
