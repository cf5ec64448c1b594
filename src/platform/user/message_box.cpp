// MessageBox: the button set and icon of a style, the box's dialog procedure and its modal run.
#include "platform/user/message_box.h"

#include <algorithm>
#include <map>

#include "platform/user/presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_navigation.h"
#include "platform/user/message_box_layout.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

// Runs a message box as a modal dialog and returns the id of the button chosen. MessageBox fills a
// MessageBoxInfo on its own stack, has a dialog template made from it and passes its address as
// the init parameter. WM_INITDIALOG enters that pointer in a map by window, where the command
// handler and GetMessageBoxInfo find it until WM_DESTROY erases it. The map does not own the info,
// so an entry must not outlive the MessageBox call that made it.
std::string& default_caption() {
  static std::string caption = "Error";
  return caption;
}

// The boxes that are up, by window.
std::map<HWND, const MessageBoxInfo*>& boxes() {
  static std::map<HWND, const MessageBoxInfo*> b;
  return b;
}

std::vector<MessageBoxButton> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    // An unknown type gets OK alone, so the set is never empty; MessageBox relies on that when it
    // falls back to button 0.
    default: return {{IDOK, "OK"}};
  }
}

bool has_button(const MessageBoxInfo& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [&](const MessageBoxButton& b) { return b.id == id; });
}

// Esc and the close box answer Cancel, or OK when OK is the only button; other boxes refuse them.
int escape_answer(const MessageBoxInfo& box) {
  if (has_button(box, IDCANCEL)) return IDCANCEL;
  if (box.buttons.size() == 1 && box.buttons[0].id == IDOK) return IDOK;
  return 0;
}

INT_PTR on_init(HWND hwnd, const MessageBoxInfo* box) {
  boxes()[hwnd] = box;
  EnableDialogCloseBox(hwnd, escape_answer(*box) != 0);
  MessageBeep(box->type & MB_ICONMASK);
  DialogSetFocus(hwnd, GetDlgItem(hwnd, box->default_id));
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to the first tab stop.
  return FALSE;
}

INT_PTR on_command(HWND hwnd, int id) {
  auto it = boxes().find(hwnd);
  if (it == boxes().end()) return FALSE;
  const MessageBoxInfo& box = *it->second;
  // A button's own id is the answer. IDCANCEL without a Cancel button becomes IDOK in an OK-only
  // box and is ignored in a Yes/No box.
  if (has_button(box, id)) EndDialog(hwnd, id);
  else if (id == IDCANCEL && escape_answer(box)) EndDialog(hwnd, escape_answer(box));
  return TRUE;
}

INT_PTR box_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: return on_init(hwnd, reinterpret_cast<const MessageBoxInfo*>(lp));
    case WM_COMMAND: return on_command(hwnd, LOWORD(wp));
    case WM_DESTROY: return (boxes().erase(hwnd), FALSE);
    default: return FALSE;
  }
}

// MB_TASKMODAL without an owner: every top-level window is disabled while the box is up.
class TaskModalScope {
 public:
  explicit TaskModalScope(bool active) {
    if (!active) return;
    // EnableWindow returns nonzero for a window that was already disabled, so only windows
    // disabled here are recorded and later enabled again.
    for (HWND h : GetTopLevelWindows())
      if (IsWindowEnabled(h) && !EnableWindow(h, FALSE)) disabled_.push_back(h);
  }
  ~TaskModalScope() {
    for (HWND h : disabled_)
      if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  TaskModalScope(const TaskModalScope&) = delete;
  TaskModalScope& operator=(const TaskModalScope&) = delete;

 private:
  std::vector<HWND> disabled_;
};

}  // namespace

void SetMessageBoxDefaultCaption(std::string caption) { default_caption() = std::move(caption); }
std::string MessageBoxDefaultCaption() { return default_caption(); }

const char* MessageBoxIconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return "error";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "warning";
    case MB_ICONASTERISK: return "information";
    default: return "none";
  }
}

int MessageBoxIconId(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return 0;
  }
}

const MessageBoxInfo* GetMessageBoxInfo(HWND window) {
  auto it = boxes().find(window);
  return it == boxes().end() || !IsWindow(window) ? nullptr : it->second;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxInfo box;
  box.text = text ? text : "";
  box.caption = caption ? caption : default_caption();
  box.type = type;
  box.icon = MessageBoxIconName(type);
  box.buttons = buttons_of(type);
  // The style's default button as an index from 0: MB_DEFBUTTON2 (0x100) gives 1, which is No in a
  // Yes/No box. MB_DEFBUTTON3 gives 2, past the end there, and falls back to Yes.
  size_t def = (type & MB_DEFMASK) >> 8;
  box.default_id = box.buttons[def < box.buttons.size() ? def : 0].id;

  // Must come before the task-modal test: a stale owner counts as none, so MB_TASKMODAL then takes
  // effect.
  if (owner && !IsWindow(owner)) owner = nullptr;
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // Built before the dialog exists, so the box itself is not among the windows disabled.
  TaskModalScope task_modal(!owner && (type & MB_MODEMASK) == MB_TASKMODAL);
  INT_PTR answer = DialogBoxIndirectParam(MakeMessageBoxTemplate(box, desktop), owner, box_proc,
                                          reinterpret_cast<LPARAM>(&box));
  return answer > 0 ? static_cast<int>(answer) : 0;
}

}  // namespace tvx
