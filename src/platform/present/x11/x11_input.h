// Keyboard and mouse events of the X server turned into input of the window system (tvx::input),
// as a person gave it: keys with the character they type in the code page, the modifiers' states
// kept in step with the server's, button presses at screen positions with double clicks told by
// time and distance, the wheel, pointer motion.
//
// Text comes from XLookupString and the keysym until a text control has the focus; the X input
// method (dead keys, compose, input method servers) is opened only then, as opening it costs
// start-up time that most dialogs never need.
#pragma once
#include <array>

#include "platform/present/x11/double_click_detector.h"
#include "platform/present/x11/x11_connection.h"

union _XEvent;

namespace tvx::x11 {

class X11Window;

class X11Input {
 public:
  explicit X11Input(X11Connection& connection) : connection_(connection) {}
  ~X11Input();
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  // The input method's look at an event first; true when it took the event.
  bool filter(_XEvent& event);
  // Each answers whether input entered the queue. window: the X window the event came to.
  bool key(_XEvent& event, X11Window& window);
  bool button(_XEvent& event, X11Window& window);
  // Consecutive motion already queued for the same window is folded into its last position.
  bool motion(_XEvent& event, X11Window& window);

  // The window is going away: its input context must not be used again.
  void forget(X11Window& window);

 private:
  enum Modifier { shift, control, alt, modifier_count };

  // Presses or releases Shift, Control and Alt so that the window system's states match the
  // server's state mask; except: the modifier a key event is itself about. True when it posted.
  bool sync_modifiers(unsigned state, int except = -1);
  // An input context for the window when the focus is in a text control (opening the input
  // method on first need); nullptr otherwise or when none can be had.
  void* context_for(X11Window& window);
  POINT screen_point(X11Window& window, int x, int y) const;

  X11Connection& connection_;
  bool modifiers_[modifier_count] = {false, false, false};  // as last told to the window system
  // The virtual key each key code went down as, so that its release names the same key whatever
  // changed meanwhile (Num Lock, the layout).
  std::array<UINT, 256> down_as_{};
  DoubleClickDetector clicks_;
  void* method_ = nullptr;        // XIM, once opened
  bool method_tried_ = false;     // opening is tried once
  void* focused_context_ = nullptr;  // the XIC that has the input method's focus
};

}  // namespace tvx::x11
