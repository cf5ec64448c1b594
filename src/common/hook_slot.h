// The replaceable callbacks of the services (trace hooks, the help display's sink): empty until
// the automation layer sets them.
#pragma once
#include <type_traits>
#include <utility>

namespace tvx::services {

template <typename F>
class hook_slot {
 public:
  // Puts the callback in place (an empty one clears it) and gives back the previous one.
  F replace(F f) {
    std::swap(f, f_);
    return f;
  }
  explicit operator bool() const { return static_cast<bool>(f_); }
  // Calls a copy, so that a callback may replace itself while it runs, and gives back its answer
  // (a default one when the slot is empty).
  template <typename... Args>
  auto operator()(const Args&... args) const {
    using Result = decltype(f_(args...));
    if (F f = f_) return f(args...);
    if constexpr (!std::is_void_v<Result>) return Result{};
  }

 private:
  F f_;
};

// The one slot for a callback type. A function-local static, so that a hook set while other
// objects are constructed at load time is not wiped by a later initialisation.
template <typename F>
hook_slot<F>& slot() {
  static hook_slot<F> s;
  return s;
}

}  // namespace tvx::services
