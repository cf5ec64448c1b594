// How windows reach a person: the window system tells the presenter what changed and asks it
// for input when its queue runs dry. Headless (a scripted user) and X11 implement it.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/appearance.h"
#include "platform/user/desktop_chooser.h"

namespace tvx {

class Presenter {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Presenter() = default;

  // Window life and looks. hwnd is a top-level window unless said otherwise.
  virtual void window_created(HWND hwnd) {}
  virtual void window_destroyed(HWND hwnd) {}
  virtual void window_shown(HWND hwnd, bool visible) {}
  virtual void window_moved(HWND hwnd) {}
  virtual void window_text_changed(HWND hwnd) {}
  // Any window (child or top-level) needs redrawing.
  virtual void invalidate(HWND hwnd) {}
  virtual void flush(HWND hwnd) {}
  // A modal loop starts or ends on this window (X11 marks the window modal).
  virtual void modal_started(HWND hwnd) {}
  virtual void modal_ended(HWND hwnd) {}

  // The queue is empty: wait for input until the deadline (none: as long as it takes) and post
  // what came into the queue. Returns false when no input will ever come; the presenter has
  // then already done what it must so that the waiting loop ends (closed the window).
  virtual bool wait_input(std::optional<Clock::time_point> deadline) = 0;
  // Work that shows its progress in a window (a print job) gives the person a moment to act on
  // that window between its steps, without waiting: input that has come is put into the queue.
  // Headless, a scripted user acts then only when its next action is meant for that window.
  virtual void offer_input(HWND progress) { wait_input(Clock::now()); }

  virtual RECT desktop_rect() const = 0;
  // The work area of each monitor (the monitor less the desktop's panels), the primary first. One
  // screen without monitors of its own is the desktop rectangle.
  virtual std::vector<RECT> monitor_work_areas() const { return {desktop_rect()}; }
  // Where the server shows a host window wrapped by the library: its client area in screen
  // coordinates (the window system only knows the handle). nullopt when the presenter cannot tell.
  virtual std::optional<RECT> foreign_window_rect(HWND hwnd) const { return std::nullopt; }
  virtual void beep(UINT type) {}
  // Something a person would have noticed and a trace should record (help opened, file written).
  virtual void note(const std::string& kind, const std::string& json_fields) {}
  virtual const char* name() const = 0;

  // The desktop's selections behind the edit's copy and paste: the clipboard (X's CLIPBOARD) and
  // the selected text (X's PRIMARY, pasted with the middle button). Texts are UTF-8 with LF line
  // ends. This base keeps both in the process, for presenters without a desktop to share them with.
  enum class Selection { clipboard, primary };
  virtual void set_selection_text(Selection which, std::string utf8);
  // The selection's text; nullopt when it holds none (or no text).
  virtual std::optional<std::string> selection_text(Selection which);
  // Whether a paste would find text there, an empty one not counted (the edit's menu enables
  // Paste by it).
  virtual bool selection_has_text(Selection which);

  // The desktop's looks (dark, high contrast, accent), as far as the presenter can tell. The
  // presenter calls RefreshAppearance() when they change while windows are up.
  virtual DesktopAppearance desktop_appearance() { return {}; }

  // Opens the desktop's own file chooser; false when the desktop offers none. done is called once,
  // from inside wait_input, with the answer (which also wakes the queue).
  virtual bool start_desktop_file_chooser(const DesktopFileRequest& request,
                                          std::function<void(DesktopFileAnswer)> done) {
    return false;
  }

  // The desktop's print dialog, then the finished PDF handed to it: false when the desktop offers
  // none. done is called once, from inside wait_input.
  virtual bool start_desktop_print_setup(HWND owner, const std::string& title,
                                         std::function<void(DesktopPrintSetup)> done) {
    return false;
  }
  virtual bool start_desktop_print(HWND owner, const std::string& title, const std::string& pdf_path,
                                   std::uint32_t token, std::function<void(DesktopPrintDone)> done) {
    return false;
  }

  // Whether windows can reach a person at all: false when the display cannot be reached or has
  // gone away. Windows of the library (not the host's) cannot then be created.
  virtual bool can_show() const { return true; }

 private:
  std::optional<std::string> selections_[2];
};

// Says once per process, on the standard error, that dialogs cannot be shown and why
// ("cannot open display ':99'").
void TellDialogsCannotBeShown(const std::string& why);

// The presenter in force. When none was set, the first use picks one from the environment
// (TVX_PRESENTER=headless|x11|auto, else x11). Headless only when asked for; when the display cannot
// be opened (or DISPLAY is not set) the presenter shows nothing and no dialog can be created.
Presenter& presenter();
void set_presenter(std::unique_ptr<Presenter> p);
// Whether a presenter is in force already (none is made by asking).
bool has_presenter();

}  // namespace tvx
