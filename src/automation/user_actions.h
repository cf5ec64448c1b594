// What the scripted user does for one action: finds the control a line names in the waiting
// window and acts on it as a person would, through tvx::input (keys to the focused control,
// clicks at the places a person would click). An action that needs the queue to run between
// its steps (open a list, then pick in it) is performed step by step.
#pragma once
#include <string>

#include "automation/message_spy.h"
#include "automation/script_action.h"
#include "automation/trace_writer.h"
#include "platform/afx/chooser_steps.h"

namespace tvx {

struct StepResult {
  enum class Kind {
    done,    // finished without input: the next action may follow at once
    input,   // finished; input is in the queue
    more,    // input is in the queue; the action goes on with its next step when asked again
    failed,  // a script error: message says why
  };
  Kind kind = Kind::done;
  std::string message;

  static StepResult done() { return {Kind::done, {}}; }
  static StepResult input() { return {Kind::input, {}}; }
  static StepResult more() { return {Kind::more, {}}; }
  static StepResult failed(std::string why) { return {Kind::failed, std::move(why)}; }
};

class UserActions {
 public:
  // The trace receives the answers of send.
  explicit UserActions(TraceWriter& trace) : spy_(trace) {}

  // Step `step` (from 0) of the action, on the window that waits for the user.
  StepResult perform(const ScriptAction& action, int step, HWND waiting);

  // How a window is named in messages: window "Caption", or message box "Caption": "text".
  static std::string describe(HWND window);
  // Whether the window is the one a `dialog` action names (its caption, or its template).
  static bool is_named_window(const ScriptAction& dialog, HWND window);

 private:
  StepResult dialog(const ScriptAction& a, HWND top);
  StepResult type(const ScriptAction& a, int step, HWND top);
  StepResult key(const ScriptAction& a);
  StepResult click(const ScriptAction& a, HWND top);
  StepResult double_click(const ScriptAction& a, HWND top);
  StepResult select(const ScriptAction& a, int step, HWND top);
  StepResult check(const ScriptAction& a, HWND top);
  StepResult close(HWND top);
  StepResult help(HWND top);
  StepResult message_box(const ScriptAction& a, HWND top);
  StepResult menu(const ScriptAction& a, HWND top);
  StepResult menu_dismiss(HWND top);
  StepResult file(const ScriptAction& a, int step, HWND top);
  StepResult print(const ScriptAction& a, int step, HWND top);
  StepResult snapshot(const ScriptAction& a, HWND top);
  StepResult clipboard(const ScriptAction& a);
  StepResult send(const ScriptAction& a, HWND top);
  StepResult expect(const ScriptAction& a, HWND top);
  // A chooser's answer is the input a person gives it (a click on the name box, the typing, a
  // click on OK), one step each time the user is asked, so that each step sees the chooser as the
  // one before left it.
  void begin_answer(HWND chooser, ChooserSteps steps);
  StepResult answer_step(const std::string& chooser_name, int step, HWND top);

  MessageSpy spy_;
  size_t typed_up_to_ = 0;  // the bytes of a long `type` that earlier steps typed
  bool typing_ = false;
  HWND chooser_ = nullptr;  // the chooser being answered
  ChooserSteps answer_;     // its steps; the action's step is the index
};

}  // namespace tvx
