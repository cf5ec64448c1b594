// The presenter without a screen: nothing is drawn; a scripted user (when one is attached)
// answers every window. Without a script, a window that waits for input is closed through its
// close box, so that no call ever waits for a person who is not there.
#pragma once
#include <functional>

#include "platform/present/presenter.h"

namespace tvx {

class HeadlessPresenter : public Presenter {
 public:
  // The user: asked for the next action when the queue is empty; returns false when it has no
  // more actions. Input it gives goes into the queue through tvx::input.
  using User = std::function<bool()>;

  void set_user(User user) { user_ = std::move(user); }
  void set_desktop(RECT desktop) { desktop_ = desktop; }

  bool wait_input(std::optional<Clock::time_point> deadline) override;
  RECT desktop_rect() const override { return desktop_; }
  const char* name() const override { return "headless"; }

 private:
  // Closes the topmost waiting window through its close box; false when there is none.
  bool close_top_window();

  User user_;
  RECT desktop_{0, 0, 1280, 1024};
};

}  // namespace tvx
